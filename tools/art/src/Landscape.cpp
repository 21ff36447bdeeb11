/*
 * Paints the farm valley from back to front, later layers covering earlier ones: sky, sun, clouds,
 * far hill, middle hill with its fields, windmill, barn, near hill, path, trees, fences and
 * flowers. The hills are plain functions of x that below() turns into fillable areas. The same
 * functions also seat the windmill, clip the path and reject flowers, so these follow the terrain
 * when a curve is changed. Positions are fractions of the canvas, and object sizes scale with s,
 * which is 1 at a height of 1200.
 */
#include "Landscape.h"

#include "Creatures.h"
#include "Painter.h"
#include "Palette.h"
#include "Widgets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace art {

namespace {

// The area below the curve y = f(x), with a distance corrected for the slope. The curve is
// sampled once per pixel column, since every pixel of these large shapes asks for it.
Shape below(const std::function<float(float)>& f, float x0, float x1, float bottom)
{
    // The two spare columns at either end give the interpolation and the slope their neighbours
    // there.
    const int first = static_cast<int>(std::floor(x0)) - 2, last = static_cast<int>(std::ceil(x1)) + 2;
    std::vector<float> ys;
    for (int x = first; x <= last; ++x)
        ys.push_back(f(static_cast<float>(x)));
    // The table is moved into the lambda, which outlives this call. The distance knows only the
    // curve and is negative beneath it, as y grows downwards; the sides and the bottom enter only
    // through the box.
    return {[ys = std::move(ys), first](float x, float y) {
                // Keeps i - 1 and i + 1 inside the table for an x beyond its ends. With x0 = 0,
                // first is -2, so x = 3.5 gives u = 5.5, halfway between the samples for 3 and 4.
                const float u = std::clamp(x - first, 1.0f, static_cast<float>(ys.size()) - 2.001f);
                const size_t i = static_cast<size_t>(u);
                const float t = u - static_cast<float>(i);
                const float fx = ys[i] + (ys[i + 1] - ys[i]) * t;
                // Central difference over two columns. On a slope of 1, a vertical gap of 10 is
                // only about 7.07 away from the curve; without the division, edges would vary in
                // sharpness with the steepness.
                const float slope = (ys[i + 1] - ys[i - 1]) / 2;
                return (fx - y) / std::sqrt(1 + slope * slope);
            },
            {x0, 0, x1, bottom}};
}

void cloud(Canvas& c, float x, float y, float s)
{
    // One union instead of four fills, so that neither the shadow nor the gradient shows seams
    // where the puffs overlap. The corner radius of 19 is half the height of 38, which rounds the
    // ends of the base fully.
    const Shape sh = unite({circle(x, y, 40 * s), circle(x + 50 * s, y - 20 * s, 52 * s), circle(x + 110 * s, y, 42 * s),
                            rect(x - 20 * s, y, 150 * s, 38 * s, 19 * s)});
    dropShadow(c, sh, 0, 8 * s, 10 * s, hex(0x4F86B8, 0.18f));
    fill(c, sh, vgrad(y - 70 * s, pal::kWhite, y + 40 * s, hex(0xE3F1FB)));
}

void tree(Canvas& c, float x, float ground, float s)
{
    dropShadow(c, ellipse(x, ground, 44 * s, 10 * s), 0, 0, 6 * s, withAlpha(pal::kInk, 0.25f));
    const Shape trunk = rect(x - 8 * s, ground - 70 * s, 16 * s, 72 * s, 4 * s);
    fill(c, expand(trunk, 3), pal::kInk);
    fill(c, trunk, vgrad(ground - 70 * s, pal::kWood, ground, pal::kWoodDark));
    // Painted after the trunk, since the middle circle reaches down to ground - 62 * s and has to
    // hide the trunk's top at ground - 70 * s.
    const Shape crown = unite({circle(x, ground - 110 * s, 48 * s), circle(x - 36 * s, ground - 80 * s, 34 * s),
                               circle(x + 36 * s, ground - 80 * s, 34 * s)});
    fill(c, expand(crown, 3), pal::kInk);
    fill(c, crown, vgrad(ground - 160 * s, pal::kGrassLight, ground - 50 * s, pal::kLeafDark));
    fill(c, circle(x - 14 * s, ground - 126 * s, 18 * s), withAlpha(pal::kWhite, 0.18f));
}

void barn(Canvas& c, float x, float ground, float s)
{
    const float w = 260 * s, h = 170 * s;
    dropShadow(c, rect(x - 10, ground - 12, w + 20, 24, 12), 0, 0, 10, withAlpha(pal::kInk, 0.3f));
    const Shape body = rect(x, ground - h, w, h, 4);
    fillOutlined(c, body, vgrad(ground - h, hex(0xD9503F), ground, hex(0x9E2B21)), pal::kInk, pal::kOutline);
    for (int i = 1; i < 8; ++i)
        fill(c, rect(x + i * w / 8 - 1.5f, ground - h, 3, h, 0), withAlpha(pal::kInk, 0.25f));
    // The roof comes down 4 pixels past the top of the wall to cover the joint, and overhangs it
    // by 24 * s on both sides.
    const Shape roof = polygon({{x - 24 * s, ground - h + 4}, {x + w / 2, ground - h - 120 * s}, {x + w + 24 * s, ground - h + 4}});
    fillOutlined(c, roof, vgrad(ground - h - 120 * s, hex(0x7A4A2A), ground - h, hex(0x4E2E1C)), pal::kInk, pal::kOutline);
    const Shape door = rect(x + w / 2 - 55 * s, ground - 110 * s, 110 * s, 110 * s, 3);
    fillOutlined(c, door, vgrad(ground - 110 * s, hex(0xC9443A), ground, hex(0x8E2620)), pal::kInk, 3);
    fill(c, ring(door, 8 * s), pal::kPaper);
    // The braces run from corner to corner, and clipping them to the door trims the ends that
    // would stick out.
    fill(c, intersect(door, capsule(x + w / 2 - 55 * s, ground - 110 * s, x + w / 2 + 55 * s, ground, 4 * s)), pal::kPaper);
    fill(c, intersect(door, capsule(x + w / 2 + 55 * s, ground - 110 * s, x + w / 2 - 55 * s, ground, 4 * s)), pal::kPaper);
    const Shape loft = rect(x + w / 2 - 26 * s, ground - h - 56 * s, 52 * s, 46 * s, 4);
    fillOutlined(c, loft, hex(0xFFE9A8), pal::kInk, 3);
    fill(c, ring(loft, 6 * s), pal::kPaper);
}

void windmill(Canvas& c, float x, float ground, float s)
{
    const Shape tower = polygon({{x - 40 * s, ground}, {x - 24 * s, ground - 200 * s}, {x + 24 * s, ground - 200 * s}, {x + 40 * s, ground}});
    fillOutlined(c, tower, vgrad(ground - 200 * s, pal::kPaper, ground, pal::kPaperShade), pal::kInk, pal::kOutline);
    fillOutlined(c, rect(x - 12 * s, ground - 50 * s, 24 * s, 50 * s, 10 * s), pal::kWoodDark, pal::kInk, 3);
    const float hx = x, hy = ground - 200 * s;
    for (int i = 0; i < 4; ++i) {
        // The arms are a quarter turn apart and start at 0.5 radians, so none of them stands
        // upright.
        const float a = 0.5f + i * 1.5708f;
        const float ex = hx + std::cos(a) * 150 * s, ey = hy + std::sin(a) * 150 * s;
        const Shape arm = capsule(hx, hy, ex, ey, 5 * s);
        fill(c, expand(arm, 3), pal::kInk);
        fill(c, arm, pal::kWoodDark);
        // Unit vector at right angles to the arm. The sail lies wholly on that side of it, from 40
        // * s out to the tip at 150 * s, and widens from 30 * s to 36 * s.
        const float px = -std::sin(a), py = std::cos(a);
        const Shape sail = polygon({{hx + std::cos(a) * 40 * s, hy + std::sin(a) * 40 * s},
                                    {ex, ey},
                                    {ex + px * 36 * s, ey + py * 36 * s},
                                    {hx + std::cos(a) * 40 * s + px * 30 * s, hy + std::sin(a) * 40 * s + py * 30 * s}});
        fillOutlined(c, sail, withAlpha(pal::kPaper, 0.95f), pal::kInk, 3);
    }
    // Drawn last to cover the place where the four arms meet.
    fillOutlined(c, circle(hx, hy, 14 * s), pal::kWoodDark, pal::kInk, 3);
}

void fence(Canvas& c, float x0, float x1, float ground, float s)
{
    // s must be above zero, or x would not advance. At s = 1 a fence from 0 to 652.8 gets posts at
    // 0, 90 and so on up to 630, eight in all. The rails follow later so that they lie across the
    // posts.
    for (float x = x0; x < x1; x += 90 * s) {
        const Shape post = rect(x, ground - 80 * s, 16 * s, 84 * s, 4 * s);
        fillOutlined(c, post, vgrad(ground - 80 * s, pal::kWoodLight, ground, pal::kWoodDark), pal::kInk, 3);
    }
    for (const float y : {ground - 62 * s, ground - 30 * s}) {
        const Shape rail = rect(x0 - 10, y, x1 - x0 + 20, 14 * s, 5 * s);
        fillOutlined(c, rail, vgrad(y, pal::kWoodLight, y + 14 * s, pal::kWood), pal::kInk, 3);
    }
}

} // namespace

