// Plant seedlings. Frames 0..90 ripen a plant from blossom or sprout to ripe fruit; the Carrot
// holds three stages of growth, 0-30, 30-60 and 60-90.
#include "Assets.h"
#include "Motion.h"
#include "Parts.h"

#include "modelkit/Bake.h"
#include "modelkit/Palette.h"
#include "modelkit/Primitives.h"

#include <cmath>

namespace assets {
namespace {

// Builds five plants, each as an actor: a tree of meshes whose child nodes are posed by functions
// of the frame. A builder merges the still parts into one root mesh, hangs fruit, blossoms, ears
// or carrots from it, and bakes last, once the nodes are in place. The pose functions capture by
// value, because they run after the builder's locals are gone. plantAssets() ties the builders to
// their output paths.
constexpr int kRipe = 90;

// A point on a sphere round `centre` (yaw round y, elevation above the equator).
Vec3 onSphere(const Vec3& centre, float radius, float yaw, float elevation)
{
    // The cosine of the elevation shrinks the horizontal part as the point climbs, so the offset
    // keeps the length `radius`. Yaw 0 at elevation 0 points along +z.
    return centre + Vec3{std::sin(yaw) * std::cos(elevation), std::sin(elevation), std::cos(yaw) * std::cos(elevation)} * radius;
}

// A fruit that grows green and then ripens: a green node and a slightly larger ripe one that
// swells over it.
void addFruit(Actor& a, int parent, const Vec3& at, const Mesh& green, const Mesh& ripe, float grow0, float grow1,
              float ripe0, float ripe1)
{
    // Both fruits rest at scale 0, so neither shows before its own ramp starts.
    const int g = a.add("fruit green", parent, green, pose(at, {}, uniform(0)));
    a.animate(g, [=](float f) {
        const float k = smoothstep(ramp(f, grow0, grow1));
        // The green fruit does not shrink: it drops to 0 in one step at ripe1, the frame on which
        // the ripe one reaches its full 1.06.
        return pose(at, {}, uniform(ramp(f, ripe1 - 1, ripe1) >= 1 ? 0.0f : k));
    });
    const int r = a.add("fruit ripe", parent, ripe, pose(at, {}, uniform(0)));
    a.animate(r, [=](float f) { return pose(at, {}, uniform(smoothstep(ramp(f, ripe0, ripe1)) * 1.06f)); });
}

// The blossom stands at full size from frame 0 and shrinks to nothing between fade0 and fade1, so
// it needs no growth ramp.
void addBlossom(Actor& a, int parent, const Vec3& at, const Vec3& petal, float fade0, float fade1)
{
    // A few pixels across from the play camera: a flat ring of petals; its heart would be
    // smaller than a pixel.
    Mesh b;
    b.add(sphere(0.11f, 4, 2, petal), {}, {}, {1, 0.25f, 1});
    const int n = a.add("blossom", parent, b, pose(at));
    a.animate(n, [=](float f) { return pose(at, {}, uniform(1 - smoothstep(ramp(f, fade0, fade1)))); });
}

Actor appleTree()
{
    Actor a(kRipe);
    Mesh tree;
    tree.add(cylinder(0.17f, 0.11f, 1.5f, 6, colour::kWoodDark));
    tree.add(cylinder(0.07f, 0.04f, 0.8f, 3, colour::kWoodDark), {0.05f, 1.1f, 0}, rz(-0.8f));
    tree.add(cylinder(0.07f, 0.04f, 0.7f, 3, colour::kWoodDark), {-0.05f, 1.2f, 0.05f}, rx(0.7f) * rz(0.6f));
    const Vec3 centre{0, 2.05f, 0};
    tree.add(crown(1.05f, colour::kLeaf, 12), centre);
    tree.add(groundShadow(1.3f, 1.3f, colour::kGrassDark));
    // The root's scale also applies to its children, so fruit and blossom positions below are
    // given in the tree's unscaled space.
    const int root = a.add("tree", -1, tree, pose({}, {}, uniform(1.15f)));
    // Stalk and leaf would be thinner than a pixel from the play camera. Coarse spheres are
    // a little larger, to keep the fruit's size on screen.
    Mesh green, red;
    green.add(sphere(0.19f, 4, 2, colour::kUnripe, true));
    red.add(sphere(0.17f, 5, 3, colour::kApple, true));
    for (int i = 0; i < 11; ++i) {
        // Steps of 2.4 radians are close to the golden angle, which keeps successive apples from
        // lining up above each other.
        const float yaw = static_cast<float>(i) * 2.4f + 0.3f;
        const float elev = -0.45f + 0.7f * (0.5f + 0.5f * jitter(14, i));
        const Vec3 at = onSphere(centre, 1.08f, yaw, elev);
        // Each apple must finish growing before it ripens, and ripen before kRipe. The first grows
        // over 12-47 and ripens over 58-80; the last, i = 10, grows over 32-67 and ripens over
        // 68-88. With more apples or a longer growth the two ramps would overlap.
        const float start = 12 + 2.0f * static_cast<float>(i);
        addFruit(a, root, at, green, red, start, start + 35, 58 + static_cast<float>(i), 80 + static_cast<float>(i) * 0.8f);
    }
    for (int i = 0; i < 9; ++i) {
        const Vec3 at = onSphere(centre, 1.1f, static_cast<float>(i) * 2.1f + 1.1f, -0.2f + 0.5f * jitter(15, i));
        addBlossom(a, root, at, i % 2 ? colour::kWhite : colour::kPink, 8 + static_cast<float>(i), 26 + static_cast<float>(i));
    }
    // Bakes the light with the actor posed at frame 90, when blossoms and green fruit are at scale
    // 0 and the ripe fruit is full, so the shading suits the ripe plant.
    bake(a, kRipe);
    return a;
}

Actor currantBush()
{
    Actor a(kRipe);
    Mesh bush;
    for (int i = 0; i < 5; ++i) {
        const float yaw = static_cast<float>(i) * 1.3f;
        const Vec3 c{std::sin(yaw) * 0.45f, 0.55f + 0.15f * jitter(16, i), std::cos(yaw) * 0.45f};
        bush.add(sphere(0.45f, 6, 4, i % 2 ? colour::kLeafDark : colour::kLeaf), c);
    }
    bush.add(sphere(0.5f, 6, 4, colour::kLeaf), {0, 0.9f, 0});
    bush.add(groundShadow(1.1f, 1.1f, colour::kSoilDark));
    const int root = a.add("bush", -1, bush, pose({}, {}, uniform(1.3f)));
    // A hanging bunch a few pixels long: berries without their stalk, too thin to show.
    auto cluster = [](const Vec3& c, int berries) {
        Mesh m;
        for (int k = 0; k < berries; ++k)
            m.add(sphere(0.065f, 4, 2, c, true), {0.03f * static_cast<float>(k * 2 - 1), -0.06f - 0.09f * static_cast<float>(k), 0});
        return m;
    };
    // The green bunch has one berry and the ripe one two. The first berry sits at the same place
    // in both, (-0.03, -0.06), so the lower one at (0.03, -0.15) appears only with ripening.
    const Mesh green = cluster(colour::kUnripe, 1), red = cluster(colour::kCurrant, 2);
    for (int i = 0; i < 10; ++i) {
        const float yaw = static_cast<float>(i) * 2.5f;
        const Vec3 at = onSphere({0, 0.65f, 0}, 0.85f, yaw, 0.1f + 0.25f * jitter(19, i));
        const float start = 10 + 2.5f * static_cast<float>(i);
        addFruit(a, root, at, green, red, start, start + 30, 55 + static_cast<float>(i) * 1.5f, 78 + static_cast<float>(i));
    }
    for (int i = 0; i < 6; ++i)
        addBlossom(a, root, onSphere({0, 0.7f, 0}, 0.9f, static_cast<float>(i) * 1.9f, 0.3f), colour::kCream, 6, 22);
    bake(a, kRipe);
    return a;
}

Actor tomatoPlant()
{
    Actor a(kRipe);
    Mesh plant;
    plant.add(block({0.07f, 1.7f, 0.07f}, colour::kWoodLight), {0.18f, 0, 0});
    plant.add(cylinder(0.05f, 0.03f, 1.45f, 4, colour::kLeafDark), {0, 0, 0}, rz(0.05f));
    // Leaves in sprays of three small lobes (their stems are thinner than a pixel).
    for (int i = 0; i < 6; ++i) {
        const float y = 0.3f + 0.19f * static_cast<float>(i);
        const float yaw = static_cast<float>(i) * 2.2f;
        const Vec3 dir{std::sin(yaw), 0, std::cos(yaw)};
        for (int k = 0; k < 3; ++k) {
            const float side = static_cast<float>(k - 1) * 0.09f;
            // The sideways offset (dir.z, -dir.x) is at right angles to dir, so the lobes fan out
            // across the spray. The middle one, k = 1, has side 0 and reaches out to 0.30; the
            // outer two sit at 0.26, 0.09 to either side.
            const Vec3 c = dir * (0.26f + 0.04f * static_cast<float>(k % 2)) + Vec3{dir.z * side, y + 0.1f, -dir.x * side};
            plant.add(sphere(0.1f, 5, 2, i % 2 ? colour::kLeaf : colour::kLeafLight), c, ry(yaw), {1.2f, 0.35f, 1.0f});
        }
    }
    for (float y : {0.5f, 1.0f})
        plant.add(box({0.2f, 0.025f, 0.025f}, colour::kStraw), {0.1f, y, 0});
    plant.add(groundShadow(0.7f, 0.7f, colour::kSoil));
    const int root = a.add("plant", -1, plant, pose({}, {}, uniform(1.45f)));
    Mesh green, red;
    green.add(sphere(0.13f, 5, 3, colour::kUnripe, true), {}, {}, {1, 0.85f, 1});
    red.add(sphere(0.13f, 5, 3, colour::kTomato, true), {}, {}, {1, 0.85f, 1});
    red.add(cone(0.06f, 0.04f, 3, colour::kLeafDark), {0, 0.09f, 0});
    const Vec3 spots[7] = {{-0.32f, 0.42f, -0.1f}, {0.3f, 0.55f, -0.22f}, {-0.1f, 0.72f, -0.35f}, {0.25f, 0.9f, 0.2f},
                           {-0.3f, 1.02f, 0.15f}, {0.05f, 1.2f, -0.3f}, {0.35f, 0.35f, 0.25f}};
    for (int i = 0; i < 7; ++i) {
        const float start = 14 + 3.0f * static_cast<float>(i);
        addFruit(a, root, spots[i], green, red, start, start + 32, 56 + 2.0f * static_cast<float>(i), 80 + static_cast<float>(i));
        // Shares the fruit's spot with a small offset. The first blossom is gone at frame 18, just
        // after its fruit starts at 14; the last is gone at 24, before its fruit starts at 32.
        addBlossom(a, root, spots[i] + Vec3{0.05f, 0.08f, -0.05f}, colour::kYellow, 4 + static_cast<float>(i), 18 + static_cast<float>(i));
    }
    bake(a, kRipe);
    return a;
}

// A patch of wheat about 2.6 units square: the stalks grow, then golden ears swell over the green.
Actor wheatPatch()
{
    Actor a(kRipe);
    const int root = a.add("patch", -1, Mesh{});
    Mesh stalks;
    std::vector<Vec3> tops;
    // Thin stalks and faceted heads: each is only a few pixels from the play camera.
    constexpr int kRows = 7;
    constexpr float kSpacing = 0.4f;
    for (int i = 0; i < kRows; ++i)
        for (int k = 0; k < kRows; ++k) {
            // A number unique to each of the 49 stalks, so that each draws its own jitter.
            const int n = i * kRows + k;
            const Vec3 base{-1.2f + kSpacing * static_cast<float>(i) + 0.1f * jitter(50, n), 0,
                            -1.2f + kSpacing * static_cast<float>(k) + 0.1f * jitter(51, n)};
            const float h = 1.05f + 0.15f * jitter(52, n);
            const Quat lean = rx(0.08f * jitter(53, n)) * rz(0.08f * jitter(54, n));
            // The spin round the stalk's own axis comes before the lean, so it varies the facets
            // without moving the tip. That lets `top` below be worked out from the lean alone.
            stalks.add(spike(0.07f, h, 3, lerp(colour::kLeafLight, colour::kStraw, 0.35f)), base, lean * ry(static_cast<float>(n)));
            const Vec3 top = base + rotate(lean, Vec3{0, h, 0});
            stalks.add(sphere(0.09f, 3, 2, colour::kLeafLight), top + Vec3{0, 0.12f, 0}, lean, {1, 3.2f, 1});
            tops.push_back(top + Vec3{0, 0.12f, 0});
        }
    const int field = a.add("stalks", root, stalks, pose({}, {}, {1, 0.7f, 1}));
    a.animate(field, [](float f) {
        const float k = smoothstep(ramp(f, 0, 55));
        return pose({}, ry(0.02f * wave(f, 45)), {1, lerp(0.7f, 1.0f, k), 1});
    });
    Mesh ear;
    ear.add(sphere(0.105f, 3, 2, colour::kWheat), {}, {}, {1, 3.0f, 1});
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const Vec3 at = tops[i];
        // The form 0.5 + 0.5 * jitter maps -1..1 onto 0..1, which spreads the starts over frames
        // 55-75. The stalks stop growing at 55, and the latest ear is full at 87.
        const float start = 55 + 20 * (0.5f + 0.5f * jitter(55, static_cast<int>(i)));
        // The ears hang from the stalks' node, not the root, so they follow its stretch and sway
        // and stay on the stalk tops. At full size an ear is a little larger than the green head,
        // 0.315 against 0.288 in half-height, and that head stays in place underneath.
        const int n = a.add("ear", field, ear, pose(at, {}, uniform(0)));
        a.animate(n, [=](float f) { return pose(at, {}, uniform(smoothstep(ramp(f, start, start + 12)))); });
    }
    bake(a, kRipe);
    return a;
}

// Three carrots in a clump: feathery tops over orange shoulders that swell stage by stage.
Actor carrots()
{
    Actor a(kRipe);
    Mesh ground;
    ground.add(groundShadow(0.75f, 0.75f, colour::kSoil));
    ground.add(sphere(0.42f, 7, 3, colour::kSoilDark), {0, 0, 0}, {}, {1.3f, 0.25f, 1.3f});
    const int root = a.add("clump", -1, ground, pose({}, {}, uniform(1.85f)));
    const Vec3 spots[3] = {{-0.28f, 0, -0.18f}, {0.3f, 0, -0.12f}, {0.02f, 0, 0.3f}};
    for (int c = 0; c < 3; ++c) {
        Mesh carrot;
        // The half turn points the cone down: from y = 0.12 its tip reaches -0.33, so only the
        // shoulder shows above the soil.
        carrot.add(cone(0.16f, 0.45f, 6, colour::kCarrot), {0, 0.12f, 0}, rx(kPi));
        carrot.add(cylinder(0.16f, 0.12f, 0.06f, 6, colour::kCarrot), {0, 0.06f, 0});
        for (int k = 0; k < 5; ++k) {
            const float yaw = static_cast<float>(k) * 2 * kPi / 5 + 0.3f * static_cast<float>(c);
            Mesh frond;
            frond.add(spike(0.02f, 0.55f, 3, colour::kLeafDark));
            frond.add(sphere(0.09f, 4, 2, colour::kLeafLight), {0, 0.5f, 0}, {}, {0.8f, 1.6f, 0.35f});
            frond.add(sphere(0.07f, 4, 2, colour::kLeaf), {0, 0.32f, 0}, {}, {1.0f, 1.2f, 0.3f});
            carrot.add(frond, {0, 0.12f, 0}, ry(yaw) * rx(0.35f));
        }
        const Vec3 at = spots[c];
        const int n = a.add("carrot", root, carrot, pose(at, {}, uniform(0.35f)));
        const float lag = 4.0f * static_cast<float>(c);
        a.animate(n, [=](float f) {
            // Each stage adds a third of the growth with a little spring at its end.
            const int stage = std::min(2, static_cast<int>(f / 30));
            // The lag staggers the three carrots, yet each stage must end within its 30 frames, or
            // the size would jump at the next one. The last carrot, lag 8, grows over local frames
            // 8-28. At frame 30 the size is 0.35 + 0.65 / 3, about 0.57, whether reached as the
            // end of stage 0 or the start of stage 1.
            const float t = smoothstep(ramp(f - 30.0f * static_cast<float>(stage), lag, 24 + lag * 0.5f));
            const float size = lerp(0.35f, 1.0f, (static_cast<float>(stage) + t) / 3.0f);
            return pose(at, ry(0.05f * wave(f, 30)), {size, size * (1 + 0.04f * bump(t, 0.7f, 1.0f)), size});
        });
    }
    bake(a, kRipe);
    return a;
}

}  // namespace

std::vector<Asset> plantAssets()
{
    // The empty middle field is the slot for a still mesh's builder; these assets are animated, so
    // they fill the last one.
    return {
        {"Pens/Apple/Seedling.tva", {}, appleTree},
        {"Pens/Currant/Seedling.tva", {}, currantBush},
        {"Pens/Tomato/Seedling.tva", {}, tomatoPlant},
        {"Pens/Wheat/Seedling.tva", {}, wheatPatch},
        {"Pens/Carrot/Seedling.tva", {}, carrots},
    };
}

}  // namespace assets
