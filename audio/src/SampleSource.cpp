/*
 * Resolves the path and opens the file once to check that it is readable, keeping only the path.
 */
#include "audio/SampleSource.h"

#include "AudioPath.h"

#include <fstream>

namespace audio {

SampleSourcePtr AdrOpenSampleSource(const std::string& path, FileFormat)
{
    std::string resolved = resolveAudioPath(path);
    if (resolved.empty() || !std::ifstream(resolved, std::ios::binary))
        return {};
    return SampleSourcePtr(new SampleSource(std::move(resolved)));
}

} // namespace audio
