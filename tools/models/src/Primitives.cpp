/*
 * Builds basic shapes out of coloured triangles, with Y up and corners running counter-clockwise
 * seen from the visible side. Round solids are profiles turned about the Y axis by lathe, while
 * flat outlines are cut into triangles and extruded along Z. The helpers flatTri and smoothTri
 * drop triangles without area, so shapes can let edges shrink to a point without special cases.
 * Results go into the opaque group, except for the blended blob shadow.
 */
#include "modelkit/Primitives.h"

#include <algorithm>
#include <cmath>

namespace modelkit {
namespace {

// Texture coordinates come from the position, at half a unit per unit of length: the point (1, 2,
// 1) gets (1, 1).
Vertex vertex(const Vec3& p, const Vec3& n, const Vec3& colour, float alpha = 1.0f)
{
    return {p, n, {colour.x, colour.y, colour.z, alpha}, {(p.x + p.z) * 0.5f, p.y * 0.5f}};
}

// Flat triangle; degenerate ones are dropped.
void flatTri(Geometry& g, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& colour)
{
    // The length of this product is twice the area, and its direction is the side from which a, b,
    // c run counter-clockwise.
    const Vec3 n = cross(b - a, c - a);
    if (length(n) < 1e-10f)
        return;
    const Vec3 u = normalize(n);
    g.triangle(vertex(a, u, colour), vertex(b, u, colour), vertex(c, u, colour));
}

// Keeps the normals supplied with the vertices, unlike flatTri, which computes one for the whole
// triangle.
void smoothTri(Geometry& g, const Vertex& a, const Vertex& b, const Vertex& c)
{
    if (length(cross(b.p - a.p, c.p - a.p)) < 1e-10f)
        return;
    g.triangle(a, b, c);
}

// The corners must follow each other around the edge, because the split runs along the diagonal
// from a to c.
void quad(Geometry& g, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& colour)
{
    flatTri(g, a, b, c, colour);
    flatTri(g, a, c, d, colour);
}

// Angle 0 lies on +Z and grows towards +X, so a quarter turn at radius 2 gives x = 2 and z = 0.
Vec3 onCircle(float radius, float angle, float y)
{
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// Twice the signed area of the triangle o, a, b, positive when it runs counter-clockwise: (0, 0),
// (1, 0), (0, 1) gives 1.
float cross2(const Vec2& o, const Vec2& a, const Vec2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Points on an edge count as inside. The triangle must be counter-clockwise.
bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c)
{
    return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<int> triangulate(const std::vector<Vec2>& poly)
{
    // Holds the outline indices not yet cut off. Each round removes one corner, so n corners end
    // as n - 2 triangles, returned as index triples into the outline.
    std::vector<int> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i)
        left[i] = static_cast<int>(i);
    std::vector<int> out;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const int ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                      ic = left[(i + 1) % left.size()];
            // A straight or inward corner cannot be an ear.
            if (cross2(poly[ia], poly[ib], poly[ic]) <= 0)
                continue;
            bool inside = false;
            for (int j : left)
                if (j != ia && j != ib && j != ic && inTriangle(poly[j], poly[ia], poly[ib], poly[ic]))
                    inside = true;
            if (inside)
                continue;
            out.insert(out.end(), {ia, ib, ic});
            // Only the tip leaves the outline; its two neighbours stay and become adjacent.
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
        }
        // Another round would find no ear either and the loop would never end, so the triangles
        // found so far are kept.
        if (!clipped)
            break;
    }
    if (left.size() == 3)
        out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace

Mesh box(const Vec3& size, const Vec3& colour)
{
    Mesh m;
    Geometry& g = m.group(Surface::Opaque);
    const Vec3 h = size * 0.5f;
    const Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    struct Face { Vec3 n, u, v; float hn, hu, hv; };
    // In each row u cross v equals n, for instance Y cross Z = X, which makes the quad below run
    // counter-clockwise seen from outside. The half sizes are permuted along with the axes.
    const Face faces[6] = {{X, Y, Z, h.x, h.y, h.z},   {-X, Z, Y, h.x, h.z, h.y}, {Y, Z, X, h.y, h.z, h.x},
                           {-Y, X, Z, h.y, h.x, h.z},  {Z, X, Y, h.z, h.x, h.y},  {-Z, Y, X, h.z, h.y, h.x}};
    for (const Face& f : faces) {
        const Vec3 c = f.n * f.hn, u = f.u * f.hu, v = f.v * f.hv;
        quad(g, c - u - v, c + u - v, c + u + v, c - u + v, colour);
    }
    return m;
}

// Turns a profile of (radius, y) points about the Y axis. The points must run from bottom to top
// for the sides to face outwards, and the profile must not be empty. Ends with a radius above zero
// are closed with a flat cap.
Mesh lathe(const std::vector<Vec2>& profile, int segments, const Vec3& colour, bool smooth)
{
    Mesh m;
    Geometry& g = m.group(Surface::Opaque);
    const float step = 2 * kPi / static_cast<float>(segments);
    // Profile normals in the (radius, y) plane, averaged at shared points when smooth.
    std::vector<Vec2> normals(profile.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
        Vec2 acc;
        // Visits the profile segments that touch point i: the one before and the one after, or
        // just one at either end.
        for (std::size_t k = (i > 0 ? i - 1 : i); k < i + 1 && k + 1 < profile.size(); ++k) {
            // The segment turned by a right angle points outwards: straight up, (0, 1), gives (1,
            // 0). It is added at full length, so longer segments weigh more in the average.
            const Vec2 d{profile[k + 1].x - profile[k].x, profile[k + 1].y - profile[k].y};
            acc = {acc.x + d.y, acc.y - d.x};
        }
        const float l = std::sqrt(acc.x * acc.x + acc.y * acc.y);
        normals[i] = l > 0 ? Vec2{acc.x / l, acc.y / l} : Vec2{1, 0};
    }
    for (int s = 0; s < segments; ++s) {
        const float a0 = step * static_cast<float>(s), a1 = a0 + step;
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vec2 lo = profile[i], hi = profile[i + 1];
            const Vec3 p00 = onCircle(lo.x, a0, lo.y), p01 = onCircle(lo.x, a1, lo.y);
            const Vec3 p10 = onCircle(hi.x, a0, hi.y), p11 = onCircle(hi.x, a1, hi.y);
            if (!smooth) {
                flatTri(g, p00, p01, p11, colour);
                flatTri(g, p00, p11, p10, colour);
                continue;
            }
            // Swings a profile normal round to the given angle, using the same sine and cosine
            // layout as onCircle.
            auto nrm = [&](std::size_t k, float a) {
                return normalize(Vec3{normals[k].x * std::sin(a), normals[k].y, normals[k].x * std::cos(a)});
            };
            const Vertex v00 = vertex(p00, nrm(i, a0), colour), v01 = vertex(p01, nrm(i, a1), colour);
            const Vertex v10 = vertex(p10, nrm(i + 1, a0), colour), v11 = vertex(p11, nrm(i + 1, a1), colour);
            // Where one end of the segment has radius 0, two corners coincide and one of these two
            // triangles is dropped.
            smoothTri(g, v00, v01, v11);
            smoothTri(g, v00, v11, v10);
        }
        const Vec2 first = profile.front(), last = profile.back();
        // The bottom cap takes a1 before a0 so that it faces down; the top cap uses the opposite
        // order and faces up.
        if (first.x > 0)
            flatTri(g, {0, first.y, 0}, onCircle(first.x, a1, first.y), onCircle(first.x, a0, first.y), colour);
        if (last.x > 0)
            flatTri(g, {0, last.y, 0}, onCircle(last.x, a0, last.y), onCircle(last.x, a1, last.y), colour);
    }
    return m;
}

// Stands on y = 0 instead of being centred. A radius of 0 at either end gives a point without a
// cap.
Mesh cylinder(float radiusBottom, float radiusTop, float height, int segments, const Vec3& colour, bool smooth)
{
    return lathe({{radiusBottom, 0}, {radiusTop, height}}, segments, colour, smooth);
}

Mesh cone(float radius, float height, int segments, const Vec3& colour, bool smooth)
{
    return lathe({{radius, 0}, {0, height}}, segments, colour, smooth);
}

// Flat-shaded sides only: unlike a cone it has no base, so it is open from below.
Mesh spike(float radius, float height, int segments, const Vec3& colour)
{
    Mesh m;
    Geometry& g = m.group(Surface::Opaque);
    const float step = 2 * kPi / static_cast<float>(segments);
    for (int s = 0; s < segments; ++s) {
        const float a0 = step * static_cast<float>(s), a1 = a0 + step;
        flatTri(g, onCircle(radius, a0, 0), onCircle(radius, a1, 0), {0, height, 0}, colour);
    }
    return m;
}

// The profile climbs from the south to the north pole, as lathe needs. Radius 1 with 2 rings gives
// (0, -1), (1, 0), (0, 1).
Mesh sphere(float radius, int segments, int rings, const Vec3& colour, bool smooth)
{
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(phi), -radius * std::cos(phi)});
    }
    // The sine of a rounded pi is not exactly 0; without this a pole could keep a tiny radius and
    // receive a cap.
    profile.front().x = 0;
    profile.back().x = 0;
    return lathe(profile, segments, colour, smooth);
}

