#pragma once

#include "Painter.h"
#include "Palette.h"
#include "Text.h"

#include <string>

namespace art {

// The interface's recurring pieces, all with the same outline and corner radii.
void woodPanel(Canvas& c, float x, float y, float w, float h, float radius = pal::kRadius, Rgba tint = pal::kWood);
void paperPanel(Canvas& c, float x, float y, float w, float h, float radius = pal::kRadius);
// A rounded candy button in a colour, with a darker lip below it.
void candyButton(Canvas& c, float x, float y, float w, float h, Rgba colour, float radius = pal::kRadius);
// A plank hanging from two ropes that reach the top edge of the picture.
Canvas hangingSign(int w, int h, const std::string& label, Rgba tint = pal::kWood);
// A paper note with a pointer on one side ('u' up, 'd' down, 'l' left, 'r' right, 0 none), its
// base centred on (baseX, baseY) on that side and its tip at (tipX, tipY).
void speechNote(Canvas& c, float x, float y, float w, float h, char pointer, float baseX, float baseY, float tipX,
                float tipY);

// The in-game menu button in a square.
void drawMenuButton(Canvas& c, float x, float y, float size);

TextStyle titleStyle(float outline = 4.0f);  // cream letters, ink outline, shadow
TextStyle inkStyle();                        // ink letters for paper
TextStyle goldStyle(float outline = 4.0f);   // golden letters for headlines

// Deterministic hash noise in 0..1.
float noise(int x, int y, int seed);

} // namespace art
