// The pens' machines. Processing machines: intro 1-30 (the machine springs up), work 30-90 (a
// seamless loop); frame 0 shows the machine standing, as a machine shown before it is bought. Production and resource machines loop over 0-60. Every periodic motion uses
// a period that divides its loop, so the last frame meets the first.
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

// The work range spans 60 frames, so a motion closes on itself when its period divides 60. The
// intro's ramp to frame 30 and the last frame 90 passed by the processing machines are written as
// plain numbers elsewhere, so they have to change together with these two.
constexpr float kWork0 = 30, kWork1 = 90;

// Root with its shadow and the machine's body node, which springs up over the intro.
struct Machine {
    Actor actor;
    int body;
};

// Returns the actor together with the index of its body node, because the builders hang their
// moving parts on that node. With `intro` set the body gets the spring motion; without it the body
// has no motion of its own.
Machine machine(int lastFrame, const Mesh& frame, float shadowX, float shadowZ, bool intro)
{
    Machine m{Actor(lastFrame), 0};
    Mesh shadow;
    shadow.add(blobShadow(shadowX, shadowZ));
    // Built at a handy size, shown a third larger so that they read well beside the pen.
    const int root = m.actor.add("machine", -1, shadow, pose({}, {}, uniform(1.35f)));
    // The body is a child of the root and not the root itself, so the spring scales the machine
    // and the parts hung on it while the shadow keeps its full size.
    m.body = m.actor.add("body", root, frame);
    if (intro)
        m.actor.animate(m.body, [](float f) {
            // Frame 0 is cut off from the intro: the height falls from 1 at frame 0 to almost
            // nothing at frame 1. Without this branch the standing machine would be posed by the
            // start of the ramp.
            if (f < 1)
                return pose({});
            // Here t is the share of the intro that has passed. The height first reaches 1 at t =
            // 0.2, overshoots to about 1.12 at t = 0.4 (cosine -1, decay 0.20, times 0.6) and is
            // back near 0.99 at t = 0.8. The factor (1 - t) brings the swing to exactly zero at
            // the end, so there is no jump when the t >= 1 branch takes over.
            const float t = ramp(f, 1, 30);
            // Rises from flat and settles with a little spring.
            const float y = t >= 1 ? 1.0f : 1 - std::cos(t * kPi * 2.5f) * std::exp(-4.0f * t) * (1 - t);
            // Width and depth swing the same way but weaker: about 1.11 at t = 0.25 and 0.96 at t
            // = 0.75, ending on 1.
            const float squash = t >= 1 ? 1.0f : 1 + 0.15f * std::sin(t * kPi * 2) * (1 - t);
            // At frame 1 the height formula gives 0; the floor of 0.02 keeps the body from being
            // scaled to nothing vertically.
            return pose({}, {}, {squash, std::max(0.02f, y), squash});
        });
    return m;
}

// Phase 0..1 of a motion that repeats `cycles` times over the work range (0 before it).
float workPhase(float f, float cycles)
{
    // The result is not wrapped: it runs from 0 to `cycles`, so with 4 cycles frame 45 gives 1 and
    // frame 90 gives 4. Sines and whole turns can use it directly, while motions that jump back to
    // a start take the fraction themselves. `cycles` has to be a whole number, or frame 90 will
    // not match frame 30.
    return f < kWork0 ? 0.0f : (f - kWork0) / (kWork1 - kWork0) * cycles;
}

// `w` and `d` are the distances between the legs' centre lines, so the feet reach 0.06 further out
// on each side.
Mesh legs(float w, float d, float h, const Vec3& c)
{
    Mesh m;
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            m.add(block({0.12f, h, 0.12f}, c), {sx * w * 0.5f, 0, sz * d * 0.5f});
    return m;
}

// The origin is at the foot, so callers place a bottle by the surface it stands on. The drink is
// 0.01 narrower than the glass and ends at 0.18, below the shoulder at 0.22; the cap starts at
// 0.38, where the neck ends.
Mesh bottle(const Vec3& drink)
{
    Mesh m;
    m.add(lathe({{0.09f, 0}, {0.09f, 0.22f}, {0.04f, 0.3f}, {0.035f, 0.38f}}, 8, colour::kGlass));
    m.add(cylinder(0.08f, 0.08f, 0.16f, 8, drink), {0, 0.02f, 0});
    m.add(cylinder(0.04f, 0.04f, 0.04f, 6, colour::kRoofRed), {0, 0.38f, 0});
    return m;
}

Mesh puff()
{
    Mesh m;
    m.add(sphere(0.18f, 7, 4, colour::kWhite, true));
    return m;
}

