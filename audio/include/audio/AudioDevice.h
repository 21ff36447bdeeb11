#pragma once

#include "audio/RefCounted.h"

namespace audio {

class AudioDevice;
using AudioDevicePtr = RefPtr<AudioDevice>;

// The one output device of the process. Opening it again while it is open gives the same
// device; the mixer closes when its last reference goes.
class AudioDevice : public RefCounted {
public:
    // True when the default driver failed and the silent dummy driver stands in.
    bool isDummy() const { return dummy_; }

private:
    friend AudioDevicePtr AdrOpenDevice();
    explicit AudioDevice(bool dummy) : dummy_(dummy) {}
    ~AudioDevice() override;

    bool dummy_;
};

// The default output device, or SDL's dummy driver when the default cannot be opened; null
// only when both fail.
AudioDevicePtr AdrOpenDevice();

} // namespace audio
