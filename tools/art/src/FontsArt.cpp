#include "BmFont.h"
#include "Groups.h"
#include "FontSizes.h"
#include "Palette.h"

namespace art {

namespace {

TextStyle inkOnPaper()
{
    TextStyle s;
    s.top = hex(0x5A341A);
    s.bottom = pal::kInk;
    s.shadow = withAlpha(pal::kWhite, 0.55f);
    s.shadowDy = 2;
    return s;
}

TextStyle creamOutlined(float width)
{
    TextStyle s;
    s.top = pal::kWhite;
    s.bottom = hex(0xFFEBB8);
    s.outline = pal::kInk;
    s.outlineWidth = width;
    s.shadow = withAlpha(pal::kInk, 0.5f);
    s.shadowDy = 2;
    s.shadowBlur = 1;
    return s;
}

} // namespace

bool makeFonts(const std::string& runDir)
{
    FontStyle menu{"Data/Fonts/Menu font", "DejaVu Sans", Face::SansBold, fontsize::kMenu, inkOnPaper(), 0};
    menu.style.outline = withAlpha(pal::kCream, 0.9f);
    menu.style.outlineWidth = fontsize::kMenuGrow;

    FontStyle board{"Data/Fonts/Board Font", "DejaVu Sans", Face::SansBold, 38, inkOnPaper(), 1};

    // The payment label rising from an order card draws this font at 0.6 of the cash's size:
    // big enough for that, with an outline that holds against the ground behind it. Condensed,
    // so that five-figure cash still fits its field at this size.
    FontStyle large{"Data/Fonts/Interface large", "DejaVu Sans Condensed", Face::SansCondensedBold, 58, creamOutlined(5.5f), 0};
    large.style.top = hex(0xFFF4B0);
    large.style.bottom = hex(0xFFB020);
    large.style.shadow = withAlpha(pal::kInk, 0.8f);
    large.style.shadowDy = 4;

    const FontStyle medium{"Data/Fonts/Interface medium", "DejaVu Sans", Face::SansBold, 26, creamOutlined(3), 0};
    const FontStyle small{"Data/Fonts/Interface small", "DejaVu Sans", Face::SansBold, 28, creamOutlined(3), 0};

    TextStyle ink;
    ink.top = hex(0x2F3F73);
    ink.bottom = hex(0x1D2850);
    const FontStyle paper{"Data/Fonts/Shop paper", "DejaVu Serif", Face::SerifBoldItalic, 50, ink, 1};

    const FontStyle* const fonts[] = {&menu, &board, &large, &medium, &small, &paper};
    for (const FontStyle* f : fonts)
        if (!writeBmFont(runDir, *f))
            return false;
    return true;
}

} // namespace art
