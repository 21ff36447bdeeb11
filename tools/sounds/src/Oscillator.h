/*
 * Each shape returns the sample at the current phase and then advances by freq / kRate, so an
 * object serves one voice, is called once per sample and can change frequency without a jump.
 */
#pragma once

#include "Signal.h"

#include <cmath>

namespace sounds {

// A phase accumulator with band-limited saw and pulse shapes (polyBLEP), so bright voices
// stay free of aliasing whistles.
class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : phase_(phase) {}

    float sine(float freq)
    {
        const float s = std::sin(2.0f * kPi * phase_);
        advance(freq);
        return s;
    }
    float saw(float freq)
    {
        const float dt = freq / kRate;
        const float s = 2.0f * phase_ - 1.0f - blep(phase_, dt);
        advance(freq);
        return s;
    }
    float pulse(float freq, float width)
    {
        const float dt = freq / kRate;
        // Moves the phase so that it wraps where the pulse falls, at width, letting blep smooth
        // that edge too.
        float shifted = phase_ + 1.0f - width;
        shifted -= std::floor(shifted);
        const float s = (phase_ < width ? 1.0f : -1.0f) + blep(phase_, dt) - blep(shifted, dt);
        advance(freq);
        return s;
    }

private:
    void advance(float freq)
    {
        phase_ += freq / kRate;
        phase_ -= std::floor(phase_);
    }
    // Non-zero only within one sample step of the wrap: near 1 just before it and -1 just after,
    // which brings the saw to 0 on both sides.
    static float blep(float t, float dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    float phase_;
};

} // namespace sounds
