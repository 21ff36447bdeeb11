#pragma once

#include "platform/Files.h"

namespace kelc::tv3du {

// The program's debug log, "debug.txt" in the working directory, emptied by the first line of
// each run. One unstamped line per write, flushed at once so it survives a crash. A line that
// cannot be written (the file will not open) is lost; the next write tries again.
class TLog {
public:
    static TLog* getInstance();
    // printf-style; the line feed is added.
    void write(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Null until the first getInstance; never deleted.
    static TLog* instance;

private:
    TLog() = default;
    platform::File file;
};

}  // namespace kelc::tv3du
