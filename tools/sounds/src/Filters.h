/*
 * Filters signals sample by sample; each object remembers earlier samples, so every signal needs
 * its own and must be fed in order.
 */
#pragma once

#include "Signal.h"

#include <cmath>

namespace sounds {

// One-pole low-pass.
class OnePole {
public:
    explicit OnePole(float cutoff = 1000.0f) { setCutoff(cutoff); }
    // A cutoff of 0 gives a_ = 0 and freezes the output; high cutoffs bring a_ near 1, passing the
    // input almost unchanged.
    void setCutoff(float cutoff) { a_ = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate); }
    float lowpass(float x) { return z_ += a_ * (x - z_); }

private:
    float a_ = 0.0f;
    float z_ = 0.0f;
};

// Second-order section with the usual audio-cookbook shapes; the band-pass has 0 dB peak gain.
class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass };

    Biquad() = default;
    Biquad(Type type, float freq, float q) { set(type, freq, q); }

    void set(Type type, float freq, float q);
    float process(float x)
    {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    // Until set() is called, these values pass the input through unchanged.
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

} // namespace sounds