// Puffs of smoke or steam rising in turn from `at` every `period` frames from `start`; each
// lives within its cycle, so none shows where a cycle begins.
void addPuffs(Actor& a, int parent, const Vec3& at, float period, float start)
{
    // Life and offsets are shares of one cycle. The last puff starts at 0.5 and is gone at 0.95,
    // so all three are hidden when the cycle wraps. A longer life or a fourth puff at the same
    // spacing would run past 1 and be cut off in mid-air.
    constexpr float kLife = 0.45f;
    for (int i = 0; i < 3; ++i) {
        const int n = a.add("puff", parent, puff(), pose(at, {}, uniform(0)));
        const float offset = 0.25f * static_cast<float>(i);
        a.animate(n, [=](float f) {
            // Before `start` the cycle is held at 0, which leaves every puff at t <= 0 and
            // therefore hidden. With start 30 and period 30, frame 45 gives cycle 0.5: the first
            // puff is over, the second is at t = 0.56 and the third is just about to begin.
            const float cycle = f < start ? 0.0f : std::fmod((f - start) / period, 1.0f);
            const float t = (cycle - offset) / kLife;
            if (t <= 0 || t >= 1)
                return pose(at, {}, uniform(0));
            // The sine makes the size zero at both ends of a puff's life, so it swells and shrinks
            // without popping; halfway it is 1.1 times the mesh size. Meanwhile it climbs 1.2 and
            // sways by up to 0.15.
            return pose(at + Vec3{0.15f * std::sin(t * 6), 1.2f * t, 0}, {}, uniform(std::sin(kPi * t) * (0.6f + t)));
        });
    }
}

Actor ciderPress()
{
    Mesh frame;
    frame.add(lathe({{0.55f, 0}, {0.6f, 0.55f}, {0.62f, 0.6f}}, 12, colour::kWood));
    for (float y : {0.12f, 0.45f})
        frame.add(cylinder(0.61f, 0.61f, 0.05f, 12, colour::kMetalDark), {0, y, 0});
    for (int sx : {-1, 1})
        frame.add(block({0.16f, 1.9f, 0.2f}, colour::kWoodDark), {sx * 0.75f, 0, 0});
    frame.add(box({1.8f, 0.22f, 0.26f}, colour::kWoodDark), {0, 1.9f, 0});
    frame.add(box({0.3f, 0.08f, 0.4f}, colour::kWoodDark), {0, 0.3f, 0.65f});
    frame.add(bottle(colour::kOrange), {0.55f, 0, 0.75f});
    frame.add(bottle(colour::kOrange), {0.85f, 0, 0.55f});
    Machine m = machine(90, frame, 1.1f, 1.0f, true);
    Mesh screw;
    screw.add(cylinder(0.07f, 0.07f, 1.3f, 6, colour::kMetal), {0, -0.6f, 0});
    screw.add(box({1.1f, 0.07f, 0.07f}, colour::kWoodLight), {0, 0.62f, 0});
    for (int sx : {-1, 1})
        screw.add(sphere(0.07f, 6, 4, colour::kRoofRed), {sx * 0.55f, 0.62f, 0});
    screw.add(cylinder(0.5f, 0.5f, 0.12f, 12, colour::kWoodLight), {0, -0.62f, 0});
    const int s = m.actor.add("screw", m.body, screw, pose({0, 1.3f, 0}));
    m.actor.animate(s, [](float f) {
        // Two presses of 30 frames, each with two turns of the screw. The cosine term goes 0, 1, 0
        // over a press, so at frame 45 the screw is down by 0.35 and its plate has moved from
        // 0.68, just above the tub's rim at 0.6, to 0.33 inside the tub.
        const float p = workPhase(f, 2);
        return pose({0, 1.3f - 0.35f * (0.5f - 0.5f * std::cos(2 * kPi * p)), 0}, ry(2 * kPi * p * 2));
    });
    // Baking comes last in each builder here, after the nodes and their motions are in place; a
    // node added later would not be there for it to work on.
    bake(m.actor, 0);
    return m.actor;
}

Actor juicer()
{
    Mesh frame;
    frame.add(legs(1.2f, 0.8f, 0.7f, colour::kMetalDark));
    frame.add(box({1.4f, 0.08f, 1.0f}, colour::kMetalDark), {0, 0.72f, 0});
    frame.add(cone(0.45f, 0.6f, 8, colour::kMetal), {-0.2f, 1.9f, 0}, rx(kPi));
    frame.add(cylinder(0.45f, 0.45f, 0.15f, 8, colour::kMetal), {-0.2f, 1.9f, 0});
    frame.add(box({0.15f, 0.15f, 0.5f}, colour::kMetal), {0.45f, 0.95f, 0.45f});
    frame.add(bottle(colour::kCarrot), {0.45f, 0.76f, 0.62f}, {}, uniform(1.1f));
    Machine m = machine(90, frame, 1.0f, 0.8f, true);
    Mesh drum;
    // The quarter turn lays the cylinder along x, and the shift by half its length centres it on
    // the node's origin, so turning the node about x spins the drum on its own axis.
    drum.add(cylinder(0.32f, 0.32f, 1.1f, 10, colour::kOrange), {-0.55f, 0, 0}, rz(-kPi / 2));
    // Six slats, 60 degrees apart, lie on the drum's surface at its radius of 0.32. They break up
    // the round outline, which makes the rotation visible.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3;
        drum.add(box({1.12f, 0.06f, 0.06f}, colour::kMetal), {0, std::sin(a) * 0.32f, std::cos(a) * 0.32f});
    }
    const int d = m.actor.add("drum", m.body, drum, pose({0, 1.1f, 0}));
    m.actor.animate(d, [](float f) { return pose({0, 1.1f, 0}, rx(2 * kPi * workPhase(f, 4))); });
    bake(m.actor, 0);
    return m.actor;
}

