#pragma once

namespace game {

// The names the game states are registered under and changed to by.
inline constexpr const char* kMenuStateName = "Menu state";
inline constexpr const char* kPlayStateName = "Play state";
inline constexpr const char* kShopStateName = "Shop state";
inline constexpr const char* kIntroStateName = "Intro state";
inline constexpr const char* kStoryStateName = "Story state";

}  // namespace game
