#pragma once

#include <cstdint>

namespace game {

// Shared by the play state's loading, input and frame.
inline constexpr float kFadeMs = 300.0f;
// Past this the level's whole seconds move into the game time, so the millisecond count
// never wraps and always reads back as a positive int.
inline constexpr std::uint32_t kLevelTimeLimit = 2147483646;

} // namespace game