void drawLandscape(Canvas& c, bool dusk)
{
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const float s = H / 1200.0f;
    const Rgba skyTop = dusk ? hex(0x5A78C8) : pal::kSkyDeep, skyLow = dusk ? hex(0xFFC58A) : pal::kSkyLight;
    fill(c, rect(0, 0, W, H, 0), vgrad(0, skyTop, H * 0.55f, skyLow));
    const float sunX = W * 0.78f, sunY = H * (dusk ? 0.42f : 0.16f);
    // The glow fades to alpha 0 at its own radius, so it shows no rim against the sky.
    fill(c, circle(sunX, sunY, 190 * s), radial(sunX, sunY, 190 * s, hex(0xFFF6C0, 0.7f), hex(0xFFF6C0, 0.0f)));
    fill(c, circle(sunX, sunY, 78 * s), radial(sunX, sunY, 78 * s, hex(0xFFFBE0), dusk ? hex(0xFF9A4A) : pal::kGold));
    cloud(c, W * 0.08f, H * 0.14f, 1.1f * s);
    cloud(c, W * 0.42f, H * 0.09f, 0.8f * s);
    cloud(c, W * 0.60f, H * 0.24f, 0.9f * s);

    const auto hill = [&](float base, float amp, float freq, float phase) {
        // Captures copies, because the parameters are gone once hill() has returned. base is a
        // fraction of the height from the top, and the two waves shift the line by at most 1.4 *
        // amp * s: for 0.52 and 40 at a height of 1200, it stays between 568 and 680.
        return [=](float x) { return H * base + amp * s * std::sin(x / W * freq + phase) + amp * 0.4f * s * std::sin(x / W * freq * 2.7f + phase * 1.7f); };
    };
    fill(c, below(hill(0.52f, 40, 6.0f, 1.0f), 0, W, H), vgrad(H * 0.45f, hex(0x9CCFB0), H * 0.7f, hex(0x7DB88E)));
    const auto midF = hill(0.60f, 50, 4.0f, 2.2f);
    fill(c, below(midF, 0, W, H), vgrad(H * 0.52f, pal::kGrassLight, H * 0.8f, pal::kGrass));
    // Patchwork fields on the middle hill.
    const Rgba patches[] = {pal::kStraw, hex(0x7CC24A), hex(0xE3C35A), hex(0x69B23C), hex(0xD9B24A)};
    for (int i = 0; i < 10; ++i) {
        // Strips start every 0.1 W but are only 0.085 W wide, so hill grass shows between them: at
        // a width of 1920, strip 3 runs from 537.6 to 700.8 and strip 4 starts at 729.6.
        const float x0 = W * (0.1f * i - 0.02f), x1 = x0 + W * 0.085f;
        // The upper edge follows the hill 14 * s lower, which leaves a rim of grass along the
        // crest. Subtracting a second wave gives a curved lower edge that goes no further down
        // than 0.72 H.
        const Shape band = intersect(below([=](float x) { return midF(x) + 14 * s; }, x0, x1, H),
                                     subtract(rect(x0, 0, x1 - x0, H * 0.72f, 0), below(hill(0.70f, 20, 5, 0.3f), 0, W, H)));
        fill(c, band, withAlpha(patches[i % 5], 0.85f));
        for (int k = 0; k < 4; ++k)
            fill(c, intersect(band, rect(x0 + k * (x1 - x0) / 4, 0, 2, H, 0)), withAlpha(pal::kInk, 0.08f));
    }
    // Set 30 * s below the hill line, so that the foot of the tower stands in the slope and not on
    // its very edge.
    windmill(c, W * 0.90f, midF(W * 0.90f) + 30 * s, 0.8f * s);
    barn(c, W * 0.70f, H * 0.74f, 1.0f * s);
    const auto nearF = hill(0.78f, 26, 3.0f, 4.0f);
    fill(c, below(nearF, 0, W, H), vgrad(H * 0.7f, hex(0x79C443), H, pal::kGrassDark));
    // A dirt path winding to the barn.
    const Shape path = polygon({{W * 0.40f, H}, {W * 0.56f, H}, {W * 0.76f, H * 0.75f}, {W * 0.73f, H * 0.745f}});
    // The polygon reaches up to 0.745 H, above the near hill's edge, so it is cut to that hill to
    // keep it off the land behind.
    fill(c, intersect(path, below(nearF, 0, W, H)), vgrad(H * 0.74f, hex(0xE6C48A), H, hex(0xC99A5A)));
    tree(c, W * 0.06f, H * 0.84f, 1.3f * s);
    tree(c, W * 0.96f, H * 0.86f, 1.4f * s);
    tree(c, W * 0.60f, H * 0.74f, 0.8f * s);
    fence(c, W * 0.0f, W * 0.34f, H * 0.97f, 1.0f * s);
    fence(c, W * 0.62f, W * 1.0f, H * 0.98f, 1.0f * s);
    // Flowers in the near grass.
    for (int i = 0; i < 60; ++i) {
        const float fx = noise(i, 1, 7) * W, fy = H * 0.82f + noise(i, 2, 7) * H * 0.17f;
        // Drops a flower that lies above the near hill's edge or less than 8 pixels below it, so
        // fewer than 60 may appear. The 8 does not scale with s and weighs more on a small canvas.
        if (fy < nearF(fx) + 8)
            continue;
        const Rgba col = i % 3 == 0 ? pal::kWhite : i % 3 == 1 ? pal::kGold : hex(0xF28CB1);
        fill(c, circle(fx, fy, 5 * s), col);
        fill(c, circle(fx, fy, 2 * s), pal::kOrange);
    }
    // The tint goes over the finished picture, since only the sky and the sun have dusk colours of
    // their own.
    if (dusk)
        fill(c, rect(0, 0, W, H, 0), vgrad(0, hex(0x3A2A6A, 0.15f), H, hex(0xFF8A3A, 0.12f)));
}

} // namespace art
