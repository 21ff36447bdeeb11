#pragma once

#include <cstddef>
#include <string>

namespace fixture {

// An uncompressed 32-bit TGA of white pixels, rows top first; the decoder knows it by its
// content, whatever the file is called.
inline std::string whiteTga(int width, int height)
{
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = static_cast<char>(width & 0xFF);
    tga[13] = static_cast<char>(width >> 8);
    tga[14] = static_cast<char>(height & 0xFF);
    tga[15] = static_cast<char>(height >> 8);
    tga[16] = 32;
    tga[17] = 0x28;
    tga.append(static_cast<std::size_t>(width) * height * 4, static_cast<char>(0xFF));
    return tga;
}

}  // namespace fixture
