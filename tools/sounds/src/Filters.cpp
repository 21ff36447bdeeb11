/*
 * Derives the five coefficients process() runs on, leaving the delay state alone, so a filter can
 * be retuned in mid-signal.
 */
#include "Filters.h"

#include <algorithm>

namespace sounds {

void Biquad::set(Type type, float freq, float q)
{
    // Staying below half the sample rate keeps sin(w), and so alpha, positive for a positive q.
    const float f = std::clamp(freq, 10.0f, kRate * 0.45f);
    const float w = 2.0f * kPi * f / kRate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (type) {
    case Type::Lowpass:
        b0_ = (1.0f - cw) * 0.5f;
        b1_ = 1.0f - cw;
        b2_ = b0_;
        break;
    case Type::Highpass:
        b0_ = (1.0f + cw) * 0.5f;
        b1_ = -(1.0f + cw);
        b2_ = b0_;
        break;
    case Type::Bandpass:
        b0_ = alpha;
        b1_ = 0.0f;
        b2_ = -alpha;
        break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

} // namespace sounds
