#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelc::tv3du {

struct Glyph {
    int id = 0;
    int texture = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float xoffset = 0.0f;
    float yoffset = 0.0f;
    float xadvance = 0.0f;
};

// Where print draws one glyph: its pen position in percent, offsets included.
struct TGlyphDraw {
    const Glyph* glyph = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};

// A bitmap font read from a BMFont text-format .fnt file; draws UTF-16 strings through the
// 2D layer. Page textures belong to the engine's texture list.
class TText {
public:
    // Loads one page texture by its path; returns the engine texture index, 0 on failure.
    using PageLoader = std::function<int(const std::string& path)>;

    // The largest number of pages read from a font file.
    static constexpr std::size_t kMaxPages = 12;

    TText();
    TText(const TText&) = delete;
    TText& operator=(const TText&) = delete;

    bool load(const std::string& path);
    // load() on text already read; fontPath names the file in log lines and gives the pages'
    // folder.
    bool loadFromText(const std::string& text, const std::string& fontPath, const PageLoader& loadPage);
    void print(float x, float y, const std::u16string& text, std::uint32_t colour, float scale);
    // The glyphs print draws for the text, in order.
    std::vector<TGlyphDraw> layout(float x, float y, const std::u16string& text, float scale) const;
    float textWidth(const std::u16string& text, float scale) const;
    void clear();

    // Null when the code has no glyph or lies beyond the table.
    const Glyph* glyphFor(char16_t code) const;

    std::vector<Glyph> glyphs;
    std::vector<Glyph*> glyphsByCode;
    float tabFactor = 0.8f;

private:
    bool readPages(const std::string& text, const std::string& fontPath, const PageLoader& loadPage,
                   std::vector<int>& pages, std::size_t& lastName);
    void readGlyphs(const std::string& text, std::size_t from, const std::vector<int>& pages);
    void buildCodeTable();
};

} // namespace kelc::tv3du
