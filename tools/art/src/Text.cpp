/*
 * Renders text with FreeType into coverage masks and composites them onto a canvas with shadow,
 * outline and gradient. drawLabel and drawParagraph choose size, position and line breaks, then
 * hand each line to drawText, which builds one mask from its glyphs and passes it to
 * compositeMask. All calls share one set of open faces, so initFonts must succeed first and
 * closeFonts comes last. The measuring and glyph functions take the font lock themselves, so none
 * may be called by code already holding it.
 */
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <mutex>
#include <sstream>
#include <vector>

namespace art {

namespace {

struct Fonts {
    FT_Library lib = nullptr;
    std::array<FT_Face, 6> faces{};
};
Fonts g_fonts;
// FreeType faces are not shared between threads: every use holds this lock.
std::mutex g_fontLock;

// In the order of the Face enum, whose value is used as the index into the opened faces.
const char* const kFiles[] = {"DejaVuSans.ttf",  "DejaVuSans-Bold.ttf",  "DejaVuSansCondensed-Bold.ttf",
                              "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-BoldItalic.ttf"};

// Call with g_fontLock held, and keep holding it while the face is in use: the size is set on the
// shared face, and another thread could change it.
FT_Face faceAt(Face f, float size)
{
    FT_Face face = g_fonts.faces[static_cast<size_t>(f)];
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is one pixel: size 22
    // becomes 1408. The zero width means the same as the height.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
    return face;
}

// Decodes the UTF-8 of our own label texts (ASCII and a few symbols).
std::u32string decode(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes that follow the lead byte.
        int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        // The shifted mask keeps the lead byte's payload bits: five, four or three for n = 1, 2 or
        // 3. The bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        // The size check stops a sequence cut off at the end of the string from reading beyond it.
        for (int k = 1; k <= n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

// penX and baseline locate the text's origin inside the mask; width is the sum of the advances,
// without margins.
struct Line {
    Mask mask;
    float penX = 0, baseline = 0, width = 0;
};

// The margin leaves empty space on every side for compositeMask to spread the outline and shadow
// into; without it they would be cut off at the mask's edge.
Line renderLine(Face face, float size, const std::string& text, int margin)
{
    const std::u32string codes = decode(text);
    const float w = textWidth(face, size, text);
    const float asc = ascender(face, size), lh = lineHeight(face, size);
    Line line;
    line.penX = static_cast<float>(margin) + 2;
    line.baseline = static_cast<float>(margin) + asc + 2;
    line.width = w;
    line.mask = Mask(static_cast<int>(std::ceil(w)) + 2 * margin + 8, static_cast<int>(std::ceil(lh)) + 2 * margin + 8);
    float pen = line.penX;
    for (char32_t cp : codes) {
        const GlyphMask g = renderGlyph(face, size, cp);
        // The pen stays fractional and is rounded per glyph, so rounding errors do not add up
        // along the line.
        const int ox = static_cast<int>(std::lround(pen)) + g.left;
        // top is measured upwards from the baseline while mask rows run downwards, hence the
        // subtraction.
        const int oy = static_cast<int>(std::lround(line.baseline)) - g.top;
        for (int y = 0; y < g.mask.height(); ++y)
            for (int x = 0; x < g.mask.width(); ++x)
                line.mask.put(ox + x, oy + y, g.mask.at(x, y));
        pen += g.advance;
    }
    return line;
}

// Outline 4, blur 3 and a shadow offset of 4 give 4 + 6 + 4 + 2 = 16. The larger offset is used
// for all sides.
int marginOf(const TextStyle& st)
{
    return static_cast<int>(std::ceil(st.outlineWidth + st.shadowBlur * 2 + std::max(std::fabs(st.shadowDx),
                                                                                        std::fabs(st.shadowDy)))) + 2;
}

} // namespace

// Takes no lock, so it must finish before other threads use text. After a failure the faces
// already opened stay open until closeFonts.
bool initFonts(const std::string& folder)
{
    if (FT_Init_FreeType(&g_fonts.lib) != 0)
        return false;
    for (size_t i = 0; i < g_fonts.faces.size(); ++i) {
        const std::string path = folder + "/" + kFiles[i];
        if (FT_New_Face(g_fonts.lib, path.c_str(), 0, &g_fonts.faces[i]) != 0)
            return false;
    }
    return true;
}

// Faces go before the library, since FT_Done_FreeType would destroy them itself and leave these
// pointers dangling. Resetting them to null makes a second call harmless.
void closeFonts()
{
    for (FT_Face& f : g_fonts.faces)
        if (f) {
            FT_Done_Face(f);
            f = nullptr;
        }
    if (g_fonts.lib)
        FT_Done_FreeType(g_fonts.lib);
    g_fonts.lib = nullptr;
}

// The bitmap is copied out under the lock because the next load overwrites the face's glyph slot.
// A glyph that fails to load comes back empty with no advance, matching textWidth, which skips it.
GlyphMask renderGlyph(Face face, float size, char32_t code)
{
    const std::lock_guard<std::mutex> lock(g_fontLock);
    FT_Face f = faceAt(face, size);
    GlyphMask g;
    if (FT_Load_Char(f, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return g;
    const FT_Bitmap& bm = f->glyph->bitmap;
    g.mask = Mask(static_cast<int>(bm.width), static_cast<int>(bm.rows));
    // Rows are stepped by pitch, which can exceed the width, and the grey bytes become coverage
    // from 0 to 1.
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
            g.mask.put(static_cast<int>(x), static_cast<int>(y), bm.buffer[y * bm.pitch + x] / 255.0f);
    g.left = f->glyph->bitmap_left;
    g.top = f->glyph->bitmap_top;
    g.advance = f->glyph->advance.x / 64.0f;
    return g;
}

float textWidth(Face face, float size, const std::string& text)
{
    const std::lock_guard<std::mutex> lock(g_fontLock);
    FT_Face f = faceAt(face, size);
    float w = 0;
    for (char32_t cp : decode(text))
        if (FT_Load_Char(f, cp, FT_LOAD_DEFAULT) == 0)
            w += f->glyph->advance.x / 64.0f;
    return w;
}

// Measures the top of a capital H above the baseline, falling back to 0.7 of the size if it cannot
// be loaded.
float capHeight(Face face, float size)
{
    const std::lock_guard<std::mutex> lock(g_fontLock);
    FT_Face f = faceAt(face, size);
    if (FT_Load_Char(f, 'H', FT_LOAD_DEFAULT) != 0)
        return size * 0.7f;
    return f->glyph->metrics.horiBearingY / 64.0f;
}

float ascender(Face face, float size)
{
    const std::lock_guard<std::mutex> lock(g_fontLock);
    FT_Face f = faceAt(face, size);
    return f->size->metrics.ascender / 64.0f;
}

float lineHeight(Face face, float size)
{
    const std::lock_guard<std::mutex> lock(g_fontLock);
    FT_Face f = faceAt(face, size);
    return f->size->metrics.height / 64.0f;
}

void compositeMask(Canvas& c, const Mask& m, int x, int y, const TextStyle& st, float gradTop, float gradBottom)
{
    // The shadow is made from the widened mask, so it belongs to the outlined letters. Shadow,
    // outline and fill are then blended in that order, each covering the last.
    const Mask outer = st.outlineWidth > 0 ? m.dilated(st.outlineWidth) : m;
    if (st.shadow.a > 0) {
        const Mask sh = outer.blurred(st.shadowBlur);
        const int sx = x + static_cast<int>(std::lround(st.shadowDx)), sy = y + static_cast<int>(std::lround(st.shadowDy));
        for (int j = 0; j < sh.height(); ++j)
            for (int i = 0; i < sh.width(); ++i)
                c.blend(sx + i, sy + j, st.shadow, sh.at(i, j));
    }
    if (st.outlineWidth > 0)
        for (int j = 0; j < outer.height(); ++j)
            for (int i = 0; i < outer.width(); ++i)
                c.blend(x + i, y + j, st.outline, outer.at(i, j));
    for (int j = 0; j < m.height(); ++j) {
        // With the gradient from 100 to 120, row 110 gets t = 0.5. Rows outside are clamped to the
        // end colours, and the minimum of 1 avoids dividing by zero.
        const float t = clamp01((y + j - gradTop) / std::max(1.0f, gradBottom - gradTop));
        const Rgba col = mix(st.top, st.bottom, t);
        for (int i = 0; i < m.width(); ++i)
            c.blend(x + i, y + j, col, m.at(i, j));
    }
}

void drawText(Canvas& c, const std::string& text, float x, float y, Face face, float size, const TextStyle& st,
              Align align)
{
    const int margin = marginOf(st);
    const Line line = renderLine(face, size, text, margin);
    float left = x;
    if (align == Align::Centre)
        left = x - line.width / 2;
    else if (align == Align::Right)
        left = x - line.width;
    // Subtracting the origin inside the mask puts the pen at left and the baseline at y, whatever
    // the margin.
    const int ox = static_cast<int>(std::lround(left - line.penX));
    const int oy = static_cast<int>(std::lround(y - line.baseline));
    // The gradient spans the capitals, so descenders below y take the bottom colour.
    compositeMask(c, line.mask, ox, oy, st, y - capHeight(face, size), y);
}

void drawLabel(Canvas& c, const std::string& text, float cx, float cy, Face face, float size, const TextStyle& st,
               float maxWidth)
{
    // Shrinks one pixel at a time until the text fits or the size is 8 or less, so a very long
    // label can still be too wide. A maxWidth of 0 turns this off.
    while (maxWidth > 0 && size > 8 && textWidth(face, size, text) > maxWidth)
        size -= 1;
    // Half the cap height below cy centres the capitals: a cap height of 16 at cy = 130 puts the
    // baseline at 138 and the tops at 122.
    drawText(c, text, cx, cy + capHeight(face, size) / 2, face, size, st, Align::Centre);
}

// Fills each line greedily. Any run of whitespace counts as one gap, so line breaks in the text
// are lost, and empty text gives no lines.
std::vector<std::string> wrapText(const std::string& text, float width, Face face, float size)
{
    std::istringstream words(text);
    std::string word, line;
    std::vector<std::string> lines;
    while (words >> word) {
        const std::string trial = line.empty() ? word : line + " " + word;
        // The check for an empty line lets a word wider than the column stand on its own instead
        // of pushing out an empty line.
        if (!line.empty() && textWidth(face, size, trial) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = trial;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

float drawParagraph(Canvas& c, const std::string& text, float x, float y, float width, Face face, float size,
                    const TextStyle& st, Align align, float spacing)
{
    const std::vector<std::string> lines = wrapText(text, width, face, size);
    float baseline = y;
    // drawText expects the left edge, centre or right edge depending on the alignment, so the
    // anchor is moved within the column to match.
    const float ax = align == Align::Centre ? x + width / 2 : align == Align::Right ? x + width : x;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Size 26 with spacing 1.25 steps by 32.5, giving 124, 156.5 and 189. With no lines, y
        // itself is returned.
        baseline = y + static_cast<float>(i) * size * spacing;
        drawText(c, lines[i], ax, baseline, face, size, st, align);
    }
    return baseline;
}

} // namespace art
