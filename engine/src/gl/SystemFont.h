#pragma once

#include "engine/TVTypes.h"

#include <string>

namespace gl {

class GlDevice;

// The built-in system font: glyphs made of solid strokes on a 12-unit line, scaled to
// `height` pixels and queued into the 2D batch with their top-left corner at (x, y).
// Printable ASCII and line feeds are drawn; other bytes are skipped.
void drawSystemText(GlDevice& device, const std::string& text, float x, float y, float height,
                    TV_COLOR color);

} // namespace gl
