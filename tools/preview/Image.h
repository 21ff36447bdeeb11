#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace preview {

// An RGBA picture, rows top first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t argb);

    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    // Copies src with its top-left corner at (x, y), blending by its alpha; clipped.
    void blend(const Image& src, int x, int y);
    // A one-pixel rectangle outline; clipped.
    void outline(int x, int y, int w, int h, std::uint32_t argb);
    // The same picture shrunk by an integer factor (box filter).
    Image shrunk(int factor) const;
};

Image checkerboard(int w, int h);
bool loadPng(const std::string& path, Image& out);
bool writePng(const std::string& path, const Image& image);

}  // namespace preview
