#include "audio/SoundEffect.h"

#include "MixerVolume.h"

#include <SDL_mixer.h>

namespace audio {

SoundEffect::~SoundEffect()
{
    stop();
    Mix_FreeChunk(chunk_);
}

// The channel may have finished and been taken by another chunk since.
bool SoundEffect::isOnChannel() const
{
    return channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_;
}

void SoundEffect::play()
{
    stop();
    channel_ = Mix_PlayChannel(-1, chunk_, 0);
}

void SoundEffect::stop()
{
    if (isOnChannel())
        Mix_HaltChannel(channel_);
    channel_ = -1;
}

void SoundEffect::setVolume(float volume)
{
    volume_ = volume;
    Mix_VolumeChunk(chunk_, toMixerVolume(volume_));
}

SoundEffectPtr AdrOpenSoundEffect(const AudioDevicePtr& device, const SampleSourcePtr& source, SoundEffectType)
{
    if (!device || !source)
        return {};
    Mix_Chunk* chunk = Mix_LoadWAV(source->path().c_str());
    if (!chunk)
        return {};
    return SoundEffectPtr(new SoundEffect(device, chunk));
}

} // namespace audio
