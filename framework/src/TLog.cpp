/*
 * Appends printf-style lines to debug.txt, opened by the first write and flushed after each line.
 * If opening fails, the line is dropped and the next write tries again.
 */
#include "framework/TLog.h"

#include <cstdarg>

namespace kelc::tv3du {

TLog* TLog::instance = nullptr;

TLog* TLog::getInstance()
{
    if (!instance)
        instance = new TLog();
    return instance;
}

void TLog::write(const char* format, ...)
{
    if (!file)
        file = platform::File("debug.txt", "w");
    if (!file)
        return;
    va_list args;
    va_start(args, format);
    file.vprintf(format, args);
    va_end(args);
    file.write("\n");
    file.flush();
}

}  // namespace kelc::tv3du
