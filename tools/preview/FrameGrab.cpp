/*
 * Draws a scene once and copies the device's pixels into an Image of the video mode's size.
 */
#include "FrameGrab.h"

#include "engine/CTVEngine.h"
#include "engine/CTVScene.h"
#include "gl/GlDevice.h"

namespace preview {

Image grabFrame(CTVEngine& engine, CTVScene& scene)
{
    gl::GlDevice* device = gl::GlDevice::current();
    // Switched on before the frame begins, and left on afterwards.
    device->setFrameGrabs(true);
    engine.BeginFrame(false);
    scene.RenderAll(true, true);
    engine.PresentFrame();
    Image out;
    out.width = device->modeWidth();
    out.height = device->modeHeight();
    out.pixels = device->readPixels(0, 0, out.width, out.height);
    return out;
}

}  // namespace preview
