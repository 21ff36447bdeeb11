#include "engine/CTVViewport.h"

#include "gl/GlDevice.h"

// The frame always has the mode size, so the viewport follows it by itself.
void CTVViewport::SetAutoResize(bool) {}

void CTVViewport::SetBackgroundColor(TV_COLOR color)
{
    gl::deviceSettings().clearColor = color;
}
