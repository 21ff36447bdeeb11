/*
 * Reads PNG files into canvases and shrinks square pictures onto others. loadPicture turns 8-bit
 * pixels into colours from 0 to 1; drawScaled averages blocks of source pixels into a temporary
 * canvas and then draws that at the rounded position.
 */
#include "PictureFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace art {

bool loadPicture(const std::string& path, Canvas& out)
{
    int w = 0, h = 0, channels = 0;
    // The 4 asks stb for RGBA whatever the file holds, so p[3] can be read for any picture; out
    // stays untouched when loading fails.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (px == nullptr)
        return false;
    out = Canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
            out.blend(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}, 1.0f);
        }
    stbi_image_free(px);
    return true;
}

void drawScaled(Canvas& dst, const Canvas& src, float x, float y, float size)
{
    const int n = static_cast<int>(std::lround(size));
    if (n <= 0 || src.width() <= 0)
        return;
    const float step = static_cast<float>(src.width()) / static_cast<float>(n);
    Canvas scaled(n, n);
    for (int ty = 0; ty < n; ++ty)
        for (int tx = 0; tx < n; ++tx) {
            // Going from 96 to 40 pixels, step is 2.4, so columns 0, 1 and 2 take source pixels
            // 0-1, 2-3 and 4-6.
            const int x0 = static_cast<int>(tx * step), x1 = std::max(x0 + 1, static_cast<int>((tx + 1) * step));
            const int y0 = static_cast<int>(ty * step), y1 = std::max(y0 + 1, static_cast<int>((ty + 1) * step));
            // Premultiplied sums, so transparent pixels do not darken the edges.
            float r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba c = src.at(sx, sy);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                    count += 1;
                }
            // One opaque red and one clear pixel give pure red at half alpha.
            if (a > 0)
                scaled.blend(tx, ty, {r / a, g / a, b / a, a / count}, 1.0f);
        }
    dst.draw(scaled, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

} // namespace art
