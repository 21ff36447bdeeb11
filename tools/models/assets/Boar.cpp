// The wild boar (frame 0 at rest, eat 1-285, run 286-329 looping back to 286) and its cage.
#include "Assets.h"
#include "Motion.h"
#include "Parts.h"

#include "modelkit/Bake.h"
#include "modelkit/Palette.h"
#include "modelkit/Primitives.h"

#include <cmath>

namespace assets {
namespace {

constexpr float kEat0 = 1, kEat1 = 285, kRun0 = 286, kRun1 = 330;
constexpr float kStride = 22;  // two gallop strides per run cycle
// The game draws the boar at 0.7; this size keeps it big enough to spot and click on a pen seen whole.
constexpr float kSize = 2.8f;

bool running(float f) { return f >= kRun0; }
// Counts strides: frame 286 gives 0, 308 gives 1 and 330 gives 2. The running movements use sines
// that repeat with each whole number.
float runPhase(float f) { return (f - kRun0) / kStride; }
// How far the head is down in the meal: dips at the start, lifts at the end.
float eating(float f) { return smoothstep(ramp(f, kEat0, kEat0 + 18)) * (1 - smoothstep(ramp(f, kEat1 - 25, kEat1))); }

Mesh ellipsoid(const Vec3& radii, const Vec3& c)
{
    Mesh m;
    m.add(sphere(1.0f, 10, 7, c, true), {}, {}, radii);
    return m;
}

Actor boar()
{
    Actor a(static_cast<int>(kRun1));
    Mesh base;
    base.add(blobShadow(0.55f, 1.0f));
    const int root = a.add("boar", -1, base, pose({0, 0, 0}, {}, {kSize, kSize, kSize}));

    Mesh body;
    body.add(ellipsoid({0.38f, 0.4f, 0.75f}, colour::kBoarFur));
    body.add(ellipsoid({0.3f, 0.3f, 0.5f}, colour::kBoarFur * 1.15f), {0, -0.12f, 0.05f});
    for (int i = 0; i < 7; ++i) {
        const float z = 0.55f - 0.17f * static_cast<float>(i);
        body.add(cone(0.09f, 0.22f, 4, colour::kBoarFur * 0.6f), {0, 0.34f - 0.02f * std::abs(z), z}, rx(-0.35f));
    }
    const float bodyY = 0.66f;
    const int bodyNode = a.add("body", root, body, pose({0, bodyY, 0}));
    a.animate(bodyNode, [bodyY](float f) {
        if (running(f)) {
            const float p = runPhase(f);
            return pose({0, bodyY + 0.06f * std::abs(std::sin(kPi * p)), 0}, rx(0.08f * std::sin(2 * kPi * p)));
        }
        const float down = eating(f);
        return pose({0, bodyY - 0.04f * down, 0}, rx(0.12f * down));
    });

    Mesh head;
    head.add(ellipsoid({0.27f, 0.28f, 0.34f}, colour::kBoarFur), {0, 0, 0.15f});
    head.add(cylinder(0.14f, 0.12f, 0.3f, 8, colour::kBoarFur * 1.1f), {0, -0.06f, 0.35f}, rx(kPi / 2));
    head.add(cylinder(0.13f, 0.13f, 0.03f, 8, colour::kPink), {0, -0.06f, 0.65f}, rx(kPi / 2));
    for (int sx : {-1, 1}) {
        head.add(sphere(0.025f, 4, 3, colour::kBlack), {sx * 0.05f, -0.04f, 0.68f});
        head.add(cone(0.035f, 0.2f, 5, colour::kCream), {sx * 0.13f, -0.12f, 0.5f}, rz(-sx * 0.3f) * rx(-0.5f));
        head.add(sphere(0.035f, 5, 3, colour::kBlack), {sx * 0.15f, 0.1f, 0.3f});
        // Rounded ears with some body: a flat pointed plate reads as a thin spike whenever the
        // rooting head turns it edge-on to the camera.
        head.add(sphere(0.1f, 5, 3, colour::kBoarFur * 0.7f), {sx * 0.17f, 0.25f, 0.05f}, rz(-sx * 0.5f), {0.75f, 1.2f, 0.45f});
    }
    const Vec3 neck{0, 0.08f, 0.7f};
    const int headNode = a.add("head", bodyNode, head, pose(neck));
    a.animate(headNode, [neck](float f) {
        if (running(f))
            return pose(neck, rx(0.1f * std::sin(2 * kPi * runPhase(f) + 1.0f)));
        const float down = eating(f);
        // Rooting: the snout digs and wiggles while it is down.
        const float dig = down * (0.12f * std::sin(2 * kPi * f / 15) + 0.12f);
        return pose(neck, ry(0.25f * down * std::sin(2 * kPi * f / 57)) * rx(0.55f * down + dig));
    });

    Mesh tail;
    tail.add(cylinder(0.025f, 0.015f, 0.3f, 4, colour::kBoarFur), {0, -0.3f, 0});
    tail.add(sphere(0.05f, 5, 3, colour::kBlack), {0, -0.32f, 0});
    const Vec3 tailRoot{0, 0.2f, -0.72f};
    const int tailNode = a.add("tail", bodyNode, tail, pose(tailRoot, rx(0.5f)));
    a.animate(tailNode, [tailRoot](float f) {
        const float wag = running(f) ? 0.4f * std::sin(4 * kPi * runPhase(f)) : 0.4f * std::sin(2 * kPi * f / 12) * eating(f);
        return pose(tailRoot, rx(0.5f) * rz(wag));
    });

    Mesh leg;
    leg.add(cylinder(0.08f, 0.1f, 0.42f, 6, colour::kBoarFur * 0.8f), {0, -0.42f, 0});
    leg.add(cylinder(0.085f, 0.07f, 0.06f, 6, colour::kBlack), {0, -0.46f, 0});
    for (int i = 0; i < 4; ++i) {
        const float sx = i % 2 ? 1.0f : -1.0f, sz = i / 2 ? 1.0f : -1.0f;
        const Vec3 hip{sx * 0.2f, 0.46f, sz * 0.45f};
        // Gallop: the front pair and the back pair swing together, half a stride apart.
        const float phase = (sz > 0 ? 0.0f : 0.5f) + (sx > 0 ? 0.08f : 0.0f);
        const int l = a.add("leg", root, leg, pose(hip));
        a.animate(l, [hip, phase](float f) {
            if (!running(f))
                return pose(hip);
            return pose(hip, rx(0.7f * std::sin(2 * kPi * (runPhase(f) + phase))));
        });
    }
    bake(a, 0, {.ground = true});
    return a;
}

Mesh cage()
{
    Mesh m;
    // Holds the whole boar, snout to tail, at the scales the game draws the two at.
    const float l = 2.9f * kSize, w = 1.25f * kSize, h = 1.55f * kSize;
    m.add(block({w, 0.12f, l}, colour::kWoodDark));
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            m.add(block({0.16f, h, 0.16f}, colour::kWood), {sx * (w * 0.5f - 0.08f), 0, sz * (l * 0.5f - 0.08f)});
    for (int sx : {-1, 1}) {
        m.add(box({0.14f, 0.14f, l}, colour::kWood), {sx * (w * 0.5f - 0.08f), h, 0});
        for (int i = 1; i < 12; ++i)
            m.add(cylinder(0.03f, 0.03f, h, 5, colour::kMetal), {sx * (w * 0.5f - 0.08f), 0, -l * 0.5f + l * static_cast<float>(i) / 12});
    }
    for (int sz : {-1, 1}) {
        m.add(box({w, 0.14f, 0.14f}, colour::kWood), {0, h, sz * (l * 0.5f - 0.08f)});
        for (int i = 1; i < 7; ++i)
            m.add(cylinder(0.03f, 0.03f, h, 5, colour::kMetal), {-w * 0.5f + w * static_cast<float>(i) / 7, 0, sz * (l * 0.5f - 0.08f)});
    }
    for (int i = 0; i < 5; ++i)
        m.add(box({w, 0.06f, 0.3f}, colour::kWoodLight), {0, h + 0.06f, -l * 0.5f + 0.3f + static_cast<float>(i) * (l - 0.6f) / 4});
    m.add(box({w * 0.9f, 0.04f, l * 0.9f}, colour::kStraw), {0, 0.14f, 0});
    m.add(groundShadow(w * 0.62f, l * 0.57f, colour::kGrass));
    bake(m);
    return m;
}

}  // namespace

std::vector<Asset> boarAssets()
{
    // Each asset fills one of the two functions and leaves the other empty: the boar is an actor,
    // the cage a plain mesh.
    return {{"Boar/Boar.tva", {}, boar}, {"Boar/Cage.tvm", cage, {}}};
}

}  // namespace assets
