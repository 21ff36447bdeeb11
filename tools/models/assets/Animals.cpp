// Animal seedlings and their death models. Land animals hold three behaviours on one timeline:
// idle 0-40, walk 40-80 (a seamless loop) and a second idle 80-120 (grazing or pecking); every
// behaviour starts and ends in the rest pose. The fish leaps once over 0-45.
#include "Assets.h"
#include "Motion.h"
#include "Parts.h"

#include "modelkit/Bake.h"
#include "modelkit/Palette.h"
#include "modelkit/Primitives.h"

#include <cmath>

namespace assets {
namespace {

constexpr int kAnimalLast = 120;
// Larger than life, so that from the pen's own view every animal stands about 40 pixels tall
// at 800x600 even at the back of its field and side-on.
constexpr float kChickenScale = 2.3f;
// The sheep and cow scales, like the chicken's, are also used in animalAssets to size the half
// widths given to the death models.
constexpr float kSheepScale = 1.4f;
constexpr float kCowScale = 1.1f;
// The walk bounds also appear as plain 40 and 80 in the motions below, so a change of timing has
// to be made in both places.
constexpr float kWalk0 = 40, kWalk1 = 80;

// Stretches a unit sphere by the three radii. The empty arguments leave it unmoved and unturned.
Mesh ellipsoid(const Vec3& radii, const Vec3& c, int segments = 10, int rings = 7)
{
    Mesh m;
    m.add(sphere(1.0f, segments, rings, c, true), {}, {}, radii);
    return m;
}

// Parts of a four-legged animal, each in its node's frame.
struct Quadruped {
    // The node origin is the pivot: the head extends forward along +z from the neck, while leg and
    // tail hang down from y 0.
    Mesh body, head, leg, tail;
    float bodyHeight;     // body node above the ground
    Vec3 neck;            // head node relative to the body node
    Vec3 tailRoot;        // tail node relative to the body node
    // Hips are measured from the root, not from the body node, so hipY is a height above the
    // ground before scaling.
    float hipX, hipZ, hipY;
    float shadowX, shadowZ;
    float grazeAngle;     // how far the head dips in the second idle
    float scale = 1;      // of the whole animal
};

// Half open: frame 40 already walks, and frame 80 belongs to the second idle.
bool walking(float f) { return f >= kWalk0 && f < kWalk1; }

// Builds the node tree shared by cow and sheep. Head and tail hang from the body and follow its
// bob and lean, while the legs hang from the root so that those movements leave them alone. The
// root carries the ground shadow and the overall scale.
Actor quadruped(const Quadruped& q)
{
    Actor a(kAnimalLast);
    Mesh base;
    base.add(groundShadow(q.shadowX, q.shadowZ, colour::kGrass));
    const int root = a.add("animal", -1, base, pose({}, {}, uniform(q.scale)));
    const int body = a.add("body", root, q.body, pose({0, q.bodyHeight, 0}));
    const float h = q.bodyHeight;
    // Motions capture copies of the values they need, because q belongs to cow() or sheep() and is
    // gone once those return.
    a.animate(body, [h](float f) {
        // Taking the absolute value turns each swing of the wave into a rise, so the body lifts
        // twice per 20-frame stride, once for each diagonal pair of legs.
        const float bob = walking(f) ? 0.03f * std::abs(wave(f - kWalk0, 20)) : 0.0f;
        const float breathe = 0.015f * bump(f, 0, 40) * wave(f, 20);
        const float lean = within(f, 80, 120) ? 0.06f * bump(f, 80, 120) : 0.0f;
        return pose({0, h + bob, 0}, rx(lean), {1 + breathe, 1 + breathe, 1});
    });
    const Vec3 neck = q.neck;
    const float graze = q.grazeAngle;
    const int head = a.add("head", body, q.head, pose(neck));
    a.animate(head, [neck, graze](float f) {
        if (f < 40) {  // look about
            // Two half sines in turn: yaw peaks at 0.45 on frame 11, passes zero at 20, and
            // reaches -0.35 on frame 29. Both are zero by frame 38, before the walk starts.
            const float yaw = 0.45f * std::sin(kPi * ramp(f, 2, 20)) - 0.35f * std::sin(kPi * ramp(f, 20, 38));
            return pose(neck, ry(yaw) * rx(-0.08f * bump(f, 0, 40)));
        }
        if (f < 80)  // nod with the steps
            return pose(neck, rx(0.06f * wave(f - kWalk0, 20)));
        // Graze: dip, chew twice, lift.
        const float down = smoothstep(ramp(f, 82, 92)) * (1 - smoothstep(ramp(f, 108, 118)));
        // down stays at 1 from frame 92 to 108, and scaling the chewing by it fades that movement
        // out as the head lifts.
        return pose(neck, rx(graze * down + 0.06f * down * wave(f, 8)));
    });
    const Vec3 tailRoot = q.tailRoot;
    const int tail = a.add("tail", body, q.tail, pose(tailRoot));
    a.animate(tail, [tailRoot](float f) {
        // The swish windows, 4 to 36 and 84 to 116, lie inside their idles so that the tail is at
        // rest where the behaviours meet.
        const float swish = f < 40 ? 0.5f * bump(f, 4, 36) * wave(f, 16) : (f < 80 ? 0.15f * wave(f - kWalk0, 20) : 0.35f * bump(f, 84, 116) * wave(f, 12));
        return pose(tailRoot, rz(swish));
    });
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the side and the quotient picks back or front: legs 0 and 1 are at
        // the back, 2 and 3 at the front. Legs 0 and 3 are thus opposite corners and share a
        // phase, as do 1 and 2.
        const float sx = i % 2 ? 1.0f : -1.0f, sz = i / 2 ? 1.0f : -1.0f;
        const Vec3 hip{sx * q.hipX, q.hipY, sz * q.hipZ};
        // Diagonal pairs swing together.
        const float phase = (i == 0 || i == 3) ? 0.0f : 0.5f;
        const int leg = a.add("leg", root, q.leg, pose(hip));
        a.animate(leg, [hip, phase](float f) {
            const float swing = walking(f) ? 0.38f * wave(f - kWalk0, 20, phase) : 0.0f;
            return pose(hip, rx(swing));
        });
    }
    // Baking comes after the last node and motion so that it works on the complete actor. chicken
    // and fish keep the same order.
    bake(a, 0);
    return a;
}

Mesh legMesh(float length, float radius, const Vec3& c, const Vec3& hoof)
{
    Mesh m;
    // The shaft stops 0.08 above the sole and the hoof is 0.1 tall, so the two overlap by 0.02 and
    // leave no gap.
    m.add(cylinder(radius * 0.85f, radius, length - 0.08f, 5, c), {0, -length + 0.08f, 0});
    m.add(cylinder(radius * 1.05f, radius * 0.9f, 0.1f, 5, hoof), {0, -length, 0});
    return m;
}

Actor cow()
{
    Quadruped q;
    q.body.add(ellipsoid({0.5f, 0.45f, 0.88f}, colour::kWhite, 8, 5));
    // Each centre lies inside the white body ellipsoid, so a patch shows only where it breaks
    // through the surface. The loop index doubles as a yaw in radians to vary the patches.
    const Vec3 patches[5] = {{0.38f, 0.1f, 0.2f}, {-0.36f, 0.05f, -0.3f}, {0.2f, 0.3f, -0.45f}, {-0.25f, 0.25f, 0.45f}, {0.35f, -0.1f, -0.55f}};
    for (int i = 0; i < 5; ++i)
        q.body.add(ellipsoid({0.2f, 0.18f, 0.26f}, colour::kBlack, 6, 3), patches[i], ry(static_cast<float>(i)));
    // The udder's teats and the nostrils are smaller than a pixel from the play camera.
    q.body.add(ellipsoid({0.17f, 0.12f, 0.17f}, colour::kPink, 6, 3), {0, -0.42f, -0.42f});
    q.head.add(ellipsoid({0.26f, 0.27f, 0.33f}, colour::kWhite, 7, 4), {0, 0.04f, 0.22f});
    q.head.add(ellipsoid({0.2f, 0.16f, 0.15f}, colour::kPink, 6, 3), {0, -0.1f, 0.5f});
    q.head.add(ellipsoid({0.12f, 0.1f, 0.1f}, colour::kBlack, 5, 3), {0.12f, 0.18f, 0.2f});
    // sx mirrors the offsets and the roll angles, so one set of numbers serves both sides and the
    // horns lean outwards.
    for (int sx : {-1, 1}) {
        q.head.add(sphere(0.04f, 4, 2, colour::kBlack), {sx * 0.16f, 0.12f, 0.44f});
        q.head.add(cone(0.05f, 0.2f, 4, colour::kCream), {sx * 0.16f, 0.27f, 0.18f}, rz(-sx * 0.9f));
        q.head.add(ellipsoid({0.14f, 0.05f, 0.08f}, colour::kWhite, 5, 3), {sx * 0.3f, 0.16f, 0.12f}, rz(sx * 0.3f));
    }
    q.leg = legMesh(0.72f, 0.1f, colour::kWhite, colour::kBlack);
    q.tail.add(cylinder(0.025f, 0.02f, 0.6f, 3, colour::kWhite), {0, -0.6f, 0});
    q.tail.add(ellipsoid({0.06f, 0.12f, 0.06f}, colour::kBlack, 4, 2), {0, -0.65f, 0});
    q.bodyHeight = 1.12f;
    q.neck = {0, 0.2f, 0.8f};
    q.tailRoot = {0, 0.25f, -0.86f};
    q.hipX = 0.28f;
    q.hipZ = 0.52f;
    q.hipY = 0.8f;
    q.shadowX = 0.75f;
    q.shadowZ = 1.3f;
    q.grazeAngle = 0.95f;
    q.scale = kCowScale;
    return quadruped(q);
}

Actor sheep()
{
    Quadruped q;
    for (int i = 0; i < 14; ++i) {
        // A turn of 2.4 radians is close to the golden angle, which spreads the tufts around the
        // body without lining them up. Every third one is cream, five of the fourteen.
        const float yaw = static_cast<float>(i) * 2.4f, y = 0.15f * jitter(60, i);
        const Vec3 c{std::sin(yaw) * 0.28f, y + 0.08f, std::cos(yaw) * 0.45f * (0.4f + 0.6f * std::abs(jitter(61, i)))};
        q.body.add(sphere(0.24f, 6, 3, i % 3 ? colour::kWool : colour::kCream), c);
    }
    // A solid core fills the gaps between the tufts.
    q.body.add(ellipsoid({0.42f, 0.38f, 0.56f}, colour::kWool, 7, 4));
    q.head.add(ellipsoid({0.15f, 0.17f, 0.22f}, colour::kBlack, 6, 4), {0, -0.02f, 0.16f});
    q.head.add(sphere(0.17f, 6, 3, colour::kWool), {0, 0.12f, 0.06f});
    for (int sx : {-1, 1}) {
        // The pupils are smaller than a pixel from the play camera.
        q.head.add(ellipsoid({0.12f, 0.04f, 0.06f}, colour::kBlack, 4, 2), {sx * 0.19f, 0.05f, 0.1f}, rz(sx * 0.4f));
        q.head.add(sphere(0.03f, 4, 2, colour::kWhite), {sx * 0.09f, 0.05f, 0.3f});
    }
    q.leg = legMesh(0.42f, 0.055f, colour::kBlack, colour::kBlack * 0.7f);
    q.tail.add(sphere(0.1f, 4, 3, colour::kWool), {0, -0.05f, -0.03f});
    q.bodyHeight = 0.66f;
    q.neck = {0, 0.18f, 0.52f};
    q.tailRoot = {0, 0.12f, -0.58f};
    q.hipX = 0.2f;
    q.hipZ = 0.3f;
    q.hipY = 0.46f;
    q.shadowX = 0.6f;
    q.shadowZ = 0.8f;
    q.grazeAngle = 0.8f;
    q.scale = kSheepScale;
    return quadruped(q);
}

// Two legs, wings and a pecking motion set this apart from quadruped, but the tree follows the
// same plan: head and wings move with the body, legs stay on the root. The feet therefore hold
// still while the body tips forward to peck.
Actor chicken()
{
    Actor a(kAnimalLast);
    Mesh base;
    base.add(groundShadow(0.32f, 0.38f, colour::kGrass));
    const int root = a.add("chicken", -1, base, pose({}, {}, uniform(kChickenScale)));
    Mesh body;
    body.add(ellipsoid({0.22f, 0.22f, 0.28f}, colour::kWhite, 7, 4));
    body.add(ellipsoid({0.16f, 0.15f, 0.12f}, colour::kCream, 5, 3), {0, -0.06f, 0.18f});
    // Three tail feathers fan out, with pitches of -1.0, -0.65 and -0.3 and rolls of -0.2, 0 and
    // 0.2.
    for (int i = 0; i < 3; ++i)
        body.add(cone(0.08f, 0.32f, 4, colour::kWhite), {0, 0.05f, -0.2f}, rx(-1.0f + 0.35f * static_cast<float>(i)) * rz(0.2f * static_cast<float>(i - 1)));
    const float bodyY = 0.38f;
    const int bodyNode = a.add("body", root, body, pose({0, bodyY, 0}));
    a.animate(bodyNode, [bodyY](float f) {
        float pitch = 0, bob = 0;
        if (walking(f))
            bob = 0.025f * std::abs(wave(f - kWalk0, 20));
        if (f >= 80) {  // two pecks at the ground
            // The head motion below repeats these two windows and adds its own dip to the body's
            // pitch, so both have to change together.
            pitch = 0.75f * (bump(f, 84, 98) + bump(f, 100, 114));
        }
        return pose({0, bodyY + bob, 0}, rx(pitch));
    });
    Mesh head;
    head.add(sphere(0.12f, 6, 4, colour::kWhite, true));
    head.add(cone(0.045f, 0.11f, 3, colour::kYellow), {0, -0.01f, 0.1f}, rx(kPi / 2));
    head.add(ellipsoid({0.025f, 0.05f, 0.03f}, colour::kApple, 4, 2), {0, -0.09f, 0.1f});
    for (int i = 0; i < 3; ++i)
        head.add(sphere(0.04f, 4, 2, colour::kApple), {0, 0.12f + 0.01f * static_cast<float>(i % 2), -0.04f + 0.05f * static_cast<float>(i)});
    for (int sx : {-1, 1})
        head.add(sphere(0.022f, 3, 2, colour::kBlack), {sx * 0.09f, 0.03f, 0.06f});
    const Vec3 neck{0, 0.24f, 0.2f};
    const int headNode = a.add("head", bodyNode, head, pose(neck));
    a.animate(headNode, [neck](float f) {
        // The yaw jumps between fixed angles without easing, and it is back at zero from frame 36
        // so the walk starts from rest.
        if (f < 40)  // jerky glances
            return pose(neck, ry(f < 14 ? 0.0f : (f < 26 ? 0.5f : (f < 36 ? -0.4f : 0.0f))));
        if (f < 80)  // the head jerks forward with every step
            return pose(neck + Vec3{0, 0, 0.04f * wave(f - kWalk0, 20)});
        return pose(neck, rx(0.25f * (bump(f, 84, 98) + bump(f, 100, 114))));
    });
    for (int sx : {-1, 1}) {
        Mesh wing;
        wing.add(ellipsoid({0.05f, 0.13f, 0.2f}, colour::kWhite * 0.96f, 5, 3), {0, -0.05f, -0.03f});
        const Vec3 at{sx * 0.19f, 0.06f, 0};
        const int w = a.add("wing", bodyNode, wing, pose(at));
        const float side = static_cast<float>(sx);
        a.animate(w, [at, side](float f) {
            // The absolute value keeps the flap on one side of rest, and side mirrors it for the
            // other wing.
            const float flap = f < 40 ? 0.9f * bump(f, 26, 38) * std::abs(wave(f, 4)) : 0.0f;
            return pose(at, rz(side * flap));
        });
        Mesh leg;
        leg.add(cylinder(0.018f, 0.018f, 0.22f, 3, colour::kOrange), {0, -0.22f, 0});
        for (int t = -1; t <= 1; ++t)
            leg.add(box({0.02f, 0.015f, 0.09f}, colour::kOrange), {0, -0.215f, 0.035f}, ry(0.5f * static_cast<float>(t)));
        // The hip height equals the leg length of 0.22, which brings the foot down to the ground.
        const Vec3 hip{side * 0.08f, 0.22f, 0};
        const int l = a.add("leg", root, leg, pose(hip));
        a.animate(l, [hip, side](float f) {
            // Half a cycle between the two sides makes the legs alternate.
            return pose(hip, rx(walking(f) ? 0.45f * wave(f - kWalk0, 20, side > 0 ? 0.0f : 0.5f) : 0.0f));
        });
    }
    bake(a, 0);
    return a;
}

// Without leaping, the fish only sways at its rest height, and the splash and drops are not added
// at all. The death model uses that form because restPose clears only the root's mesh and would
// otherwise take those nodes along.
Actor fish(bool leaping)
{
    Actor a(45);
    Mesh ripple;
    ripple.add(ring(0.5f, 0.56f, 18, colour::kWater * 1.3f), {0, 0.035f, 0});
    const int root = a.add("pond spot", -1, ripple, pose({}, {}, uniform(2.0f)));
    Mesh body;
    body.add(ellipsoid({0.14f, 0.17f, 0.42f}, colour::kFish, 8, 5));
    body.add(ellipsoid({0.1f, 0.08f, 0.16f}, colour::kWhite, 5, 3), {0.06f, 0.1f, 0.1f});
    body.add(ellipsoid({0.08f, 0.06f, 0.12f}, colour::kWhite, 5, 3), {-0.05f, 0.11f, -0.15f});
    for (int sx : {-1, 1})
        body.add(sphere(0.028f, 5, 3, colour::kBlack), {sx * 0.1f, 0.04f, 0.3f});
    Mesh fins;
    fins.add(extrude({{0, 0}, {0.25f, -0.2f}, {0.3f, 0}, {0.25f, 0.2f}}, 0.03f, colour::kOrange), {0, 0, -0.36f}, ry(kPi / 2));
    fins.add(extrude({{-0.2f, 0}, {0.15f, 0}, {-0.1f, 0.14f}}, 0.025f, colour::kOrange), {0, 0.15f, -0.02f}, ry(-kPi / 2));
    for (int sx : {-1, 1})
        fins.add(ellipsoid({0.02f, 0.04f, 0.09f}, colour::kOrange, 5, 3), {sx * 0.13f, -0.06f, 0.12f}, ry(sx * 0.6f));
    body.add(fins);
    const float restY = -0.04f;
    const int fishNode = a.add("fish", root, body, pose({0, restY, 0}));
    a.animate(fishNode, [restY, leaping](float f) {
        const float sway = 0.12f * wave(f, 45);
        if (!leaping)
            return pose({0, restY, 0}, ry(sway));
        const float dip = 0.08f * bump(f, 0, 6);
        // The leap runs from frame 6 to 30. At frame 18 t is 0.5, which gives the full height of
        // 1.2, doubled by the root's scale.
        const float t = ramp(f, 6, 30);
        const float height = 1.2f * std::sin(kPi * t);
        // Equals -1.2 times the sine of a full turn: nose up at frame 12, level at the top, nose
        // down at frame 24.
        const float pitch = t > 0 && t < 1 ? -1.2f * std::cos(kPi * t) * std::sin(kPi * t) * 2 : 0.0f;
        return pose({0, restY - dip + height, 0.35f * std::sin(kPi * t)}, ry(sway) * rx(pitch) * rz(0.6f * bump(f, 8, 28)));
    });
    if (leaping) {
        Mesh splash;
        splash.add(ring(0.25f, 0.4f, 16, colour::kFoam));
        const int ringNode = a.add("splash", root, splash, pose({0, 0.04f, 0}, {}, uniform(0)));
        a.animate(ringNode, [](float f) {
            const float k = ramp(f, 28, 45);
            // Scale zero hides the ring outside its window. It starts opening at frame 28, just
            // before the fish lands at 30, and is gone again at 45.
            const float s = k > 0 && k < 1 ? 0.6f + 2.2f * k : 0.0f;
            return pose({0, 0.04f, 0}, {}, {s, 1, s});
        });
        for (int i = 0; i < 6; ++i) {
            Mesh drop;
            drop.add(sphere(0.05f, 5, 3, colour::kFoam));
            // Six drops leave 60 degrees apart, each flying outwards from radius 0.2 to 0.8 along
            // an arc that is highest halfway.
            const float yaw = static_cast<float>(i) * kPi / 3;
            const int d = a.add("drop", root, drop, pose({}, {}, uniform(0)));
            a.animate(d, [yaw](float f) {
                const float k = ramp(f, 27, 42);
                if (k <= 0 || k >= 1)
                    return pose({}, {}, uniform(0));
                const float r = 0.2f + 0.6f * k;
                return pose({std::sin(yaw) * r, 0.05f + 0.6f * std::sin(kPi * k), std::cos(yaw) * r}, {}, uniform(1));
            });
        }
    }
    // The fish rests with its centre at -0.04, partly below height zero, and is the one actor here
    // baked with ground switched off.
    bake(a, 0, {.ground = false});
    return a;
}

// The animal at rest without its ground shadow, one mesh, so a death model can topple it whole.
Mesh restPose(Actor a)
{
    // Node 0 is the root, whose mesh holds just the shadow or ripple. Only the mesh is emptied,
    // since the node's scale still applies to its children. The actor is passed by value, so the
    // caller's copy keeps its mesh.
    a.nodes()[0].mesh = Mesh{};
    return a.flatten(0);
}

// Falls on its side, then sinks into the ground while it shrinks away.
Actor death(const Mesh& body, float halfWidth, float roll)
{
    Actor a(45);
    const int root = a.add("death", -1, Mesh{});
    Mesh shifted;
    // Moving the mesh by -halfWidth and the node by +halfWidth cancels out at frame 0, but puts
    // the pivot at the ground under one flank, so the body rolls over its edge instead of its
    // middle.
    shifted.add(body, {-halfWidth, 0, 0});
    const int n = a.add("body", root, shifted, pose({halfWidth, 0, 0}));
    a.animate(n, [halfWidth, roll](float f) {
        // The phases follow one another: fall until frame 14, a small bounce until 20, then
        // sinking until 45.
        const float fall = smoothstep(ramp(f, 0, 14));
        const float bounce = 0.08f * bump(f, 14, 20);
        const float sink = smoothstep(ramp(f, 20, 45));
        const float s = lerp(1.0f, 0.2f, sink);
        // For the cow, halfWidth is 0.55, so it ends 0.22 below the ground at a fifth of its size.
        // The fish has zero, so it turns about its own axis and shrinks without sinking.
        return pose({halfWidth, bounce - 0.4f * sink * halfWidth, 0}, rz(-roll * fall + 0.1f * bounce), uniform(s));
    });
    return a;
}

}  // namespace

// Pairs each output path with a function that builds its actor. The death entries multiply the
// half width by the animal's scale because the flattened rest mesh already has that scale applied.
// Land animals roll a quarter turn onto their side, the fish a half turn onto its back.
std::vector<Asset> animalAssets()
{
    return {
        {"Pens/Cow/Seedling.tva", {}, cow},
        {"Pens/Sheep/Seedling.tva", {}, sheep},
        {"Pens/Chicken/Seedling.tva", {}, chicken},
        {"Pens/Fish/Seedling.tva", {}, [] { return fish(true); }},
        {"Pens/Cow/Death.tva", {}, [] { return death(restPose(cow()), 0.5f * kCowScale, kPi / 2); }},
        {"Pens/Sheep/Death.tva", {}, [] { return death(restPose(sheep()), 0.375f * kSheepScale, kPi / 2); }},
        {"Pens/Chicken/Death.tva", {}, [] { return death(restPose(chicken()), 0.147f * kChickenScale, kPi / 2); }},
        {"Pens/Fish/Death.tva", {}, [] { return death(restPose(fish(false)), 0.0f, kPi); }},
    };
}

}  // namespace assets
