/*
 * Turns one mono input into a stereo room sound, a sample at a time. Both channels get the same
 * input and differ only in delay lengths; the buffers keep the tail between calls, so silence must
 * be fed in to hear it out.
 */
#include "Reverb.h"

namespace sounds {
namespace {

constexpr std::array<int, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassLengths{556, 441, 341, 225};
constexpr int kSpread = 23;

} // namespace

Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damping_(damping)
{
    for (std::size_t i = 0; i < kCombLengths.size(); ++i) {
        left_.combs[i].buffer.assign(kCombLengths[i], 0.0f);
        right_.combs[i].buffer.assign(kCombLengths[i] + kSpread, 0.0f);
    }
    for (std::size_t i = 0; i < kAllpassLengths.size(); ++i) {
        left_.allpasses[i].buffer.assign(kAllpassLengths[i], 0.0f);
        right_.allpasses[i].buffer.assign(kAllpassLengths[i] + kSpread, 0.0f);
    }
}

// store is a low-pass inside the loop, so high frequencies fade faster than low ones as damping
// rises.
float Reverb::Comb::run(float in, float feedback, float damping)
{
    const float out = buffer[index];
    store = out * (1.0f - damping) + store * damping;
    buffer[index] = in + store * feedback;
    index = (index + 1) % buffer.size();
    return out;
}

float Reverb::Allpass::run(float in)
{
    const float delayed = buffer[index];
    buffer[index] = in + delayed * 0.5f;
    index = (index + 1) % buffer.size();
    return delayed - in;
}

float Reverb::Channel::run(float in, float feedback, float damping)
{
    float sum = 0.0f;
    for (Comb& comb : combs)
        sum += comb.run(in, feedback, damping);
    for (Allpass& allpass : allpasses)
        sum = allpass.run(sum);
    return sum;
}

void Reverb::process(float in, float& left, float& right)
{
    const float scaled = in * 0.015f;
    left = left_.run(scaled, feedback_, damping_);
    right = right_.run(scaled, feedback_, damping_);
}

} // namespace sounds
