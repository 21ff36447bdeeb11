/*
 * Builds and applies the scene's 4x4 matrices: object transforms, camera view and projection, and
 * the transforms of points, directions and boxes. The builders set just the elements that differ,
 * so they need a default TV_3DMATRIX to be the identity.
 */
#include "scene/Math.h"

#include <algorithm>
#include <cmath>

namespace tvscene {

TV_3DMATRIX multiply(const TV_3DMATRIX& a, const TV_3DMATRIX& b)
{
    // Column by column: each result column is a combination of a's columns.
    TV_3DMATRIX r;
    for (int col = 0; col < 4; ++col) {
        const float* bc = &b.m[col * 4];
        for (int row = 0; row < 4; ++row)
            r.m[col * 4 + row] = a.m[row] * bc[0] + a.m[4 + row] * bc[1] + a.m[8 + row] * bc[2] +
                                 a.m[12 + row] * bc[3];
    }
    return r;
}

TV_3DMATRIX rotationMatrix(const TV_3DVECTOR& rotation)
{
    // Angles are in radians: x is pitch, y yaw, z roll. A yaw of pi/2 gives cy = 0 and sy = 1,
    // which takes (0, 0, 1) to (1, 0, 0).
    const float cp = std::cos(rotation.x), sp = std::sin(rotation.x);
    const float cy = std::cos(rotation.y), sy = std::sin(rotation.y);
    const float cr = std::cos(rotation.z), sr = std::sin(rotation.z);
    TV_3DMATRIX ry, rx, rz;
    ry.at(0, 0) = cy;
    ry.at(0, 2) = sy;
    ry.at(2, 0) = -sy;
    ry.at(2, 2) = cy;
    rx.at(1, 1) = cp;
    rx.at(1, 2) = -sp;
    rx.at(2, 1) = sp;
    rx.at(2, 2) = cp;
    rz.at(0, 0) = cr;
    rz.at(0, 1) = -sr;
    rz.at(1, 0) = sr;
    rz.at(1, 1) = cr;
    return multiply(ry, multiply(rx, rz));
}

TV_3DMATRIX composeTRS(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation,
                       const TV_3DVECTOR& scale)
{
    TV_3DMATRIX m = rotationMatrix(rotation);
    const float s[3] = {scale.x, scale.y, scale.z};
    // Scaling whole columns multiplies by S from the right, so the scale acts along the object's
    // own axes before it is rotated.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            m.at(row, col) *= s[col];
    m.at(0, 3) = position.x;
    m.at(1, 3) = position.y;
    m.at(2, 3) = position.z;
    return m;
}

TV_3DVECTOR transformPoint(const TV_3DMATRIX& m, const TV_3DVECTOR& p)
{
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

TV_3DVECTOR transformDirection(const TV_3DMATRIX& m, const TV_3DVECTOR& d)
{
    // Leaves out column 3, so translation has no effect on a direction.
    return {m.at(0, 0) * d.x + m.at(0, 1) * d.y + m.at(0, 2) * d.z,
            m.at(1, 0) * d.x + m.at(1, 1) * d.y + m.at(1, 2) * d.z,
            m.at(2, 0) * d.x + m.at(2, 1) * d.y + m.at(2, 2) * d.z};
}

TV_3DMATRIX viewMatrix(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation)
{
    // Inverse of T * R: transpose of R, then the rotated negative position.
    const TV_3DMATRIX r = rotationMatrix(rotation);
    TV_3DMATRIX v;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            v.at(row, col) = r.at(col, row);
    // At this point v holds just the transposed rotation. For an unrotated camera at (0, 0, -10)
    // t.z is -10, so the stored translation is +10 and the world origin lands at depth 10.
    const TV_3DVECTOR t = transformDirection(v, position);
    v.at(0, 3) = -t.x;
    v.at(1, 3) = -t.y;
    v.at(2, 3) = -t.z;
    return v;
}

TV_3DMATRIX projectionMatrix(float aspect)
{
    // Cotangent of half the vertical angle, about 1.732 for 60 degrees.
    const float f = 1.0f / std::tan(kFieldOfViewY * 0.5f);
    TV_3DMATRIX p;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    // Together with the next line this maps depth to -1..1 after division by w: depth 0.5 gives z
    // = -0.5 and w = 0.5, so -1; depth 5000 gives z = w = 5000, so 1.
    p.at(2, 2) = (kFarPlane + kNearPlane) / (kFarPlane - kNearPlane);
    p.at(2, 3) = -2.0f * kFarPlane * kNearPlane / (kFarPlane - kNearPlane);
    p.at(3, 2) = 1.0f;
    // Without this the identity's 1 would remain and w would be depth + 1.
    p.at(3, 3) = 0.0f;
    return p;
}

Clip transformClip(const TV_3DMATRIX& m, const TV_3DVECTOR& p)
{
    Clip c{};
    float* out[4] = {&c.x, &c.y, &c.z, &c.w};
    for (int row = 0; row < 4; ++row)
        *out[row] = m.at(row, 0) * p.x + m.at(row, 1) * p.y + m.at(row, 2) * p.z + m.at(row, 3);
    return c;
}

void transformBox(const TV_3DMATRIX& m, const TV_3DVECTOR& boxMin, const TV_3DVECTOR& boxMax,
                  TV_3DVECTOR& outMin, TV_3DVECTOR& outMax)
{
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the maximum in x, y and z, so i = 5 is (max x, min y, max
        // z). A rotation can make any corner the extreme one, hence all eight.
        const TV_3DVECTOR corner{(i & 1) ? boxMax.x : boxMin.x, (i & 2) ? boxMax.y : boxMin.y,
                                 (i & 4) ? boxMax.z : boxMin.z};
        const TV_3DVECTOR p = transformPoint(m, corner);
        if (i == 0) {
            // The outputs are written while corners are still being read, so they must not be the
            // same objects as boxMin and boxMax.
            outMin = outMax = p;
            continue;
        }
        outMin = {std::min(outMin.x, p.x), std::min(outMin.y, p.y), std::min(outMin.z, p.z)};
        outMax = {std::max(outMax.x, p.x), std::max(outMax.y, p.y), std::max(outMax.z, p.z)};
    }
}

}  // namespace tvscene
