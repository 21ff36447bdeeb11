#include "platform/Platform.h"

#include "DisplayLoss.h"

#include <SDL2/SDL.h>

namespace platform {

bool initialize()
{
    // Positions are only reported inside the client area, and closing the window must not
    // end the program by itself: the game decides what a close request does.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
        return false;
    endOnDisplayLoss();
    // Loaded once for the whole run: SDL would otherwise unload the GL driver with the last
    // window and load it again for the next one.
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

void shutdown()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

} // namespace platform
