#pragma once

#include <string>

#include "engine/TVTypes.h"

// System-font text; fonts are indices, the first created font is 0.
class CTVScreen2DText {
public:
    int NormalFont_Create(const std::string& name, const std::string& face, int height,
                          bool bold, bool underline, bool italic);
    void NormalFont_DrawText(const std::string& text, float x, float y, TV_COLOR color,
                             int font = 0);
};