// The outline must be counter-clockwise in the XY plane; the depth is spread evenly on both sides
// of z = 0.
Mesh extrude(const std::vector<Vec2>& outline, float depth, const Vec3& colour)
{
    Mesh m;
    Geometry& g = m.group(Surface::Opaque);
    const float h = depth * 0.5f;
    const auto tris = triangulate(outline);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
        flatTri(g, {a.x, a.y, h}, {b.x, b.y, h}, {c.x, c.y, h}, colour);
        // The back face swaps b and c so that it looks towards -Z.
        flatTri(g, {a.x, a.y, -h}, {c.x, c.y, -h}, {b.x, b.y, -h}, colour);
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point to the first, closing the wall.
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        quad(g, {a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}, {a.x, a.y, h}, colour);
    }
    return m;
}

Mesh plane(float sizeX, float sizeZ, const Vec3& colour, float cell, float variation)
{
    Mesh m;
    Geometry& g = m.group(Surface::Opaque);
    // Rounded up so that no cell is wider than asked: a size of 10 with cells of 4 gives 3 columns
    // of about 3.33. A cell size of 0 or less means a single quad.
    const int nx = cell > 0 ? std::max(1, static_cast<int>(std::ceil(sizeX / cell))) : 1;
    const int nz = cell > 0 ? std::max(1, static_cast<int>(std::ceil(sizeZ / cell))) : 1;
    auto at = [&](int i, int k) {
        const Vec3 p{-sizeX * 0.5f + sizeX * static_cast<float>(i) / nx, 0, -sizeZ * 0.5f + sizeZ * static_cast<float>(k) / nz};
        // A fixed hash of the grid point, so the shading is the same on every run.
        unsigned h = static_cast<unsigned>(i * 73856093) ^ static_cast<unsigned>(k * 19349663);
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        // The remainder maps to a range from -1 to just under 1. With a variation of 0.1, a
        // remainder of 250 gives -0.5 and a shade of 0.95.
        const float shade = 1.0f + variation * (static_cast<float>(h % 1000u) / 500.0f - 1.0f);
        return vertex(p, {0, 1, 0}, colour * shade);
    };
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            // Corners shared by neighbouring cells are computed from the same grid indices, so
            // position and shade match along the seams.
            const Vertex a = at(i, k), b = at(i, k + 1), c = at(i + 1, k + 1), d = at(i + 1, k);
            g.triangle(a, b, c);
            g.triangle(a, c, d);
        }
    return m;
}

