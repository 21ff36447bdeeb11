#pragma once

#include "modelkit/Actor.h"
#include "modelkit/Math.h"

#include <cmath>

// Small helpers for keyframed motion.
namespace assets {

using namespace modelkit;

inline Quat rx(float a) { return quatAxisAngle({1, 0, 0}, a); }
inline Quat ry(float a) { return quatAxisAngle({0, 1, 0}, a); }
inline Quat rz(float a) { return quatAxisAngle({0, 0, 1}, a); }

inline Pose pose(const Vec3& t, const Quat& r = {}, const Vec3& s = {1, 1, 1}) { return {t, r, s}; }
inline Vec3 uniform(float s) { return {s, s, s}; }

// sin of a full turn every `period` frames.
inline float wave(float frame, float period, float phase = 0)
{
    return std::sin(2 * kPi * (frame / period + phase));
}

// 0 before a, 1 after b, linear between.
inline float ramp(float frame, float a, float b) { return clamp01((frame - a) / (b - a)); }

// 0 at a and b, 1 in the middle: a bump that starts and ends at rest.
inline float bump(float frame, float a, float b)
{
    const float t = ramp(frame, a, b);
    return std::sin(kPi * t);
}

// True while frame lies in [a, b).
inline bool within(float frame, float a, float b) { return frame >= a && frame < b; }

}  // namespace assets
