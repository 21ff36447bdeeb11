#pragma once

#include "modelkit/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace modelkit {

// How a group of triangles is drawn: one glTF primitive (and material) per kind.
enum class Surface { Opaque, DoubleSided, Shadow };
constexpr int kSurfaceCount = 3;

struct Vertex {
    Vec3 p;
    Vec3 n;
    Vec4 c{1, 1, 1, 1};
    Vec2 uv;
};

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
};

struct Bounds {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};
    void add(const Vec3& p);
    bool valid() const { return min.x <= max.x; }
    Vec3 size() const { return max - min; }
};

// Triangles grouped by surface kind, coloured per vertex.
class Mesh {
public:
    Geometry& group(Surface s) { return groups_[static_cast<int>(s)]; }
    const Geometry& group(Surface s) const { return groups_[static_cast<int>(s)]; }

    // Appends another mesh moved by the given placement.
    Mesh& place(const Mesh& other, const Mat4& placement);
    Mesh& add(const Mesh& other, const Vec3& t = {}, const Quat& r = {}, const Vec3& s = {1, 1, 1});

    // Moves every opaque and double-sided triangle into the given group.
    Mesh& as(Surface s);

private:
    std::array<Geometry, kSurfaceCount> groups_;
};

}  // namespace modelkit
