#pragma once

// Sizes of the game's bitmap fonts, shared with the pictures that leave room for their texts.
namespace art::fontsize {

inline constexpr float kMenu = 34;
inline constexpr float kMenuGrow = 1.5f; // outline added to every advance

} // namespace art::fontsize
