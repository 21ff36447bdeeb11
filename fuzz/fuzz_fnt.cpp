// Font descriptions of any shape: the reader must stay inside its page list and glyph
// table, and layout and measuring must only touch glyphs that exist.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/TScreen2D.h"
#include "framework/TText.h"

// Failed loads write to debug.txt in the working directory: keep it out of the source tree.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error) / "glenrow-fuzz-fnt";
    std::filesystem::create_directories(folder, error);
    std::filesystem::current_path(folder, error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using kelc::tv3du::TScreen2D;
    using kelc::tv3du::TText;
    if (TScreen2D::instance == nullptr)
        TScreen2D::instance = new TScreen2D();

    const std::string text(reinterpret_cast<const char*>(data), size);
    int nextTexture = 1;
    const TText::PageLoader loadPage = [&nextTexture](const std::string& path) {
        return path.find("fail") == std::string::npos ? nextTexture++ : 0;
    };
    TText font;
    if (!font.loadFromText(text, "Data/Fonts/Fuzz.fnt", loadPage))
        return 0;
    std::u16string sample;
    for (char16_t c = 0; c < 300; ++c)
        sample.push_back(c);
    sample.push_back(u'\uFFFF');
    float width = font.textWidth(sample, 1.5f);
    for (const auto& draw : font.layout(0.0f, 0.0f, sample, 1.0f))
        width += draw.glyph->xadvance;
    volatile float sink = width;
    (void)sink;
    return 0;
}
