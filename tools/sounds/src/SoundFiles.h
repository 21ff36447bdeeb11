#pragma once

#include "Signal.h"

#include <string>

namespace sounds {

// 16-bit PCM WAV, one channel.
bool writeWav(const std::string& path, const Mono& signal);
// Ogg Vorbis, two channels, at a fixed stream serial so the bytes are the same every build.
bool writeOgg(const std::string& path, const Stereo& signal);

} // namespace sounds
