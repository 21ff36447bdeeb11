#pragma once

#include "audio/AudioDevice.h"
#include "audio/SampleSource.h"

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
    SoundEffect(AudioDevicePtr device, Mix_Chunk* chunk) : device_(std::move(device)), chunk_(chunk) {}
    ~SoundEffect() override;

    bool isOnChannel() const;

    AudioDevicePtr device_;
    Mix_Chunk* chunk_;
    int channel_ = -1;
    float volume_ = 1.0f;
};

// Null when the device or the source is null or the file does not decode.
SoundEffectPtr AdrOpenSoundEffect(const AudioDevicePtr& device, const SampleSourcePtr& source,
                                  SoundEffectType type = SoundEffectType::Single);

} // namespace audio
