#pragma once

#include "Canvas.h"

namespace art {

// The farm valley under a summer sky, filling a w x h canvas. `dusk` gives evening light.
void drawLandscape(Canvas& c, bool dusk = false);

} // namespace art
