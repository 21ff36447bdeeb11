#pragma once

#include "Text.h"

#include <string>

namespace art {

// A bitmap font in the BMFont text format with one page picture beside it.
struct FontStyle {
    std::string file; // below the run folder without extension, e.g. "Data/Fonts/Menu font"
    std::string faceName;
    Face face = Face::SansBold;
    float size = 32;
    TextStyle style;
    float tracking = 0;  // extra advance per glyph
};

// Writes <file>.fnt and <file>_0.png with the printable ASCII characters (space included).
bool writeBmFont(const std::string& runDir, const FontStyle& font);

} // namespace art
