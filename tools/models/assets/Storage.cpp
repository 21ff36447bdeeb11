// Loading stands (the palettes) and the boxes that fill on them.
#include "Assets.h"
#include "Motion.h"
#include "Parts.h"

#include "modelkit/Bake.h"
#include "modelkit/Palette.h"
#include "modelkit/Primitives.h"

#include <string>

namespace assets {
namespace {

constexpr float kPalletHeight = 0.2f;
// Seven pallets make the stand 1.4 high, taller than it is deep, so that its bounding box seen
// from the camera keeps its top corner above its bottom one.
constexpr int kPalletsPerStack = 7;
constexpr float kStandX = 1.8f, kStandZ = 1.6f;

// A pallet under another shows only its deck's edge and the blocks along its front and back;
// the top one shows its slats. The bottom boards are thinner than a pixel from the play camera,
// so the blocks stand in for them.
Mesh pallet(const Vec3& wood, bool top)
{
    Mesh m;
    const float slat = 0.035f, block = kPalletHeight - slat;
    if (top) {
        for (int i = 0; i < 5; ++i) {
            const float z = -kStandZ * 0.5f + 0.11f + static_cast<float>(i) * (kStandZ - 0.22f) / 4;
            m.add(box({kStandX, slat, 0.22f}, wood * (1.0f + 0.05f * jitter(3, i))), {0, kPalletHeight - slat * 0.5f, z});
        }
    } else {
        m.add(box({kStandX, slat, kStandZ}, wood), {0, kPalletHeight - slat * 0.5f, 0});
    }
    for (int i = 0; i < 3; ++i) {
        const float x = -kStandX * 0.5f + 0.1f + static_cast<float>(i) * (kStandX - 0.2f) / 2;
        for (float z : {-kStandZ * 0.5f + 0.1f, kStandZ * 0.5f - 0.1f})
            m.add(box({0.18f, block, 0.18f}, wood * 0.8f), {x, block * 0.5f, z});
    }
    return m;
}

Mesh stand(const Vec3& wood, const Vec3& top)
{
    Mesh m;
    for (int i = 0; i < kPalletsPerStack; ++i) {
        const Vec3 shift{0.03f * jitter(11, i), static_cast<float>(i) * kPalletHeight, 0.03f * jitter(12, i)};
        const bool last = i == kPalletsPerStack - 1;
        m.add(pallet(last ? top : wood, last), shift, ry(0.015f * jitter(13, i)));
    }
    bake(m);
    return m;
}

constexpr float kCrate = 0.7f, kCrateHeight = 0.42f;

// One piece of a pen's raw product as it lies in a crate, about 0.2 across and a few dozen
// triangles: twelve crates of five pieces each stand on a pen's palettes.
Mesh goods(const std::string& crop)
{
    Mesh m;
    if (crop == "Apple") {
        m.add(sphere(0.1f, 6, 3, colour::kApple));
        m.add(cone(0.03f, 0.07f, 3, colour::kLeaf), {0.02f, 0.07f, 0}, rz(-0.6f));
    } else if (crop == "Tomato") {
        m.add(sphere(0.1f, 6, 2, colour::kTomato), {}, {}, {1, 0.75f, 1});
        m.add(cone(0.06f, 0.02f, 4, colour::kLeafDark), {0, 0.07f, 0});
    } else if (crop == "Carrot") {
        m.add(cone(0.06f, 0.26f, 4, colour::kCarrot), {0, 0, -0.1f}, rx(kPi / 2));
        m.add(spike(0.04f, 0.12f, 3, colour::kLeaf), {0, 0, -0.1f}, rx(-kPi / 2 - 0.3f));
    } else if (crop == "Chicken") {
        m.add(sphere(0.075f, 6, 3, colour::kCream), {}, {}, {1, 1.3f, 1});
    } else if (crop == "Cow") {
        m.add(cylinder(0.065f, 0.055f, 0.2f, 5, colour::kWhite), {0, -0.08f, 0});
        m.add(cone(0.05f, 0.04f, 5, colour::kBlue), {0, 0.12f, 0});
    } else if (crop == "Currant") {
        for (int i = 0; i < 3; ++i)
            m.add(sphere(0.055f, 4, 2, colour::kCurrant), {0.06f * static_cast<float>(i - 1), 0.02f * static_cast<float>(i % 2), 0.03f * static_cast<float>(i % 2)});
    } else if (crop == "Fish") {
        m.add(sphere(1.0f, 5, 2, colour::kFish), {}, {}, {0.07f, 0.05f, 0.14f});
        m.add(cone(0.06f, 0.08f, 3, colour::kFish * 0.9f), {0, 0, -0.13f}, rx(-kPi / 2), {1, 1, 0.4f});
    } else if (crop == "Sheep") {
        m.add(sphere(0.1f, 6, 3, colour::kWool));
        m.add(sphere(0.07f, 4, 2, colour::kCream), {0.08f, 0.03f, 0.02f});
    } else {
        // A small sheaf of wheat lying on its side.
        m.add(cylinder(0.05f, 0.065f, 0.26f, 4, colour::kWheat), {0, 0, -0.13f}, rx(kPi / 2));
    }
    return m;
}

// A crate that fills with straw and then, piece by piece, with the pen's own product.
Actor rawBox(const std::string& crop)
{
    Actor a(30);
    Mesh crate;
    const float t = 0.05f, h = kCrate * 0.5f;
    crate.add(box({kCrate - 0.04f, 0.04f, kCrate - 0.04f}, colour::kWoodDark), {0, 0.03f, 0});
    for (int side = 0; side < 4; ++side) {
        const Quat r = ry(static_cast<float>(side) * kPi / 2);
        for (int k = 0; k < 2; ++k)
            crate.add(box({kCrate, 0.15f, t}, colour::kWoodLight * (1.0f - 0.06f * k)),
                      rotate(r, Vec3{0, 0.09f + k * 0.22f, h - t * 0.5f}), r);
        crate.add(box({0.07f, kCrateHeight, 0.07f}, colour::kWood), rotate(r, Vec3{h - 0.035f, kCrateHeight * 0.5f, h - 0.035f}));
    }
    const int root = a.add("crate", -1, crate);

    Mesh straw;
    straw.add(sphere(0.31f, 6, 3, colour::kStraw), {0, 0, 0}, {}, {1, 0.35f, 1});
    const int fill = a.add("straw", root, straw, pose({0, 0.3f, 0}));
    a.animate(fill, [](float f) {
        const float k = smoothstep(ramp(f, 0, 12));
        return pose({0, lerp(0.06f, 0.32f, k), 0}, {}, {lerp(0.2f, 1.0f, k), lerp(0.01f, 1.0f, k), lerp(0.2f, 1.0f, k)});
    });
    const Vec3 spots[5] = {{-0.14f, 0.4f, -0.12f}, {0.13f, 0.41f, -0.1f}, {0, 0.43f, 0.12f}, {-0.12f, 0.4f, 0.15f}, {0.15f, 0.39f, 0.14f}};
    const Mesh piece = goods(crop);
    for (int i = 0; i < 5; ++i) {
        const int n = a.add("goods", root, piece, pose(spots[i]));
        const float start = 8.0f + 4.0f * static_cast<float>(i);
        const Vec3 spot = spots[i];
        a.animate(n, [start, spot](float f) {
            const float k = ramp(f, start, start + 6);
            const float s = k < 1 ? k * 1.15f : 1.0f;
            return pose(spot + Vec3{0, 0.12f * bump(f, start, start + 6), 0}, ry(static_cast<float>(start)), uniform(s));
        });
    }
    bake(a, 30);
    return a;
}

constexpr Vec3 kYarn{0.62f, 0.42f, 0.86f};
constexpr Vec3 kCrust{0.80f, 0.52f, 0.22f};

// A bottle of a pen's juice or sauce, base at y = 0.
Mesh bottle(const Vec3& drink, const Vec3& cap, float height)
{
    Mesh m;
    const float neck = height * 0.68f;
    m.add(lathe({{0.075f, 0}, {0.08f, 0.02f}, {0.08f, neck}, {0.035f, neck + 0.06f}, {0.03f, height}}, 6, drink));
    m.add(cylinder(0.085f, 0.085f, 0.07f, 6, colour::kCream), {0, neck * 0.35f, 0});
    m.add(cylinder(0.037f, 0.037f, 0.04f, 6, cap), {0, height, 0});
    return m;
}

// One piece of a pen's processed product, base at y = 0, about 0.2 across and 0.14 to 0.3 high:
// what the open carton shows, each pen's own goods in its own colours.
Mesh madeGoods(const std::string& crop)
{
    Mesh m;
    if (crop == "Apple") {
        m = bottle({0.98f, 0.74f, 0.22f}, colour::kLeaf, 0.26f);
    } else if (crop == "Carrot") {
        m = bottle(colour::kCarrot, colour::kLeafDark, 0.26f);
    } else if (crop == "Tomato") {
        m = bottle(colour::kTomato * 0.9f, colour::kWhite, 0.28f);
    } else if (crop == "Chicken") {
        m.add(block({0.27f, 0.05f, 0.27f}, {0.62f, 0.70f, 0.78f}));
        for (int i = 0; i < 4; ++i)
            m.add(sphere(0.055f, 6, 3, colour::kCream), {(i % 2 ? 0.065f : -0.065f), 0.085f, (i / 2 ? 0.065f : -0.065f)}, {}, {1, 1.3f, 1});
    } else if (crop == "Cow") {
        m.add(cylinder(0.13f, 0.13f, 0.14f, 8, colour::kYellow));
        m.add(cylinder(0.135f, 0.135f, 0.03f, 8, colour::kOrange), {0, 0.055f, 0});
    } else if (crop == "Currant") {
        // Seen from above only the lid shows: a red cloth tied with a white ribbon.
        m.add(cylinder(0.09f, 0.09f, 0.16f, 6, colour::kCurrant));
        m.add(cylinder(0.1f, 0.095f, 0.035f, 6, colour::kRoofRed), {0, 0.16f, 0});
        m.add(cylinder(0.102f, 0.102f, 0.012f, 6, colour::kWhite), {0, 0.165f, 0});
        m.add(cylinder(0.09f, 0.09f, 0.05f, 6, colour::kCream), {0, 0.06f, 0});
    } else if (crop == "Fish") {
        for (int i = 0; i < 3; ++i) {
            m.add(cylinder(0.11f, 0.11f, 0.06f, 8, colour::kBlue), {0, 0.065f * static_cast<float>(i), 0});
            m.add(cylinder(0.105f, 0.105f, 0.065f, 8, colour::kMetal), {0, 0.065f * static_cast<float>(i), 0});
        }
    } else if (crop == "Sheep") {
        m.add(sphere(0.11f, 6, 3, kYarn), {0, 0.1f, 0});
        m.add(cylinder(0.012f, 0.012f, 0.3f, 3, colour::kWoodLight), {0.04f, 0.02f, -0.08f}, rx(0.6f));
        m.add(cylinder(0.012f, 0.012f, 0.3f, 3, colour::kWoodLight), {-0.04f, 0.02f, -0.08f}, rx(0.6f) * rz(0.3f));
    } else {
        m.add(sphere(0.12f, 6, 3, kCrust), {0, 0.09f, 0}, {}, {1.25f, 0.7f, 0.8f});
        for (int i = 0; i < 3; ++i)
            m.add(box({0.025f, 0.012f, 0.12f}, colour::kWheat), {0.07f * static_cast<float>(i - 1), 0.165f, 0}, ry(0.4f));
    }
    return m;
}

// The band round the carton, in the colour of what it holds, so that a closed-up palette still
// tells one pen's goods from another's.
Vec3 bandColour(const std::string& crop)
{
    if (crop == "Apple")
        return colour::kLeaf;
    if (crop == "Cow")
        return colour::kYellow;
    if (crop == "Carrot")
        return colour::kCarrot;
    if (crop == "Chicken")
        return colour::kCream;
    if (crop == "Currant")
        return colour::kCurrant;
    if (crop == "Fish")
        return colour::kBlue;
    if (crop == "Sheep")
        return kYarn;
    if (crop == "Tomato")
        return colour::kTomato;
    return kCrust;
}

// An open carton into which four pieces of the pen's processed product drop one by one; they
// stand out over its rim, so that the full box shows what it holds.
// The straw packing stands high enough in the carton for even the short goods to show over its
// rim.
constexpr float kPacking = 0.38f;

Actor processedBox(const std::string& crop)
{
    Actor a(30);
    const float w = 0.68f, hgt = 0.46f, t = 0.04f;
    Mesh carton;
    // In cells, so that the walls darken only its edges.
    carton.add(plane(w - 2 * t, w - 2 * t, colour::kStraw, 0.12f), {0, kPacking, 0});
    for (int side = 0; side < 4; ++side) {
        const Quat r = ry(static_cast<float>(side) * kPi / 2);
        carton.add(block({w, hgt, t}, colour::kCardboard * (1.0f - 0.04f * static_cast<float>(side % 2))),
                   rotate(r, Vec3{0, 0, w * 0.5f - t * 0.5f}), r);
        carton.add(block({w + 0.01f, 0.12f, t + 0.01f}, bandColour(crop)), rotate(r, Vec3{0, hgt * 0.45f, w * 0.5f - t * 0.5f}), r);
    }
    const int root = a.add("carton", -1, carton);

    const Mesh piece = madeGoods(crop);
    for (int i = 0; i < 4; ++i) {
        const Vec3 spot{(i % 2 ? 0.15f : -0.15f), kPacking, (i / 2 ? 0.15f : -0.15f)};
        const float turn = 0.7f * static_cast<float>(i);
        const int n = a.add("goods", root, piece, pose(spot, ry(turn)));
        const float start = 1.0f + 6.0f * static_cast<float>(i);
        a.animate(n, [spot, start, turn](float f) {
            const float k = smoothstep(ramp(f, start, start + 6));
            return pose(spot + Vec3{0, 0.35f * (1 - k), 0}, ry(turn), uniform(k < 0.01f ? 0.0f : 1.0f));
        });
    }
    // Lit empty, so that the goods leave no shade on the packing before they are in.
    bake(a, 0);
    return a;
}

}  // namespace

std::vector<Asset> storageAssets()
{
    std::vector<Asset> all = {
        {"Storage/Raw palette.tvm", [] { return stand(colour::kWoodLight, colour::kWoodLight); }, {}},
        {"Storage/Processed palette.tvm", [] { return stand(colour::kBlue, colour::kWoodLight); }, {}},
    };
    for (const std::string crop : {"Apple", "Carrot", "Chicken", "Cow", "Currant", "Fish", "Sheep", "Tomato", "Wheat"}) {
        all.push_back({"Pens/" + crop + "/Raw box.tva", {}, [crop] { return rawBox(crop); }});
        all.push_back({"Pens/" + crop + "/Processed box.tva", {}, [crop] { return processedBox(crop); }});
    }
    return all;
}

}  // namespace assets
