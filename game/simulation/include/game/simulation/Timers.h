#pragma once

#include <climits>

namespace game {

// Adds a frame's milliseconds to a timer that may come from a save, without overflowing.
inline void addMs(int& timer, int ms)
{
    const long long sum = static_cast<long long>(timer) + ms;
    timer = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// elapsed >= seconds x 1000, without overflowing.
inline bool reached(int elapsedMs, int seconds)
{
    return static_cast<long long>(elapsedMs) >= static_cast<long long>(seconds) * 1000;
}

}  // namespace game
