#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace sounds {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;
};

inline std::size_t samplesFor(double seconds)
{
    return static_cast<std::size_t>(seconds * kRate + 0.5);
}

inline float midiToHz(float note)
{
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// Adds src into dst from sample offset on, clipped to dst's length.
void mixInto(Mono& dst, const Mono& src, std::size_t offset, float gain = 1.0f);
// Scales so that the largest magnitude is peak; silence stays silent.
void normalise(Mono& signal, float peak);
void normalise(Stereo& signal, float peak);
// A gentle high-pass at a few hertz.
void removeDc(Mono& signal);
// Short linear ramps at both ends, so a cut never clicks.
void fadeEdges(Mono& signal, double fadeIn, double fadeOut);

} // namespace sounds
