#pragma once

#include "engine/TVTypes.h"

// Component-wise arithmetic on the engine's vectors. Declared beside the type's own (global)
// namespace so that argument-dependent lookup finds it from any namespace.

constexpr TV_3DVECTOR operator+(const TV_3DVECTOR& a, const TV_3DVECTOR& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

constexpr TV_3DVECTOR operator*(const TV_3DVECTOR& a, float f)
{
    return {a.x * f, a.y * f, a.z * f};
}
