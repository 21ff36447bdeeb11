#pragma once

#include "engine/TVTypes.h"

class CTVMathLibrary {
public:
    // Projects a world point with camera 0 to pixels of the mode size, origin top-left.
    // Points beside the screen give coordinates outside it; only a point behind the camera
    // fails, and its coordinates are then set far off screen (-1e6).
    bool Project3DTo2D(float x, float y, float z, float* screenX, float* screenY) const;
    bool Project3DTo2D(const TV_3DVECTOR& point, float* screenX, float* screenY) const;
};
