/*
 * Reads the environment at each call; an empty GLENROW_RUN_DIR counts as unset.
 */
#include "RunFolder.h"

#include <cstdlib>

std::string runFolder()
{
    const char* dir = std::getenv("GLENROW_RUN_DIR");
    return dir != nullptr && *dir != '\0' ? dir : GLENROW_BUILD_RUN_DIR;
}
