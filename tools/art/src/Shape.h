#pragma once

#include <functional>
#include <vector>

namespace art {

struct Vec {
    float x = 0, y = 0;
};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box grown(float r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
};

// A 2D shape as a signed distance (negative inside, in pixels) with its bounding box.
struct Shape {
    std::function<float(float, float)> sdf;
    Box box;
};

Shape rect(float x, float y, float w, float h, float radius = 0);
Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape capsule(float x0, float y0, float x1, float y1, float r);
Shape polygon(std::vector<Vec> points);
Shape star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
// A pointed leaf (two circular arcs) from base to tip, half as wide as `width` at its middle.
Shape leafShape(float bx, float by, float tx, float ty, float width);

Shape expand(const Shape& s, float r);
Shape ring(const Shape& s, float width); // band of the given width centred on the edge
Shape unite(const Shape& a, const Shape& b);
Shape unite(const std::vector<Shape>& parts);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape moved(const Shape& s, float dx, float dy);
Shape rotated(const Shape& s, float cx, float cy, float angle);
// Scales about (cx, cy); distances scale too.
Shape scaled(const Shape& s, float cx, float cy, float k);

} // namespace art
