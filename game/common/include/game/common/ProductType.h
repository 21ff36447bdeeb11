#pragma once

#include "game/common/CropType.h"

namespace game {

// Product number 0..17: the even type is a pen's raw product, the odd type above it the
// processed one its machine makes.
using ProductType = int;
inline constexpr int kProductTypeCount = 2 * kCropCount;

constexpr CropType cropOf(ProductType type) { return type / 2; }
constexpr ProductType rawProductOf(CropType crop) { return 2 * crop; }
constexpr ProductType processedProductOf(CropType crop) { return 2 * crop + 1; }
constexpr bool isProcessed(ProductType type) { return type % 2 == 1; }

}  // namespace game
