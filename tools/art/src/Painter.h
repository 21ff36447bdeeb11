#pragma once

#include "Canvas.h"
#include "Shape.h"

#include <functional>

namespace art {

// Colour as a function of the pixel position.
using Paint = std::function<Rgba(float, float)>;

Paint solid(Rgba c);
Paint vgrad(float y0, Rgba top, float y1, Rgba bottom);
Paint lgrad(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1);
Paint radial(float cx, float cy, float r, Rgba inner, Rgba outer);

void fill(Canvas& c, const Shape& s, const Paint& p);
void fill(Canvas& c, const Shape& s, Rgba colour);
// The shape with an outline of the given width around it.
void fillOutlined(Canvas& c, const Shape& s, const Paint& p, Rgba line, float width);
void fillOutlined(Canvas& c, const Shape& s, Rgba colour, Rgba line, float width);
// A soft shadow of the shape, offset and blurred by `blur` pixels.
void dropShadow(Canvas& c, const Shape& s, float dx, float dy, float blur, Rgba colour);
// A glossy highlight over the upper part of a shape.
void gloss(Canvas& c, const Shape& s, float strength = 0.35f);

} // namespace art
