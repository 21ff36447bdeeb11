#pragma once

#include <functional>
#include <string>

namespace audio {

// Where the audio layer writes its few log lines; by default SDL's log. The game points it at
// its own debug log.
using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);
void log(const std::string& line);

} // namespace audio
