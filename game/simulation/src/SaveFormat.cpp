/*
 * Formats floats for saves with up to six significant digits.
 */
#include "game/simulation/SaveFormat.h"

#include <cstdio>

namespace game {

std::string formatFloat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace game
