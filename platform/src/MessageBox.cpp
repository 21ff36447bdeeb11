/*
 * Shows SDL's simple message box without a parent window and prints the text to stderr when SDL
 * reports failure.
 */
#include "platform/MessageBox.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace platform {

void messageBox(const std::string& text, MessageBoxIcon icon)
{
    const Uint32 flags = icon == MessageBoxIcon::Error ? SDL_MESSAGEBOX_ERROR : 0;
    if (SDL_ShowSimpleMessageBox(flags, "Error", text.c_str(), nullptr) == 0)
        return;
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace platform
