#pragma once

#include <string>

namespace game {

// Floats in the stream's default form: six significant digits, no trailing zeros.
std::string formatFloat(float value);

inline const char* yesNoLine(bool value)
{
    return value ? "yes\n" : "no\n";
}

}  // namespace game
