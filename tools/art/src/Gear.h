#pragma once

#include "Canvas.h"

namespace art {

// Tools, the press, the pallet and marks, each drawn in a square.
enum class Gear {
    WateringCan, FeedBucket, FishFood, SeedBag, Press, Pallet, Padlock, Tick, Burst
};
void drawGear(Canvas& c, Gear g, float x, float y, float size);

} // namespace art
