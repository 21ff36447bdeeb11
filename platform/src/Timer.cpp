/*
 * Counts milliseconds since SDL was initialised, in 32 bits that wrap to zero after about 49 days.
 */
#include "platform/Timer.h"

#include <SDL2/SDL.h>

namespace platform {

std::uint32_t timeGetTime()
{
    return SDL_GetTicks();
}

} // namespace platform
