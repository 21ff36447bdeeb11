/*
 * Works directly on the shared globals: the clock is replaced, and fade and camera are reset by
 * assigning default values.
 */
#include "engine/testing/SceneClock.h"

#include <utility>

#include "scene/Globals.h"

namespace tvscene::testing {

void setClock(std::function<std::uint64_t()> clockMs)
{
    globals().clockMs = std::move(clockMs);
}

void clearFade()
{
    globals().fade = {};
}

void resetCamera()
{
    globals().camera = {};
}

TV_3DVECTOR cameraPosition()
{
    return globals().camera.position;
}

}  // namespace tvscene::testing
