#pragma once

#include <array>
#include <vector>

namespace sounds {

// A small room: parallel damped comb filters into series all-passes, the right channel's
// delays a little longer than the left's for width.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    void process(float in, float& left, float& right);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
        float run(float in, float feedback, float damping);
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index = 0;
        float run(float in);
    };
    struct Channel {
        std::array<Comb, 8> combs;
        std::array<Allpass, 4> allpasses;
        float run(float in, float feedback, float damping);
    };

    Channel left_;
    Channel right_;
    float feedback_;
    float damping_;
};

} // namespace sounds
