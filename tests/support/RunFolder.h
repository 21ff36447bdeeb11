#pragma once

#include <cstdlib>
#include <string>

// The generated run folder the build made (GLENROW_RUN_DIR), or "run" next to the test.
inline std::string runFolder()
{
    const char* dir = std::getenv("GLENROW_RUN_DIR");
    return dir != nullptr && *dir != '\0' ? dir : "run";
}
