/*
 * Reads the desktop mode and the mode list of SDL's display 0; a mode that cannot be read is left
 * out of the list.
 */
#include "platform/Display.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

void desktopSize(int& width, int& height)
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        width = height = 0;
        return;
    }
    width = mode.w;
    height = mode.h;
}

std::vector<DisplayMode> displayModes()
{
    std::vector<DisplayMode> modes;
    // SDL reports an error as a negative count, which skips the loop and gives an empty list.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        // SDL names 8-8-8 formats stored in 4 bytes "24 bits"; the game asks for 32.
        modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8});
    }
    // Stable, so modes of equal size keep the order SDL listed them in.
    std::stable_sort(modes.begin(), modes.end(), [](const DisplayMode& l, const DisplayMode& r) {
        return l.width != r.width ? l.width < r.width : l.height < r.height;
    });
    return modes;
}

} // namespace platform