// With an inner radius of 0 the second triangle of each ring segment has no area and is dropped,
// leaving a plain fan.
Mesh disc(float radius, int segments, const Vec3& colour)
{
    return ring(0, radius, segments, colour);
}

// Lies at y = 0 and faces up only.
Mesh ring(float innerRadius, float outerRadius, int segments, const Vec3& colour)
{
    Mesh m;
    Geometry& g = m.group(Surface::Opaque);
    const float step = 2 * kPi / static_cast<float>(segments);
    for (int s = 0; s < segments; ++s) {
        const float a0 = step * static_cast<float>(s), a1 = a0 + step;
        const Vec3 i0 = onCircle(innerRadius, a0, 0), i1 = onCircle(innerRadius, a1, 0);
        const Vec3 o0 = onCircle(outerRadius, a0, 0), o1 = onCircle(outerRadius, a1, 0);
        flatTri(g, i0, o0, o1, colour);
        flatTri(g, i0, o1, i1, colour);
    }
    return m;
}

Mesh blobShadow(float radiusX, float radiusZ, float strength)
{
    Mesh m;
    Geometry& g = m.group(Surface::Shadow);
    const Vec3 up{0, 1, 0};
    const Vec3 dark{0.10f, 0.13f, 0.08f}, rim{0.36f, 0.46f, 0.24f};
    constexpr int kSegments = 12;
    const float radii[3] = {0.0f, 0.55f, 1.0f};
    // A strength of 0.5 gives alphas of 0.5 at the centre, 0.35 at 55 percent of the radius and 0
    // at the rim, so the edge fades out. The colour shifts from dark to rim along the same radii.
    const float alphas[3] = {strength, strength * 0.7f, 0.0f};
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
        for (int r = 0; r < 2; ++r) {
            auto at = [&](int k, float a) {
                // Raised slightly so that it does not fight for depth with ground at y = 0.
                const Vec3 p{radiusX * radii[k] * std::sin(a), 0.015f, radiusZ * radii[k] * std::cos(a)};
                return vertex(p, up, lerp(dark, rim, radii[k]), alphas[k]);
            };
            smoothTri(g, at(r, a0), at(r + 1, a0), at(r + 1, a1));
            smoothTri(g, at(r, a0), at(r + 1, a1), at(r, a1));
        }
    }
    return m;
}

