#pragma once

#include <string>

namespace gl {

// The engine's own log ("renderer_debug.log" once the game names it): one line per call,
// flushed at once. Nothing is written until a file is set while logging is enabled.
void setLogEnabled(bool enabled);
void setLogFile(const std::string& path);
void closeLog();
[[gnu::format(printf, 1, 2)]] void logLine(const char* format, ...);

} // namespace gl
