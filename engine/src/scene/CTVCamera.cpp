/*
 * Gives access to the single camera state held in the globals, so every CTVCamera object reads and
 * changes the same camera. Movement, path following and the visibility test all work on that
 * state, and a change made through one object shows in the others at once.
 */
#include "engine/CTVCamera.h"

#include "scene/Globals.h"
#include "scene/Math.h"
#include "scene/SceneData.h"

namespace {

tvscene::CameraState& camera()
{
    return tvscene::globals().camera;
}

}  // namespace

void CTVCamera::SetPosition(float x, float y, float z)
{
    camera().position = {x, y, z};
}

void CTVCamera::SetPosition(const TV_3DVECTOR& position)
{
    camera().position = position;
}

TV_3DVECTOR CTVCamera::GetPosition() const
{
    return camera().position;
}

void CTVCamera::SetRotation(float x, float y, float z)
{
    camera().rotation = {x, y, z};
}

void CTVCamera::SetRotation(const TV_3DVECTOR& rotation)
{
    camera().rotation = rotation;
}

TV_3DVECTOR CTVCamera::GetRotation() const
{
    return camera().rotation;
}

void CTVCamera::MoveRelative(float forward, float up, float right, bool)
{
    tvscene::CameraState& c = camera();
    // The offset is in the camera's own axes, x right, y up and z forward, so moving forward by 2
    // starts as {0, 0, 2} before the rotation turns it into world space.
    const TV_3DVECTOR move =
        tvscene::transformDirection(tvscene::rotationMatrix(c.rotation), {right, up, forward});
    c.position = {c.position.x + move.x, c.position.y + move.y, c.position.z + move.z};
}

void CTVCamera::SetPath(CTVPath* path, bool)
{
    tvscene::PathFollower& f = camera().follower;
    if (!path) {
        f.detach();
        return;
    }
    f.attach(tvscene::HandleAccess::path(*path), false);
}

void CTVCamera::FollowPath(float speed, float, bool follow)
{
    // Turning following off sets the speed to 0 but leaves the path attached and the position as
    // it was.
    camera().follower.speed = follow ? speed : 0.0f;
}

float CTVCamera::GetPathPosition() const
{
    const tvscene::PathFollower& f = camera().follower;
    return f.attached() ? f.position : 0.0f;
}

void CTVCamera::SetPathPosition(float position)
{
    camera().follower.position = position;
}

bool CTVCamera::IsPointVisible(float x, float y, float z) const
{
    const tvscene::Globals& g = tvscene::globals();
    const TV_3DMATRIX vp = tvscene::multiply(tvscene::cameraProjection(g.modeWidth, g.modeHeight),
                                             tvscene::cameraView());
    const tvscene::Clip c = tvscene::transformClip(vp, {x, y, z});
    // Compares with w instead of dividing by it, and rejects points with w at or below zero. With
    // w = 10, x passes from -10 to 10, edges included.
    return c.w > 0.0f && -c.w <= c.x && c.x <= c.w && -c.w <= c.y && c.y <= c.w &&
           -c.w <= c.z && c.z <= c.w;
}

bool CTVCamera::IsPointVisible(const TV_3DVECTOR& point) const
{
    return IsPointVisible(point.x, point.y, point.z);
}
