#pragma once

#include "engine/TVTypes.h"

// Matrix helpers of the scene: column-major TV_3DMATRIX, column vectors, left-handed world.
namespace tvscene {

inline constexpr float kFieldOfViewY = 1.04719755f;  // 60 degrees
inline constexpr float kNearPlane = 0.5f;
inline constexpr float kFarPlane = 5000.0f;

TV_3DMATRIX multiply(const TV_3DMATRIX& a, const TV_3DMATRIX& b);
// Ry(yaw) * Rx(pitch) * Rz(roll): roll first, then pitch, then yaw. Positive yaw turns +Z
// towards +X; positive pitch turns +Z towards -Y.
TV_3DMATRIX rotationMatrix(const TV_3DVECTOR& rotation);
// T * R * S.
TV_3DMATRIX composeTRS(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation,
                       const TV_3DVECTOR& scale);
TV_3DVECTOR transformPoint(const TV_3DMATRIX& m, const TV_3DVECTOR& p);
TV_3DVECTOR transformDirection(const TV_3DMATRIX& m, const TV_3DVECTOR& d);

// World to view for a camera at position with rotation; view space x right, y up, z forward.
TV_3DMATRIX viewMatrix(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation);
// View to OpenGL clip space (NDC z in -1..1); clip w is the view-space depth.
TV_3DMATRIX projectionMatrix(float aspect);

struct Clip {
    float x, y, z, w;
};
Clip transformClip(const TV_3DMATRIX& m, const TV_3DVECTOR& p);

// Axis-aligned box of the eight corners of (boxMin, boxMax) under m.
void transformBox(const TV_3DMATRIX& m, const TV_3DVECTOR& boxMin, const TV_3DVECTOR& boxMax,
                  TV_3DVECTOR& outMin, TV_3DVECTOR& outMax);

}  // namespace tvscene
