#pragma once

#include "engine/TVTypes.h"

class CTVPath;

// A handle on the engine's one camera (index 0). Every CTVCamera object addresses the same
// camera, which outlives scenes. Perspective: 60 degree vertical field of view, near 0.5,
// far 5000, aspect = mode width / height. The camera looks along its local +Z.
class CTVCamera {
public:
    CTVCamera() = default;

    void SetPosition(float x, float y, float z);
    void SetPosition(const TV_3DVECTOR& position);
    TV_3DVECTOR GetPosition() const;
    // (pitch x, yaw y, roll z), radians; yaw 0 looks along +Z, positive yaw turns towards +X,
    // positive pitch looks down.
    void SetRotation(float x, float y, float z);
    void SetRotation(const TV_3DVECTOR& rotation);
    TV_3DVECTOR GetRotation() const;

    // Moves along the camera's own axes (view direction, up, right); the angles are kept.
    void MoveRelative(float forward, float up, float right, bool keepOrientation = true);

    // Attaches a path (null detaches and resets the path position to 0; the camera stays where
    // it is). The path never turns the camera.
    void SetPath(CTVPath* path, bool lookAlong = false);
    // The path position grows by speed x frame milliseconds x 0.0001 each tick while following.
    void FollowPath(float speed, float lookAhead = 1.0f, bool follow = true);
    float GetPathPosition() const;
    // Only stores the position; the next tick places the camera.
    void SetPathPosition(float position);

    // Inside the view frustum with the rendering projection.
    bool IsPointVisible(float x, float y, float z) const;
    bool IsPointVisible(const TV_3DVECTOR& point) const;

    int GetIndex() const { return 0; }
};
