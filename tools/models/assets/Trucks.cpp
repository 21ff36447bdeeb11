// The truck at its four levels, each larger and finer. Frames 0..30 loop: the wheels make one
// turn and the body rocks gently on its springs.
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

// Builds four trucks from a table of styles: truckAssets() wraps each row in a function that calls
// truck(), which merges cab(), bed(), chassis and mudguards into one body mesh. The trucks are
// centred on z = 0 with the front towards +z, and cab() and bed() share the floor height passed to
// them. Body and wheels are separate children of a still root that holds the ground shadow, so the
// rocking moves neither wheels nor shadow.
enum class Bed { Open, Rails, Stakes, Container };

struct TruckStyle {
    float length, width, wheelRadius;
    // Indexes the three entries of axleZ in truck(), so a larger count would read past its end.
    int axles;          // 2 or 3
    Vec3 paint, trim;
    Bed bed;
    // Brightens the grille and bumper, changes the colour passed to the wheels and adds a pipe
    // along each side of the cab.
    bool chrome;
};

// Fills the front of the truck, a bonnet 1.0 long with the cabin behind it, but also places the
// tail lights at the far end.
Mesh cab(const TruckStyle& s, float cabLength, float floor)
{
    Mesh m;
    const float w = s.width, h = 1.25f + 0.1f * s.wheelRadius;
    const float front = s.length * 0.5f;
    // Bonnet, cabin and roof. The roof is a shade of the paint: seen from the play camera it is
    // most of the truck, and a light one read as a bare block.
    m.add(block({w, 0.75f, 1.0f}, s.paint), {0, floor, front - 0.5f});
    m.add(block({w, h, cabLength}, s.paint), {0, floor, front - 1.0f - cabLength * 0.5f});
    m.add(box({w + 0.04f, 0.08f, cabLength + 0.1f}, s.paint * 0.8f), {0, floor + h + 0.04f, front - 1.0f - cabLength * 0.5f});
    // Windows: windscreen and side windows.
    m.add(box({w - 0.25f, 0.5f, 0.04f}, colour::kGlass), {0, floor + h - 0.35f, front - 1.0f + 0.01f});
    // The panes are centred 0.01 outside the wall and 0.04 thick, so they stand 0.03 proud of the
    // paint rather than level with it.
    for (int sx : {-1, 1})
        m.add(box({0.04f, 0.45f, cabLength - 0.35f}, colour::kGlass), {sx * (w * 0.5f + 0.01f), floor + h - 0.35f, front - 1.0f - cabLength * 0.5f});
    // Grille, lights, bumper.
    m.add(box({w * 0.6f, 0.4f, 0.05f}, s.chrome ? colour::kMetal : colour::kMetalDark), {0, floor + 0.35f, front + 0.01f});
    for (int sx : {-1, 1}) {
        m.add(cylinder(0.11f, 0.11f, 0.06f, 8, colour::kCream), {sx * (w * 0.5f - 0.2f), floor + 0.5f, front}, rx(kPi / 2));
        m.add(box({0.12f, 0.16f, 0.04f}, colour::kApple), {sx * (w * 0.5f - 0.12f), floor + 0.3f, -s.length * 0.5f - 0.02f});
    }
    m.add(box({w + 0.1f, 0.18f, 0.15f}, s.chrome ? colour::kMetal : colour::kMetalDark), {0, floor + 0.08f, front + 0.05f});
    if (s.chrome)
        for (int sx : {-1, 1})
            m.add(cylinder(0.06f, 0.06f, 1.0f, 6, colour::kMetal), {sx * (w * 0.5f + 0.05f), floor + 0.6f, front - 1.1f});
    return m;
}

// Builds the load area from `start` at the tail to `end` behind the cab, so start must be the
// smaller. On the shortest truck they are -2.1 and -0.3, a bed 1.8 long.
Mesh bed(const TruckStyle& s, float start, float end, float floor)
{
    Mesh m;
    const float w = s.width, len = end - start, mid = (start + end) * 0.5f;
    // The deck's top is at floor + 0.12, the height on which the sides, posts and loads below
    // stand.
    m.add(box({w, 0.12f, len}, colour::kWoodDark), {0, floor + 0.06f, mid});
    switch (s.bed) {
    case Bed::Open:
        for (int sx : {-1, 1})
            m.add(block({0.08f, 0.45f, len}, s.paint), {sx * (w * 0.5f - 0.04f), floor + 0.12f, mid});
        m.add(block({w, 0.45f, 0.08f}, s.paint), {0, floor + 0.12f, start + 0.04f});
        break;
    case Bed::Rails:
        for (int sx : {-1, 1}) {
            for (float y : {0.3f, 0.6f})
                m.add(box({0.08f, 0.1f, len}, colour::kWoodLight), {sx * (w * 0.5f - 0.04f), floor + 0.12f + y, mid});
            // Running to i <= 4 gives five posts, with one at each end of the bed.
            for (int i = 0; i <= 4; ++i)
                m.add(block({0.1f, 0.7f, 0.1f}, colour::kWood), {sx * (w * 0.5f - 0.04f), floor + 0.12f, start + len * static_cast<float>(i) / 4});
        }
        m.add(block({w, 0.7f, 0.08f}, colour::kWoodLight), {0, floor + 0.12f, start + 0.04f});
        break;
    case Bed::Stakes:
        for (int sx : {-1, 1})
            for (int i = 0; i <= 5; ++i)
                m.add(block({0.1f, 0.9f, 0.1f}, s.trim), {sx * (w * 0.5f - 0.05f), floor + 0.12f, start + len * static_cast<float>(i) / 5});
        // i % 2 * 2 - 1 gives -1, 1, -1, so the crates zigzag. The third reaches 3.0 from the
        // tail, and the headboard of this 3.2 bed begins at 3.1; a shorter bed would make them
        // collide.
        for (int i = 0; i < 3; ++i)
            m.add(block({0.8f, 0.6f, 0.8f}, colour::kWoodLight), {0.35f * static_cast<float>(i % 2 * 2 - 1), floor + 0.12f, start + 0.6f + 1.0f * static_cast<float>(i)});
        m.add(block({w, 1.0f, 0.1f}, s.trim), {0, floor + 0.12f, end - 0.05f});
        break;
    case Bed::Container:
        m.add(block({w + 0.1f, 1.9f, len}, colour::kCream), {0, floor + 0.12f, mid});
        for (int sx : {-1, 1})
            m.add(box({0.02f, 0.35f, len * 0.9f}, s.paint), {sx * (w * 0.5f + 0.06f), floor + 1.1f, mid});
        // The bars alternate between the container's bottom edge (even i) and its top edge (odd
        // i).
        for (int i = 0; i <= 6; ++i)
            m.add(box({w + 0.16f, 0.06f, 0.06f}, colour::kMetal), {0, floor + 0.12f + 1.9f * static_cast<float>(i % 2), start + len * static_cast<float>(i) / 6});
        m.add(box({w + 0.12f, 0.1f, len + 0.04f}, s.paint), {0, floor + 2.02f, mid});
        break;
    }
    return m;
}

