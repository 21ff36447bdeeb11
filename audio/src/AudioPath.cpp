/*
 * Hands path lookup to the platform resolver and returns its result.
 */
#include "AudioPath.h"

#include "platform/PathResolver.h"

namespace audio {

std::string resolveAudioPath(const std::string& path)
{
    return platform::resolvePath(path);
}

} // namespace audio