Actor eggPacker()
{
    Mesh frame;
    frame.add(legs(1.8f, 0.5f, 0.6f, colour::kMetalDark));
    frame.add(box({2.1f, 0.12f, 0.6f}, colour::kRubber), {0, 0.66f, 0});
    for (int side : {-1, 1})
        frame.add(box({2.1f, 0.14f, 0.05f}, colour::kYellow), {0, 0.7f, side * 0.32f});
    frame.add(block({0.6f, 0.5f, 0.8f}, colour::kBarnRed), {-1.2f, 0.6f, 0});
    frame.add(block({0.7f, 0.12f, 0.5f}, colour::kCardboard), {1.35f, 0.5f, 0});
    frame.add(block({0.6f, 0.4f, 0.7f}, colour::kCardboard), {1.35f, 0, 0});
    Machine m = machine(90, frame, 1.5f, 0.7f, true);
    Mesh egg;
    // The lift of 0.11 is about half the stretched egg's height (0.09 * 1.25), so the egg stands
    // on its origin and the pose can use the belt's top, 0.72, as its height.
    egg.add(sphere(0.09f, 8, 5, colour::kCream, true), {0, 0.11f, 0}, {}, {1, 1.25f, 1});
    constexpr int kEggs = 5;
    for (int i = 0; i < kEggs; ++i) {
        const int n = m.actor.add("egg", m.body, egg, pose({0, 0.72f, 0}, {}, uniform(0)));
        const float offset = static_cast<float>(i) / kEggs;
        m.actor.animate(n, [offset](float f) {
            // The eggs are a fifth of the belt apart. Through the intro the phase is 0, so they
            // wait at their offsets and the work starts from there without a jump.
            const float t = std::fmod(workPhase(f, 3) + offset, 1.0f);
            // An egg grows over the first tenth of its way and shrinks over the last, so t = 0.05
            // gives half size. This hides the jump from the end of the belt back to its start; x
            // runs from -0.9 at the red housing to 1.0 at the edge of the cartons.
            const float s = std::min(1.0f, std::min(t, 1 - t) * 10);
            return pose({-0.9f + 1.9f * t, 0.72f, 0}, {}, uniform(s));
        });
    }
    // At frame 40 the phase is 0.5, which puts the eggs at 0.1, 0.3, 0.5, 0.7 and 0.9 of the belt,
    // all at full size. At frame 0, the value the other builders here pass, the first egg has
    // scale 0.
    bake(m.actor, 40);
    return m.actor;
}

Actor butterChurn()
{
    Mesh frame;
    frame.add(lathe({{0.35f, 0}, {0.42f, 0.5f}, {0.3f, 1.1f}}, 12, colour::kWoodLight));
    for (float y : {0.15f, 0.85f})
        frame.add(cylinder(0.42f - 0.08f * y, 0.4f - 0.08f * y, 0.06f, 12, colour::kMetalDark), {0, y, 0});
    frame.add(cylinder(0.32f, 0.32f, 0.05f, 12, colour::kWood), {0, 1.1f, 0});
    for (int i = 0; i < 2; ++i) {
        Mesh can;
        can.add(lathe({{0.2f, 0}, {0.2f, 0.4f}, {0.1f, 0.5f}, {0.1f, 0.6f}}, 10, colour::kMetal));
        can.add(cylinder(0.12f, 0.12f, 0.05f, 10, colour::kMetalDark), {0, 0.6f, 0});
        frame.add(can, {0.75f + 0.25f * static_cast<float>(i), 0, 0.1f - 0.45f * static_cast<float>(i)});
    }
    Machine m = machine(90, frame, 1.0f, 0.8f, true);
    Mesh plunger;
    plunger.add(cylinder(0.04f, 0.04f, 1.0f, 6, colour::kWoodDark));
    plunger.add(box({0.3f, 0.06f, 0.06f}, colour::kWoodDark), {0, 1.0f, 0});
    const int p = m.actor.add("plunger", m.body, plunger, pose({0, 0.8f, 0}));
    m.actor.animate(p, [](float f) {
        // Four strokes of 15 frames, each starting and ending at the bottom. The top of the stroke
        // puts the rod's lower end at 0.8 + 0.35 = 1.15, level with the top of the lid, so a
        // longer stroke would pull the rod out of the churn.
        const float up = 0.5f - 0.5f * std::cos(2 * kPi * workPhase(f, 4));
        return pose({0, 0.8f + 0.35f * up, 0});
    });
    bake(m.actor, 0);
    return m.actor;
}

