#pragma once

#include "Painter.h"
#include "Palette.h"

namespace art {

// Draws a picture designed in a 100 x 100 unit box into a square of a canvas, in the game's
// cartoon style: every part outlined in ink, an optional gloss and a soft ground shadow.
class Icon {
public:
    Icon(Canvas& c, float x, float y, float size) : c_(c), x_(x), y_(y), k_(size / 100.0f) {}

    // Part with outline (ink, width in units).
    void part(const Shape& s, const Paint& p, float line = 3.5f) const;
    void part(const Shape& s, Rgba colour, float line = 3.5f) const { part(s, solid(colour), line); }
    void glossy(const Shape& s, const Paint& p, float line = 3.5f) const;
    void glossy(const Shape& s, Rgba colour, float line = 3.5f) const { glossy(s, solid(colour), line); }
    // Part without outline (highlights, spots, markings).
    void detail(const Shape& s, const Paint& p) const;
    void detail(const Shape& s, Rgba colour) const { detail(s, solid(colour)); }
    void line(const Shape& s, Rgba colour, float width) const;
    // Soft elliptic shadow on the ground.
    void groundShadow(float cx, float cy, float rx, float ry, float alpha = 0.28f) const;

    Shape map(const Shape& s) const { return moved(scaled(s, 0, 0, k_), x_, y_); }
    Paint map(const Paint& p) const;
    Canvas& canvas() const { return c_; }
    float unit() const { return k_; }
    float x(float u) const { return x_ + u * k_; }
    float y(float v) const { return y_ + v * k_; }

private:
    Canvas& c_;
    float x_, y_, k_;
};

// Paints in unit space.
Paint vertical(float y0, Rgba top, float y1, Rgba bottom);
Paint ball(float cx, float cy, float r, Rgba light, Rgba dark); // lit from the top left

} // namespace art
