#include "engine/CTVScreen2DText.h"

int CTVScreen2DText::NormalFont_Create(const std::string&, const std::string&, int, bool, bool,
                                       bool)
{
    return 0;
}

void CTVScreen2DText::NormalFont_DrawText(const std::string&, float, float, TV_COLOR, int) {}
