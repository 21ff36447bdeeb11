#pragma once

#include <string>

namespace preview {

// One contact sheet per picture that a sprite script or a font names: the picture over a
// checkerboard with every sprite's or glyph's rectangle outlined. The run folder is the
// working directory. Returns the number of pictures that failed to load.
int writeAtlasSheets(const std::string& outFolder);

}  // namespace preview
