/*
 * Renders the characters into a page picture while collecting one text line for each, then writes
 * both as a font. Page size is found by trial: the whole set is drawn again on a page twice as
 * large until it fits. The text file comes last, since it needs the final page size and the lines
 * of the successful attempt.
 */
#include "BmFont.h"

#include "Atlas.h"
#include "Files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace art {

namespace {

// Draws every glyph into the page; false when they do not all fit.
bool drawPage(const FontStyle& font, Atlas& page, std::string& chars, int& count)
{
    const TextStyle& st = font.style;
    // Room for outline, blur and shadow around a glyph. Outline 3, blur 2 and a shadow offset of 4
    // give 3 + 4 + 4, plus 1 for soft edges: 12.
    const int margin = static_cast<int>(std::ceil(st.outlineWidth + st.shadowBlur * 2 +
                                                  std::fmax(std::fabs(st.shadowDx), std::fabs(st.shadowDy)))) + 1;
    const int base = static_cast<int>(std::lround(ascender(font.face, font.size)));
    const float grow = st.outlineWidth;

    // A failed attempt leaves lines with positions from the smaller page, so start clean.
    chars.clear();
    count = 0;
    for (char32_t code = 32; code < 127; ++code, ++count) {
        const GlyphMask g = renderGlyph(font.face, font.size, code);
        const int advance = static_cast<int>(std::lround(g.advance + font.tracking + grow));
        Rect r{};
        int xoff = 0, yoff = 0;
        if (!page.ok())
            return false;
        if (g.mask.width() == 0 || g.mask.height() == 0) {
            // A glyph without pixels, such as the space, gets a single transparent pixel to keep
            // its rectangle valid; its advance does the work.
            r = page.place(Canvas(1, 1));
            r.w = r.h = 1;
            yoff = base;
        } else {
            Canvas cell(g.mask.width() + 2 * margin, g.mask.height() + 2 * margin);
            Mask m(cell.width(), cell.height());
            for (int y = 0; y < g.mask.height(); ++y)
                for (int x = 0; x < g.mask.width(); ++x)
                    m.put(x + margin, y + margin, g.mask.at(x, y));
            const float capTop = static_cast<float>(margin + g.top) - capHeight(font.face, font.size);
            compositeMask(cell, m, 0, 0, st, capTop, static_cast<float>(margin + g.top));
            r = page.place(cell);
            // Takes the margin back so that the letter, not its padding, lands at the pen. With
            // left 2, margin 12 and outline 3 the offset is 2 - 12 + 2 = -8.
            xoff = g.left - margin + static_cast<int>(std::lround(grow / 2));
            yoff = base - g.top - margin;
        }
        char line[200];
        std::snprintf(line, sizeof line,
                      "char id=%-4u x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d "
                      "page=0  chnl=15\n",
                      static_cast<unsigned>(code), r.x, r.y, r.w, r.h, xoff, yoff, advance);
        chars += line;
    }
    return page.ok();
}

} // namespace

bool writeBmFont(const std::string& runDir, const FontStyle& font)
{
    const TextStyle& st = font.style;
    // Must match the margin in drawPage, as it is reported as the padding of the glyphs.
    const int margin = static_cast<int>(std::ceil(st.outlineWidth + st.shadowBlur * 2 +
                                                  std::fmax(std::fabs(st.shadowDx), std::fabs(st.shadowDy)))) + 1;
    const std::string pageName = std::filesystem::path(font.file).filename().string() + "_0.png";
    std::string chars;
    int count = 0;
    int size = 128;
    // Tries 128, 256, 512, 1024 and 2048, then gives up before any file is written.
    for (;; size *= 2) {
        Atlas page(font.file + "_0.png", size, size, 2);
        page.quiet();
        if (drawPage(font, page, chars, count)) {
            if (!page.save(runDir))
                return false;
            break;
        }
        if (size >= 2048)
            return false;
    }
    const int base = static_cast<int>(std::lround(ascender(font.face, font.size)));
    const int lh = static_cast<int>(std::lround(lineHeight(font.face, font.size)));
    char head[512];
    std::snprintf(head, sizeof head,
                  "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=%d,%d,%d,%d spacing=2,2\n"
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n"
                  "page id=0 file=\"%s\"\n"
                  "chars count=%d\n",
                  font.faceName.c_str(), static_cast<int>(font.size), margin, margin, margin, margin, lh, base,
                  size, size, pageName.c_str(), count);
    return writeText(runDir + "/" + font.file + ".fnt", head + chars);
}

} // namespace art
