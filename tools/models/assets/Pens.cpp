// The nine pens: a fenced 20 x 20 yard around its field, centred on the pen node. Field cells,
// machines, the cage and the palettes are placed by the pen scripts; the yard marks their spots.
#include "Assets.h"
#include "Motion.h"
#include "Parts.h"

#include "modelkit/Bake.h"
#include "modelkit/Palette.h"
#include "modelkit/Primitives.h"

#include <cmath>
#include <string>

namespace assets {
namespace {

// The fence stands 0.3 inside the edge of the 20.4 wide floor. penBase places its tracks and
// flower beds by plain numbers fitted to this line, so moving the fence means moving them too.
constexpr float kHalf = 9.9f;       // fence line
constexpr float kFenceHeight = 1.0f;

// Bounds in the pen's own coordinates. x0 must be below x1 and z0 below z1, because soilBed and
// walkway take their sizes from the differences.
struct FieldRect {
    float x0, x1, z0, z1;
};

Mesh yard(const Vec3& floor)
{
    Mesh m;
    // The floor's top is y = 0 and the flat pieces above it differ by small lifts: apron top
    // 0.002, palette patches 0.006, machine pads 0.008. Apron and floor overlap between z -10.2
    // and -9.9, where equal heights would make the two surfaces flicker.
    m.add(penFloor(floor));
    // Loading apron just outside the gate, under the four palettes; kept close to the fence so
    // that the pen's own view holds fence, palettes and machines at once.
    m.add(box({kApron.x1 - kApron.x0, 0.06f, kApron.z1 - kApron.z0}, colour::road),
          {(kApron.x0 + kApron.x1) * 0.5f, -0.028f, (kApron.z0 + kApron.z1) * 0.5f});
    for (float x : {-7.0f, -4.0f, -1.0f, 2.5f})
        m.add(patch(2.0f, 1.8f, colour::kWoodLight * 0.9f, 0.006f), {x, 0, -11.6f});
    // Gravel pads where the machines stand once bought.
    for (const Vec3& p : {Vec3{7.5f, 0, -6.5f}, Vec3{-8, 0, 6.5f}, Vec3{8, 0, 6.5f}})
        m.add(disc(1.5f, 14, colour::road * 1.05f), p + Vec3{0, 0.008f, 0});
    return m;
}

Mesh fences(const Vec3& wood)
{
    Mesh m;
    const float h = kHalf;
    // The front is two runs that leave a gap of 3.6 for the gate. Since fence puts a post at both
    // ends of a run, corners get two posts in one place, and the posts beside the gate vanish
    // inside the arch's thicker ones.
    m.add(fence({-h, 0, -h}, {-kGate, 0, -h}, kFenceHeight, wood));
    m.add(fence({kGate, 0, -h}, {h, 0, -h}, kFenceHeight, wood));
    m.add(fence({-h, 0, h}, {h, 0, h}, kFenceHeight, wood));
    m.add(fence({-h, 0, -h}, {-h, 0, h}, kFenceHeight, wood));
    m.add(fence({h, 0, -h}, {h, 0, h}, kFenceHeight, wood));
    // The gate's arch and an open gate swung inwards.
    m.add(gateArch(wood), {0, 0, -h});
    // The gate is modelled along +x with its hinge at the origin, so the turn applied when it is
    // added swings it about the hinge. At -1.9 radians, about 109 degrees, the free end points to
    // +z, into the pen.
    Mesh gate;
    for (float y : {0.3f, 0.65f, 0.95f})
        gate.add(box({1.5f, 0.1f, 0.06f}, colour::kWoodLight), {0.85f, y, 0});
    gate.add(box({0.1f, 0.9f, 0.06f}, colour::kWoodLight), {1.55f, 0.62f, 0});
    gate.add(box({1.7f, 0.08f, 0.06f}, colour::kWoodLight), {0.85f, 0.62f, 0}, rz(0.45f));
    m.add(gate, {-kGate + 0.15f, 0, -h + 0.1f}, ry(-1.9f));
    return m;
}

// Raised soil bed with a plank border and ridges under each line of plants.
Mesh soilBed(const FieldRect& r, const std::vector<float>& lines, const Vec3& soil, bool ridges)
{
    Mesh m;
    const float w = r.x1 - r.x0, d = r.z1 - r.z0;
    const Vec3 c{(r.x0 + r.x1) * 0.5f, 0, (r.z0 + r.z1) * 0.5f};
    m.add(box({w, 0.08f, d}, soil), c + Vec3{0, 0.02f, 0});
    // The lines are x positions in the pen, not offsets from the bed's edge. Ridges rise to 0.09
    // against the bed's 0.06 and stop 0.3 short of its ends.
    if (ridges)
        for (float x : lines)
            m.add(box({0.9f, 0.1f, d - 0.6f}, soil * 1.08f), {x, 0.04f, c.z}, {}, {1, 1, 1});
    for (int side : {-1, 1}) {
        m.add(box({w + 0.3f, 0.22f, 0.15f}, colour::kWood), {c.x, 0.11f, c.z + side * (d * 0.5f + 0.07f)});
        m.add(box({0.15f, 0.22f, d + 0.3f}, colour::kWood), {c.x + side * (w * 0.5f + 0.07f), 0.11f, c.z});
    }
    return m;
}

Mesh bushes(const std::vector<Vec3>& spots, int seed)
{
    Mesh m;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // The radius falls between 0.35 and 0.65. Lifting the crown by only 0.7 of it sinks the
        // underside into the ground, so no gap shows.
        const float s = 0.5f + 0.15f * jitter(seed, static_cast<int>(i));
        m.add(crown(s, colour::kLeafDark, seed + static_cast<int>(i)), spots[i] + Vec3{0, s * 0.7f, 0});
        m.add(groundShadow(s * 1.3f, s * 1.3f, colour::kGrass), spots[i]);
    }
    return m;
}

Mesh flowers(const Vec3& at, int count, int seed)
{
    Mesh m;
    const Vec3 petals[3] = {colour::kWhite, colour::kYellow, colour::kPink};
    for (int i = 0; i < count; ++i) {
        // The index offset of 50 gives z its own run of values. With a count above 50, later
        // flowers would take for x the numbers that earlier ones used for z.
        const Vec3 p = at + Vec3{jitter(seed, i) * 1.2f, 0, jitter(seed, i + 50) * 0.5f};
        m.add(spike(0.03f, 0.32f, 3, colour::kLeafDark), p);
        m.add(sphere(0.08f, 4, 2, petals[i % 3]), p + Vec3{0, 0.32f, 0});
    }
    return m;
}

Mesh hayBale(const Vec3& at, float yaw)
{
    Mesh m;
    Mesh bale;
    bale.add(cylinder(0.55f, 0.55f, 1.1f, 12, colour::kStraw), {-0.55f, 0.55f, 0}, rz(-kPi / 2));
    bale.add(cylinder(0.56f, 0.56f, 0.08f, 12, colour::kStrawDark), {-0.25f, 0.55f, 0}, rz(-kPi / 2));
    bale.add(cylinder(0.56f, 0.56f, 0.08f, 12, colour::kStrawDark), {0.2f, 0.55f, 0}, rz(-kPi / 2));
    m.add(bale, at, ry(yaw));
    m.add(groundShadow(1.0f, 0.8f, colour::kGrass), at, ry(yaw));
    return m;
}

// A wooden shed open at the front, for the animal pens' back wall.
Mesh shed(const Vec3& at, float width, float depth, float height, const Vec3& wall, const Vec3& roof, bool open)
{
    // The shed is built round its own origin, back wall towards +z and front towards -z, and is
    // moved to `at` as one piece at the end.
    Mesh m;
    const float t = 0.2f;
    m.add(block({width, height, t}, wall), {0, 0, depth * 0.5f - t * 0.5f});
    for (int side : {-1, 1})
        m.add(block({t, height, depth}, wall * 0.95f), {side * (width * 0.5f - t * 0.5f), 0, 0});
    if (!open)
        m.add(block({width, height, t}, wall), {0, 0, -depth * 0.5f + t * 0.5f});
    // Gable ends above the side walls, then the roof along x.
    for (int side : {-1, 1})
        m.add(extrude({{-depth * 0.5f, 0}, {depth * 0.5f, 0}, {0, height * 0.45f}}, t, wall * 0.9f),
              {side * (width * 0.5f - t * 0.5f), height, 0}, ry(kPi / 2));
    // Depth and width trade places because gableRoof runs its ridge along z and the quarter turn
    // lays it along x. The rise has to match the gable triangles above: 0.45 of the height, or
    // 1.17 for a shed 2.6 high.
    m.add(gableRoof(depth, width, height * 0.45f, 0.35f, roof), {0, height, 0}, ry(kPi / 2));
    m.add(block({width - 0.4f, 0.05f, depth - 0.3f}, colour::kStraw), {0, 0, 0.1f});
    // Corner posts in a darker wood.
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            m.add(block({0.26f, height, 0.26f}, colour::kWoodDark), {sx * width * 0.5f, 0, sz * depth * 0.5f});
    Mesh placed;
    placed.add(m, at);
    placed.add(groundShadow(width * 0.62f, depth * 0.7f, colour::kGrass), at + Vec3{0, 0, -0.2f});
    return placed;
}

Mesh pond(const Vec3& c, float rx, float rz)
{
    // The parameters rx and rz are the ellipse's half sizes and hide the rotation helpers of the
    // same names inside this function. Rings are made for a unit circle and stretched by them.
    Mesh m;
    // Water deepening towards the middle, in bands that never overlap.
    const float bands[4] = {0.0f, 0.45f, 0.75f, 0.93f};
    const Vec3 shades[3] = {colour::kWaterDeep, lerp(colour::kWaterDeep, colour::kWater, 0.5f), colour::kWater};
    for (int i = 0; i < 3; ++i)
        m.add(ring(bands[i], bands[i + 1], 28, shades[i]), c + Vec3{0, 0.02f, 0}, {}, {rx, 1, rz});
    m.add(ring(0.93f, 1.08f, 28, colour::kSoil), c + Vec3{0, 0.015f, 0}, {}, {rx, 1, rz});
    // Stones round the bank.
    for (int i = 0; i < 26; ++i) {
        // Stones sit about 0.24 radians apart and jitter shifts them by at most 0.1, so neighbours
        // cannot change places.
        const float a = 2 * kPi * static_cast<float>(i) / 26 + 0.1f * jitter(5, i);
        const float s = 0.32f + 0.1f * jitter(6, i);
        const Vec3 p = c + Vec3{std::sin(a) * rx * 1.06f, 0, std::cos(a) * rz * 1.06f};
        m.add(sphere(s, 6, 4, colour::kStone * (0.95f + 0.08f * jitter(7, i))), p + Vec3{0, s * 0.2f, 0}, ry(a),
              {1.2f, 0.6f, 1});
    }
    // Lily pads and reeds.
    for (int i = 0; i < 5; ++i) {
        const Vec3 p = c + Vec3{jitter(8, i) * rx * 0.8f, 0.03f, jitter(9, i) * rz * 0.85f};
        m.add(cylinder(0.35f, 0.35f, 0.02f, 9, colour::kLeaf), p);
        if (i % 2 == 0)
            m.add(sphere(0.1f, 6, 3, colour::kPink), p + Vec3{0.1f, 0.05f, 0.05f});
    }
    for (int i = 0; i < 12; ++i) {
        // The angles run from 0.5 to 2.48, where the sine is positive, so the reeds keep to the +x
        // bank.
        const float a = 0.5f + static_cast<float>(i) * 0.18f;
        const Vec3 p = c + Vec3{std::sin(a) * rx * 1.0f, 0, std::cos(a) * rz * 1.0f};
        m.add(cylinder(0.04f, 0.02f, 0.9f + 0.3f * jitter(10, i), 4, colour::kLeafDark), p);
        if (i % 3 == 0)
            m.add(cylinder(0.06f, 0.06f, 0.2f, 5, colour::kBrownFur), p + Vec3{0, 0.8f, 0});
    }
    return m;
}

Mesh coop(const Vec3& at)
{
    Mesh m;
    // A raised hen house on stilts with a ramp down to the yard.
    Mesh house;
    house.add(block({4.2f, 1.7f, 2.4f}, colour::kBarnRed), {0, 0.8f, 0});
    house.add(gableRoof(2.4f, 4.2f, 0.9f, 0.3f, colour::kRoofDark), {0, 2.5f, 0}, ry(kPi / 2));
    for (int side : {-1, 1})
        house.add(extrude({{-1.2f, 0}, {1.2f, 0}, {0, 0.9f}}, 0.1f, colour::kBarnRed), {side * 2.05f, 2.5f, 0}, ry(kPi / 2));
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            house.add(block({0.2f, 0.85f, 0.2f}, colour::kWoodDark), {sx * 1.9f, 0, sz * 1.0f});
    house.add(block({0.8f, 0.9f, 0.05f}, colour::kWoodDark), {0.8f, 0.95f, -1.22f});
    house.add(box({1.0f, 0.1f, 0.05f}, colour::kCream), {0.8f, 1.9f, -1.23f});
    house.add(block({0.6f, 0.5f, 0.05f}, colour::kCream), {-1.0f, 1.5f, -1.22f});
    // The tilt raises the end nearest the house: the ramp climbs from about y 0.02 at z -2.9 to
    // 0.89 at z -1.1, just inside the front wall at z -1.2.
    house.add(box({0.9f, 0.06f, 2.0f}, colour::kWoodLight), {0.8f, 0.45f, -2.0f}, rx(-0.45f));
    for (int i = 0; i < 5; ++i)
        house.add(box({0.9f, 0.05f, 0.05f}, colour::kWoodDark), {0.8f, 0.15f + i * 0.15f, -2.7f + i * 0.33f});
    m.add(house, at);
    m.add(groundShadow(2.8f, 1.9f, colour::kGrass), at + Vec3{0, 0, -0.3f});
    return m;
}

Mesh trough(const Vec3& at, float yaw)
{
    Mesh m;
    Mesh t;
    t.add(block({1.8f, 0.45f, 0.6f}, colour::kWood));
    t.add(box({1.6f, 0.02f, 0.4f}, colour::kWater), {0, 0.4f, 0});
    m.add(t, at, ry(yaw));
    m.add(groundShadow(1.2f, 0.6f, colour::kGrass), at, ry(yaw));
    return m;
}

Mesh scarecrow(const Vec3& at)
{
    Mesh m;
    m.add(cylinder(0.06f, 0.06f, 2.2f, 6, colour::kWoodDark), at);
    m.add(box({1.6f, 0.1f, 0.1f}, colour::kWoodDark), at + Vec3{0, 1.6f, 0});
    m.add(block({0.6f, 0.7f, 0.35f}, colour::kBlue), at + Vec3{0, 1.2f, 0});
    // The sleeves cover the cross bar's full thickness but are 0.2 shorter, which leaves 0.1 of
    // bare stick showing at each hand.
    m.add(box({1.4f, 0.22f, 0.25f}, colour::kBlue * 0.9f), at + Vec3{0, 1.65f, 0});
    m.add(sphere(0.25f, 8, 5, colour::kStraw), at + Vec3{0, 2.15f, 0});
    m.add(cylinder(0.42f, 0.42f, 0.04f, 10, colour::kStrawDark), at + Vec3{0, 2.3f, 0});
    m.add(cylinder(0.24f, 0.18f, 0.25f, 10, colour::kStrawDark), at + Vec3{0, 2.32f, 0});
    m.add(groundShadow(0.6f, 0.6f, colour::kSoil), at);
    return m;
}

Mesh barrels(const Vec3& at)
{
    Mesh m;
    for (int i = 0; i < 2; ++i) {
        const Vec3 p = at + Vec3{static_cast<float>(i) * 0.9f, 0, 0.2f * static_cast<float>(i)};
        // The profile pairs are radius and height. At the hoops the barrel is about 0.35 wide from
        // its axis, so hoops of 0.37 stand out; nearer the 0.4 belly they would disappear inside
        // the wood.
        m.add(lathe({{0.32f, 0}, {0.4f, 0.45f}, {0.32f, 0.9f}}, 8, colour::kWood), p);
        for (float y : {0.15f, 0.75f})
            m.add(cylinder(0.37f, 0.37f, 0.06f, 8, colour::kMetalDark), p + Vec3{0, y, 0});
    }
    m.add(groundShadow(1.2f, 0.7f, colour::kGrass), at + Vec3{0.45f, 0, 0.1f});
    return m;
}

// One shade for the trodden ground, a quarter of the way from road to soil, shared so that walks,
// tracks and footpaths read as one surface where they meet.
const Vec3 kWalk = lerp(colour::road, colour::kSoil, 0.25f);

// A trodden walk round a rectangle, `width` wide, just outside it.
Mesh walkway(const FieldRect& r, float width)
{
    Mesh m;
    const float w = r.x1 - r.x0, d = r.z1 - r.z0;
    const float cx = (r.x0 + r.x1) * 0.5f, cz = (r.z0 + r.z1) * 0.5f;
    for (int side : {-1, 1}) {
        // The strips along x are longer by twice the width and fill the corners, while those along
        // z are only as long as the rectangle. They meet edge to edge, so no two overlap at the
        // same height.
        m.add(patch(w + width * 2, width, kWalk, 0.004f), {cx, 0, cz + side * (d + width) * 0.5f});
        m.add(patch(width, d, kWalk, 0.004f), {cx + side * (w + width) * 0.5f, 0, cz});
    }
    return m;
}

// A straight trodden path between two points on the floor.
Mesh footpath(const Vec3& a, const Vec3& b, float width)
{
    Mesh m;
    const Vec3 d = b - a;
    // The patch is long in z, and the yaw turns that side onto the line from a to b. Its lift of
    // 0.003 is the lowest of the ground layers, so a path slips under any walk it meets.
    m.add(patch(width, length(d), kWalk, 0.003f), a + d * 0.5f, ry(std::atan2(d.x, d.z)));
    return m;
}

// Everything every pen has: floor, apron, pads, fence, the path in from the gate and flower beds
// along the front fence.
Mesh penBase(const Vec3& floor)
{
    Mesh m;
    m.add(yard(floor));
    m.add(fences(colour::kWood));
    // The square reaches from the fence line to z -6.7 and 1.6 to either side, which is where the
    // footpath to the front machine pad begins.
    m.add(patch(3.2f, 3.2f, kWalk, 0.004f), {0, 0, -8.3f});
    // A track worn along the inside of the side and back fences; the front has its flower beds.
    for (int side : {-1, 1})
        m.add(patch(1.1f, 17.3f, kWalk, 0.004f), {side * 9.2f, 0, 0.35f});
    // This strip ends at x 8.65 on both sides, where the side tracks start, so the pieces do not
    // overlap at their shared lift of 0.004.
    m.add(patch(17.3f, 1.1f, kWalk, 0.004f), {0, 0, 9.2f});
    for (int side : {-1, 1}) {
        m.add(patch(6.2f, 1.1f, colour::kSoilDark * 1.1f, 0.005f), {side * 5.8f, 0, -9.15f});
        m.add(flowers({side * 5.8f, 0, -9.15f}, 12, side + 2));
    }
    m.add(footpath({1.6f, 0, -7.0f}, {7.5f, 0, -6.5f}, 1.4f));
    return m;
}

Mesh finish(Mesh m)
{
    // Baking works on the merged pen and has to come last, since anything added afterwards would
    // miss it. Call this once per pen, on the complete mesh.
    bake(m, {.ground = false, .aoRange = 1.0f});
    return m;
}

Mesh plantPen(const FieldRect& r, const std::vector<float>& lines, const Vec3& soil, bool ridges)
{
    // The result is not baked yet, so that wheatPen can still add its props; callers pass it
    // through finish themselves.
    Mesh m = penBase(colour::kGrass);
    m.add(soilBed(r, lines, soil, ridges));
    m.add(walkway({r.x0 - 0.2f, r.x1 + 0.2f, r.z0 - 0.2f, r.z1 + 0.2f}, 1.3f));
    // Paths from the walk to the two back machine pads. x1 + 1.5 is the walk's outer edge, the 0.2
    // margin plus its 1.3 width: 6.1 for a field ending at 4.6. Only x1 is used for both sides, so
    // the field must be symmetric about x = 0.
    for (int side : {-1, 1})
        m.add(footpath({side * (r.x1 + 1.5f), 0, 5.0f}, {side * 8.0f, 0, 6.5f}, 1.3f));
    m.add(barrels({-9.0f, 0, 3.5f}));
    m.add(bushes({{9.0f, 0, 3.0f}, {-9.1f, 0, -3.0f}}, 3));
    return m;
}

Mesh applePen()
{
    Mesh m = penBase(colour::kGrass);
    // Nine separate discs replace the soil bed. Centres 4 apart with radius 1.6 leave 0.8 of grass
    // between them, and the outermost discs stop 0.2 short of the walk.
    for (float x : {-4.0f, 0.0f, 4.0f})
        for (float z : {-3.0f, 1.0f, 5.0f})
            m.add(disc(1.6f, 12, colour::kSoil), {x, 0.012f, z});
    m.add(walkway({-5.8f, 5.8f, -4.8f, 6.8f}, 1.2f));
    m.add(barrels({-9.0f, 0, 3.5f}));
    m.add(bushes({{9.0f, 0, 2.0f}, {9.0f, 0, -2.5f}}, 4));
    return finish(m);
}

Mesh wheatPen()
{
    // With ridges off the line list is never read, so it is left empty and the soil stays flat.
    Mesh m = plantPen({-6.3f, 6.3f, -5.3f, 7.3f}, {}, colour::kSoil * 1.05f, false);
    m.add(scarecrow({7.5f, 0, 5.0f}));
    m.add(hayBale({-8.6f, 0, 6.5f}, 0.3f));
    return finish(m);
}

Mesh chickenPen()
{
    Mesh m = penBase(colour::kGrass);
    // A unit disc stretched into an ellipse of bare earth. The straw specks below scatter up to 4
    // from the same centre in x and z, which keeps them inside it.
    m.add(disc(1.0f, 24, colour::kSoil * 1.2f), {0, 0.006f, 1.0f}, {}, {6.6f, 1, 6.4f});
    m.add(coop({-3.5f, 0, 8.0f}));
    m.add(trough({3.0f, 0, 7.6f}, 0));
    for (int i = 0; i < 10; ++i)
        m.add(sphere(0.05f, 5, 3, colour::kStraw), {jitter(21, i) * 4, 0.02f, 1 + jitter(22, i) * 4});
    return finish(m);
}

Mesh cowPen()
{
    Mesh m = penBase(colour::kGrass);
    // With a depth of 3 the back wall ends at z 9.5, and the roof's 0.35 overhang reaches 9.85,
    // just short of the fence at 9.9. A deeper shed has to move forward.
    m.add(shed({0, 0, 8.0f}, 8.0f, 3.0f, 2.6f, colour::kBarnRed, colour::kRoofDark, true));
    m.add(hayBale({5.5f, 0, 6.8f}, 0.4f));
    m.add(hayBale({-5.6f, 0, 6.9f}, -0.2f));
    m.add(trough({-8.4f, 0, 1.0f}, kPi / 2));
    // The worn ground runs to z 7.6, under the open front of the shed, where the straw floor, 0.05
    // high, covers it.
    m.add(disc(1.0f, 24, lerp(colour::kGrass, colour::kSoil, 0.55f)), {0, 0.006f, 1.0f}, {}, {7.6f, 1, 6.6f});
    return finish(m);
}

Mesh sheepPen()
{
    Mesh m = penBase(colour::kGrassLight);
    m.add(shed({0, 0, 8.2f}, 6.5f, 2.6f, 2.2f, colour::kWoodLight, colour::kRoofRed, true));
    m.add(trough({-8.4f, 0, 1.0f}, kPi / 2));
    // The flock has grazed the middle down to the earth.
    m.add(disc(1.0f, 24, lerp(colour::kGrassLight, colour::kSoil, 0.45f)), {0, 0.006f, 1.0f}, {}, {6.4f, 1, 5.6f});
    // A low stone wall inside the back fence.
    for (int i = 0; i < 14; ++i) {
        // Fourteen stones step from x -9.3 to 9.29. Those nearer than 3.6 are skipped to leave
        // room for the shed, whose roof reaches 3.6 to each side; that drops i = 4 to 9 and leaves
        // four stones on each side.
        const float x = -9.3f + static_cast<float>(i) * 1.43f;
        if (std::abs(x) < 3.6f)
            continue;
        m.add(sphere(0.45f, 6, 4, colour::kStone * (0.95f + 0.06f * jitter(31, i))), {x, 0.2f, 9.3f}, {}, {1.5f, 0.7f, 1});
    }
    m.add(bushes({{8.8f, 0, 3.0f}}, 6));
    return finish(m);
}

Mesh fishPen()
{
    Mesh m = penBase(colour::kGrass);
    // The centre and half sizes are repeated in the walk ring on the next line, whose inner radius
    // of 1.08 is the outer edge of the pond's bank. Change them together.
    m.add(pond({0, 0, 1.0f}, 4.2f, 7.2f));
    m.add(ring(1.08f, 1.34f, 28, kWalk), {0, 0.012f, 1.0f}, {}, {4.2f, 1, 7.2f});
    m.add(bushes({{-6.5f, 0, 6.5f}, {6.2f, 0, -4.0f}, {-6.4f, 0, -4.5f}}, 8));
    // A little jetty on the right bank.
    m.add(box({2.4f, 0.1f, 1.0f}, colour::kWoodLight), {4.2f, 0.25f, 1.0f});
    // The posts are 0.3 high and end flush with the deck's top. The bank's outer edge lies near x
    // 4.54, so one pair stands in the water and the other on land.
    for (float x : {3.2f, 5.2f})
        for (float z : {0.6f, 1.4f})
            m.add(block({0.14f, 0.3f, 0.14f}, colour::kWoodDark), {x, 0, z});
    return finish(m);
}

}  // namespace

