#pragma once

#include <vector>

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// Size of the primary screen's desktop mode; 0 x 0 when it cannot be read.
void desktopSize(int& width, int& height);

// The primary screen's modes, ascending by width, then height; one entry per refresh rate,
// so sizes repeat. Formats held in four bytes report 32 bits.
std::vector<DisplayMode> displayModes();

} // namespace platform
