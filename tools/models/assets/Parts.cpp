/*
 * Builds the small meshes that larger models are assembled from: gate arch and sign, fence, roof,
 * wall box, leafy crown, wheel, floor and patch. A builder starts from an empty Mesh, adds
 * coloured primitives in its own local frame and returns the result by value, so the caller
 * decides where it stands. Nothing is kept between calls. Irregular shapes take their variation
 * from jitter, a pure function of seed and index, so changing a seed or an index offset reshapes
 * existing models.
 */
#include "Parts.h"

#include "modelkit/Palette.h"
#include "modelkit/Primitives.h"
#include "Motion.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

// Arch and sign share their posts' places; every part of the sign lies inside the arch.
constexpr float kArchPost = 0.34f, kArchPostHeight = 3.1f;
// The beam spans y 1.825 to 2.875 and z -0.18 to 0.18. The sign's board, centred on the same
// kBeamY, spans y 1.95 to 2.75 and its lettering ends 0.10 from the middle, so check these margins
// before enlarging the sign.
constexpr float kBeamY = 2.35f, kBeamHeight = 1.05f, kBeamDepth = 0.36f, kBeamOverhang = 0.35f;
constexpr float kSignPost = 0.2f, kSignPostHeight = 2.8f;
constexpr float kBoardHeight = 0.8f, kBoardDepth = 0.14f, kBoardInset = 0.2f;

}  // namespace

Mesh gateArch(const Vec3& wood)
{
    Mesh m;
    for (float side : {-1.0f, 1.0f}) {
        m.add(block({kArchPost, kArchPostHeight, kArchPost}, wood * 0.8f), {side * kGate, 0, 0});
        m.add(box({kArchPost + 0.08f, 0.1f, kArchPost + 0.08f}, wood * 0.7f), {side * kGate, kArchPostHeight + 0.05f, 0});
    }
    m.add(box({2 * (kGate + kBeamOverhang), kBeamHeight, kBeamDepth}, wood), {0, kBeamY, 0});
    m.add(box({2 * kGate - 0.4f, kBeamHeight - 0.25f, 0.02f}, colour::kCream), {0, kBeamY, -kBeamDepth * 0.5f - 0.01f});
    return m;
}

Mesh forSaleSign()
{
    Mesh m;
    for (float side : {-1.0f, 1.0f})
        m.add(block({kSignPost, kSignPostHeight, kSignPost}, colour::kWoodLight), {side * kGate, 0, 0});
    const float width = 2 * (kGate - kBoardInset);
    m.add(box({width, kBoardHeight, kBoardDepth}, colour::kWhite), {0, kBeamY, 0});
    m.add(box({width - 0.1f, kBoardHeight - 0.1f, kBoardDepth + 0.02f}, colour::kBarnRed), {0, kBeamY, 0});
    // A white dollar sign on both faces: an S of three bars and two half-uprights, and its stroke.
    const float s = kBoardHeight * 0.3f, bar = 0.09f, face = kBoardDepth * 0.5f + 0.02f;
    for (float z : {-face, face}) {
        Mesh glyph;
        for (float y : {-s, 0.0f, s})
            glyph.add(box({0.4f, bar, 0.02f}, colour::kWhite), {0, y, 0});
        glyph.add(box({bar, s, 0.02f}, colour::kWhite), {-0.16f, s * 0.5f, 0});
        glyph.add(box({bar, s, 0.02f}, colour::kWhite), {0.16f, -s * 0.5f, 0});
        glyph.add(box({0.05f, 2 * s + 0.14f, 0.02f}, colour::kWhite), {0, 0, 0});
        m.add(glyph, {0, kBeamY, z});
    }
    return m;
}

float jitter(int seed, int index)
{
    // Unsigned products wrap by definition, so overflow here is repeatable. The remainder, 0 to
    // 9999, maps to -1 up to 0.9998; seed 0 with index 0 hashes to 0 and gives -1.
    unsigned h = static_cast<unsigned>(seed) * 2654435761u ^ static_cast<unsigned>(index) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 10000u) / 10000.0f * 2.0f - 1.0f;
}

Mesh fence(const Vec3& a, const Vec3& b, float height, const Vec3& colour, float spacing)
{
    Mesh m;
    const Vec3 d = b - a;
    const float len = length(d);
    // Rounds to the whole number of spans nearest the wanted spacing, which must be above zero;
    // the loop then sets one post more than there are spans. A run of 19.8 at spacing 2 gives 9.9,
    // so 10 spans of 1.98 and 11 posts. The minimum of one keeps the division by posts valid on
    // very short runs.
    const int posts = std::max(1, static_cast<int>(std::round(len / spacing)));
    const float yaw = std::atan2(d.x, d.z);
    for (int i = 0; i <= posts; ++i) {
        const Vec3 p = a + d * (static_cast<float>(i) / posts);
        m.add(block({0.16f, height, 0.16f}, colour), p, ry(yaw + 0.05f * jitter(7, i)));
    }
    const Vec3 mid = a + d * 0.5f;
    for (float y : {height * 0.45f, height * 0.82f})
        m.add(box({0.07f, 0.12f, len}, colour * 1.05f), mid + Vec3{0, y, 0}, ry(yaw));
    return m;
}