// Pairs each output path with the function that builds its mesh; no pen is built while the list is
// made. Carrot, Currant and Tomato use lambdas because plantPen takes arguments and leaves baking
// to its caller, so a new pen of that kind needs the same finish call. Carrot and Tomato share bed
// and lines and differ only in soil shade.
std::vector<Asset> penAssets()
{
    return {
        {"Pens/Apple/Pen.tvm", applePen, {}},
        {"Pens/Carrot/Pen.tvm", [] { return finish(plantPen({-4.6f, 4.6f, -5.2f, 7.2f}, {-3, 0, 3}, colour::kSoil, true)); }, {}},
        {"Pens/Currant/Pen.tvm", [] { return finish(plantPen({-5.4f, 5.4f, -6.2f, 8.2f}, {-3.5f, 0, 3.5f}, colour::kSoilDark * 1.2f, true)); }, {}},
        {"Pens/Tomato/Pen.tvm", [] { return finish(plantPen({-4.6f, 4.6f, -5.2f, 7.2f}, {-3, 0, 3}, colour::kSoil * 0.95f, true)); }, {}},
        {"Pens/Wheat/Pen.tvm", wheatPen, {}},
        {"Pens/Chicken/Pen.tvm", chickenPen, {}},
        {"Pens/Cow/Pen.tvm", cowPen, {}},
        {"Pens/Sheep/Pen.tvm", sheepPen, {}},
        {"Pens/Fish/Pen.tvm", fishPen, {}},
    };
}

}  // namespace assets
