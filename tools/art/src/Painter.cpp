/*
 * Paints shapes onto a canvas. A paint gives the colour at a pixel and a shape gives the signed
 * distance to its edge, negative inside; raster turns that distance into coverage and blends the
 * colour in. The drawing functions here all end in raster, so later calls lie over earlier ones.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace art {

Paint solid(Rgba c)
{
    return [c](float, float) { return c; };
}

// Clamping holds the end colours beyond y0 and y1, which must differ because their gap is the
// divisor.
Paint vgrad(float y0, Rgba top, float y1, Rgba bottom)
{
    return [=](float, float y) { return mix(top, bottom, clamp01((y - y0) / (y1 - y0))); };
}

Paint lgrad(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1)
{
    const float dx = x1 - x0, dy = y1 - y0, dd = dx * dx + dy * dy;
    return [=](float x, float y) { return mix(c0, c1, clamp01(((x - x0) * dx + (y - y0) * dy) / dd)); };
}

Paint radial(float cx, float cy, float r, Rgba inner, Rgba outer)
{
    return [=](float x, float y) { return mix(inner, outer, clamp01(std::hypot(x - cx, y - cy) / r)); };
}

namespace {

template <typename Coverage>
void raster(Canvas& c, const Box& box, const Paint& p, Coverage coverage)
{
    // One pixel of margin catches the soft edge that reaches past the box, and the canvas limits
    // keep the loop inside the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
    const int x1 = std::min(c.width() - 1, static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(c.height() - 1, static_cast<int>(std::ceil(box.y1)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float k = coverage(px, py);
            if (k > 0.0f)
                c.blend(x, y, p(px, py), k);
        }
    }
}

} // namespace

void fill(Canvas& c, const Shape& s, const Paint& p)
{
    // Coverage falls from 1 to 0 across one pixel: 0.5 inside gives 1, on the edge 0.5, 0.5
    // outside 0.
    raster(c, s.box, p, [&](float x, float y) { return clamp01(0.5f - s.sdf(x, y)); });
}

void fill(Canvas& c, const Shape& s, Rgba colour) { fill(c, s, solid(colour)); }

void fillOutlined(Canvas& c, const Shape& s, const Paint& p, Rgba line, float width)
{
    // The grown shape goes first; the fill then leaves only a rim of it uncovered.
    fill(c, expand(s, width), line);
    fill(c, s, p);
}

void fillOutlined(Canvas& c, const Shape& s, Rgba colour, Rgba line, float width)
{
    fillOutlined(c, s, solid(colour), line, width);
}

void dropShadow(Canvas& c, const Shape& s, float dx, float dy, float blur, Rgba colour)
{
    const Shape m = moved(s, dx, dy);
    raster(c, m.box.grown(blur), solid(colour),
           [&](float x, float y) { return 1.0f - smoothstep(-blur, blur, m.sdf(x, y)); });
}

void gloss(Canvas& c, const Shape& s, float strength)
{
    const float top = s.box.y0, mid = s.box.y0 + (s.box.y1 - s.box.y0) * 0.55f;
    // Shrinking by 3 pixels keeps the shine off the edge.
    const Shape upper = intersect(expand(s, -3.0f), rect(s.box.x0 - 2, top - 2, s.box.x1 - s.box.x0 + 4, mid - top));
    fill(c, upper, vgrad(top, withAlpha(hex(0xFFFFFF), strength), mid, withAlpha(hex(0xFFFFFF), 0.0f)));
}

} // namespace art
