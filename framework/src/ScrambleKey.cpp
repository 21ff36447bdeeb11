/*
 * Hands out one shared key string, built on the first call.
 */
#include "framework/ScrambleKey.h"

#include "ScrambleKeyValue.h"

namespace kelc::file {

const std::string& scrambleKey()
{
    static const std::string key = GLENROW_SCRAMBLE_KEY;
    return key;
}

}  // namespace kelc::file
