#pragma once

#include "Canvas.h"

namespace art {

// Picture of pen `crop` (CropType order: Apple, Carrot, Chicken, Cow, Currant, Fish, Sheep,
// Tomato, Wheat) in a square.
void drawPen(Canvas& c, int crop, float x, float y, float size);
void drawBoarHead(Canvas& c, float x, float y, float size);
// The delivery truck at upgrade level 0..3, side view, in a box twice as wide as high.
void drawTruck(Canvas& c, int level, float x, float y, float height);

} // namespace art
