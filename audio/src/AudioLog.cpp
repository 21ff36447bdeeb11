#include "audio/AudioLog.h"

#include <SDL.h>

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
    SDL_Log("%s", line.c_str());
}

} // namespace audio
