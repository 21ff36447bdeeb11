/*
 * Multiplies soft ambient light and a fixed sun into the vertex colours of meshes. The list form
 * of bake measures all items, marks their triangles in one voxel grid and only then lets Shader
 * march rays through that grid from the vertices, so that items shade one another. Shadow groups
 * take no part. The actor form picks a pose for each node and runs the list form once per distinct
 * pose. Light is multiplied into the colours already there, so baking the same mesh twice applies
 * it twice.
 */
#include "modelkit/Bake.h"

#include <algorithm>
#include <cmath>

namespace modelkit {
namespace {

constexpr int kMaxCells = 128;
constexpr int kRays = 16;

// Occupancy of the group's surfaces on a regular grid.
class VoxelGrid {
public:
    VoxelGrid(const Bounds& b, float margin)
    {
        origin_ = b.min - Vec3{margin, margin, margin};
        const Vec3 extent = b.size() + Vec3{2 * margin, 2 * margin, 2 * margin};
        // Cells are cubes sized by the longest side: 2 units plus a margin of 0.6 at both ends
        // gives 3.2 / 128 = 0.025.
        cell_ = std::max({extent.x, extent.y, extent.z}) / kMaxCells;
        cell_ = std::max(cell_, 1e-4f);
        nx_ = std::clamp(static_cast<int>(std::ceil(extent.x / cell_)), 1, kMaxCells);
        ny_ = std::clamp(static_cast<int>(std::ceil(extent.y / cell_)), 1, kMaxCells);
        nz_ = std::clamp(static_cast<int>(std::ceil(extent.z / cell_)), 1, kMaxCells);
        bits_.assign(static_cast<std::size_t>(nx_) * ny_ * nz_, 0);
    }

    float cell() const { return cell_; }

    void fillTriangle(const Vec3& a, const Vec3& b, const Vec3& c)
    {
        const float edge = std::max({length(b - a), length(c - b), length(a - c)});
        // Samples lie at most half a cell apart along the edges, so a surface leaves no holes for
        // rays to slip through.
        const int n = std::clamp(static_cast<int>(std::ceil(edge / (cell_ * 0.5f))), 1, 2000);
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n - i; ++j) {
                const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
                set(a + (b - a) * u + (c - a) * v);
            }
    }

    bool solid(const Vec3& p) const
    {
        int x, y, z;
        return index(p, x, y, z) && bits_[flat(x, y, z)];
    }

    bool inside(const Vec3& p) const
    {
        int x, y, z;
        return index(p, x, y, z);
    }

private:
    bool index(const Vec3& p, int& x, int& y, int& z) const
    {
        x = static_cast<int>(std::floor((p.x - origin_.x) / cell_));
        y = static_cast<int>(std::floor((p.y - origin_.y) / cell_));
        z = static_cast<int>(std::floor((p.z - origin_.z) / cell_));
        return x >= 0 && y >= 0 && z >= 0 && x < nx_ && y < ny_ && z < nz_;
    }
    std::size_t flat(int x, int y, int z) const { return (static_cast<std::size_t>(z) * ny_ + y) * nx_ + x; }
    void set(const Vec3& p)
    {
        int x, y, z;
        if (index(p, x, y, z))
            bits_[flat(x, y, z)] = 1;
    }

    Vec3 origin_;
    float cell_ = 1;
    int nx_ = 1, ny_ = 1, nz_ = 1;
    std::vector<unsigned char> bits_;
};

// Fixed, evenly spread directions of the upper hemisphere (z up), cosine-weighted.
std::vector<Vec3> hemisphere()
{
    std::vector<Vec3> dirs;
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kRays; ++i) {
        // The square root spreads the directions in proportion to the cosine from the pole, so
        // light can average the rays with equal weight.
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / kRays);
        const float a = golden * static_cast<float>(i);
        dirs.push_back({r * std::cos(a), r * std::sin(a), std::sqrt(std::max(0.0f, 1 - r * r))});
    }
    return dirs;
}

struct Shader {
    const VoxelGrid& grid;
    const BakeOptions& options;
    float range;
    std::vector<Vec3> dirs = hemisphere();

    // Distance-weighted occlusion of one ray, 0 open .. 1 blocked at once.
    float occlusion(const Vec3& from, const Vec3& dir) const
    {
        // Steps shorter than a cell make it hard to jump over a solid one. A hit at a quarter of
        // the range returns 0.75; the ground counts from one cell below y = 0, so points resting
        // on it are not blocked at once.
        const float step = grid.cell() * 0.75f;
        for (float t = step; t < range; t += step) {
            const Vec3 p = from + dir * t;
            if (grid.solid(p) || (options.ground && p.y < -grid.cell()))
                return 1.0f - t / range;
        }
        return 0.0f;
    }

    bool inSun(const Vec3& from) const
    {
        const Vec3 l = sunDirection();
        const float step = grid.cell() * 0.75f;
        for (Vec3 p = from + l * step; grid.inside(p); p = p + l * step)
            if (grid.solid(p))
                return false;
        return true;
    }

