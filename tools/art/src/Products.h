#pragma once

#include "Canvas.h"

namespace art {

inline constexpr int kProductTypes = 18;
inline constexpr int kProductCell = 96;

// Product type t (crop t / 2; even raw, odd processed) drawn in a square.
void drawProduct(Canvas& c, int type, float x, float y, float size);

} // namespace art
