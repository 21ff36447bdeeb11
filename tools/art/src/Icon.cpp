/*
 * Turns artwork laid out in 0 to 100 units into pixel drawing: shapes are scaled and shifted
 * forwards, paints are looked up backwards, and both then go to the fill calls.
 */
#include "Icon.h"

namespace art {

Paint Icon::map(const Paint& p) const
{
    // Fills ask for colours at pixels, so the lookup undoes the mapping: with x_ = 200 and k_ =
    // 0.5, pixel 225 reads the paint at unit 50. Capturing copies lets the paint outlive the Icon.
    return [p, x = x_, y = y_, k = k_](float px, float py) { return p((px - x) / k, (py - y) / k); };
}

void Icon::part(const Shape& s, const Paint& p, float line) const
{
    const Shape m = map(s);
    if (line > 0)
        fill(c_, expand(m, line * k_), pal::kInk);
    fill(c_, m, map(p));
}

void Icon::glossy(const Shape& s, const Paint& p, float line) const
{
    part(s, p, line);
    gloss(c_, map(s), 0.38f);
}

void Icon::detail(const Shape& s, const Paint& p) const { fill(c_, map(s), map(p)); }

void Icon::line(const Shape& s, Rgba colour, float width) const { fill(c_, ring(map(s), width * k_), colour); }

void Icon::groundShadow(float cx, float cy, float rx, float ry, float alpha) const
{
    dropShadow(c_, map(ellipse(cx, cy, rx, ry)), 0, 0, 3.0f * k_, withAlpha(pal::kInk, alpha));
}

Paint vertical(float y0, Rgba top, float y1, Rgba bottom) { return vgrad(y0, top, y1, bottom); }

Paint ball(float cx, float cy, float r, Rgba light, Rgba dark)
{
    return radial(cx - r * 0.35f, cy - r * 0.4f, r * 1.6f, light, dark);
}

} // namespace art
