#pragma once

#include "audio/RefCounted.h"

#include <string>

namespace audio {

class SampleSource;
using SampleSourcePtr = RefPtr<SampleSource>;

enum class FileFormat { Autodetect = 0 };

// A readable sound file; the decoder is made when a sound or an effect is opened from it.
class SampleSource : public RefCounted {
public:
    const std::string& path() const { return path_; }

private:
    friend SampleSourcePtr AdrOpenSampleSource(const std::string&, FileFormat);
    explicit SampleSource(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

// Null when the file cannot be read. The path may use backslashes and any letter case.
SampleSourcePtr AdrOpenSampleSource(const std::string& path, FileFormat format = FileFormat::Autodetect);

} // namespace audio
