#pragma once

#include "game/common/CropType.h"

namespace game {

// The pens whose seedlings behave apart from the others.
inline constexpr CropType cropCarrot = 1;
inline constexpr CropType cropFish = 5;
inline constexpr CropType cropTomato = 7;
inline constexpr CropType cropWheat = 8;

}  // namespace game
