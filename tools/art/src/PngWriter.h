#pragma once

#include <string>

namespace art {

// Writes 8-bit RGBA pixels as a PNG file.
bool writePng(const std::string& path, int width, int height, const unsigned char* rgba);

} // namespace art
