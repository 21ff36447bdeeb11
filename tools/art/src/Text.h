#pragma once

#include "Canvas.h"
#include "Mask.h"

#include <string>
#include <vector>

namespace art {

enum class Face { Sans, SansBold, SansCondensedBold, Serif, SerifBold, SerifBoldItalic };
enum class Align { Left, Centre, Right };

// How a text is coloured: a vertical gradient over the cap height, an outline and a shadow.
struct TextStyle {
    Rgba top = {1, 1, 1, 1};
    Rgba bottom = {1, 1, 1, 1};
    Rgba outline = {0, 0, 0, 0};
    float outlineWidth = 0;
    Rgba shadow = {0, 0, 0, 0};
    float shadowDx = 0, shadowDy = 0;
    int shadowBlur = 0;
};

// Opens the DejaVu faces in `folder`; false when one is missing. Must be called first.
bool initFonts(const std::string& folder);
void closeFonts();

// One rendered glyph: coverage, its offset from the pen on the baseline, and the advance.
struct GlyphMask {
    Mask mask;
    int left = 0, top = 0; // bitmap left and top relative to the pen, top up
    float advance = 0;
};
GlyphMask renderGlyph(Face face, float size, char32_t code);

float textWidth(Face face, float size, const std::string& text);
float capHeight(Face face, float size);
float ascender(Face face, float size);
float lineHeight(Face face, float size);

// Draws one line with its baseline at y; x is the left edge, centre or right edge.
void drawText(Canvas& c, const std::string& text, float x, float y, Face face, float size, const TextStyle& st,
              Align align = Align::Left);
// One line centred on (cx, cy) by its cap height, shrunk to fit maxWidth when given.
void drawLabel(Canvas& c, const std::string& text, float cx, float cy, Face face, float size, const TextStyle& st,
               float maxWidth = 0);
// The words of a text broken into lines no wider than `width`.
std::vector<std::string> wrapText(const std::string& text, float width, Face face, float size);
// Word-wrapped lines inside a width, starting with the first baseline at y; returns the last baseline.
float drawParagraph(Canvas& c, const std::string& text, float x, float y, float width, Face face, float size,
                    const TextStyle& st, Align align = Align::Left, float spacing = 1.25f);

// The effects of a style composited from a coverage mask placed at (x, y).
void compositeMask(Canvas& c, const Mask& m, int x, int y, const TextStyle& st, float gradTop, float gradBottom);

} // namespace art
