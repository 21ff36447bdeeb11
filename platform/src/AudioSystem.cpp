/*
 * Hands each call to SDL: its reference-counted audio subsystem, its driver hint, its error text
 * and its log.
 */
#include "platform/AudioSystem.h"

#include <SDL.h>

namespace platform {

bool startAudioSubsystem()
{
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void stopAudioSubsystem()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void overrideAudioDriver(const char* driver)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
}

void clearAudioDriverOverride()
{
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

std::string audioError()
{
    return SDL_GetError();
}

void logLine(const std::string& line)
{
    // Passed as an argument, so a percent sign in line is printed, not read as a format.
    SDL_Log("%s", line.c_str());
}

} // namespace platform
