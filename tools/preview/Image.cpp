/*
 * Stores pictures as unpadded rows of R, G, B, A bytes and draws, shrinks, reads and writes them.
 * Colours come in as 0xAARRGGBB numbers and are split into bytes here. blend and outline clip
 * before they call at(), which checks nothing itself. The stb code is compiled in this file, so
 * the two IMPLEMENTATION macros must not be defined in another source file of the same program.
 */
#include "Image.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>

namespace preview {

Image::Image(int w, int h, std::uint32_t argb) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4)
{
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // 0xFF9CC3DE is stored as 9C, C3, DE, FF.
        pixels[i] = static_cast<std::uint8_t>(argb >> 16);
        pixels[i + 1] = static_cast<std::uint8_t>(argb >> 8);
        pixels[i + 2] = static_cast<std::uint8_t>(argb);
        pixels[i + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
}

void Image::blend(const Image& src, int x, int y)
{
    for (int sy = 0; sy < src.height; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height)
            continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width)
                continue;
            const std::uint8_t* s = &src.pixels[(static_cast<size_t>(sy) * src.width + sx) * 4];
            std::uint8_t* t = at(tx, ty);
            const int a = s[3];
            // Source 200 over target 100 at alpha 128 gives (200 * 128 + 100 * 127) / 255 = 150.
            for (int c = 0; c < 3; ++c)
                t[c] = static_cast<std::uint8_t>((s[c] * a + t[c] * (255 - a)) / 255);
            // The target ends up opaque even under a fully clear source pixel.
            t[3] = 255;
        }
    }
}

void Image::outline(int x, int y, int w, int h, std::uint32_t argb)
{
    // Clips pixel by pixel, so a rectangle partly outside still shows its inner part. The alpha of
    // argb is ignored.
    const auto put = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= width || py >= height)
            return;
        std::uint8_t* t = at(px, py);
        t[0] = static_cast<std::uint8_t>(argb >> 16);
        t[1] = static_cast<std::uint8_t>(argb >> 8);
        t[2] = static_cast<std::uint8_t>(argb);
        t[3] = 255;
    };
    for (int i = 0; i < w; ++i) {
        put(x + i, y);
        put(x + i, y + h - 1);
    }
    for (int i = 0; i < h; ++i) {
        put(x, y + i);
        put(x + w - 1, y + i);
    }
}

Image Image::shrunk(int factor) const
{
    // Also keeps a factor of 0 away from the divisions below.
    if (factor <= 1)
        return *this;
    // Division drops the remainder: a width of 1001 shrunk by 4 gives 250 and leaves out the last
    // column.
    Image out(width / factor, height / factor, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += pixels[(static_cast<size_t>(y * factor + dy) * width + x * factor + dx) * 4 + c];
                // With factor 4 this is the mean of 16 values, rounded down; alpha is averaged
                // like the colours.
                out.at(x, y)[c] = static_cast<std::uint8_t>(sum / (factor * factor));
            }
    return out;
}

Image checkerboard(int w, int h)
{
    // Squares of 16 pixels, white where the sum is even. Only three bytes are filled for the grey
    // ones, so alpha stays 255.
    Image out(w, h, 0xFFFFFFFF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (((x / 16) + (y / 16)) % 2)
                std::fill_n(out.at(x, y), 3, std::uint8_t{200});
    return out;
}

bool loadPng(const std::string& path, Image& out)
{
    int n = 0;
    // The last argument asks for four channels whatever the file holds; n receives the file's own
    // count.
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &n, 4);
    if (!data)
        return false;
    out.pixels.assign(data, data + static_cast<size_t>(out.width) * out.height * 4);
    // The buffer belongs to stb and is released once its bytes are copied.
    stbi_image_free(data);
    return true;
}

bool writePng(const std::string& path, const Image& image)
{
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

}  // namespace preview
