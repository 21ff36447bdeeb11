#pragma once

#include <climits>

namespace game {

// A sum of money as the game keeps it: an int that stops at its limits instead of wrapping.
inline int saturatedMoney(long long amount)
{
    if (amount > INT_MAX)
        return INT_MAX;
    if (amount < INT_MIN)
        return INT_MIN;
    return static_cast<int>(amount);
}

inline int addMoney(int a, long long b)
{
    return saturatedMoney(static_cast<long long>(a) + b);
}

}  // namespace game
