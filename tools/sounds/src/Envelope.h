#pragma once

#include <algorithm>
#include <cmath>

namespace sounds {

// Attack, decay to a sustain level, hold until length, release: the level at time t (seconds).
struct Envelope {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.1f;

    float at(float t, float length) const
    {
        if (t < 0.0f)
            return 0.0f;
        if (t >= length)
            return held(length) * std::max(0.0f, 1.0f - (t - length) / release);
        return held(t);
    }

private:
    float held(float t) const
    {
        if (t < attack)
            return t / attack;
        if (t < attack + decay)
            return 1.0f - (1.0f - sustain) * (t - attack) / decay;
        return sustain;
    }
};

// exp(-t / tau), the shape of struck and plucked things.
inline float decayAt(float t, float tau)
{
    return t < 0.0f ? 0.0f : std::exp(-t / tau);
}

} // namespace sounds
