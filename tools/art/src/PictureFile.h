#pragma once

#include "Canvas.h"

#include <string>

namespace art {

// Reads a PNG (any channel count) into a canvas; false when the file does not load.
bool loadPicture(const std::string& path, Canvas& out);
// Draws a square picture scaled down to `size` pixels with its top-left corner at (x, y),
// each target pixel the average of the source pixels it covers.
void drawScaled(Canvas& dst, const Canvas& src, float x, float y, float size);

} // namespace art