Actor jamKettle()
{
    Mesh frame;
    frame.add(block({1.2f, 0.6f, 1.2f}, colour::kStoneDark));
    frame.add(box({0.4f, 0.25f, 0.05f}, colour::kOrange), {0, 0.25f, -0.61f});
    frame.add(lathe({{0.3f, 0.6f}, {0.55f, 0.75f}, {0.6f, 1.1f}, {0.55f, 1.15f}}, 14, colour::kOrange * 0.85f));
    frame.add(cylinder(0.52f, 0.52f, 0.02f, 14, colour::kCurrant), {0, 1.05f, 0});
    for (int i = 0; i < 3; ++i)
        frame.add(bottle(colour::kCurrant), {0.9f, 0, -0.3f + 0.3f * static_cast<float>(i)});
    Machine m = machine(90, frame, 1.0f, 1.0f, true);
    Mesh spoon;
    // The spoon leans by 0.35 radians in its mesh, so simply turning the node about y makes it
    // sweep round the kettle.
    spoon.add(cylinder(0.03f, 0.03f, 0.9f, 5, colour::kWoodLight), {0, -0.2f, 0}, rz(0.35f));
    const int s = m.actor.add("spoon", m.body, spoon, pose({0, 1.0f, 0}));
    m.actor.animate(s, [](float f) { return pose({0, 1.0f, 0}, ry(2 * kPi * workPhase(f, 3))); });
    // A period of 30 gives two full cycles in the work range, so frame 90 is as free of steam as
    // frame 30.
    addPuffs(m.actor, m.body, {0, 1.2f, 0}, 30, kWork0);
    bake(m.actor, 0);
    return m.actor;
}

Actor smokehouse()
{
    Mesh frame;
    frame.add(block({1.4f, 1.3f, 1.2f}, colour::kWood));
    // The quarter turn swaps the roof's axes, so its 1.2 runs along the depth of the house and its
    // 1.4 along the width. The two triangles below close the gable ends and have to keep the same
    // span and the same height of 0.5.
    frame.add(gableRoof(1.2f, 1.4f, 0.5f, 0.15f, colour::kRoofRed), {0, 1.3f, 0}, ry(kPi / 2));
    for (int side : {-1, 1})
        frame.add(extrude({{-0.6f, 0}, {0.6f, 0}, {0, 0.5f}}, 0.1f, colour::kWood), {side * 0.66f, 1.3f, 0}, ry(kPi / 2));
    frame.add(block({0.3f, 1.0f, 0.3f}, colour::kStone), {0.35f, 1.3f, 0.2f});
    frame.add(block({0.5f, 0.6f, 0.05f}, colour::kBlack * 1.4f), {0, 0.2f, -0.61f});
    for (int i = 0; i < 3; ++i)
        frame.add(sphere(0.1f, 6, 4, colour::kFish * 0.8f), {-0.15f + 0.15f * static_cast<float>(i), 0.6f, -0.6f}, {}, {0.4f, 1.6f, 0.3f});
    Machine m = machine(90, frame, 1.0f, 0.9f, true);
    // The chimney stands at the same x and z and ends at 2.3, so the smoke starts just above it.
    // These puffs are the house's only motion after the intro.
    addPuffs(m.actor, m.body, {0.35f, 2.35f, 0.2f}, 30, kWork0);
    bake(m.actor, 0);
    return m.actor;
}

Actor spinningWheel()
{
    Mesh frame;
    frame.add(box({1.4f, 0.12f, 0.4f}, colour::kWood), {0, 0.45f, 0}, rz(0.1f));
    for (int sx : {-1, 1})
        frame.add(cylinder(0.05f, 0.05f, 0.5f, 5, colour::kWoodDark), {sx * 0.55f, 0, 0});
    frame.add(cylinder(0.05f, 0.05f, 0.9f, 5, colour::kWoodDark), {-0.3f, 0.45f, 0.1f});
    frame.add(cylinder(0.05f, 0.05f, 0.9f, 5, colour::kWoodDark), {-0.3f, 0.45f, -0.1f});
    frame.add(cylinder(0.04f, 0.04f, 0.8f, 5, colour::kWoodDark), {0.45f, 0.5f, 0}, rz(-0.3f));
    frame.add(sphere(0.18f, 8, 5, colour::kWool), {0.65f, 1.25f, 0}, {}, {1, 1.5f, 1});
    Machine m = machine(90, frame, 1.0f, 0.6f, true);
    Mesh wheelMesh;
    wheelMesh.add(ring(0.48f, 0.55f, 16, colour::kWoodLight), {0.04f, 0, 0}, rz(kPi / 2));
    wheelMesh.add(ring(0.48f, 0.55f, 16, colour::kWoodLight), {-0.04f, 0, 0}, rz(-kPi / 2));
    wheelMesh.add(cylinder(0.55f, 0.55f, 0.08f, 16, colour::kWoodLight), {-0.04f, 0, 0}, rz(-kPi / 2), {1, 1, 1});
    // Each bar crosses the whole wheel, so eight bars over half a turn make sixteen spokes.
    for (int i = 0; i < 8; ++i)
        wheelMesh.add(box({0.05f, 1.0f, 0.04f}, colour::kWoodDark), {0.05f, 0, 0}, rx(static_cast<float>(i) * kPi / 8));
    wheelMesh.add(cylinder(0.08f, 0.08f, 0.2f, 8, colour::kWoodDark), {-0.1f, 0, 0}, rz(-kPi / 2));
    const int w = m.actor.add("wheel", m.body, wheelMesh, pose({-0.3f, 1.3f, 0}, ry(kPi / 2)));
    // The wheel is modelled with its axle along x. The spin about that axle applies first and the
    // quarter turn then points the axle along z; with the factors swapped the wheel would tumble
    // instead of spinning.
    m.actor.animate(w, [](float f) { return pose({-0.3f, 1.3f, 0}, ry(kPi / 2) * rx(2 * kPi * workPhase(f, 2))); });
    Mesh treadle;
    treadle.add(box({0.5f, 0.04f, 0.3f}, colour::kWood), {0.25f, 0, 0});
    const int t = m.actor.add("treadle", m.body, treadle, pose({-0.6f, 0.1f, 0}));
    // It uses the same two cycles as the wheel, so the treadle rocks once for each turn. Its board
    // is shifted by half its length in the mesh, which puts the hinge at one end.
    m.actor.animate(t, [](float f) { return pose({-0.6f, 0.1f, 0}, rz(0.2f * std::sin(2 * kPi * workPhase(f, 2)))); });
    bake(m.actor, 0);
    return m.actor;
}

