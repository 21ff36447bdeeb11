/*
 * Parses a BMFont text file into glyphs and turns UTF-16 strings into draws on the 2D layer. A
 * load runs in a fixed order: page textures first, because each glyph stores the texture of its
 * page, then the glyph records, then a table from character code to glyph that points into the
 * glyph vector. Drawing and layout share one walk over the string, so both see the same positions,
 * in percent of the layer's size. Everything that places or measures text reads the scale and
 * resolution from TScreen2D::instance, which must exist by then.
 */
#include "framework/TText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "framework/TLog.h"
#include "framework/TScreen2D.h"
#include "platform/Files.h"

#include "engine/CTVTextureManager.h"

namespace kelc::tv3du {

namespace {

constexpr int kMaxGlyphId = 0xFFFF;        // UTF-16 code units
// One slot for each code from 0 to 0xFFFF, so 65536.
constexpr long kMaxReserve = kMaxGlyphId + 1;

// The decimal number at pos, as atoi reads it, clamped to the int range.
int numberAt(const std::string& text, std::size_t pos)
{
    // A key at the very end of the text leaves pos equal to the size, and the value reads as 0.
    if (pos >= text.size())
        return 0;
    // strtol skips leading blanks and stops at the first non-digit, so "12 y=3" gives 12; text
    // without a number gives 0. A long may be wider than an int, hence the clamp before the cast.
    const long value = std::strtol(text.c_str() + pos, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

std::string folderOf(const std::string& path)
{
    // Both separators count: "fonts/menu.fnt" and "fonts\menu.fnt" each give "fonts".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

float pixelScale(const TScreen2D& screen) { return screen.applyScale ? screen.scaleX : 1.0f; }

} // namespace

TText::TText() { glyphs.reserve(1024); }

bool TText::load(const std::string& path)
{
    std::string text;
    if (!platform::readWholeFile(path, text, true)) {
        TLog::getInstance()->write("TText: Can't open font file: %s", path.c_str());
        return false;
    }
    // The loader looks up the 2D layer only when a page is read, so the layer and its texture
    // manager must exist before load is called.
    const PageLoader loadPage = [](const std::string& texturePath) {
        return TScreen2D::instance->textureManager->LoadTexture(texturePath, "", -1, -1, TV_COLORKEY_NONE, true);
    };
    return loadFromText(text, path, loadPage);
}

// Appends one texture index per quoted file name, in file order; that position is what a glyph's
// page number refers to. Fails when there is no name at all or a texture does not load. Textures
// loaded before a failure stay with the engine.
bool TText::readPages(const std::string& text, const std::string& fontPath, const PageLoader& loadPage,
                      std::vector<int>& pages, std::size_t& lastName)
{
    const std::string folder = folderOf(fontPath);
    std::size_t found = text.find("file");
    if (found == std::string::npos) {
        TLog::getInstance()->write("TText: Error while reading texture filename from font definition file: %s",
                                   fontPath.c_str());
        return false;
    }
    while (found != std::string::npos && pages.size() < kMaxPages) {
        const std::size_t open = text.find('"', found + 4);
        const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
        // A missing opening quote is always an error, but a missing closing quote is one only
        // while no page has been read; later it just ends the list with the pages found so far.
        if (open == std::string::npos || (close == std::string::npos && pages.empty())) {
            TLog::getInstance()->write(
                "TText: Error while reading texture filename from font definition file: %s", fontPath.c_str());
            return false;
        }
        if (close == std::string::npos)
            break;
        const std::string texturePath = folder + "/" + text.substr(open + 1, close - open - 1);
        const int texture = loadPage(texturePath);
        if (texture == 0) {
            TLog::getInstance()->write("TText: Can't load texture: %s, in font definition file: %s",
                                       texturePath.c_str(), fontPath.c_str());
            return false;
        }
        pages.push_back(texture);
        // Tells the caller where the last name starts, so that the search for the character count
        // skips the page lines before it.
        lastName = open + 1;
        found = text.find("file", open + 1);
    }
    return true;
}

void TText::readGlyphs(const std::string& text, std::size_t from, const std::vector<int>& pages)
{
    // The order matters: each key is searched from the previous key's value onwards, so the file
    // must list them in this sequence. Key k fills values[k + 1], with the id in values[0] and the
    // page in values[8].
    static const char* const keys[] = {"x=", "y=", "width=", "height=", "xoffset=", "yoffset=", "xadvance=",
                                       "page="};
    constexpr std::size_t idKeyLength = 8; // "char id="
    std::size_t start = text.find("char id=", from);
    while (start != std::string::npos) {
        std::size_t valueAt = start + idKeyLength;
        int values[9] = {numberAt(text, valueAt)};
        for (int k = 0; k < 8; ++k) {
            const std::size_t key = text.find(keys[k], valueAt);
            if (key == std::string::npos)
                return; // no later glyph can have the key either
            valueAt = key + std::char_traits<char>::length(keys[k]);
            values[k + 1] = numberAt(text, valueAt);
        }
        const int id = values[0];
        const int page = values[8];
        const bool knownPage = page >= 0 && static_cast<std::size_t>(page) < pages.size();
        // Glyphs with an id outside 0 to 0xFFFF or a page that was not loaded are dropped: with
        // two pages, page=2 is refused. buildCodeTable relies on this, as it uses the id as an
        // index without checking.
        if (id >= 0 && id <= kMaxGlyphId && knownPage) {
            glyphs.push_back(Glyph{id, pages[static_cast<std::size_t>(page)], float(values[1]), float(values[2]),
                                   float(values[3]), float(values[4]), float(values[5]), float(values[6]),
                                   float(values[7])});
        }
        start = text.find("char id=", valueAt);
    }
}

void TText::buildCodeTable()
{
    // Starting at -1 gives an empty table when there are no glyphs; a largest id of 126 gives 127
    // slots.
    int largest = -1;
    for (const Glyph& glyph : glyphs)
        largest = std::max(largest, glyph.id);
    glyphsByCode.assign(static_cast<std::size_t>(largest + 1), nullptr);
    for (Glyph& glyph : glyphs) {
        Glyph*& slot = glyphsByCode[static_cast<std::size_t>(glyph.id)];
        // The first glyph with a given id wins, so after a second load into the same font the
        // glyphs of the first one keep their codes.
        if (slot == nullptr)
            slot = &glyph;
    }
}

// Adds to the glyphs already held. Each failure returns before the glyph vector is touched, so a
// failed load leaves the font as it was.
bool TText::loadFromText(const std::string& text, const std::string& fontPath, const PageLoader& loadPage)
{
    if (text.empty()) {
        TLog::getInstance()->write("TText: No data in file: %s", fontPath.c_str());
        return false;
    }
    std::vector<int> pages;
    std::size_t lastName = 0;
    if (!readPages(text, fontPath, loadPage, pages, lastName))
        return false;
    const std::size_t count = text.find("chars count", lastName);
    if (count == std::string::npos) {
        TLog::getInstance()->write("TText: Error while reading chars count in font definition file: %s",
                                   fontPath.c_str());
        return false;
    }
    // "chars count" has 11 characters and '=' is the twelfth, so the number starts at offset 12.
    // It only sizes the reservation and is clamped because the file may state any value; the
    // glyphs kept are those readGlyphs finds.
    const long reserve = std::clamp<long>(numberAt(text, count + 12), 0, kMaxReserve);
    glyphs.reserve(glyphs.size() + static_cast<std::size_t>(reserve));
    readGlyphs(text, count, pages);
    // Must follow the last push_back: growing the vector moves the glyphs and leaves the old table
    // entries dangling.
    buildCodeTable();
    return true;
}

const Glyph* TText::glyphFor(char16_t code) const
{
    return code < glyphsByCode.size() ? glyphsByCode[code] : nullptr;
}

namespace {

// Calls visit(TGlyphDraw) for each glyph that print draws, in order, without allocating.
template <typename Visit>
void walkGlyphs(const TText& font, float x, float y, const std::u16string& text, float scale, Visit&& visit)
{
    const TScreen2D& screen = *TScreen2D::instance;
    const float s = screen.scaleX;
    const float offsetScale = pixelScale(screen);
    const float w = screen.actualWidth;
    const float h = screen.actualHeight;
    float pen = x;
    for (const char16_t code : text) {
        // This test comes before the one for tabs, so a tab moves the pen only in a font that has
        // a glyph for it. Codes without a glyph take no space.
        const Glyph* glyph = font.glyphFor(code);
        if (glyph == nullptr)
            continue;
        if (code == u'\t') {
            // A fixed step that ignores scale: a tabFactor of 0.8 moves the pen by 0.2 * 40 = 8
            // percent.
            pen += (1.0f - font.tabFactor) * 40.0f;
            continue;
        }
        if (code == u'\n')
            continue;
        // Offsets follow the layer's scale only when it applies; the advance always does.
        visit(TGlyphDraw{glyph, pen + glyph->xoffset * 100.0f / w * offsetScale,
                         y + glyph->yoffset * 100.0f / h * offsetScale});
        // Pixels to percent of the width: an advance of 16 at scale 1 on an 800 pixel wide layer
        // with scaleX 1 is 16 * 100 / 800 = 2.
        pen += glyph->xadvance * scale * 100.0f / w * s;
    }
}

} // namespace

std::vector<TGlyphDraw> TText::layout(float x, float y, const std::u16string& text, float scale) const
{
    std::vector<TGlyphDraw> draws;
    // Each code unit yields at most one draw, so this never has to grow.
    draws.reserve(text.size());
    walkGlyphs(*this, x, y, text, scale, [&draws](const TGlyphDraw& draw) { draws.push_back(draw); });
    return draws;
}

void TText::print(float x, float y, const std::u16string& text, std::uint32_t colour, float scale)
{
    TScreen2D& screen = *TScreen2D::instance;
    walkGlyphs(*this, x, y, text, scale, [&](const TGlyphDraw& draw) {
        const Glyph& g = *draw.glyph;
        screen.drawTexture(g.texture, colour, draw.x, draw.y, g.x, g.y, g.width, g.height, scale, scale, 0.0f, 0.0f);
    });
}

// Sums the advances in percent of the layer's width; glyph offsets are left out, and codes without
// a glyph add nothing.
float TText::textWidth(const std::u16string& text, float scale) const
{
    const TScreen2D& screen = *TScreen2D::instance;
    float width = 0.0f;
    for (const char16_t code : text) {
        const Glyph* glyph = glyphFor(code);
        if (glyph != nullptr)
            width += glyph->xadvance * scale * 100.0f / screen.actualWidth * screen.scaleX;
    }
    return width;
}

void TText::clear()
{
    // Glyph pointers handed out by glyphFor or layout dangle from here on, and so would the code
    // table, which is why both are emptied together.
    glyphs.clear();
    glyphsByCode.clear();
    tabFactor = 0.0f;
}

} // namespace kelc::tv3du
