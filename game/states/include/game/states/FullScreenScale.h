#pragma once

namespace game {

// Scale of a full-screen picture of `loaded` pixels on a client side of `actual` pixels:
// 1 + (actual - loaded) / actual, less `margin`. A client under half the picture's size would
// make that 0 or less, so there the picture is stretched to the client side instead.
inline float fullScreenScale(float actual, float loaded, float margin)
{
    const float scale = 1.0f + (actual - loaded) / actual - margin;
    if (scale > 0.0f)
        return scale;
    return actual / loaded;
}

} // namespace game
