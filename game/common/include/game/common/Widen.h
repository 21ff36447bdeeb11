#pragma once

#include <string>

namespace game {

// Text for the bitmap fonts from bytes: each byte one character, read unsigned so that bytes
// from 128 up keep their Latin-1 code.
inline std::u16string widen(const std::string& text)
{
    std::u16string wide;
    wide.reserve(text.size());
    for (const char c : text)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return wide;
}

}  // namespace game
