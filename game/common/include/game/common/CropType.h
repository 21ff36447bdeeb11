#pragma once

namespace game {

// Crop number 0..8 in the order of cropNames: indexes the farm's pens, names each pen's script
// folder and save section, and is the road waypoint of the pen's truck stop.
using CropType = int;
inline constexpr int kCropCount = 9;

// 0 plant pen (PlantCrop, planted with seedlings), 1 animal pen (AnimalCrop, animals placed).
using CropKind = int;
inline constexpr CropKind kPlantKind = 0;
inline constexpr CropKind kAnimalKind = 1;

// Indexed by CropType; callers index with values already known to be in range.
inline constexpr const char* cropNames[kCropCount] = {
    "Apple", "Carrot", "Chicken", "Cow", "Currant", "Fish", "Sheep", "Tomato", "Wheat",
};
inline constexpr CropKind cropKinds[kCropCount] = {0, 0, 1, 1, 0, 1, 1, 0, 0};

}  // namespace game
