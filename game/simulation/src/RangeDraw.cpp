/*
 * Draws random values from min up to but excluding max, in whole numbers or tenths; an empty range
 * gives min.
 */
#include "game/simulation/RangeDraw.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace game {

int drawRange(int min, int max)
{
    const long long span = static_cast<long long>(max) - min;
    if (span <= 0)
        return min;
    // Above RAND_MAX, rand() is already below span.
    const long long step = span > RAND_MAX ? std::rand() : std::rand() % span;
    return static_cast<int>(min + step);
}

float drawTenths(float min, float max)
{
    // From 1.0 to 1.5 gives 5 steps: 1.0 to 1.4.
    const double span = std::trunc(static_cast<double>(max) * 10.0 - static_cast<double>(min) * 10.0);
    if (!(span >= 1.0))
        return min;
    const int steps = span > INT_MAX ? INT_MAX : static_cast<int>(span);
    return static_cast<float>((static_cast<double>(min) * 10.0 + std::rand() % steps) * 0.1);
}

}  // namespace game
