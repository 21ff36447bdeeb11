/*
 * Keeps a list of font heights and draws system text with them; a font number is simply the index
 * of its height in that list.
 */
#include "engine/CTVScreen2DText.h"

#include "gl/GlDevice.h"
#include "gl/SystemFont.h"

int CTVScreen2DText::NormalFont_Create(const std::string&, const std::string&, int height, bool,
                                       bool, bool)
{
    fontHeights_.push_back(height);
    return static_cast<int>(fontHeights_.size()) - 1;
}

void CTVScreen2DText::NormalFont_DrawText(const std::string& text, float x, float y,
                                          TV_COLOR color, int font)
{
    gl::GlDevice* device = gl::GlDevice::current();
    // A number that was never handed out draws nothing.
    if (!device || font < 0 || font >= static_cast<int>(fontHeights_.size()))
        return;
    gl::drawSystemText(*device, text, x, y, static_cast<float>(fontHeights_[static_cast<size_t>(font)]), color);
}