Actor sauceMill()
{
    Mesh frame;
    frame.add(legs(1.0f, 1.0f, 0.8f, colour::kWoodDark));
    frame.add(box({1.2f, 0.1f, 1.2f}, colour::kWood), {0, 0.82f, 0});
    frame.add(lathe({{0.35f, 0.85f}, {0.5f, 1.35f}, {0.52f, 1.4f}}, 12, colour::kMetal));
    frame.add(cylinder(0.48f, 0.48f, 0.02f, 12, colour::kTomato), {0, 1.34f, 0});
    frame.add(bottle(colour::kTomato), {0.4f, 0.87f, -0.4f});
    frame.add(bottle(colour::kTomato), {-0.4f, 0.87f, -0.4f});
    Machine m = machine(90, frame, 0.9f, 0.9f, true);
    Mesh crank;
    crank.add(cylinder(0.04f, 0.04f, 0.5f, 5, colour::kMetalDark));
    crank.add(box({0.5f, 0.05f, 0.05f}, colour::kMetalDark), {0.25f, 0.5f, 0});
    crank.add(cylinder(0.05f, 0.05f, 0.2f, 6, colour::kRoofRed), {0.5f, 0.5f, 0});
    const int c = m.actor.add("crank", m.body, crank, pose({0, 1.35f, 0}));
    m.actor.animate(c, [](float f) { return pose({0, 1.35f, 0}, ry(2 * kPi * workPhase(f, 4))); });
    for (int i = 0; i < 3; ++i) {
        Mesh t;
        t.add(sphere(0.12f, 7, 4, colour::kTomato, true));
        // Steps of 2.1 radians are close to 120 degrees, so the three tomatoes spread evenly
        // around the bowl.
        const float yaw = static_cast<float>(i) * 2.1f;
        const Vec3 at{std::sin(yaw) * 0.25f, 1.38f, std::cos(yaw) * 0.25f};
        const int n = m.actor.add("tomato", m.body, t, pose(at));
        m.actor.animate(n, [at, i](float f) {
            // Each tomato bobs every 10 frames, a third of a bob after the one before. That offset
            // also applies during the intro, so the tomatoes rest at different heights and do not
            // jump at frame 30.
            return pose(at + Vec3{0, 0.05f * std::sin(2 * kPi * (workPhase(f, 6) + 0.33f * static_cast<float>(i))), 0});
        });
    }
    bake(m.actor, 0);
    return m.actor;
}

Actor flourMill()
{
    Mesh frame;
    frame.add(block({1.3f, 0.6f, 1.3f}, colour::kWoodDark));
    frame.add(cylinder(0.6f, 0.6f, 0.25f, 14, colour::kStone), {0, 0.6f, 0});
    for (int sx : {-1, 1})
        frame.add(block({0.12f, 1.8f, 0.12f}, colour::kWood), {sx * 0.7f, 0, 0});
    frame.add(box({1.55f, 0.12f, 0.15f}, colour::kWood), {0, 1.8f, 0});
    frame.add(cone(0.4f, 0.5f, 8, colour::kWoodLight), {0, 1.7f, 0}, rx(kPi));
    frame.add(cylinder(0.4f, 0.4f, 0.12f, 8, colour::kWoodLight), {0, 1.7f, 0});
    Mesh sack;
    sack.add(lathe({{0.25f, 0}, {0.3f, 0.3f}, {0.22f, 0.55f}, {0.08f, 0.65f}}, 8, colour::kCream));
    frame.add(sack, {0.9f, 0, -0.7f});
    frame.add(sack, {1.15f, 0, -0.2f}, ry(1));
    Machine m = machine(90, frame, 1.1f, 1.1f, true);
    Mesh stone;
    stone.add(cylinder(0.55f, 0.55f, 0.22f, 14, colour::kStoneDark));
    // The bar and its upright grip sit off centre, which lets the turning be seen on an otherwise
    // round stone.
    stone.add(box({0.9f, 0.06f, 0.1f}, colour::kWoodDark), {0.3f, 0.25f, 0});
    stone.add(cylinder(0.05f, 0.05f, 0.3f, 6, colour::kWoodDark), {0.7f, 0.2f, 0});
    // The fixed stone ends at 0.85, so the runner turns 0.01 above it and the two faces do not
    // coincide.
    const int s = m.actor.add("millstone", m.body, stone, pose({0, 0.86f, 0}));
    m.actor.animate(s, [](float f) { return pose({0, 0.86f, 0}, ry(2 * kPi * workPhase(f, 2))); });
    bake(m.actor, 0);
    return m.actor;
}

