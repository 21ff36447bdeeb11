#pragma once

// The engine's clocks and the state a frame leaves behind, for tests and tools that drive
// frames by hand instead of through a device.

#include <cstdint>
#include <functional>

#include "engine/TVTypes.h"

namespace tvscene {

// The device side reports these: the smoothed frame time (CTVEngine::GetFrameTime reads it
// back through frameTime) and the size of the current video mode.
void setFrameTime(float milliseconds);
float frameTime();
void setModeSize(int width, int height);
int modeWidth();
int modeHeight();

}  // namespace tvscene

namespace tvscene::testing {

// Stands in for the wall clock (milliseconds) behind nowMs; null restores it.
void setClock(std::function<std::uint64_t()> clockMs);
// No fade running and none held.
void clearFade();
// Camera 0 back at the origin, unturned, on no path.
void resetCamera();
TV_3DVECTOR cameraPosition();

}  // namespace tvscene::testing
