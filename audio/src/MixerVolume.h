#pragma once

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace audio {

// Volumes are floats 0..1; the mixer takes 0..MIX_MAX_VOLUME.
inline int toMixerVolume(float v)
{
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace audio