// A looping machine over frames 0..60.
Machine looping(const Mesh& frame, float shadow)
{
    // There is no intro, so the motion is already under way at frame 0. One shadow value serves
    // both directions.
    return machine(60, frame, shadow, shadow, false);
}

// Like workPhase() this is not wrapped and needs a whole number of cycles, but it counts from
// frame 0. The 60 has to stay equal to the last frame that looping() passes.
float loopPhase(float f, float cycles) { return f / 60.0f * cycles; }

Actor beehive()
{
    Mesh frame;
    frame.add(block({0.9f, 0.15f, 0.9f}, colour::kWoodDark));
    for (int i = 0; i < 3; ++i)
        frame.add(block({0.8f, 0.34f, 0.8f}, i % 2 ? colour::kYellow : colour::kCream), {0, 0.15f + 0.36f * static_cast<float>(i), 0});
    frame.add(gableRoof(0.9f, 0.9f, 0.3f, 0.08f, colour::kRoofRed), {0, 1.25f, 0});
    frame.add(box({0.3f, 0.06f, 0.05f}, colour::kBlack), {0, 0.2f, -0.41f});
    frame.add(block({0.12f, 0.1f, 0.12f}, colour::kWoodDark), {0, 0, 0});
    Machine m = looping(frame, 0.7f);
    Mesh bee;
    bee.add(sphere(0.06f, 6, 4, colour::kYellow, true), {}, {}, {1, 1, 1.4f});
    bee.add(box({0.13f, 0.025f, 0.02f}, colour::kBlack), {0, 0, 0.02f});
    bee.add(box({0.1f, 0.05f, 0.02f}, colour::kWhite), {0, 0.06f, 0});
    for (int i = 0; i < 5; ++i) {
        // The remainders mix the orbits: bees 0 and 3 share the radius 0.75, but they fly at
        // heights 0.8 and 1.05 and in opposite directions.
        const float radius = 0.75f + 0.15f * static_cast<float>(i % 3);
        const float height = 0.8f + 0.25f * static_cast<float>(i % 2);
        const float offset = static_cast<float>(i) / 5;
        const float dir = i % 2 ? 1.0f : -1.0f;
        const int n = m.actor.add("bee", m.body, bee);
        m.actor.animate(n, [=](float f) {
            // Two laps per loop, started a fifth of a circle apart. The bobbing uses three times
            // this angle, a whole multiple, so it too closes with each lap.
            const float a = 2 * kPi * (dir * loopPhase(f, 2) + offset);
            // The extra quarter turn, signed by the direction, points the bee's long z axis along
            // its flight instead of away from the hive. Bee 0 starts at angle 0, in front on +z,
            // and heads towards -x.
            return pose({std::sin(a) * radius, height + 0.12f * std::sin(a * 3), std::cos(a) * radius}, ry(a + dir * kPi / 2));
        });
    }
    bake(m.actor, 0);
    return m.actor;
}

Actor feedSilo(const Vec3& paint)
{
    Mesh frame;
    frame.add(legs(0.8f, 0.8f, 0.8f, colour::kMetalDark));
    // Turned over, the cone becomes the funnel under the tank: its wide end meets the tank's
    // bottom at 1.3 and its tip points down to 0.8.
    frame.add(cone(0.6f, 0.5f, 10, colour::kMetal), {0, 1.3f, 0}, rx(kPi));
    frame.add(cylinder(0.6f, 0.6f, 1.1f, 10, paint), {0, 1.3f, 0});
    frame.add(cone(0.62f, 0.35f, 10, colour::kMetal), {0, 2.4f, 0});
    frame.add(box({0.15f, 0.6f, 0.15f}, colour::kMetal), {0.3f, 0.55f, -0.3f}, rx(0.5f));
    frame.add(block({0.8f, 0.25f, 0.5f}, colour::kWood), {0.4f, 0, -0.75f});
    frame.add(box({0.7f, 0.04f, 0.4f}, colour::kStraw), {0.4f, 0.24f, -0.75f});
    Machine m = looping(frame, 0.9f);
    Mesh vent;
    vent.add(cylinder(0.08f, 0.08f, 0.3f, 6, colour::kMetalDark));
    // Each blade is tilted about its own length first and then turned into place, so all have the
    // same pitch. Four bars through the centre give eight blades.
    for (int i = 0; i < 4; ++i)
        vent.add(box({0.4f, 0.03f, 0.12f}, colour::kMetal), {0, 0.3f, 0}, ry(static_cast<float>(i) * kPi / 4) * rx(0.4f));
    const int v = m.actor.add("vent", m.body, vent, pose({0, 2.72f, 0}));
    m.actor.animate(v, [](float f) { return pose({0, 2.72f, 0}, ry(2 * kPi * loopPhase(f, 3))); });
    bake(m.actor, 0);
    return m.actor;
}

