/*
 * Paints the three intro cards and puts them on one picture at fixed places. The rectangles at the
 * top drive the layout: each card's canvas takes its size from one of them, and makeIntro puts it
 * at that rectangle's corner. No sprite script is written, so the coordinates must agree with
 * those the intro cuts by.
 */
#include "Atlas.h"
#include "Groups.h"
#include "Landscape.h"
#include "Products.h"
#include "Widgets.h"

#include <cmath>

namespace art {

namespace {

// Rectangles the intro cuts from the picture.
constexpr Rect kFirst{446, 0, 1024, 768};
// Covers x = 1 to 446 and so shares column 446 with kFirst. publisher() starts painting at x = 1
// and producer() lays out in a width one short, which leaves that column out of both designs.
constexpr Rect kSecond{1, 1, 446, 633};
constexpr Rect kThird{0, 772, 800, 400};

// Full-screen splash of the publisher: a lark over the hills at dawn.
Canvas publisher()
{
    Canvas c(kFirst.w, kFirst.h);
    const float W = kFirst.w, H = kFirst.h;
    fill(c, rect(1, 0, W - 1, H, 0), vgrad(0, hex(0x1E3A6E), H, hex(0xF6B26B)));
    fill(c, circle(W / 2, H * 0.62f, 150), radial(W / 2, H * 0.62f, 150, hex(0xFFF2B0), hex(0xFFB347)));
    // Fills a hill in one-pixel columns from the wave down to the bottom. base counts from the
    // top, so the 0.76 ridge sits lower and is drawn after the 0.66 one to lie in front of it.
    const auto ridge = [&](float base, float amp, float f, Rgba col) {
        for (int x = 1; x < kFirst.w; ++x) {
            const float top = H * base + amp * std::sin(x / W * f) + amp * 0.3f * std::sin(x / W * f * 3.1f);
            fill(c, rect(static_cast<float>(x), top, 1, H - top, 0), col);
        }
    };
    ridge(0.66f, 30, 5, hex(0x3E6E4A));
    ridge(0.76f, 24, 3.5f, hex(0x2C5234));
    // The lark: two swept wings and a round body.
    const float bx = W / 2, by = H * 0.38f;
    const Shape bird = unite({leafShape(bx, by, bx - 190, by - 70, 60), leafShape(bx, by, bx + 190, by - 70, 60),
                              ellipse(bx, by + 6, 40, 26), polygon({{bx + 30, by - 4}, {bx + 64, by + 4}, {bx + 30, by + 12}})});
    fillOutlined(c, bird, vgrad(by - 80, hex(0xFFF6DC), by + 40, hex(0xF3D9A0)), pal::kInk, 5);
    drawText(c, "Meadowlark Games", W / 2, H * 0.90f, Face::SerifBold, 64, titleStyle(5), Align::Centre);
    return c;
}

// Portrait card of the studio: an acorn on a green field.
Canvas producer()
{
    Canvas c(kSecond.w, kSecond.h);
    const float W = kSecond.w - 1.0f, H = kSecond.h;
    const Shape card = rect(12, 12, W - 24, H - 24, 40);
    dropShadow(c, card, 0, 6, 8, pal::kShadow);
    fillOutlined(c, card, vgrad(12, pal::kGrassLight, H, pal::kGrassDark), pal::kInk, 6);
    fill(c, ring(expand(card, -18), 4), withAlpha(pal::kPaper, 0.7f));
    const float cx = W / 2, cy = H * 0.42f;
    const Shape nut = unite(ellipse(cx, cy + 40, 96, 120), circle(cx, cy + 120, 40));
    fillOutlined(c, nut, radial(cx - 30, cy, 200, hex(0xE3A35E), hex(0x8A4E1E)), pal::kInk, 6);
    gloss(c, nut, 0.3f);
    // The ellipse spans cy - 110 to cy + 50, and the rectangle ends at cy, which cuts the cap off
    // flat at its rim.
    const Shape cap = intersect(ellipse(cx, cy - 30, 120, 80), rect(cx - 130, cy - 120, 260, 120, 0));
    fillOutlined(c, cap, vgrad(cy - 110, hex(0xA07040), cy, hex(0x6B4420)), pal::kInk, 6);
    for (int i = 0; i < 5; ++i)
        fill(c, intersect(cap, capsule(cx - 110 + i * 50, cy - 100, cx - 70 + i * 50, cy, 4)), withAlpha(pal::kWoodDeep, 0.6f));
    fillOutlined(c, capsule(cx, cy - 110, cx + 20, cy - 150, 9), pal::kWoodDark, pal::kInk, 5);
    drawText(c, "Acorn", cx, H * 0.80f, Face::SerifBold, 70, titleStyle(5), Align::Centre);
    drawText(c, "Works", cx, H * 0.91f, Face::SerifBold, 56, goldStyle(5), Align::Centre);
    return c;
}

// The game's own title card.
Canvas title()
{
    Canvas c(kThird.w, kThird.h);
    const float W = kThird.w, H = kThird.h;
    Canvas scene(static_cast<int>(W) - 40, static_cast<int>(H) - 40);
    drawLandscape(scene);
    const Shape card = rect(20, 20, W - 40, H - 40, 36);
    dropShadow(c, card, 0, 6, 8, pal::kShadow);
    fill(c, expand(card, 6), pal::kInk);
    // The scenery has square corners, so it goes on a canvas of its own and is copied through a
    // mask of the rounded card. Partly covered edge pixels blend with the ink already there, and
    // uncovered ones keep the shadow.
    Canvas clipped(kThird.w, kThird.h);
    clipped.draw(scene, 20, 20);
    Canvas mask(kThird.w, kThird.h);
    fill(mask, card, pal::kWhite);
    for (int y = 0; y < kThird.h; ++y)
        for (int x = 0; x < kThird.w; ++x) {
            const Rgba m = mask.at(x, y), p = clipped.at(x, y);
            if (m.a > 0)
                c.blend(x, y, p, m.a);
        }
    drawLabel(c, "Glenrow Farm", W / 2, H * 0.36f, Face::SerifBold, 96, goldStyle(7), W - 100);
    drawProduct(c, 0, 70, H * 0.58f, 110);
    // Mirrors the first product: with a size of 110 it ends at 620 + 110 = 730, which leaves 70
    // pixels on this side as well.
    drawProduct(c, 4, W - 180, H * 0.58f, 110);
    return c;
}

} // namespace

bool makeIntro(const std::string& runDir)
{
    Atlas atlas("Data/Images/Intro.png", 1472, 1176, 0);
    atlas.put(publisher(), kFirst.x, kFirst.y);
    atlas.put(producer(), kSecond.x, kSecond.y);
    atlas.put(title(), kThird.x, kThird.y);
    return atlas.save(runDir);
}

} // namespace art
