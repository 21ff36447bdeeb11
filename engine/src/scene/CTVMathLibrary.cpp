/*
 * Projects world points to pixels with the current camera and mode size, and returns whether the
 * point lies in front of the camera, not whether it is on the screen.
 */
#include "engine/CTVMathLibrary.h"

#include "scene/Globals.h"
#include "scene/Math.h"
#include "scene/SceneView.h"

bool CTVMathLibrary::Project3DTo2D(float x, float y, float z, float* screenX,
                                   float* screenY) const
{
    const tvscene::Globals& g = tvscene::globals();
    const TV_3DMATRIX vp = tvscene::multiply(tvscene::cameraProjection(g.modeWidth, g.modeHeight),
                                             tvscene::cameraView());
    const tvscene::Clip c = tvscene::transformClip(vp, {x, y, z});
    const bool inFront = c.w > 0.0f;
    const float px = inFront ? (c.x / c.w + 1.0f) * 0.5f * g.modeWidth : -1e6f;
    // Clip y points up and screen y down, hence the subtraction: at height 600, a y/w of 0.5 gives
    // 150.
    const float py = inFront ? (1.0f - c.y / c.w) * 0.5f * g.modeHeight : -1e6f;
    if (screenX)
        *screenX = px;
    if (screenY)
        *screenY = py;
    return inFront;
}

bool CTVMathLibrary::Project3DTo2D(const TV_3DVECTOR& point, float* screenX,
                                   float* screenY) const
{
    return Project3DTo2D(point.x, point.y, point.z, screenX, screenY);
}
