#pragma once

#include <string>
#include <vector>

#include "engine/TVTypes.h"

// System-font text drawn with the engine's built-in stroke font at the requested pixel
// height (the face is not used); fonts are indices, the first created font is 0.
class CTVScreen2DText {
public:
    int NormalFont_Create(const std::string& name, const std::string& face, int height,
                          bool bold, bool underline, bool italic);
    // Draws at (x, y) pixels, the top-left corner of the first line; an unknown font does
    // nothing.
    void NormalFont_DrawText(const std::string& text, float x, float y, TV_COLOR color,
                             int font = 0);

private:
    std::vector<int> fontHeights_;
};
