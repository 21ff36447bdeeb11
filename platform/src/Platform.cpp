#include "platform/Platform.h"

#include "DisplayLoss.h"

#include <SDL2/SDL.h>
#include <malloc.h>

namespace platform {
namespace {

// Pictures and their copies on a software GL device are blocks of megabytes that come and go.
// By default the allocator raises its mapping threshold past every such block freed, so later
// ones come from the heap, which seldom shrinks; a fixed threshold maps them one by one and
// gives each back when it is freed.
void returnLargeBlocksWhenFreed()
{
    constexpr int kMapFromBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kMapFromBytes);
}

} // namespace

bool initialize()
{
    returnLargeBlocksWhenFreed();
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
