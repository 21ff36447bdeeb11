#pragma once

#include <string>

namespace audio {

// The file-system path of a game path.
std::string resolveAudioPath(const std::string& path);

} // namespace audio