Actor fountain()
{
    Mesh frame;
    frame.add(cylinder(0.5f, 0.45f, 0.3f, 12, colour::kStone));
    frame.add(cylinder(0.42f, 0.42f, 0.02f, 12, colour::kWater), {0, 0.29f, 0});
    frame.add(cylinder(0.08f, 0.08f, 0.6f, 6, colour::kMetal), {0, 0.3f, 0});
    Machine m = looping(frame, 0.7f);
    Mesh jet;
    jet.add(cylinder(0.06f, 0.02f, 0.8f, 6, colour::kFoam));
    jet.add(sphere(0.12f, 7, 4, colour::kFoam), {0, 0.8f, 0});
    const int j = m.actor.add("jet", m.body, jet, pose({0, 0.9f, 0}));
    // The absolute sine gives four pulses of 15 frames. The scale stays between 0.6 and 1 and
    // works from the node's origin at the top of the pipe, so the jet shortens without leaving it.
    m.actor.animate(j, [](float f) { return pose({0, 0.9f, 0}, {}, {1, 0.6f + 0.4f * std::abs(std::sin(kPi * loopPhase(f, 4))), 1}); });
    for (int i = 0; i < 6; ++i) {
        Mesh drop;
        drop.add(sphere(0.05f, 5, 3, colour::kFoam));
        const float yaw = static_cast<float>(i) * kPi / 3;
        const int n = m.actor.add("drop", m.body, drop);
        m.actor.animate(n, [yaw, i](float f) {
            // The drops are a sixth of a cycle apart, and each falls twice per loop.
            const float t = std::fmod(loopPhase(f, 2) + static_cast<float>(i) / 6, 1.0f);
            // A drop starts at 1.5, is back at that height at t = 0.5, and ends at 0.3, about
            // level with the water. It ends 0.4 out, still inside the basin's 0.42. It is not
            // faded, so its return to the top happens at the water's surface.
            return pose({std::sin(yaw) * 0.4f * t, 1.5f + 0.3f * std::sin(kPi * t) - 1.2f * t * t, std::cos(yaw) * 0.4f * t});
        });
    }
    bake(m.actor, 0);
    return m.actor;
}

// A sprinkler on a pipe: its head turns once a loop while water arcs out of its two arms.
Actor sprinkler()
{
    Mesh frame;
    frame.add(cylinder(0.3f, 0.3f, 0.08f, 10, colour::kMetalDark));
    frame.add(cylinder(0.05f, 0.05f, 1.1f, 6, colour::kMetal));
    frame.add(cylinder(0.04f, 0.04f, 1.4f, 5, colour::kGreen), {0, 0.05f, 0}, rx(kPi / 2));
    Machine m = looping(frame, 0.6f);
    Mesh head;
    head.add(cylinder(0.09f, 0.09f, 0.12f, 8, colour::kYellow));
    for (int sx : {-1, 1})
        head.add(box({0.5f, 0.05f, 0.05f}, colour::kYellow), {sx * 0.25f, 0.06f, 0}, rz(-sx * 0.2f));
    for (int arm = 0; arm < 2; ++arm)
        for (int i = 0; i < 5; ++i) {
            // The water is part of the head's mesh and has no motion of its own; the arcs simply
            // turn with the arms. t runs from 1/6 to 5/6, so the first drop sits at 0.73, clear of
            // the arm's end at 0.5, and the last at about 1.67. The drops grow slightly on the way
            // out.
            const float t = static_cast<float>(i + 1) / 6;
            const float dir = arm ? 1.0f : -1.0f;
            head.add(sphere(0.05f + 0.02f * t, 5, 3, colour::kWater * 1.3f),
                     {dir * (0.5f + 1.4f * t), 0.2f + 0.9f * std::sin(kPi * t * 0.8f) - 0.6f * t * t, 0});
        }
    const int h = m.actor.add("head", m.body, head, pose({0, 1.1f, 0}));
    m.actor.animate(h, [](float f) { return pose({0, 1.1f, 0}, ry(2 * kPi * loopPhase(f, 1))); });
    bake(m.actor, 0);
    return m.actor;
}

