// The storehouse and the scenery: ground, roads, fences, trees, the farmhouse, the town and a
// windmill whose sails turn once over frames 0..60.
#include "Assets.h"
#include "Motion.h"
#include "Parts.h"

#include "modelkit/Bake.h"
#include "modelkit/Palette.h"
#include "modelkit/Primitives.h"

#include <cmath>

namespace assets {
namespace {

constexpr float kGroundTop = -0.03f;  // below the pens' floors, which stand at y = 0
// Lies 0.015 above the grass and 0.015 below the pens' floors. Other flat sheets are set a few
// thousandths off this height, since two sheets in one plane would flicker.
constexpr float kRoadTop = -0.015f;

Mesh windowPane(float w, float h)
{
    Mesh m;
    m.add(box({w + 0.12f, h + 0.12f, 0.06f}, colour::kWhite));
    m.add(box({w, h, 0.08f}, colour::kGlass));
    m.add(box({0.05f, h, 0.1f}, colour::kWhite));
    m.add(box({w, 0.05f, 0.1f}, colour::kWhite));
    return m;
}

// A house with a gabled roof over a w x d footprint; its door faces +z.
Mesh house(float w, float d, float h, const Vec3& wall, const Vec3& roof, int seed)
{
    Mesh m;
    m.add(block({w, h, d}, wall));
    m.add(block({w + 0.1f, 0.3f, d + 0.1f}, colour::kStone));
    for (int side : {-1, 1})
        m.add(extrude({{-d * 0.5f, 0}, {d * 0.5f, 0}, {0, d * 0.4f}}, 0.1f, wall * 0.95f), {side * (w * 0.5f - 0.05f), h, 0}, ry(kPi / 2));
    m.add(gableRoof(d, w, d * 0.4f, 0.3f, roof), {0, h, 0}, ry(kPi / 2));
    m.add(block({0.9f, 1.7f, 0.08f}, colour::kWoodDark), {w * 0.18f * jitter(seed, 1), 0, d * 0.5f + 0.02f});
    const int windows = std::max(1, static_cast<int>(w / 2.2f));
    for (int i = 0; i < windows; ++i) {
        const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / windows;
        if (std::abs(x - w * 0.18f * jitter(seed, 1)) > 0.9f)
            m.add(windowPane(0.7f, 0.7f), {x, h * 0.55f, d * 0.5f + 0.03f});
        m.add(windowPane(0.7f, 0.7f), {x, h * 0.55f, -d * 0.5f - 0.03f});
    }
    m.add(block({0.5f, 1.2f, 0.5f}, colour::kStoneDark), {w * 0.3f, h + d * 0.1f, d * 0.15f});
    return m;
}

Mesh storehouse()
{
    Mesh m;
    const float w = 12, d = 9, h = 5;
    m.add(block({w, h, d}, colour::kBarnRed));
    m.add(block({w + 0.2f, 0.4f, d + 0.2f}, colour::kStone));
    for (int side : {-1, 1})
        m.add(extrude({{-d * 0.5f, 0}, {d * 0.5f, 0}, {0, 2.6f}}, 0.15f, colour::kBarnRed), {side * (w * 0.5f - 0.07f), h, 0}, ry(kPi / 2));
    m.add(gableRoof(d, w, 2.6f, 0.5f, colour::kStoneDark), {0, h, 0}, ry(kPi / 2));
    // White trim on the corners and round the big door at the front (+z).
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            m.add(block({0.3f, h, 0.3f}, colour::kWhite), {sx * w * 0.5f, 0, sz * d * 0.5f});
    m.add(block({5.2f, 4.0f, 0.1f}, colour::kWoodDark * 0.7f), {0, 0, d * 0.5f + 0.01f});
    for (int sx : {-1, 1}) {
        Mesh door;
        door.add(block({2.5f, 3.9f, 0.12f}, colour::kBarnRed * 1.1f));
        door.add(box({2.4f, 0.18f, 0.16f}, colour::kWhite), {0, 1.95f, 0}, rz(sx * 0.99f));
        door.add(box({2.4f, 0.18f, 0.16f}, colour::kWhite), {0, 1.95f, 0}, rz(-sx * 0.99f));
        m.add(door, {sx * 3.9f, 0, d * 0.5f + 0.12f});
    }
    m.add(box({5.6f, 0.25f, 0.2f}, colour::kWhite), {0, 4.1f, d * 0.5f + 0.1f});
    // Loading dock and crates beside the door.
    m.add(block({7.0f, 0.9f, 2.2f}, colour::kStone), {0, 0, d * 0.5f + 1.1f});
    m.add(block({6.8f, 0.1f, 2.0f}, colour::kWoodLight), {0, 0.9f, d * 0.5f + 1.1f});
    for (int i = 0; i < 3; ++i)
        m.add(block({0.8f, 0.8f, 0.8f}, colour::kWoodLight), {-5.2f + 0.9f * static_cast<float>(i % 2), 0.8f * static_cast<float>(i / 2), d * 0.5f + 0.8f});
    // A sign board with a painted crate.
    m.add(block({3.0f, 1.1f, 0.12f}, colour::kCream), {0, h - 0.6f, d * 0.5f + 0.08f});
    m.add(block({0.8f, 0.6f, 0.05f}, colour::kWood), {0, h - 0.35f, d * 0.5f + 0.16f});
    m.add(box({0.85f, 0.08f, 0.06f}, colour::kWoodDark), {0, h - 0.05f, d * 0.5f + 0.17f});
    for (int i = 0; i < 4; ++i)
        m.add(windowPane(1.0f, 0.8f), {-4.5f + 3.0f * static_cast<float>(i), h * 0.6f, -d * 0.5f - 0.03f});
    m.add(groundShadow(w * 0.62f, d * 0.7f, colour::kGrass));
    bake(m, {.aoRange = 1.5f});
    return m;
}

// Height above kGroundTop. The rise starts 170 units from the origin and is complete at 260, where
// the sine and cosine vary the hills between 8 and 20 high.
float hill(float x, float z)
{
    const float r = std::sqrt(x * x + z * z);
    const float rise = smoothstep((r - 170.0f) / 90.0f);
    return rise * (14.0f + 6.0f * std::sin(x * 0.035f) * std::cos(z * 0.041f));
}

Mesh ground()
{
    Mesh m;
    Geometry& g = m.group(Surface::Opaque);
    constexpr int kCells = 40;
    constexpr float kSize = 600;
    const float cell = kSize / kCells;
    auto vertexAt = [&](int i, int k) {
        const float x = -kSize * 0.5f + cell * static_cast<float>(i), z = -kSize * 0.5f + cell * static_cast<float>(k);
        const float y = kGroundTop + hill(x, z);
        const float shade = 1.0f + 0.06f * jitter(71, i * 131 + k);
        const Vec3 c = lerp(colour::kGrass, colour::kGrassDark, smoothstep(y / 12.0f)) * shade;
        return Vertex{{x, y, z}, {0, 1, 0}, {c.x, c.y, c.z, 1}, {x * 0.1f, z * 0.1f}};
    };
    for (int i = 0; i < kCells; ++i)
        for (int k = 0; k < kCells; ++k) {
            const Vertex a = vertexAt(i, k), b = vertexAt(i, k + 1), c = vertexAt(i + 1, k + 1), d = vertexAt(i + 1, k);
            g.triangle(a, b, c);
            g.triangle(a, c, d);
        }
    for (Vertex& v : g.vertices) {
        const float e = 0.5f;
        const Vec3 dx{2 * e, hill(v.p.x + e, v.p.z) - hill(v.p.x - e, v.p.z), 0};
        const Vec3 dz{0, hill(v.p.x, v.p.z + e) - hill(v.p.x, v.p.z - e), 2 * e};
        v.n = normalize(cross(dz, dx));
    }
    // Only the sun and the sky shade it: it is far too large for the occlusion grid.
    bake(m, {.ground = false, .aoRange = 0.01f, .aoStrength = 0, .castShadows = false});
    return m;
}

// A straight stretch of dirt road 10 long (along z) and 4 wide; scale it along z for others.
Mesh road()
{
    Mesh m;
    m.add(plane(4.0f, 10.0f, colour::road, 1.0f, 0.04f), {0, kRoadTop, 0});
    for (int sx : {-1, 1}) {
        m.add(plane(0.5f, 10.0f, colour::road * 0.9f, 1.0f, 0.05f), {sx * 0.95f, kRoadTop + 0.002f, 0});
        m.add(plane(0.35f, 10.0f, colour::kGrassLight, 1.0f, 0.05f), {sx * 2.1f, kRoadTop - 0.004f, 0});
    }
    bake(m, {.ground = false, .aoStrength = 0, .castShadows = false});
    return m;
}

// A square patch of road that covers the joint where stretches meet.
Mesh crossing()
{
    Mesh m;
    // At 0.003 above the road it also covers the wheel tracks, which are at 0.002.
    m.add(disc(2.6f, 16, colour::road), {0, kRoadTop + 0.003f, 0});
    bake(m, {.ground = false, .aoStrength = 0, .castShadows = false});
    return m;
}

Mesh fenceRun()
{
    Mesh m = fence({-5, 0, 0}, {5, 0, 0}, 1.0f, colour::kWood);
    bake(m);
    return m;
}

Mesh tree(int seed, float size)
{
    Mesh m;
    m.add(cylinder(0.25f * size, 0.16f * size, 2.4f * size, 7, colour::kWoodDark));
    m.add(crown(1.6f * size, colour::kLeaf * (0.95f + 0.05f * jitter(seed, 0)), seed), {0, 3.2f * size, 0});
    m.add(groundShadow(2.0f * size, 2.0f * size, colour::kGrass));
    bake(m);
    return m;
}

Mesh pine()
{
    Mesh m;
    m.add(cylinder(0.22f, 0.15f, 1.2f, 6, colour::kWoodDark));
    for (int i = 0; i < 3; ++i)
        m.add(cone(1.6f - 0.4f * static_cast<float>(i), 2.0f, 8, colour::kLeafDark * (1 + 0.08f * static_cast<float>(i))), {0, 1.0f + 1.2f * static_cast<float>(i), 0});
    m.add(groundShadow(1.8f, 1.8f, colour::kGrass));
    bake(m);
    return m;
}

Mesh bush()
{
    Mesh m;
    m.add(crown(0.8f, colour::kLeafDark, 91), {0, 0.6f, 0}, {}, {1.2f, 0.9f, 1.0f});
    m.add(groundShadow(1.1f, 1.0f, colour::kGrass));
    bake(m);
    return m;
}

Mesh rock()
{
    Mesh m;
    m.add(sphere(0.9f, 7, 5, colour::kStone), {0, 0.2f, 0}, ry(0.4f), {1.3f, 0.8f, 1.0f});
    m.add(sphere(0.5f, 6, 4, colour::kStoneDark * 1.2f), {0.9f, 0.1f, 0.3f}, {}, {1, 0.7f, 1});
    m.add(groundShadow(1.5f, 1.2f, colour::kGrass));
    bake(m);
    return m;
}

Mesh hayBales()
{
    Mesh m;
    Mesh bale;
    bale.add(cylinder(0.7f, 0.7f, 1.2f, 12, colour::kStraw), {-0.6f, 0.7f, 0}, rz(-kPi / 2));
    for (float x : {-0.3f, 0.25f})
        bale.add(cylinder(0.71f, 0.71f, 0.06f, 12, colour::kStrawDark), {x, 0.7f, 0}, rz(-kPi / 2));
    m.add(bale, {0, 0, 0});
    m.add(bale, {0.2f, 0, 1.5f}, ry(0.3f));
    m.add(bale, {0.1f, 1.3f, 0.75f}, ry(0.15f));
    m.add(groundShadow(1.3f, 1.9f, colour::kGrass), {0.1f, 0, 0.75f});
    bake(m);
    return m;
}

Mesh flowerBed()
{
    Mesh m;
    const Vec3 petals[4] = {colour::kWhite, colour::kYellow, colour::kPink, colour::kApple};
    m.add(disc(1.2f, 12, colour::kGrassDark), {0, 0.005f, 0});
    for (int i = 0; i < 24; ++i) {
        const Vec3 p{jitter(81, i) * 0.9f, 0, jitter(82, i) * 0.9f};
        m.add(spike(0.03f, 0.37f, 3, colour::kLeafDark), p);
        m.add(sphere(0.09f, 4, 2, petals[i % 4]), p + Vec3{0, 0.37f, 0});
    }
    bake(m);
    return m;
}

Mesh farmhouse()
{
    Mesh m;
    m.add(house(9, 7, 3.6f, colour::kCream, colour::kRoofRed, 3));
    // Porch at the front.
    m.add(block({4.0f, 0.3f, 1.8f}, colour::kWoodLight), {-0.8f, 0, 4.4f});
    for (int sx : {-1, 1})
        m.add(block({0.15f, 2.4f, 0.15f}, colour::kWoodLight), {-0.8f + sx * 1.9f, 0.3f, 5.2f});
    m.add(box({4.3f, 0.12f, 2.0f}, colour::kRoofRed), {-0.8f, 2.75f, 4.4f}, rx(0.15f));
    m.add(groundShadow(6.0f, 5.6f, colour::kGrass), {0, 0, 0.5f});
    bake(m, {.aoRange = 1.2f});
    return m;
}

// A little town: houses round a square with a church, a few trees.
Mesh town()
{
    Mesh m;
    m.add(plane(30, 24, colour::kStone, 2.0f, 0.06f), {0, -0.012f, 0});
    const Vec3 walls[4] = {colour::kCream, colour::kWhite, colour::kStraw * 1.05f, colour::kSky};
    const Vec3 roofs[3] = {colour::kRoofRed, colour::kRoofDark, colour::kStoneDark};
    struct Spot { float x, z, yaw, w, d, h; };
    const Spot spots[8] = {{-10, -7, 0, 6, 5, 3.2f},   {-3, -8, 0, 5, 4.5f, 4.0f}, {4, -7.5f, 0, 6.5f, 5, 3.0f},
                           {11, -6, -0.2f, 5, 5, 3.4f}, {-11, 5, kPi, 6, 5, 3.0f},  {-4, 7, kPi, 5.5f, 4.5f, 3.6f},
                           {11, 6, kPi, 5, 5, 3.2f},    {-13, -0.5f, kPi / 2, 4.5f, 4, 2.8f}};
    for (int i = 0; i < 8; ++i) {
        const Spot& s = spots[i];
        m.add(house(s.w, s.d, s.h, walls[i % 4], roofs[i % 3], 10 + i), {s.x, 0, s.z}, ry(s.yaw));
        m.add(groundShadow(s.w * 0.65f, s.d * 0.68f, colour::kStone), {s.x, 0, s.z}, ry(s.yaw));
    }
    // Church with a spire.
    Mesh church;
    church.add(house(5, 8, 4.5f, colour::kWhite, colour::kStoneDark, 30));
    church.add(block({2.4f, 7.0f, 2.4f}, colour::kWhite), {0, 0, 4.6f});
    church.add(cone(1.8f, 4.5f, 4, colour::kRoofDark), {0, 7.0f, 4.6f}, ry(kPi / 4));
    church.add(cylinder(0.6f, 0.6f, 0.1f, 10, colour::kYellow), {0, 5.4f, 5.8f}, rx(kPi / 2));
    m.add(church, {5, 0, 7.5f}, ry(kPi));
    m.add(groundShadow(3.6f, 6.0f, colour::kStone), {5, 0, 6.5f});
    // Fountain and trees on the square.
    m.add(cylinder(1.4f, 1.4f, 0.5f, 12, colour::kStoneDark), {0, 0, 0});
    m.add(cylinder(1.2f, 1.2f, 0.02f, 12, colour::kWater), {0, 0.49f, 0});
    m.add(cylinder(0.2f, 0.2f, 1.2f, 8, colour::kStone), {0, 0.5f, 0});
    for (const Vec3& p : {Vec3{-6, 0, 1.5f}, Vec3{6.5f, 0, -1.5f}, Vec3{-1, 0, 4.5f}}) {
        m.add(cylinder(0.18f, 0.12f, 1.6f, 6, colour::kWoodDark), p);
        m.add(crown(1.1f, colour::kLeaf, static_cast<int>(p.x * 3)), p + Vec3{0, 2.2f, 0});
        m.add(groundShadow(1.3f, 1.3f, colour::kStone), p);
    }
    bake(m, {.aoRange = 1.2f});
    return m;
}

// The pens stand on a 40-unit grid, three by three from the origin, gates towards -z; the roads
// run in front of each row (z = -18, 22, 62) and down the west side (x = -20). The farm-wide
// pieces below are laid out on that plan so that each is one mesh, drawn in one call.
constexpr float kPenSpacing = 40.0f;
// Half the side of a pen. The gravel walks and the keep-out test for the meadows both build on it.
constexpr float kPenHalf = 9.9f;

// Calls visit with the centres of the nine pens, x and z each being 0, 40 or 80, so that paths and
// meadows share one plan.
template <typename Visit>
void forEachPen(Visit visit)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            visit(Vec3{kPenSpacing * static_cast<float>(col), 0, kPenSpacing * static_cast<float>(row)});
}

// A gravel yard round every pen outside its fence, out to the road in front, so that a pen's own
// view looks onto its yard rather than bare grass; and a path from the loading apron to the road.
Mesh paths()
{
    Mesh m;
    const float in = kPenHalf + 0.5f, out = kPenHalf + 5.6f, w = out - in, y = kRoadTop - 0.004f;
    const float roadEdge = -18.0f + 2.5f; // the near edge of the road in front, 5 wide
    const Vec3 gravel = lerp(colour::road, colour::kGrass, 0.25f);
    forEachPen([&](const Vec3& c) {
        m.add(plane(out * 2, w, gravel), c + Vec3{0, y, out - w * 0.5f});
        for (int side : {-1, 1})
            m.add(plane(w, in * 2, gravel), c + Vec3{side * (out - w * 0.5f), y, 0});
        // In front, the yard leaves the loading apron uncovered.
        const Apron& a = kApron;
        m.add(plane(out * 2, a.z0 - roadEdge, gravel), c + Vec3{0, y, (a.z0 + roadEdge) * 0.5f});
        m.add(plane(a.x0 + out, -a.z0 - in, gravel), c + Vec3{(a.x0 - out) * 0.5f, y, (a.z0 - in) * 0.5f});
        m.add(plane(out - a.x1, -a.z0 - in, gravel), c + Vec3{(a.x1 + out) * 0.5f, y, (a.z0 - in) * 0.5f});
        m.add(plane(3.2f, 3.4f, colour::road), c + Vec3{-1.0f, y + 0.002f, -kPenHalf - 4.6f});
    });
    // From the west road's north end to the farmhouse porch, which faces +x.
    const Vec3 from{-20.0f, 0, 62.0f}, to{-42.5f, 0, 70.8f};
    const Vec3 d = to - from;
    m.add(plane(2.6f, length(d), colour::road), from + d * 0.5f + Vec3{0, y, 0}, ry(std::atan2(d.x, d.z)));
    m.add(plane(5.0f, 8.0f, gravel), {-41.5f, y - 0.001f, 70.8f});
    bake(m, {.ground = false, .aoStrength = 0, .castShadows = false});
    return m;
}

bool clearOfPensAndRoads(float x, float z, float margin)
{
    bool clear = true;
    forEachPen([&](const Vec3& c) {
        clear = clear && (std::abs(x - c.x) > kPenHalf + 6.0f + margin || std::abs(z - c.z + 1.0f) > kPenHalf + 7.0f + margin);
    });
    for (float road : {-18.0f, 22.0f, 62.0f})
        clear = clear && !(std::abs(z - road) < 2.5f + margin && x > -22.0f - margin && x < 82.0f + margin);
    clear = clear && !(std::abs(x + 20.0f) < 2.5f + margin && z > -20.0f && z < 64.0f);
    return clear;
}

// Mottled grass: flat patches a shade lighter or darker than the ground, between and round the
// pens, so the field between them is not one flat green.
Mesh meadows()
{
    Mesh m;
    const Vec3 tones[4] = {colour::kGrassLight, colour::kGrassDark * 1.08f,
                           lerp(colour::kGrass, colour::kLeafLight, 0.6f), lerp(colour::kGrass, colour::kStraw, 0.18f)};
    int placed = 0;
    for (int i = 0; i < 400 && placed < 110; ++i) {
        const float x = 30.0f + jitter(111, i) * 105.0f, z = 35.0f + jitter(112, i) * 100.0f;
        const float r = 2.0f + 2.5f * (jitter(113, i) + 1.0f);
        if (!clearOfPensAndRoads(x, z, r * 0.6f))
            continue;
        const float lift = kGroundTop + 0.004f + 0.001f * static_cast<float>(placed % 4);
        m.add(disc(1.0f, 9, tones[placed % 4] * (0.97f + 0.04f * jitter(114, i))), {x, lift, z}, ry(jitter(115, i) * kPi),
              {r, 1, r * (0.5f + 0.3f * (jitter(116, i) + 1.0f))});
        ++placed;
    }
    bake(m, {.ground = false, .aoStrength = 0, .castShadows = false});
    return m;
}

Mesh forSale()
{
    Mesh m = forSaleSign();
    bake(m);
    return m;
}

// Clipped hedges between the columns of pens and along the farm's east and south edges.
Mesh hedges()
{
    const Vec3 green = colour::kLeafDark * 1.05f;
    // A hedge from the origin along +z.
    auto row = [&](float length, int seed) {
        Mesh r;
        r.add(block({1.1f, 1.1f, length}, green), Vec3{0, 0, length * 0.5f});
        const int lumps = static_cast<int>(length / 3.2f);
        for (int i = 0; i < lumps; ++i) {
            const float z = (static_cast<float>(i) + 0.5f) * length / static_cast<float>(lumps);
            r.add(sphere(0.75f, 5, 3, green * (0.95f + 0.08f * jitter(seed, i))), Vec3{0, 1.05f, z}, ry(jitter(seed, i + 9)),
                  {0.85f, 0.55f, 1.8f});
        }
        r.add(groundShadow(1.0f, length * 0.5f, colour::kGrass), Vec3{0.3f, 0, length * 0.5f});
        return r;
    };
    Mesh m;
    int seed = 120;
    for (float x : {20.0f, 60.0f, 100.0f})
        for (float z0 : {-13.0f, 27.0f, 67.0f})
            m.add(row(32.0f, seed++), {x, 0, z0});
    // Below the front road, from the west road to the east hedge.
    m.add(row(117.0f, seed), {-17.0f, 0, -22.6f}, ry(kPi / 2));
    bake(m);
    return m;
}

Actor windmill()
{
    Actor a(60);
    Mesh tower;
    tower.add(lathe({{2.2f, 0}, {1.6f, 6.5f}, {1.4f, 7.0f}}, 8, colour::kCream));
    tower.add(cylinder(2.3f, 2.3f, 0.5f, 8, colour::kStone));
    tower.add(lathe({{1.6f, 7.0f}, {1.5f, 7.6f}, {0.6f, 8.8f}, {0, 9.0f}}, 8, colour::kRoofRed));
    tower.add(block({1.0f, 1.8f, 0.1f}, colour::kWoodDark), {0, 0.3f, 2.05f}, rx(-0.08f));
    for (float y : {2.8f, 5.0f})
        tower.add(windowPane(0.6f, 0.6f), {0, y, 2.2f - y * 0.09f}, rx(-0.09f));
    tower.add(groundShadow(3.0f, 3.0f, colour::kGrass));
    // Tower and sails are lit apart: the turning sails must not leave their shade on the tower.
    bake(tower, {.aoRange = 1.2f});
    const int root = a.add("windmill", -1, tower);
    Mesh sails;
    sails.add(cylinder(0.35f, 0.35f, 0.6f, 8, colour::kWoodDark), {0, 0, -0.3f}, rx(kPi / 2));
    for (int i = 0; i < 4; ++i) {
        Mesh sail;
        sail.add(box({0.18f, 5.0f, 0.12f}, colour::kWoodDark), {0, 2.7f, 0});
        sail.add(box({1.1f, 4.0f, 0.05f}, colour::kWhite), {0.6f, 3.0f, -0.05f});
        for (int k = 0; k < 5; ++k)
            sail.add(box({1.2f, 0.06f, 0.08f}, colour::kWoodDark), {0.6f, 1.2f + 0.9f * static_cast<float>(k), -0.05f});
        sails.add(sail, {}, rz(static_cast<float>(i) * kPi / 2));
    }
    sails.as(Surface::DoubleSided);
    bake(sails, {.ground = false, .aoRange = 0.5f});
    const Vec3 hub{0, 7.6f, 1.75f};
    const int s = a.add("sails", root, sails, pose(hub));
    a.animate(s, [hub](float f) { return pose(hub, rz(2 * kPi * f / 60)); });
    return a;
}

}  // namespace

std::vector<Asset> worldAssets()
{
    return {
        {"Storehouse/Storehouse.tvm", storehouse, {}},
        {"World/Ground.tvm", ground, {}},
        {"World/Road.tvm", road, {}},
        {"World/Road crossing.tvm", crossing, {}},
        {"World/Fence.tvm", fenceRun, {}},
        {"World/Tree.tvm", [] { return tree(1, 1.0f); }, {}},
        {"World/Tree large.tvm", [] { return tree(2, 1.4f); }, {}},
        {"World/Pine.tvm", pine, {}},
        {"World/Bush.tvm", bush, {}},
        {"World/Rock.tvm", rock, {}},
        {"World/Hay bales.tvm", hayBales, {}},
        {"World/Flowers.tvm", flowerBed, {}},
        {"World/Farmhouse.tvm", farmhouse, {}},
        {"World/Town.tvm", town, {}},
        {"World/Windmill.tva", {}, windmill},
        {"World/Paths.tvm", paths, {}},
        {"World/Meadows.tvm", meadows, {}},
        {"World/Hedges.tvm", hedges, {}},
        {"World/For sale.tvm", forSale, {}},
    };
}

}  // namespace assets
