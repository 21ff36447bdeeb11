#include "audio/SoundEffect.h"

#include "MixerVolume.h"

#include <SDL_mixer.h>

#include <string>

namespace audio {
namespace {

// The mixer converts a file in a buffer sized for the widest step of the conversion (twice
// the result for a mono 16-bit file on the stereo device) and keeps all of it, so only the
// converted samples are copied out.
bool loadSamples(const std::string& path, std::vector<std::uint8_t>& samples)
{
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded)
        return false;
    samples.assign(loaded->abuf, loaded->abuf + loaded->alen);
    Mix_FreeChunk(loaded);
    return true;
}

} // namespace

SoundEffect::SoundEffect(AudioDevicePtr device, std::vector<std::uint8_t> samples)
    : device_(std::move(device)), samples_(std::move(samples)),
      chunk_(Mix_QuickLoad_RAW(samples_.data(), static_cast<Uint32>(samples_.size())))
{
}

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
    std::vector<std::uint8_t> samples;
    if (!loadSamples(source->path(), samples))
        return {};
    return SoundEffectPtr(new SoundEffect(device, std::move(samples)));
}

} // namespace audio
