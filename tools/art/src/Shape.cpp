/*
 * Builds shapes as signed distance functions, negative inside and positive outside, each with a
 * box that bounds it. The basic shapes compute the distance directly; star and leafShape only
 * produce points for polygon. The combining and moving functions copy the functions they are given
 * into a new one, so a result does not depend on its sources staying alive. Painter.cpp visits
 * only pixels around the box, so a box that is too small cuts the shape off, while one that is too
 * large only costs time.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

namespace {

float length(float x, float y) { return std::sqrt(x * x + y * y); }

Box boundsOf(const std::vector<Vec>& pts)
{
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vec& p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Box unionBox(const Box& a, const Box& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

} // namespace

Shape rect(float x, float y, float w, float h, float radius)
{
    const float cx = x + w / 2, cy = y + h / 2;
    // A radius above half the shorter side would make hx or hy negative.
    const float r = std::min(radius, std::min(w, h) / 2);
    const float hx = w / 2 - r, hy = h / 2 - r;
    return {[=](float px, float py) {
                const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                // Measures from the inner box that is left when the radius is taken off. For 40 x
                // 20 with radius 5, a point 3 right of the edge has qx = 8 and qy = -5, giving 8 -
                // 5 = 3; the centre gives -5 - 5 = -10.
                return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + w, y + h}};
}

Shape circle(float cx, float cy, float r)
{
    return {[=](float px, float py) { return length(px - cx, py - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape ellipse(float cx, float cy, float rx, float ry)
{
    return {[=](float px, float py) {
                const float x = px - cx, y = py - cy;
                const float k0 = length(x / rx, y / ry);
                const float k1 = length(x / (rx * rx), y / (ry * ry));
                // At the centre both lengths vanish and the quotient below would be 0 / 0; the
                // shorter radius is the true depth there.
                if (k1 <= 1e-6f)
                    return -std::min(rx, ry);
                // An estimate that is zero exactly on the edge. With radii 40 and 20, a point 50
                // to the right has k0 = 1.25 and k1 = 0.03125, which gives 10.
                return k0 * (k0 - 1.0f) / k1;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape capsule(float x0, float y0, float x1, float y1, float r)
{
    return {[=](float px, float py) {
                const float ax = px - x0, ay = py - y0, bx = x1 - x0, by = y1 - y0;
                const float bb = bx * bx + by * by;
                // t is the nearest place on the segment, held between its ends. When both ends
                // coincide it stays 0 and the capsule becomes a circle.
                const float t = bb > 0 ? std::clamp((ax * bx + ay * by) / bb, 0.0f, 1.0f) : 0.0f;
                return length(ax - bx * t, ay - by * t) - r;
            },
            {std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r}};
}

// Needs at least one point, and neighbouring points must differ, because each edge's squared
// length is a divisor. The points may run either way round.
Shape polygon(std::vector<Vec> pts)
{
    const Box b = boundsOf(pts);
    return {[pts = std::move(pts)](float px, float py) {
                float d = 1e30f;
                float sign = 1.0f;
                const size_t n = pts.size();
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    const float ex = pts[j].x - pts[i].x, ey = pts[j].y - pts[i].y;
                    const float wx = px - pts[i].x, wy = py - pts[i].y;
                    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                    const float dx = wx - ex * t, dy = wy - ey * t;
                    // Squared distances are enough for the comparison; the one root is taken at
                    // the end.
                    d = std::min(d, dx * dx + dy * dy);
                    // Each edge that a horizontal ray from the point crosses flips the sign, so an
                    // odd number means inside. Using >= at one end and < at the other counts a
                    // shared corner once.
                    const bool c1 = py >= pts[i].y, c2 = py < pts[j].y, c3 = ex * wy > ey * wx;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                        sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            b};
}

Shape star(float cx, float cy, float outer, float inner, int points, float rotation)
{
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        // y grows downwards, so minus a quarter turn puts the first tip at the top. Five points
        // give steps of 36 degrees, tips and notches in turn.
        const float a = rotation - 3.14159265f / 2 + i * 3.14159265f / points;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Shape leafShape(float bx, float by, float tx, float ty, float width)
{
    const float dx = tx - bx, dy = ty - by;
    const float len = length(dx, dy);
    // The unit normal, along which the outline bulges to both sides; base and tip must not
    // coincide.
    const float nx = -dy / len, ny = dx / len;
    std::vector<Vec> pts;
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // The sine is zero at both ends and 1 halfway, where the two sides together reach the full
        // width.
        const float half = width / 2 * std::sin(t * 3.14159265f);
        pts.push_back({bx + dx * t + nx * half, by + dy * t + ny * half});
    }
    // Comes back along the other side without the two ends, since polygon must not get the same
    // point twice in a row.
    for (int i = steps - 1; i > 0; --i) {
        const float t = static_cast<float>(i) / steps;
        const float half = width / 2 * std::sin(t * 3.14159265f);
        pts.push_back({bx + dx * t - nx * half, by + dy * t - ny * half});
    }
    return polygon(std::move(pts));
}

Shape expand(const Shape& s, float r)
{
    // A negative r shrinks the shape but keeps the old box, which still bounds it.
    return {[f = s.sdf, r](float x, float y) { return f(x, y) - r; }, s.box.grown(std::max(r, 0.0f))};
}

Shape ring(const Shape& s, float width)
{
    // The absolute distance makes a band on both sides of the edge: a width of 4 reaches 2 inwards
    // and 2 outwards.
    return {[f = s.sdf, h = width / 2](float x, float y) { return std::fabs(f(x, y)) - h; }, s.box.grown(width / 2)};
}

Shape unite(const Shape& a, const Shape& b)
{
    return {[f = a.sdf, g = b.sdf](float x, float y) { return std::min(f(x, y), g(x, y)); }, unionBox(a.box, b.box)};
}

Shape unite(const std::vector<Shape>& parts)
{
    // The list must not be empty, as the first part starts the result.
    Shape out = parts.front();
    for (size_t i = 1; i < parts.size(); ++i)
        out = unite(out, parts[i]);
    return out;
}

Shape intersect(const Shape& a, const Shape& b)
{
    // For shapes that lie far apart the box comes out inverted, and the loops in raster then run
    // zero times.
    const Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
                  std::min(a.box.y1, b.box.y1)};
    return {[f = a.sdf, g = b.sdf](float x, float y) { return std::max(f(x, y), g(x, y)); }, box};
}

Shape subtract(const Shape& a, const Shape& b)
{
    // Cutting away adds nothing, so the box of a still holds.
    return {[f = a.sdf, g = b.sdf](float x, float y) { return std::max(f(x, y), -g(x, y)); }, a.box};
}

Shape moved(const Shape& s, float dx, float dy)
{
    // The point is moved back before asking the old shape, while the box moves forwards.
    return {[f = s.sdf, dx, dy](float x, float y) { return f(x - dx, y - dy); },
            {s.box.x0 + dx, s.box.y0 + dy, s.box.x1 + dx, s.box.y1 + dy}};
}

Shape rotated(const Shape& s, float cx, float cy, float angle)
{
    const float c = std::cos(angle), sn = std::sin(angle);
    // Box of the rotated corners.
    std::vector<Vec> corners{{s.box.x0, s.box.y0}, {s.box.x1, s.box.y0}, {s.box.x1, s.box.y1}, {s.box.x0, s.box.y1}};
    for (Vec& p : corners) {
        const float x = p.x - cx, y = p.y - cy;
        p = {cx + x * c - y * sn, cy + x * sn + y * c};
    }
    // Turns the point back by the angle, the reverse of what the corners got. A positive angle
    // turns clockwise on the screen.
    return {[f = s.sdf, cx, cy, c, sn](float x, float y) {
                const float px = x - cx, py = y - cy;
                return f(cx + px * c + py * sn, cy - px * sn + py * c);
            },
            boundsOf(corners)};
}

Shape scaled(const Shape& s, float cx, float cy, float k)
{
    // The distance is multiplied by k again so that it stays in pixels; otherwise a shape doubled
    // in size would get an edge twice as soft. k must be above zero.
    return {[f = s.sdf, cx, cy, k](float x, float y) { return f(cx + (x - cx) / k, cy + (y - cy) / k) * k; },
            {cx + (s.box.x0 - cx) * k, cy + (s.box.y0 - cy) * k, cx + (s.box.x1 - cx) * k, cy + (s.box.y1 - cy) * k}};
}

} // namespace art
