/*
 * Keeps pixels premultiplied, so stacking canvases needs no division, and turns them into straight
 * colour on the way out, in at() and savePng(). A new canvas starts fully transparent. Pixels that
 * fall outside it are skipped when drawing and read as transparent.
 */
#include "Canvas.h"

#include "Files.h"
#include "PngWriter.h"

#include <cmath>
#include <cstdint>

namespace art {

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {}

Rgba Canvas::at(int x, int y) const
{
    if (!contains(x, y))
        return {};
    const Px& p = px_[static_cast<size_t>(y) * w_ + x];
    if (p.a <= 0.0f)
        return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::draw(const Canvas& src, int x, int y)
{
    for (int sy = 0; sy < src.h_; ++sy) {
        for (int sx = 0; sx < src.w_; ++sx) {
            const Px& s = src.px_[static_cast<size_t>(sy) * src.w_ + sx];
            if (s.a <= 0.0f || !contains(x + sx, y + sy))
                continue;
            Px& d = px_[static_cast<size_t>(y + sy) * w_ + x + sx];
            // Source-over on premultiplied values: s already carries its alpha, so the old pixel
            // alone is scaled. Half-opaque red (0.5, 0, 0, 0.5) over opaque white gives red 0.5 +
            // 1 * 0.5 = 1 and green 0.5.
            const float k = 1.0f - s.a;
            d.r = s.r + d.r * k;
            d.g = s.g + d.g * k;
            d.b = s.b + d.b * k;
            d.a = s.a + d.a * k;
        }
    }
}

bool Canvas::savePng(const std::string& path) const
{
    std::vector<std::uint8_t> bytes(static_cast<size_t>(w_) * h_ * 4);
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
    };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Px& p = px_[i];
        const float a = clamp01(p.a);
        // Alpha that would round to byte 0 is written as four zeros, which also keeps the
        // divisions below away from zero.
        const bool clear = a < 0.5f / 255.0f;
        bytes[i * 4 + 0] = clear ? 0 : byte(p.r / a);
        bytes[i * 4 + 1] = clear ? 0 : byte(p.g / a);
        bytes[i * 4 + 2] = clear ? 0 : byte(p.b / a);
        bytes[i * 4 + 3] = clear ? 0 : byte(a);
    }
    if (!makeParentDirs(path))
        return false;
    return writePng(path, w_, h_, bytes.data());
}

} // namespace art
