/*
 * Switches frame grabs on before drawing, then copies the presented frame into an Image that takes
 * its size from the frame itself.
 */
#include "FrameGrab.h"

#include "engine/CTVEngine.h"
#include "engine/CTVScene.h"
#include "engine/testing/FrameReadback.h"

namespace preview {

Image grabFrame(CTVEngine& engine, CTVScene& scene)
{
    // Stays on after the return.
    tvscene::testing::setFrameGrabs(true);
    engine.BeginFrame(false);
    scene.RenderAll(true, true);
    engine.PresentFrame();
    Image out;
    out.width = tvscene::testing::frameWidth();
    out.height = tvscene::testing::frameHeight();
    out.pixels = tvscene::testing::readFrame(0, 0, out.width, out.height);
    return out;
}

}  // namespace preview