Actor truck(const TruckStyle& s)
{
    Actor a(30);
    const float r = s.wheelRadius, floor = r + 0.15f;
    Mesh shadow;
    shadow.add(groundShadow(s.width * 0.7f, s.length * 0.58f, colour::road));
    const int root = a.add("truck", -1, shadow);
    const float cabLength = 1.3f;
    // The 1.0 is the bonnet length written into cab(), so the two must change together; the last
    // 0.1 is the gap between cabin and bed.
    const float bedEnd = s.length * 0.5f - 1.0f - cabLength - 0.1f;
    Mesh body;
    body.add(box({s.width * 0.6f, 0.25f, s.length - 0.3f}, colour::kMetalDark), {0, floor - 0.1f, 0});
    body.add(cab(s, cabLength, floor));
    body.add(bed(s, -s.length * 0.5f, bedEnd, floor));
    // Front, rear, and a third axle ahead of the rear one, used only when axles is 3. The spacing
    // of 2.3 radii exceeds a wheel's diameter and equals the mudguards' length, so neighbouring
    // guards just meet.
    const float axleZ[3] = {s.length * 0.5f - 0.75f, -s.length * 0.5f + 0.9f, -s.length * 0.5f + 0.9f + 2.3f * r};
    for (int i = 0; i < s.axles; ++i)
        for (int sx : {-1, 1})
            body.add(box({0.3f, 0.08f, 2.3f * r}, s.paint * 0.8f), {sx * (s.width * 0.5f - 0.1f), floor + 0.12f, axleZ[i]});
    const int bodyNode = a.add("body", root, body);
    // The bounce makes two whole cycles and the tilt one in 30 frames, so the loop closes without
    // a jump.
    a.animate(bodyNode, [](float f) { return pose({0, 0.015f * std::sin(2 * kPi * f / 15), 0}, rx(0.006f * std::sin(2 * kPi * f / 30))); });
    const Mesh w = wheel(r, 0.32f, s.chrome ? colour::kMetal : colour::kCream);
    for (int i = 0; i < s.axles; ++i)
        for (int sx : {-1, 1}) {
            const Vec3 at{sx * (s.width * 0.5f - 0.12f), r, axleZ[i]};
            const float side = static_cast<float>(sx);
            const int n = a.add("wheel", root, w, pose(at, ry(side > 0 ? 0.0f : kPi)));
            // Rolling forward (+z) turns the top of the wheel towards +z.
            a.animate(n, [at, side](float f) {
                const float turn = 2 * kPi * f / 30;
                // The half turn that faces a wheel outwards comes first and the roll second.
                // Swapped, the wheels on the turned side would roll backwards.
                return pose(at, rx(turn) * ry(side > 0 ? 0.0f : kPi));
            });
        }
    // At frame 0 both sines are 0, so the light is baked with the body at rest.
    bake(a, 0);
    return a;
}

}  // namespace

std::vector<Asset> truckAssets()
{
    const TruckStyle styles[4] = {
        {4.2f, 1.8f, 0.42f, 2, colour::kRoofRed, colour::kCream, Bed::Open, false},
        {4.8f, 1.9f, 0.45f, 2, colour::kBlue, colour::kWhite, Bed::Rails, false},
        {5.6f, 2.1f, 0.5f, 3, colour::kGreen, colour::kStraw, Bed::Stakes, true},
        {6.4f, 2.3f, 0.52f, 3, colour::kYellow, colour::kWhite, Bed::Container, true},
    };
    std::vector<Asset> out;
    for (int level = 0; level < 4; ++level) {
        // The function outlives the local table, so it captures its own copy of the row. The row's
        // index becomes the number in the file name, so reordering the table changes which truck
        // each file holds.
        const TruckStyle s = styles[level];
        out.push_back({"Truck/Truck " + std::to_string(level) + ".tva", {}, [s] { return truck(s); }});
    }
    return out;
}

}  // namespace assets
