#include "audio/AudioDevice.h"

#include "audio/AudioLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 2048;
constexpr int kMixChannels = 32;

AudioDevice* openDevice = nullptr;

bool openMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kMixChannels);
    return true;
}

// The hint overrides SDL_AUDIODRIVER from the environment for this one attempt only.
bool openDummyMixer()
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

} // namespace

AudioDevice::~AudioDevice()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    openDevice = nullptr;
}

AudioDevicePtr AdrOpenDevice()
{
    if (openDevice)
        return AudioDevicePtr(openDevice);
    if (openMixer()) {
        openDevice = new AudioDevice(false);
        return AudioDevicePtr(openDevice);
    }
    const std::string reason = SDL_GetError();
    if (!openDummyMixer()) {
        log("<AudioDevice> No audio device: " + reason + "; dummy driver: " + SDL_GetError());
        return {};
    }
    log("<AudioDevice> No audio device (" + reason + "), playing silently");
    openDevice = new AudioDevice(true);
    return AudioDevicePtr(openDevice);
}

} // namespace audio
