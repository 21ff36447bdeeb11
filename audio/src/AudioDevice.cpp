/*
 * Opens the SDL mixer at most once and shares it through openDevice, a raw pointer that holds no
 * reference, so the device lives only as long as its users. A failed normal open is retried on the
 * dummy driver. The destructor shuts the mixer down and clears the pointer, which lets a later
 * call open it afresh.
 */
#include "audio/AudioDevice.h"

#include "audio/AudioLog.h"
#include "platform/AudioSystem.h"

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
    if (!platform::startAudioSubsystem())
        return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        // Balances the successful start above, so a failed attempt does not leave its own start
        // outstanding when the dummy attempt follows.
        platform::stopAudioSubsystem();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kMixChannels);
    return true;
}

// The hint overrides SDL_AUDIODRIVER from the environment for this one attempt only.
bool openDummyMixer()
{
    platform::overrideAudioDriver("dummy");
    const bool opened = openMixer();
    platform::clearAudioDriverOverride();
    return opened;
}

} // namespace

AudioDevice::~AudioDevice()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    platform::stopAudioSubsystem();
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
    // Copied before the retry, whose own failure can replace the error text.
    const std::string reason = platform::audioError();
    if (!openDummyMixer()) {
        log("<AudioDevice> No audio device: " + reason + "; dummy driver: " + platform::audioError());
        return {};
    }
    log("<AudioDevice> No audio device (" + reason + "), playing silently");
    openDevice = new AudioDevice(true);
    return AudioDevicePtr(openDevice);
}

} // namespace audio
