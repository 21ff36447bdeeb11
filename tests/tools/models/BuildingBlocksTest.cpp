// The generator's building blocks: facing of primitives, baked light, the glTF writer.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include "modelkit/Bake.h"
#include "modelkit/GltfWriter.h"
#include "modelkit/Primitives.h"

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <functional>

using namespace modelkit;

namespace {

// Here i is the position in the index list of a triangle's first corner, so i + 2 must still be in
// range.
Vec3 centroid(const Geometry& g, std::size_t i)
{
    return (g.vertices[g.indices[i]].p + g.vertices[g.indices[i + 1]].p + g.vertices[g.indices[i + 2]].p) *
           (1.0f / 3.0f);
}

// A triangle faces outwards when the cross product of its edges, taken in index order, points away
// from a point inside the shape.
TEST(Primitives, ClosedShapesFaceOutwards)
{
    struct Case { const char* name; std::function<Mesh()> make; };
    const Vec3 c{0.5f, 0.5f, 0.5f};
    // The last two cases test Mesh::add as well: a scale of -1 on one axis reverses the winding,
    // so they pass only if the triangles are turned back and the normals follow the uneven scale.
    const Case cases[] = {
        {"box", [&] { return box({1, 2, 3}, c); }},
        {"cylinder", [&] { return cylinder(1, 0.5f, 2, 7, c); }},
        {"smooth cone", [&] { return cone(1, 2, 9, c, true); }},
        {"open spike", [&] { return spike(1, 2, 3, c); }},
        {"sphere", [&] { return sphere(1, 8, 5, c); }},
        {"smooth sphere", [&] { return sphere(1, 8, 5, c, true); }},
        {"lathe", [&] { return lathe({{0.5f, 0}, {1, 1}, {0.3f, 2}}, 6, c); }},
        {"extrusion", [&] { return extrude({{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1}}, 1, c); }},
        {"mirrored box", [&] { Mesh m; m.add(box({1, 1, 1}, c), {}, {}, {-1, 1, 1}); return m; }},
        {"turned, stretched cylinder",
         [&] { Mesh m; m.add(cylinder(1, 1, 1, 6, c), {3, 0, 0}, quatAxisAngle({0.3f, 1, 0.2f}, 1.1f), {2, 1, 0.5f}); return m; },
        },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Mesh m = k.make();
        const Geometry& g = m.group(Surface::Opaque);
        // Without this an empty mesh would pass, since the loop over its triangles would check
        // nothing.
        ASSERT_FALSE(g.indices.empty());
        // Every case is convex, so the middle of its bounds lies inside.
        Bounds b;
        for (const Vertex& v : g.vertices)
            b.add(v.p);
        const Vec3 inside = (b.min + b.max) * 0.5f;
        for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            const Vertex& a = g.vertices[g.indices[i]];
            const Vec3 n = cross(g.vertices[g.indices[i + 1]].p - a.p, g.vertices[g.indices[i + 2]].p - a.p);
            // The comparison is strict, so a triangle with no area fails too: its cross product is
            // zero.
            EXPECT_GT(dot(n, centroid(g, i) - inside), 0) << "triangle " << i / 3;
            // Only the sign has to agree, which leaves room for smooth shapes, whose stored
            // normals differ from the flat one.
            EXPECT_GT(dot(n, a.n), 0) << "stored normal of triangle " << i / 3;
        }
    }
}

TEST(Bake, CornersAreDarkerAndTheSunSideBrighter)
{
    Mesh m;
    const Vec3 white{1, 1, 1};
    m.add(plane(4, 4, white));
    // Raised by half its height, the unit box has its foot at y = 0 and its top at y = 1, the
    // heights that the loops below look for.
    m.add(box({1, 1, 1}, white), {0, 0.5f, 0});
    bake(m, {.ground = false});
    const Geometry& g = m.group(Surface::Opaque);
    auto sum = [](const Vertex& v) { return v.c.x + v.c.y + v.c.z; };
    // Both start values make the check below fail if no vertex matches: 3 is the sum of plain
    // white, and no sum is below zero.
    float floorFar = 0, wallFoot = 3;
    for (const Vertex& v : g.vertices) {
        // The floor reaches x = -2 and 2 and the box only -0.5 and 0.5, so this picks floor
        // corners far from the box.
        if (v.p.y < 0.01f && std::abs(v.p.x) > 1.9f)
            floorFar = sum(v);
        // The box's side walls meet the floor in an inner corner.
        if (std::abs(v.n.y) < 0.1f && v.p.y < 0.01f)
            wallFoot = std::min(wallFoot, sum(v));
    }
    EXPECT_LT(wallFoot, floorFar * 0.85f);
    float top = 0, awayFromSun = 0;
    for (const Vertex& v : g.vertices) {
        if (v.n.y > 0.9f && v.p.y > 0.99f)
            top = sum(v);
        if (dot(v.n, sunDirection()) < -0.3f)
            awayFromSun = sum(v);
    }
    EXPECT_GT(top, awayFromSun * 1.3f);
}

TEST(GltfWriter, ActorHierarchyAndKeysSurviveARoundTrip)
{
    Actor a(20);
    const int root = a.add("root", -1, box({1, 1, 1}, {1, 0, 0}));
    const int arm = a.add("arm", root, box({0.2f, 1, 0.2f}, {0, 1, 0}), Pose{{0, 1, 0}, {}, {1, 1, 1}});
    // The angle grows by 0.1 radian a frame, so each key differs and a shifted key would show.
    a.animate(arm, [](float f) { return Pose{{0, 1, 0}, quatAxisAngle({1, 0, 0}, 0.1f * f), {1, 1, 1}}; });
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("modelkit_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "arm.tva").string();
    ASSERT_TRUE(writeActor(a, path));

    tinygltf::Model m;
    tinygltf::TinyGLTF io;
    std::string err, warn;
    ASSERT_TRUE(io.LoadBinaryFromFile(&m, &err, &warn, path)) << err;
    ASSERT_EQ(m.nodes.size(), 2u);
    // The root must be node 0 and the arm node 1, in the order they were added; the channel search
    // below relies on it.
    ASSERT_EQ(m.scenes[0].nodes, std::vector<int>{0});
    ASSERT_EQ(m.nodes[0].children, std::vector<int>{1});
    EXPECT_EQ(m.asset.extras.Get("fps").GetNumberAsInt(), 30);
    // Frame 10 of the arm's rotation: 1 radian about x.
    const auto& anim = m.animations[0];
    bool found = false;
    for (const auto& c : anim.channels) {
        if (c.target_node != 1 || c.target_path != "rotation")
            continue;
        const auto& out = m.accessors[anim.samplers[c.sampler].output];
        const auto& view = m.bufferViews[out.bufferView];
        // A rotation key is four floats, so frame 10 starts at float 40. This counts on one key
        // per frame from frame 0, packed without gaps from the start of the view.
        const float* q = reinterpret_cast<const float*>(m.buffers[0].data.data() + view.byteOffset) + 10 * 4;
        // glTF stores a quaternion as x, y, z, w, built from half the angle: 1 radian about x
        // gives x = sin 0.5, about 0.479, and w = cos 0.5, about 0.878.
        EXPECT_NEAR(q[0], std::sin(0.5f), 1e-5f);
        EXPECT_NEAR(q[3], std::cos(0.5f), 1e-5f);
        found = true;
    }
    // Fails when the file has no rotation channel for the arm, in which case the loop compared
    // nothing.
    EXPECT_TRUE(found);
    std::filesystem::remove_all(dir);
}

}  // namespace
