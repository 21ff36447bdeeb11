/*
 * Small colour and ramp arithmetic on plain floats: hex unpacks a packed value, and shade is a mix
 * towards white or black. mix itself does not limit t, so shade caps the amount at 1 before
 * calling it.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace art {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba hex(std::uint32_t rgb, float a = 1.0f)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

inline Rgba mix(const Rgba& p, const Rgba& q, float t)
{
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

inline Rgba withAlpha(Rgba c, float a)
{
    c.a = a;
    return c;
}

// Towards white (t > 0) or black (t < 0), alpha kept.
inline Rgba shade(const Rgba& c, float t)
{
    const Rgba target = t > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, std::min(1.0f, t > 0 ? t : -t));
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The two edges must differ, as their distance is the divisor.
inline float smoothstep(float e0, float e1, float x)
{
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

} // namespace art
