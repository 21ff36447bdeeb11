#pragma once

namespace game {

// The names the game states are registered under and changed to by.
inline constexpr const char* menuStateName = "Menu state";
inline constexpr const char* playStateName = "Play state";
inline constexpr const char* shopStateName = "Shop state";
inline constexpr const char* kIntroStateName = "Intro state";
inline constexpr const char* storyStateName = "Story state";

}  // namespace game