    Vec3 light(const Vec3& p, const Vec3& n) const
    {
        // The helper axis switches when n is nearly vertical, since its cross product with y would
        // shrink towards zero.
        const Vec3 t = normalize(std::abs(n.y) < 0.9f ? cross(n, {0, 1, 0}) : cross(n, {1, 0, 0}));
        const Vec3 b = cross(n, t);
        // Starting 1.5 cells off the surface keeps the rays clear of the voxels that a flat
        // surface itself has filled.
        const Vec3 from = p + n * (grid.cell() * 1.5f);
        float occluded = 0;
        for (const Vec3& d : dirs)
            occluded += occlusion(from, normalize(t * d.x + b * d.y + n * d.z));
        const float ao = 1.0f - options.aoStrength * occluded / kRays;
        // Gives 1 facing up, 0.81 facing sideways and 0.62 facing down.
        const float sky = 0.62f + 0.38f * (n.y * 0.5f + 0.5f);
        float sun = std::max(0.0f, dot(n, sunDirection()));
        if (sun > 0 && options.castShadows && !inSun(from))
            sun *= 0.25f;
        const Vec3 skyColour{0.84f, 0.85f, 0.88f}, sunColour{0.36f, 0.33f, 0.27f};
        return skyColour * (sky * ao) + sunColour * (sun * (0.55f + 0.45f * ao));
    }
};

}  // namespace

Vec3 sunDirection()
{
    // High and from the left, hardly from the front or the back, so that scenery turned round
    // to face the camera is lit as well as scenery that is not.
    return normalize({-0.5f, 0.82f, -0.1f});
}

void bake(const std::vector<BakeItem>& items, const BakeOptions& options)
{
    Bounds all;
    for (const BakeItem& item : items)
        for (int g = 0; g < kSurfaceCount; ++g)
            if (g != static_cast<int>(Surface::Shadow))
                for (const Vertex& v : item.mesh->group(static_cast<Surface>(g)).vertices)
                    all.add(item.placement.point(v.p));
    // With no vertex outside the shadow groups the bounds stay inverted, and there is nothing to
    // light.
    if (!all.valid())
        return;
    const Vec3 size = all.size();
    const float extent = std::max({size.x, size.y, size.z});
    // Without a set range, 30% of the longest side is used within limits: 2 units give 0.6, while
    // 10 units stop at 1.2.
    const float range = options.aoRange > 0 ? options.aoRange : std::clamp(extent * 0.3f, 0.05f, 1.2f);
    VoxelGrid grid(all, range);
    for (const BakeItem& item : items)
        for (int g = 0; g < kSurfaceCount; ++g) {
            if (g == static_cast<int>(Surface::Shadow))
                continue;
            const Geometry& geo = item.mesh->group(static_cast<Surface>(g));
            for (std::size_t i = 0; i + 2 < geo.indices.size(); i += 3)
                grid.fillTriangle(item.placement.point(geo.vertices[geo.indices[i]].p),
                                  item.placement.point(geo.vertices[geo.indices[i + 1]].p),
                                  item.placement.point(geo.vertices[geo.indices[i + 2]].p));
        }
    const Shader shader{grid, options, range};
    for (const BakeItem& item : items) {
        // Skipped items are already in the grid, so they still darken their neighbours.
        if (!item.shade)
            continue;
        for (int g = 0; g < kSurfaceCount; ++g) {
            if (g == static_cast<int>(Surface::Shadow))
                continue;
            Geometry& geo = item.mesh->group(static_cast<Surface>(g));
            for (Vertex& v : geo.vertices) {
                const Vec3 p = item.placement.point(v.p);
                Vec3 n = normalize(item.placement.direction(v.n));
                Vec3 l = shader.light(p, n);
                // One colour serves both sides of the face, so it gets the mean of the light on
                // each: 0.9 and 0.5 give 0.7.
                if (g == static_cast<int>(Surface::DoubleSided))
                    l = Vec3{std::max(l.x, 0.0f), std::max(l.y, 0.0f), std::max(l.z, 0.0f)} * 0.5f +
                        shader.light(p, -n) * 0.5f;
                v.c = {std::min(1.0f, v.c.x * l.x), std::min(1.0f, v.c.y * l.y), std::min(1.0f, v.c.z * l.z), v.c.w};
            }
        }
    }
}

void bake(Mesh& mesh, const BakeOptions& options)
{
    bake({{&mesh, Mat4{}}}, options);
}

namespace {

// Absolute determinant of the linear part: how much the matrix scales volume. A uniform scale of
// 0.01 gives about 1e-6, the threshold below which the actor bake looks for another frame.
float volume(const Mat4& m)
{
    return std::abs(dot(cross({m.m[0], m.m[1], m.m[2]}, {m.m[4], m.m[5], m.m[6]}), {m.m[8], m.m[9], m.m[10]}));
}

}  // namespace

void bake(Actor& actor, float frame, const BakeOptions& options)
{
    const int count = static_cast<int>(actor.nodes().size());
    std::vector<float> litAt(count, frame);
    for (int node = 0; node < count; ++node) {
        if (volume(actor.worldAt(node, frame)) >= 1e-6f)
            continue;
        float best = 0;
        // A node collapsed at the requested frame is lit where it is largest, tried on every
        // second frame from 0. If no tried frame gives it volume, it keeps the requested one.
        for (int f = 0; f <= actor.lastFrame(); f += 2) {
            const float v = volume(actor.worldAt(node, static_cast<float>(f)));
            if (v > best) {
                best = v;
                litAt[node] = static_cast<float>(f);
            }
        }
    }
    // One pass per pose, each shading only the parts lit in that pose.
    std::vector<float> poses = litAt;
    std::sort(poses.begin(), poses.end());
    poses.erase(std::unique(poses.begin(), poses.end()), poses.end());
    for (float pose : poses) {
        std::vector<BakeItem> items;
        // Every node joins each pass as an occluder. The exact float comparison works because
        // poses holds copies of the litAt values.
        for (int node = 0; node < count; ++node)
            items.push_back({&actor.nodes()[node].mesh, actor.worldAt(node, pose), litAt[node] == pose});
        bake(items, options);
    }
}

}  // namespace modelkit
