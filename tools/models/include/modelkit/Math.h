/*
 * Gives the model tools their shared arithmetic: small vectors passed around by value, quaternions
 * and column-major matrices. A Pose is the editable form of a node's placement and becomes a Mat4
 * through trs; matrices can then be multiplied along a node hierarchy and applied to points or
 * directions. Default values are neutral, so an untouched Quat, Mat4 or Pose means no rotation, no
 * movement and unit scale.
 */
#pragma once

#include <cmath>

namespace modelkit {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& v) { return std::sqrt(dot(v, v)); }
inline Vec3 normalize(const Vec3& v)
{
    const float l = length(v);
    // Vectors no longer than 1e-12 become +y instead of being divided by almost zero, so even a
    // degenerate normal comes back with unit length.
    return l > 1e-12f ? v * (1.0f / l) : Vec3{0, 1, 0};
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Clamping first holds inputs outside 0..1 at the ends; 0.25 gives 0.0625 * 2.5 = 0.156.
inline float smoothstep(float t) { t = clamp01(t); return t * t * (3 - 2 * t); }

// Unit quaternion (x, y, z, w), glTF order.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

Quat quatAxisAngle(const Vec3& axis, float angle);
Quat operator*(const Quat& a, const Quat& b);
Vec3 rotate(const Quat& q, const Vec3& v);

// Column-major 4x4 matrix, as glTF stores it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 point(const Vec3& p) const;
    Vec3 direction(const Vec3& d) const;
};

// Translation, rotation and scale of one node.
struct Pose {
    Vec3 t;
    Quat r;
    Vec3 s{1, 1, 1};
    Mat4 matrix() const { return Mat4::trs(t, r, s); }
};

}  // namespace modelkit