// An opaque counterpart to blobShadow: it imitates the fade with four rings of darkened ground
// colour, so the colour passed in should match the surface beneath.
Mesh groundShadow(float radiusX, float radiusZ, const Vec3& ground)
{
    Mesh m;
    Geometry& g = m.group(Surface::Opaque);
    const Vec3 up{0, 1, 0};
    constexpr int kSegments = 10;
    constexpr int kRings = 4;
    const float radii[kRings + 1] = {0.0f, 0.5f, 0.7f, 0.86f, 1.0f};
    // Entry r shades the ring between radii r and r + 1, hence one entry fewer than there are
    // radii.
    const float shade[kRings] = {0.7f, 0.77f, 0.85f, 0.94f};
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
        for (int r = 0; r < kRings; ++r) {
            const Vec3 c = ground * shade[r];
            // Inner rings sit a hair higher so the steps never fight for depth.
            const float y = 0.02f - 0.002f * static_cast<float>(r);
            // Both edges of a ring share its height and colour. The heights step from 0.02 at the
            // centre down to 0.014 for the outermost ring.
            auto at = [&](int k, float a) {
                return vertex({radiusX * radii[k] * std::sin(a), y, radiusZ * radii[k] * std::cos(a)}, up, c);
            };
            smoothTri(g, at(r, a0), at(r + 1, a0), at(r + 1, a1));
            smoothTri(g, at(r, a0), at(r + 1, a1), at(r, a1));
        }
    }
    return m;
}

}  // namespace modelkit
