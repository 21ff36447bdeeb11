/*
 * Implements rotations as quaternions and placements as 4x4 matrices. Matrices are column-major:
 * row r of column c is m[c * 4 + r], with the translation in elements 12 to 14. Products of either
 * kind apply the right-hand operand first.
 */
#include "modelkit/Math.h"

namespace modelkit {

// Any non-zero axis length will do, as the axis is normalised. Half a turn about Y gives (0, 1, 0,
// 0), because the half angle is a quarter turn.
Quat quatAxisAngle(const Vec3& axis, float angle)
{
    const Vec3 a = normalize(axis);
    const float s = std::sin(angle * 0.5f);
    return {a.x * s, a.y * s, a.z * s, std::cos(angle * 0.5f)};
}

Quat operator*(const Quat& a, const Quat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 rotate(const Quat& q, const Vec3& v)
{
    const Vec3 u{q.x, q.y, q.z};
    // Shortcut for the product q * v * conjugate(q); it holds only for unit quaternions.
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

Mat4 Mat4::trs(const Vec3& t, const Quat& r, const Vec3& s)
{
    const Vec3 cx = rotate(r, {s.x, 0, 0});
    const Vec3 cy = rotate(r, {0, s.y, 0});
    const Vec3 cz = rotate(r, {0, 0, s.z});
    Mat4 out;
    const float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    for (int i = 0; i < 16; ++i)
        out.m[i] = v[i];
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

// Ignores the bottom row, so the matrix must be affine, as trs builds it.
Vec3 Mat4::point(const Vec3& p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, which has no meaning for a direction.
Vec3 Mat4::direction(const Vec3& d) const
{
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

}  // namespace modelkit