// A hand pump over a trough: the handle rocks and water spills from the spout.
Actor waterPump()
{
    Mesh frame;
    frame.add(block({1.6f, 0.45f, 0.6f}, colour::kWood), {0, 0, 0.3f});
    frame.add(box({1.45f, 0.02f, 0.45f}, colour::kWater), {0, 0.42f, 0.3f});
    frame.add(cylinder(0.12f, 0.1f, 1.2f, 8, colour::kGreen), {-0.5f, 0, -0.2f});
    frame.add(cylinder(0.05f, 0.05f, 0.4f, 6, colour::kGreen), {-0.5f, 0.95f, -0.2f}, rx(kPi / 2));
    Machine m = looping(frame, 0.9f);
    Mesh handle;
    // The bar is shifted back along z, so it rocks about a point near its front end, at the pump.
    handle.add(box({0.06f, 0.06f, 0.7f}, colour::kMetalDark), {0, 0, -0.3f});
    const int h = m.actor.add("handle", m.body, handle, pose({-0.5f, 1.2f, -0.2f}));
    m.actor.animate(h, [](float f) { return pose({-0.5f, 1.2f, -0.2f}, rx(0.5f * std::sin(2 * kPi * loopPhase(f, 2)))); });
    for (int i = 0; i < 4; ++i) {
        Mesh drop;
        drop.add(sphere(0.05f, 5, 3, colour::kWater * 1.3f), {}, {}, {1, 1.6f, 1});
        const int n = m.actor.add("water", m.body, drop);
        m.actor.animate(n, [i](float f) {
            // Four drops, a quarter of a cycle apart, each fall four times per loop, so the
            // picture repeats every 15 frames and the flow looks steady.
            const float t = std::fmod(loopPhase(f, 4) + static_cast<float>(i) / 4, 1.0f);
            // The fall runs from 0.92 at the spout to 0.42, the height of the trough's water. The
            // size is zero at both ends, which hides the jump back up.
            return pose({-0.5f, 0.92f - 0.5f * t, 0.2f + 0.05f * t}, {}, uniform(std::sin(kPi * t)));
        });
    }
    bake(m.actor, 0);
    return m.actor;
}

// A little water wheel that keeps the pond fresh, one turn a loop.
Actor waterWheel()
{
    Mesh frame;
    for (int sx : {-1, 1})
        frame.add(block({0.1f, 1.2f, 0.3f}, colour::kWoodDark), {sx * 0.35f, 0, 0});
    frame.add(block({0.9f, 0.1f, 1.6f}, colour::kWood), {0, 0, 0});
    frame.add(box({0.6f, 0.05f, 1.4f}, colour::kWater), {0, 0.12f, 0});
    Machine m = looping(frame, 0.9f);
    Mesh wheelMesh;
    wheelMesh.add(cylinder(0.1f, 0.1f, 0.6f, 8, colour::kWoodDark), {-0.3f, 0, 0}, rz(-kPi / 2));
    // Four boards through the axle, 45 degrees apart, make eight paddles. They reach 0.55 from an
    // axle at 0.75, so the lowest edge passes at about 0.2, just above the water.
    for (int i = 0; i < 4; ++i)
        wheelMesh.add(box({0.5f, 1.1f, 0.06f}, colour::kWoodLight), {0, 0, 0}, rx(static_cast<float>(i) * kPi / 4));
    const int w = m.actor.add("wheel", m.body, wheelMesh, pose({0, 0.75f, 0}));
    m.actor.animate(w, [](float f) { return pose({0, 0.75f, 0}, rx(2 * kPi * loopPhase(f, 1))); });
    bake(m.actor, 0);
    return m.actor;
}

}  // namespace

// Lists 27 actor files: processing, production and resource for each of nine pens. The mesh slot
// stays empty and the actor slot holds a builder, so listing the assets builds no geometry. A new
// pen needs an entry of each kind.
std::vector<Asset> machineAssets()
{
    std::vector<Asset> out = {
        {"Pens/Apple/Processing.tva", {}, ciderPress},   {"Pens/Carrot/Processing.tva", {}, juicer},
        {"Pens/Chicken/Processing.tva", {}, eggPacker},  {"Pens/Cow/Processing.tva", {}, butterChurn},
        {"Pens/Currant/Processing.tva", {}, jamKettle},  {"Pens/Fish/Processing.tva", {}, smokehouse},
        {"Pens/Sheep/Processing.tva", {}, spinningWheel}, {"Pens/Tomato/Processing.tva", {}, sauceMill},
        {"Pens/Wheat/Processing.tva", {}, flourMill},
    };
    // The plant pens share the same two builders, so these files differ in their path only.
    for (const char* plant : {"Apple", "Carrot", "Currant", "Tomato", "Wheat"}) {
        out.push_back({std::string("Pens/") + plant + "/Production.tva", {}, beehive});
        out.push_back({std::string("Pens/") + plant + "/Resource.tva", {}, sprinkler});
    }
    const std::pair<const char*, Vec3> animals[] = {{"Chicken", colour::kRoofRed}, {"Cow", colour::kBlue}, {"Sheep", colour::kGreen}};
    for (const auto& [animal, paint] : animals) {
        // feedSilo() needs a colour while the actor slot takes no arguments, so a lambda supplies
        // it. It holds its own copy because `animals` is gone once this function returns, and the
        // builder may run after that.
        const Vec3 p = paint;
        out.push_back({std::string("Pens/") + animal + "/Production.tva", {}, [p] { return feedSilo(p); }});
        out.push_back({std::string("Pens/") + animal + "/Resource.tva", {}, waterPump});
    }
    out.push_back({"Pens/Fish/Production.tva", {}, fountain});
    out.push_back({"Pens/Fish/Resource.tva", {}, waterWheel});
    return out;
}

}  // namespace assets
