/*
 * Passes each line to the installed sink, or to the platform log while the sink is empty.
 */
#include "audio/AudioLog.h"

#include "platform/AudioSystem.h"

namespace audio {
namespace {

LogSink& sink()
{
    static LogSink s;
    return s;
}

} // namespace

void setLogSink(LogSink s)
{
    sink() = std::move(s);
}

void log(const std::string& line)
{
    if (sink()) {
        sink()(line);
        return;
    }
    platform::logLine(line);
}

} // namespace audio
