/*
 * Draws a picture for each texture atlas with outlines around the areas that sprite scripts and
 * fonts take from it. A first pass over the Data folder gathers rectangles in a map keyed by
 * resolved picture path, so users of the same picture end up on one sheet. A second pass loads
 * each picture, shrinks it if it is too wide, draws the outlines and writes a PNG.
 */
#include "AtlasSheets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Image.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TText.h"
#include "platform/Files.h"
#include "platform/PathResolver.h"

namespace fs = std::filesystem;
using kelc::file::TCfgFile;

namespace preview {

namespace {

constexpr int kMaxWidth = 1600;
// Used in rotation, so rectangles that follow each other in the list differ in colour.
constexpr std::uint32_t kColours[] = {0xFFFF00FF, 0xFF00C0FF, 0xFFFF8000, 0xFF00C000};

struct Rect {
    int x, y, w, h;
};

using Atlases = std::map<std::string, std::vector<Rect>>;  // resolved picture path -> rectangles

// A missing key counts as 0.
int entryInt(TCfgFile& script, const std::string& section, const char* key)
{
    const kelc::file::Entry* e = script.findEntry(section, key);
    return e ? kelc::file::toInt(e->value) : 0;
}

void addSpriteScript(const std::string& path, Atlases& atlases)
{
    TCfgFile script;
    if (!TCfgFile::loadFile(path, script, false, ""))
        return;
    for (const kelc::file::Section& s : script.sections) {
        // Sections without a texture are no sprites and are passed over.
        const kelc::file::Entry* texture = script.findEntry(s.name, "Texture filename");
        if (!texture)
            continue;
        atlases[platform::resolvePath(texture->value)].push_back(
            {entryInt(script, s.name, "Texture x"), entryInt(script, s.name, "Texture y"),
             entryInt(script, s.name, "Texture width"), entryInt(script, s.name, "Texture height")});
    }
}

void addFont(const std::string& path, Atlases& atlases)
{
    std::string text;
    if (!platform::readWholeFile(path, text, true))
        return;
    std::vector<std::string> pages;
    kelc::tv3du::TText font;
    // Called by the font loader for a texture; it returns a number counted from 1, which is why
    // the glyph loop subtracts 1 to index pages.
    const auto page = [&](const std::string& texture) {
        pages.push_back(platform::resolvePath(texture));
        return static_cast<int>(pages.size());
    };
    if (!font.loadFromText(text, path, page))
        return;
    for (const kelc::tv3du::Glyph& g : font.glyphs)
        atlases[pages[static_cast<size_t>(g.texture - 1)]].push_back(
            {static_cast<int>(g.x), static_cast<int>(g.y), static_cast<int>(g.width), static_cast<int>(g.height)});
}

}  // namespace

// Returns the number of pictures that failed to load; one failure does not stop the rest.
int writeAtlasSheets(const std::string& outFolder)
{
    Atlases atlases;
    // The folder is relative to the working directory, and the iterator throws if it does not
    // exist. The extensions are compared with case, so ".DAT" does not match.
    for (const auto& entry : fs::recursive_directory_iterator("Data")) {
        const fs::path ext = entry.path().extension();
        if (ext == ".dat")
            addSpriteScript(entry.path().string(), atlases);
        else if (ext == ".fnt")
            addFont(entry.path().string(), atlases);
    }
    int failed = 0;
    for (const auto& [path, rects] : atlases) {
        Image picture;
        if (!loadPng(path, picture)) {
            std::fprintf(stderr, "%s does not load\n", path.c_str());
            ++failed;
            continue;
        }
        // Division rounded up, which keeps the sheet within the limit: a width of 1600 gives
        // factor 1, while 1601 gives 2.
        const int factor = (picture.width + kMaxWidth - 1) / kMaxWidth;
        Image sheet = checkerboard(picture.width, picture.height);
        sheet.blend(picture, 0, 0);
        // Shrinking comes before the outlines, so their lines are not scaled down with the
        // picture.
        sheet = sheet.shrunk(factor);
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& r = rects[i];
            // Rectangles are in full-size pixels and are scaled by the same factor. A width of 3
            // at factor 4 would become 0, so at least 1 pixel is kept.
            sheet.outline(r.x / factor, r.y / factor, std::max(1, r.w / factor), std::max(1, r.h / factor),
                          kColours[i % std::size(kColours)]);
        }
        const std::string name = "Atlas " + fs::path(path).stem().string() + ".png";
        writePng((fs::path(outFolder) / name).string(), sheet);
        std::printf("%s: %zu rectangles\n", path.c_str(), rects.size());
    }
    return failed;
}

}  // namespace preview
