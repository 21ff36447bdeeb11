/*
 * Collects triangles in one geometry per surface and merges meshes into each other. Merging
 * appends transformed copies of the vertices and shifts the copied indices by the number of
 * vertices already present. Normals and winding are corrected for the placement, so uneven or
 * mirroring scales remain usable.
 */
#include "modelkit/Mesh.h"

#include <algorithm>
#include <cmath>

namespace modelkit {
namespace {

// Inverse transpose of the upper 3x3, so that normals stay perpendicular under uneven scale.
std::array<Vec3, 3> normalMatrix(const Mat4& m)
{
    const Vec3 a{m.m[0], m.m[1], m.m[2]};
    const Vec3 b{m.m[4], m.m[5], m.m[6]};
    const Vec3 c{m.m[8], m.m[9], m.m[10]};
    // These cross products divided by the determinant are the rows of the inverse; using them as
    // columns transposes it. A scale of (2, 1, 1) gives a first column of (0.5, 0, 0).
    const Vec3 r0 = cross(b, c), r1 = cross(c, a), r2 = cross(a, b);
    const float det = dot(a, r0);
    // A placement that flattens a mesh has no inverse, so the result is zero instead of a division
    // by zero.
    const float inv = std::abs(det) > 1e-20f ? 1.0f / det : 0.0f;
    return {r0 * inv, r1 * inv, r2 * inv};
}

}  // namespace

// The corners get vertices of their own, so neighbouring triangles can differ in normal or colour.
void Geometry::triangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Bounds::add(const Vec3& p)
{
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

Mesh& Mesh::place(const Mesh& other, const Mat4& placement)
{
    for (int g = 0; g < kSurfaceCount; ++g) {
        Geometry& dst = groups_[g];
        const Geometry& src = other.groups_[g];
        // Taken before anything is appended: with 24 vertices present, source index 3 becomes 27.
        const auto base = static_cast<std::uint32_t>(dst.vertices.size());
        const auto nm = normalMatrix(placement);
        for (Vertex v : src.vertices) {
            v.p = placement.point(v.p);
            v.n = normalize(nm[0] * v.n.x + nm[1] * v.n.y + nm[2] * v.n.z);
            dst.vertices.push_back(v);
        }
        // A mirroring placement turns the triangles inside out; keep them facing outwards.
        const Vec3 cx{placement.m[0], placement.m[1], placement.m[2]};
        const Vec3 cy{placement.m[4], placement.m[5], placement.m[6]};
        const Vec3 cz{placement.m[8], placement.m[9], placement.m[10]};
        // The determinant is negative when an odd number of axes is flipped, as with a scale of
        // (-1, 1, 1). Corners 0, 1, 2 are then stored as 0, 2, 1.
        const bool mirrored = dot(cross(cx, cy), cz) < 0;
        for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            dst.indices.push_back(base + src.indices[i]);
            dst.indices.push_back(base + src.indices[mirrored ? i + 2 : i + 1]);
            dst.indices.push_back(base + src.indices[mirrored ? i + 1 : i + 2]);
        }
    }
    return *this;
}

Mesh& Mesh::add(const Mesh& other, const Vec3& t, const Quat& r, const Vec3& s)
{
    return place(other, Mat4::trs(t, r, s));
}

// Moves the opaque and double-sided triangles to the given surface. Triangles already in the
// shadow group stay there.
Mesh& Mesh::as(Surface s)
{
    Geometry& dst = group(s);
    for (Surface from : {Surface::Opaque, Surface::DoubleSided}) {
        if (from == s)
            continue;
        Geometry& src = group(from);
        const auto base = static_cast<std::uint32_t>(dst.vertices.size());
        dst.vertices.insert(dst.vertices.end(), src.vertices.begin(), src.vertices.end());
        for (std::uint32_t i : src.indices)
            dst.indices.push_back(base + i);
        // Emptied after the copy, or the triangles would be drawn on both surfaces.
        src = {};
    }
    return *this;
}

}  // namespace modelkit
