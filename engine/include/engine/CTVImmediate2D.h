#pragma once

#include "engine/TVTypes.h"

// 2D drawing in pixels of the mode size, origin top-left, over the frame drawn so far.
class CTVImmediate2D {
public:
    void SetBlendingMode(bool enabled, int mode);
    void SetAlphaTest(bool enabled, int reference);
    // 1 bilinear, 2 trilinear, 3 anisotropic (0 nearest).
    void SetTextureFilter(int filter);

    void Begin2D();
    void End2D();

    // A textured rectangle with its top-left corner at (x, y), rotated by angle (radians)
    // about corner + (centerX, centerY); corner colours ARGB multiply the texture. Texture 0 or
    // an unknown index draws nothing.
    void DrawTexture(int texture, float x, float y, float width, float height, float angle,
                     float centerX, float centerY, TV_COLOR color1, TV_COLOR color2,
                     TV_COLOR color3, TV_COLOR color4, float u1, float v1, float u2, float v2);
    // Untextured box, corner colours top-left, top-right, bottom-left, bottom-right; blended.
    void DrawFilledBox(float x1, float y1, float x2, float y2, TV_COLOR color1, TV_COLOR color2,
                       TV_COLOR color3, TV_COLOR color4);
};
