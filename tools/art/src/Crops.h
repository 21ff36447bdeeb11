/*
 * Parallel tables describing the crops, looked up by crop number, so an entry must keep the same
 * position in each.
 */
#pragma once

namespace art {

// Raising this without extending the lists still compiles, but leaves null names and false flags
// at the end.
inline constexpr int kCrops = 9;
inline constexpr const char* kCropNames[kCrops] = {"Apple", "Carrot", "Chicken", "Cow", "Currant",
                                                   "Fish", "Sheep", "Tomato", "Wheat"};
inline constexpr bool kAnimal[kCrops] = {false, false, true, true, false, true, true, false, false};
inline constexpr const char* kPenTitles[kCrops] = {"Apple orchard", "Carrot field", "Chicken coop",
                                                   "Cow shed",      "Currant bushes", "Fish pond",
                                                   "Sheep fold",    "Tomato beds",   "Wheat field"};
// Two entries per crop, raw then processed: crop 7, Tomato, has 14 and 15.
inline constexpr const char* kProductNames[18] = {
    "Apples", "Apple juice", "Carrots", "Carrot juice", "Eggs", "Egg boxes", "Milk", "Cheese", "Currants",
    "Currant jam", "Fish", "Tinned fish", "Wool", "Yarn", "Tomatoes", "Ketchup", "Wheat", "Bread"};

} // namespace art
