#pragma once

// The presented frame read back from the GL device, for tests and the look review.

#include <cstdint>
#include <vector>

namespace tvscene::testing {

// Keeps a copy of each presented frame; off by default, as a readback drains the pipeline.
// Both do nothing without a device.
void setFrameGrabs(bool on);
// Pixels of the last presented frame, rows top first, RGBA; empty without a device.
std::vector<std::uint8_t> readFrame(int x, int y, int width, int height);
// The size frames are drawn at; 0 without a device.
int frameWidth();
int frameHeight();

}  // namespace tvscene::testing
