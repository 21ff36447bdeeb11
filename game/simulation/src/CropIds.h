#pragma once

#include "game/common/CropType.h"

namespace game {

// The pens whose seedlings behave apart from the others.
inline constexpr CropType kCropCarrot = 1;
inline constexpr CropType kCropFish = 5;
inline constexpr CropType kCropTomato = 7;
inline constexpr CropType kCropWheat = 8;

}  // namespace game