Mesh gableRoof(float width, float depth, float rise, float overhang, const Vec3& colour)
{
    const float w = width * 0.5f + overhang, t = 0.12f;
    Mesh m;
    const float slope = std::atan2(rise, w);
    // Half the slope's length from eave to ridge. With width 2.4, overhang 0.3 and rise 0.9, w is
    // 1.5 and the full slope about 1.75; the extra 0.1 on the slab makes the two sides overlap at
    // the ridge.
    const float half = std::sqrt(w * w + rise * rise) * 0.5f;
    for (int side : {-1, 1}) {
        const Vec3 c{side * w * 0.5f, rise * 0.5f, 0};
        m.add(box({half * 2 + 0.1f, t, depth + overhang * 2}, colour), c, rz(-side * slope));
    }
    m.add(box({0.22f, 0.16f, depth + overhang * 2 + 0.04f}, colour * 0.8f), {0, rise + 0.02f, 0});
    return m;
}

Mesh block(const Vec3& size, const Vec3& colour, const Vec3& centre)
{
    Mesh m;
    m.add(box(size, colour), centre + Vec3{0, size.y * 0.5f, 0});
    return m;
}

Mesh crown(float radius, const Vec3& colour, int seed)
{
    Mesh m;
    m.add(sphere(radius, 7, 4, colour), {0, 0, 0});
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.57f + jitter(seed, i);
        const float r = radius * (0.6f + 0.15f * jitter(seed, i + 10));
        const Vec3 c{std::sin(a) * radius * 0.55f, radius * (0.1f + 0.25f * jitter(seed, i + 20)),
                     std::cos(a) * radius * 0.55f};
        m.add(sphere(r, 5, 3, colour * (0.92f + 0.1f * jitter(seed, i + 30))), c);
    }
    return m;
}

Mesh wheel(float radius, float width, const Vec3& hub)
{
    Mesh m;
    const Quat side = rz(kPi / 2);
    m.add(cylinder(radius, radius, width, 10, colour::kRubber), {width * 0.5f, 0, 0}, side);
    // The hub is 0.04 wider than the tyre and starts 0.02 further out, so it stands proud by 0.02
    // on both sides.
    m.add(cylinder(radius * 0.55f, radius * 0.55f, width + 0.04f, 8, hub), {width * 0.5f + 0.02f, 0, 0}, side);
    m.add(cylinder(radius * 0.2f, radius * 0.2f, width + 0.1f, 6, colour::kMetalDark), {width * 0.5f + 0.05f, 0, 0},
          side);
    // Lugs on the hub face make the turning visible.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 2;
        m.add(box({width + 0.08f, radius * 0.12f, radius * 0.12f}, colour::kMetalDark),
              {0, std::sin(a) * radius * 0.36f, std::cos(a) * radius * 0.36f});
    }
    return m;
}

Mesh penFloor(const Vec3& colour)
{
    Mesh m;
    m.add(plane(20.4f, 20.4f, colour, 1.6f, 0.05f));
    for (int side = 0; side < 4; ++side) {
        const Quat r = ry(static_cast<float>(side) * kPi / 2);
        m.add(box({20.4f, 0.06f, 0.01f}, colour * 0.8f), rotate(r, Vec3{0, -0.03f, 10.195f}), r);
    }
    // Tufts of grass along the fence, clear of the gate and the machine pads.
    const Vec3 pads[3] = {{7.5f, 0, -6.5f}, {-8, 0, 6.5f}, {8, 0, 6.5f}};
    for (int i = 0; i < 160; ++i) {
        const Vec3 p{jitter(41, i) * 9.6f, 0, jitter(42, i) * 9.6f};
        const bool nearFence = std::max(std::abs(p.x), std::abs(p.z)) > 8.4f;
        const bool inGate = p.z < -8 && std::abs(p.x) < 2.5f;
        bool onPad = false;
        // These spots repeat the machine pads laid by yard in Pens.cpp and must move with them. A
        // distance of 1.8 keeps tufts 0.3 clear of the 1.5 radius discs.
        for (const Vec3& pad : pads)
            onPad = onPad || length(p - pad) < 1.8f;
        if (nearFence && !inGate && !onPad)
            m.add(spike(0.12f, 0.28f, 3, colour * 0.8f), p, ry(jitter(43, i) * 3));
    }
    return m;
}

Mesh patch(float sizeX, float sizeZ, const Vec3& colour, float lift)
{
    Mesh m;
    m.add(plane(sizeX, sizeZ, colour, 1.0f, 0.04f), {0, lift, 0});
    return m;
}

}  // namespace assets
