#pragma once

#include "audio/AudioDevice.h"
#include "audio/SampleSource.h"

struct _Mix_Music;

namespace audio {

class OutputStream;
using OutputStreamPtr = RefPtr<OutputStream>;

// A music track. The mixer plays one track at a time: starting one stops the one playing.
// The volume is kept as given, whatever the mixer makes of it.
class OutputStream : public RefCounted {
public:
    // Starts from the beginning, or does nothing while this track already plays.
    void play();
    void stop();
    bool isPlaying() const;

    void setRepeat(bool repeat) { repeat_ = repeat; }
    bool getRepeat() const { return repeat_; }

    void setVolume(float volume);
    float getVolume() const { return volume_; }

private:
    friend OutputStreamPtr AdrOpenSound(const AudioDevicePtr&, const SampleSourcePtr&, bool);
    OutputStream(AudioDevicePtr device, _Mix_Music* music) : device_(std::move(device)), music_(music) {}
    ~OutputStream() override;

    AudioDevicePtr device_;
    _Mix_Music* music_;
    float volume_ = 1.0f;
    bool repeat_ = false;
};

// Null when the device or the source is null or the file does not decode.
OutputStreamPtr AdrOpenSound(const AudioDevicePtr& device, const SampleSourcePtr& source, bool streaming);

} // namespace audio
