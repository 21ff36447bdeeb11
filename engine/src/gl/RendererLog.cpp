/*
 * Keeps one log file for the whole process, opened by setLogFile and written by logLine, which
 * drops lines while logging is off or no file is open.
 */
#include "gl/RendererLog.h"

#include <cstdarg>
#include <cstdio>

namespace gl {

namespace {

struct LogFile {
    std::FILE* file = nullptr;
    bool enabled = true;

    ~LogFile() { close(); }
    void close()
    {
        if (file)
            std::fclose(file);
        file = nullptr;
    }
};

LogFile& theLog()
{
    static LogFile log;
    return log;
}

} // namespace

void setLogEnabled(bool enabled)
{
    theLog().enabled = enabled;
}

void setLogFile(const std::string& path)
{
    LogFile& log = theLog();
    log.close();
    // A path given while logging is off is not remembered, so enabling logging later opens nothing
    // until setLogFile is called again.
    if (log.enabled)
        log.file = std::fopen(path.c_str(), "w");
}

void closeLog()
{
    theLog().close();
}

void logLine(const char* format, ...)
{
    LogFile& log = theLog();
    if (!log.enabled || !log.file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log.file, format, args);
    va_end(args);
    std::fputc('\n', log.file);
    std::fflush(log.file);
}

} // namespace gl
