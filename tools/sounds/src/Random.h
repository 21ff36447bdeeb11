/*
 * The helpers all draw from one 64-bit xorshift state, so a result depends on the seed and on the
 * number and order of earlier calls.
 */
#pragma once

#include <cstdint>

namespace sounds {

// A small fixed-sequence generator, so every build makes the same files.
class Random {
public:
    // The added 1 keeps seed 0 from giving a zero state, which the shifts could never leave.
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    std::uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 32);
    }
    // [0, 1)
    float uniform() { return static_cast<float>(next() >> 8) / 16777216.0f; }
    // [-1, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }
    // [lo, hi]
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }
    float between(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    bool chance(float p) { return uniform() < p; }

private:
    std::uint64_t state_;
};

} // namespace sounds
