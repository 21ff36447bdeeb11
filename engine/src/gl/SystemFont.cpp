/*
 * Turns text into small solid quads with stb_easy_font and queues them in the device's 2D batch.
 * The string is filtered first, then the library lays out the strokes in its own units, and each
 * quad is scaled, moved and coloured on its way to the batch.
 */
#include "gl/SystemFont.h"

#include "gl/GlDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wchar-subscripts"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace gl {

namespace {

// Mirrors the 16-byte vertex that stb_easy_font writes, so its layout must not change.
struct StrokeVertex {
    float x, y, z;
    unsigned char color[4];
};

constexpr float kLineUnits = 12.0f;

// The stroke generator indexes its tables by character, so only these may reach it.
std::string printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c == '\n' || (c >= 32 && c <= 126))
            out.push_back(c);
    return out;
}

} // namespace

void drawSystemText(GlDevice& device, const std::string& text, float x, float y, float height,
                    TV_COLOR color)
{
    std::string clean = printable(text);
    if (clean.empty() || height <= 0.0f)
        return;
    // At most about 40 quads per glyph.
    std::vector<StrokeVertex> strokes(clean.size() * 40 * 4 + 4);
    // The size is in bytes: ten characters give 1604 vertices, or 25664 bytes. The colours written
    // here are not used.
    const int quads = stb_easy_font_print(0.0f, 0.0f, clean.data(), nullptr, strokes.data(),
                                          static_cast<int>(strokes.size() * sizeof(StrokeVertex)));
    // A height of 24 gives a scale of 2, so a stroke at 3 units lands 6 pixels from x.
    const float scale = height / kLineUnits;
    Vertex2D corners[4];
    std::uint8_t rgba[4];
    unpackColor(color, rgba);
    for (Vertex2D& v : corners) {
        v.u = v.v = 0.5f;
        std::copy_n(rgba, 4, v.rgba);
    }
    // Strokes come as top-left, top-right, bottom-right, bottom-left.
    static constexpr int order[4] = {0, 1, 3, 2};
    Batch2D& batch = device.batch();
    const QuadState state = device.quadState2D(batch.whiteTexture());
    for (int q = 0; q < quads; ++q) {
        for (int i = 0; i < 4; ++i) {
            // Swaps the last two corners: the second quad reads vertices 4, 5, 7, 6.
            const StrokeVertex& s = strokes[static_cast<size_t>(q * 4 + order[i])];
            corners[i].x = x + s.x * scale;
            corners[i].y = y + s.y * scale;
        }
        batch.quad(state, corners);
    }
}

} // namespace gl
