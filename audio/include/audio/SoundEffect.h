#pragma once

#include "audio/AudioDevice.h"
#include "audio/SampleSource.h"

#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace audio {

class SoundEffect;
using SoundEffectPtr = RefPtr<SoundEffect>;

// Single: one instance at a time, so playing it again restarts it.
enum class SoundEffectType { Single = 0 };

// A short sound held in memory.
class SoundEffect : public RefCounted {
public:
    void play();
    void stop();

    void setVolume(float volume);
    float getVolume() const { return volume_; }

private:
    friend SoundEffectPtr AdrOpenSoundEffect(const AudioDevicePtr&, const SampleSourcePtr&, SoundEffectType);
    SoundEffect(AudioDevicePtr device, std::vector<std::uint8_t> samples);
    ~SoundEffect() override;

    bool isOnChannel() const;

    AudioDevicePtr device_;
    std::vector<std::uint8_t> samples_;  // in the device's format; the chunk only points at them
    Mix_Chunk* chunk_;
    int channel_ = -1;
    float volume_ = 1.0f;
};

// Null when the device or the source is null or the file does not decode.
SoundEffectPtr AdrOpenSoundEffect(const AudioDevicePtr& device, const SampleSourcePtr& source,
                                  SoundEffectType type = SoundEffectType::Single);

} // namespace audio
