#pragma once

// Helpers shared by the framework tests: small picture files and a 2D layer
// that stands without a window.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "TempFolder.h"

namespace fixture {

// An uncompressed 32-bit TGA, rows top to bottom, pixels 0xAARRGGBB.
inline void writePixels(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb)
{
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<std::uint8_t>(width & 0xFF);
    bytes[13] = static_cast<std::uint8_t>(width >> 8);
    bytes[14] = static_cast<std::uint8_t>(height & 0xFF);
    bytes[15] = static_cast<std::uint8_t>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28; // top-left origin, 8 alpha bits
    for (const std::uint32_t pixel : argb) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writePicture(const std::string& path, int width, int height, std::uint32_t argb = 0xFFFFFFFF)
{
    writePixels(path, width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), argb));
}

} // namespace fixture
