/*
 * Plays tracks on the mixer's single music channel, with currentStream recording which one started
 * last. Stopping or changing the volume reaches the mixer only for that track, so an idle one
 * cannot disturb another.
 */
#include "audio/OutputStream.h"

#include "MixerVolume.h"

#include <SDL_mixer.h>

namespace audio {
namespace {

// The stream that owns the mixer's one music channel.
const OutputStream* currentStream = nullptr;

} // namespace

OutputStream::~OutputStream()
{
    // device_ is released after this body, so the mixer is still open here.
    stop();
    Mix_FreeMusic(music_);
}

void OutputStream::play()
{
    if (isPlaying())
        return;
    Mix_VolumeMusic(toMixerVolume(volume_));
    if (Mix_PlayMusic(music_, repeat_ ? -1 : 0) != 0) {
        currentStream = nullptr;
        return;
    }
    currentStream = this;
}

void OutputStream::stop()
{
    if (currentStream != this)
        return;
    Mix_HaltMusic();
    currentStream = nullptr;
}

bool OutputStream::isPlaying() const
{
    // currentStream stays set when a track ends by itself, so the mixer is asked too.
    return currentStream == this && Mix_PlayingMusic() != 0;
}

void OutputStream::setVolume(float volume)
{
    volume_ = volume;
    if (currentStream == this)
        Mix_VolumeMusic(toMixerVolume(volume_));
}

OutputStreamPtr AdrOpenSound(const AudioDevicePtr& device, const SampleSourcePtr& source, bool)
{
    if (!device || !source)
        return {};
    Mix_Music* music = Mix_LoadMUS(source->path().c_str());
    if (!music)
        return {};
    return OutputStreamPtr(new OutputStream(device, music));
}

} // namespace audio
