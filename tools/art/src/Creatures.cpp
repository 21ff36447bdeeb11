/*
 * Draws the pens' animals and plants, the boar's head and the truck as stacks of simple shapes.
 * Each drawer works in a square of 100 by 100 units, which an Icon maps onto the canvas at the
 * requested place and size. drawPen picks a drawer from a table by crop number, while the boar and
 * the truck build their Icon themselves. Shapes are painted back to front, so moving a call
 * changes what hides what.
 */
#include "Creatures.h"

#include "Icon.h"
#include "Products.h"

#include <cmath>

namespace art {

namespace {

using P = const Icon&;

// Takes the top and bottom of the foliage in icon units, so that the whole gradient falls inside
// the shape being painted.
Paint leafy(float y0, float y1) { return vertical(y0, pal::kGrassLight, y1, pal::kLeafDark); }

void appleTree(P ic)
{
    ic.groundShadow(50, 92, 34, 6);
    // The trunk reaches up to 56, behind the crown, whose lowest circle ends at 74; painted after
    // the crown, it would show in front of the leaves.
    ic.part(polygon({{44, 92}, {56, 92}, {54, 56}, {46, 56}}), vertical(56, pal::kWood, 92, pal::kWoodDark));
    const Shape crown = unite({circle(50, 34, 26), circle(30, 48, 20), circle(70, 48, 20), circle(50, 56, 18)});
    ic.part(crown, leafy(8, 72));
    ic.detail(circle(40, 26, 10), withAlpha(pal::kGrassLight, 0.6f));
    const float apples[][2] = {{36, 40}, {62, 32}, {70, 54}, {48, 56}, {28, 56}};
    for (const auto& a : apples) {
        ic.glossy(circle(a[0], a[1], 6.5f), ball(a[0], a[1], 6.5f, hex(0xFF7A5C), hex(0xC0261C)), 2.2f);
    }
}

// y is a reference height rather than the bed's top: the bed reaches from y - 6 to y + 18. With y
// = 74 it covers 68 to 92.
void soil(P ic, float y)
{
    ic.groundShadow(50, y + 14, 44, 6);
    ic.part(ellipse(50, y + 6, 44, 12), vertical(y - 6, hex(0xA86B3C), y + 18, hex(0x6E4020)));
    for (int i = 0; i < 6; ++i)
        ic.detail(ellipse(18 + i * 13, y + 4 + (i % 2) * 4, 3, 1.6f), withAlpha(pal::kWoodDeep, 0.6f));
}

void carrotPatch(P ic)
{
    soil(ic, 74);
    for (int i = 0; i < 3; ++i) {
        // The middle carrot stands 6 units higher, at 64 instead of 70.
        const float cx = 26 + i * 24, cy = 70 - (i == 1 ? 6 : 0);
        for (int l = -1; l <= 1; ++l)
            ic.part(leafShape(cx, cy - 4, cx + l * 14, cy - 40 + std::abs(l) * 8, 11), leafy(cy - 40, cy), 2.5f);
        ic.glossy(ellipse(cx, cy + 2, 10, 8), ball(cx, cy, 10, hex(0xFFB05A), hex(0xE0661A)), 3);
    }
}

void chicken(P ic)
{
    ic.groundShadow(50, 90, 30, 6);
    ic.line(capsule(44, 76, 42, 88, 0), pal::kOrange, 3);
    ic.line(capsule(56, 76, 58, 88, 0), pal::kOrange, 3);
    ic.part(polygon({{72, 44}, {90, 28}, {92, 52}, {80, 62}}), vertical(28, pal::kWhite, 62, hex(0xDCD6CC)));
    // Body and head are united before painting, so the shading runs across both as one form and no
    // edge appears at the neck.
    const Shape body = unite(ellipse(52, 62, 30, 22), circle(34, 38, 16));
    ic.part(body, ball(48, 52, 34, pal::kWhite, hex(0xD9D2C6)));
    ic.part(unite({circle(28, 20, 5), circle(35, 18, 5.5f), circle(42, 22, 5)}), pal::kRed, 2.5f);
    ic.part(polygon({{18, 38}, {8, 43}, {18, 47}}), pal::kOrange, 2.5f);
    ic.part(ellipse(22, 52, 4, 6), pal::kRed, 2);
    ic.detail(circle(30, 35, 3.5f), pal::kInk);
    ic.detail(circle(29, 34, 1.2f), pal::kWhite);
    ic.part(ellipse(56, 60, 16, 11), vertical(50, hex(0xF4EFE6), 72, hex(0xCFC6B8)), 2.5f);
}

void cowHead(P ic)
{
    ic.groundShadow(50, 94, 30, 5);
    ic.part(polygon({{26, 26}, {12, 12}, {20, 30}}), pal::kStrawLight, 2.5f);
    ic.part(polygon({{74, 26}, {88, 12}, {80, 30}}), pal::kStrawLight, 2.5f);
    ic.part(ellipse(14, 42, 12, 7), hex(0xF0E8E0), 3);
    ic.part(ellipse(86, 42, 12, 7), hex(0xF0E8E0), 3);
    const Shape head = unite(rect(24, 22, 52, 56, 22), ellipse(50, 50, 26, 30));
    ic.part(head, ball(50, 44, 40, pal::kWhite, hex(0xDCD5CC)));
    // The patches are cut to the head shrunk by 2 units, since they would otherwise spill over:
    // this one begins at x 22, but the head only at 24.
    ic.detail(intersect(ellipse(34, 32, 12, 14), expand(head, -2)), hex(0x3A2A22));
    ic.detail(intersect(ellipse(70, 58, 10, 12), expand(head, -2)), hex(0x3A2A22));
    ic.part(ellipse(50, 76, 24, 16), vertical(60, hex(0xFFC2C2), 92, hex(0xE88F94)));
    ic.detail(ellipse(42, 76, 3.5f, 5), hex(0x9C4A50));
    ic.detail(ellipse(58, 76, 3.5f, 5), hex(0x9C4A50));
    ic.detail(circle(38, 46, 4), pal::kInk);
    ic.detail(circle(62, 46, 4), pal::kInk);
    ic.detail(circle(37, 45, 1.3f), pal::kWhite);
    ic.detail(circle(61, 45, 1.3f), pal::kWhite);
}

void currantBush(P ic)
{
    ic.groundShadow(50, 92, 40, 6);
    const Shape bush = unite({circle(30, 60, 22), circle(52, 44, 26), circle(72, 60, 22), rect(14, 60, 74, 26, 12)});
    ic.part(bush, leafy(18, 88));
    ic.detail(circle(46, 34, 10), withAlpha(pal::kGrassLight, 0.55f));
    const float clusters[][2] = {{30, 58}, {56, 48}, {72, 66}, {46, 72}};
    for (const auto& c : clusters)
        for (int k = 0; k < 4; ++k) {
            // Four berries sit in two columns and two rows, the last one 4 units lower to break
            // the square. The cluster at (30, 58) gives (27, 58), (33, 58), (27, 64) and (33, 68).
            const float bx = c[0] + (k % 2) * 6 - 3, by = c[1] + (k / 2) * 6 + (k == 3 ? 4 : 0);
            ic.glossy(circle(bx, by, 4), ball(bx, by, 4, hex(0xFF6F6F), hex(0xB3141E)), 1.8f);
        }
}

void fishPond(P ic)
{
    ic.part(ellipse(50, 72, 46, 20), vertical(52, pal::kSky, 92, pal::kWaterDark));
    ic.line(ellipse(50, 72, 34, 12), withAlpha(pal::kWhite, 0.5f), 2);
    ic.line(ellipse(50, 72, 20, 6), withAlpha(pal::kWhite, 0.4f), 2);
    // drawProduct works on the canvas in pixels, not in icon units, so position and size are
    // converted here. It comes after the ripples and before the bubbles, which stay in front.
    drawProduct(ic.canvas(), 10, ic.x(8), ic.y(4), ic.unit() * 84);
    ic.detail(circle(80, 50, 3), withAlpha(pal::kWhite, 0.8f));
    ic.detail(circle(86, 42, 2), withAlpha(pal::kWhite, 0.8f));
}

void sheep(P ic)
{
    ic.groundShadow(50, 92, 36, 6);
    // The legs start at 66, inside the fleece that is painted over them, so no gap opens between
    // leg and body.
    for (const float x : {34.0f, 46.0f, 60.0f, 70.0f})
        ic.part(rect(x - 3, 66, 7, 22, 3), hex(0x3A2E2A), 2.5f);
    const float pts[][3] = {{32, 50, 16}, {50, 42, 18}, {68, 50, 16}, {40, 64, 15}, {62, 64, 15}, {78, 58, 11}};
    // The central circle fills the middle between the outer puffs. The same points later place the
    // highlights, so moving a puff moves its highlight too: the one at (50, 42) with radius 18
    // gets a spot at (46, 37) with radius 7.2.
    Shape body = circle(50, 55, 18);
    for (const auto& p : pts)
        body = unite(body, circle(p[0], p[1], p[2]));
    ic.part(body, ball(52, 52, 36, hex(0xFFFDF6), hex(0xD8CDB8)));
    for (const auto& p : pts)
        ic.detail(circle(p[0] - 4, p[1] - 5, p[2] * 0.4f), withAlpha(pal::kWhite, 0.6f));
    ic.part(ellipse(22, 50, 8, 5), hex(0x3A2E2A), 2.5f);
    ic.part(ellipse(20, 50, 12, 15), ball(20, 48, 14, hex(0x5A4A44), hex(0x2A201C)));
    ic.part(unite({circle(14, 36, 6), circle(22, 33, 7), circle(29, 37, 6)}), hex(0xFFFBF0), 2.5f);
    ic.detail(circle(15, 48, 2.6f), pal::kWhite);
    ic.detail(circle(25, 48, 2.6f), pal::kWhite);
    ic.detail(circle(15, 48, 1.3f), pal::kInk);
    ic.detail(circle(25, 48, 1.3f), pal::kInk);
}

void tomatoPlant(P ic)
{
    soil(ic, 80);
    ic.part(rect(70, 12, 6, 76, 2), vertical(12, pal::kWoodLight, 88, pal::kWoodDark), 2.5f);
    ic.line(capsule(48, 84, 50, 16, 0), pal::kLeaf, 4);
    ic.line(capsule(50, 16, 48, 84, 0), pal::kLeafDark, 1);
    // Each row holds the leaf's base on the stem and then its tip. The gradient runs from 8 units
    // above the tip to 8 below the base, as the tips are the higher ends.
    const float leaves[][4] = {{50, 30, 26, 20}, {50, 30, 72, 22}, {49, 52, 24, 44}, {49, 52, 74, 46}, {50, 70, 30, 66}};
    for (const auto& l : leaves)
        ic.part(leafShape(l[0], l[1], l[2], l[3], 12), leafy(l[3] - 8, l[1] + 8), 2.5f);
    const float toms[][3] = {{36, 38, 9}, {62, 58, 10}, {38, 62, 8}};
    for (const auto& t : toms) {
        ic.glossy(circle(t[0], t[1], t[2]), ball(t[0], t[1], t[2], hex(0xFF6A4A), hex(0xC41E12)), 2.5f);
        // The calyx sits one unit below the fruit's top edge: for the first tomato at 38 - 9 + 1 =
        // 30.
        ic.detail(star(t[0], t[1] - t[2] + 1, 4, 1.5f, 5), pal::kLeaf);
    }
}

void wheatField(P ic) { drawProduct(ic.canvas(), 16, ic.x(0), ic.y(0), ic.unit() * 100); }

using Drawer = void (*)(P);
// The position in this table is the crop number, so the order must follow CropType; a new crop
// also needs the array size and the bound in drawPen raised.
const Drawer kPens[9] = {appleTree, carrotPatch, chicken, cowHead, currantBush, fishPond, sheep, tomatoPlant, wheatField};

} // namespace

void drawPen(Canvas& c, int crop, float x, float y, float size)
{
    // A crop number outside 0 to 8 draws nothing.
    if (crop >= 0 && crop < 9)
        kPens[crop](Icon(c, x, y, size));
}

void drawBoarHead(Canvas& c, float x, float y, float size)
{
    const Icon ic(c, x, y, size);
    const Rgba fur = hex(0x8A5A3C), furDark = hex(0x4E2E1C);
    ic.part(polygon({{20, 30}, {14, 6}, {36, 22}}), fur, 3);
    ic.part(polygon({{80, 30}, {86, 6}, {64, 22}}), fur, 3);
    // The skull and the narrower muzzle become one shape, painted after the ears so that it hides
    // their lower corners. Snout, tusks and eyes lie on top of it.
    const Shape head = unite(ellipse(50, 46, 36, 32), ellipse(50, 64, 26, 24));
    ic.part(head, ball(50, 46, 44, hex(0xB07A52), furDark));
    for (int i = 0; i < 5; ++i)
        ic.line(capsule(38 + i * 6, 14 + (i % 2) * 2, 36 + i * 6, 24, 0), furDark, 2.5f);
    ic.part(ellipse(50, 70, 18, 13), vertical(58, hex(0xE5A58C), 84, hex(0xB56E58)));
    ic.detail(ellipse(44, 70, 3.5f, 5), hex(0x5A2A1C));
    ic.detail(ellipse(56, 70, 3.5f, 5), hex(0x5A2A1C));
    ic.part(polygon({{32, 72}, {26, 56}, {36, 66}}), pal::kPaper, 2);
    ic.part(polygon({{68, 72}, {74, 56}, {64, 66}}), pal::kPaper, 2);
    ic.part(polygon({{30, 40}, {44, 46}, {32, 48}}), pal::kWhite, 2);
    ic.part(polygon({{70, 40}, {56, 46}, {68, 48}}), pal::kWhite, 2);
    ic.detail(circle(37, 45, 2.4f), pal::kRed);
    ic.detail(circle(63, 45, 2.4f), pal::kRed);
}

void drawTruck(Canvas& c, int level, float x, float y, float height)
{
    // A 100-unit icon twice as large as the height: the truck spans units 0..100 by 25..75.
    const Icon ic(c, x, y - height * 0.5f, height * 2.0f);
    // The first three repeat the values of kSkyDeep, kRed and kGrass as literals, so a palette
    // change does not reach the trucks.
    const Rgba bodies[4] = {hex(0x4FA6DE), hex(0xE04A3A), hex(0x5FAE35), hex(0xF2B134)};
    // The mask keeps the colour index within the table, but the length and the cargo below use the
    // level as given, which should stay within 0 to 3.
    const Rgba body = bodies[level & 3];
    // Bed and cab share this edge: the bed starts at 4 and is len - 4 long, so it ends where the
    // cab begins, at 66 for level 1.
    const float len = 62 + level * 4.0f;
    ic.groundShadow(50, 72, 46, 3);
    // Cargo bed or box.
    if (level >= 2)
        ic.glossy(rect(4, 32, len - 4, 30, 3), vertical(32, shade(body, 0.35f), 62, shade(body, -0.15f)), 1.8f);
    else
        ic.part(rect(4, 48, len - 4, 14, 2), vertical(48, pal::kWoodLight, 62, pal::kWoodDark), 1.8f);
    if (level == 1 || level == 0) {
        // Level 0 carries two crates and level 1 three; they end at 48, the top of the open bed.
        for (int i = 0; i < 2 + level; ++i)
            ic.part(rect(8 + i * 14, 38, 12, 10, 1.5f), vertical(38, pal::kWoodLight, 48, pal::kWood), 1.5f);
    }
    // Cab.
    const float cx = len;
    ic.glossy(polygon({{cx, 62}, {cx, 34}, {cx + 18, 34}, {cx + 28, 46}, {cx + 30, 62}}),
              vertical(34, shade(body, 0.3f), 62, shade(body, -0.2f)), 1.8f);
    ic.part(polygon({{cx + 4, 37}, {cx + 16, 37}, {cx + 24, 46}, {cx + 4, 46}}), vertical(37, pal::kSkyLight, 46, pal::kSky), 1.4f);
    // The chassis covers the lower edge of bed and cab, and the wheels then cover the chassis.
    ic.part(rect(2, 60, cx + 30, 5, 2), pal::kGreyDark, 1.5f);
    for (const float wx : {16.0f, cx + 16}) {
        ic.part(circle(wx, 65, 8), hex(0x2F2F33), 1.8f);
        ic.detail(circle(wx, 65, 3.5f), hex(0xC6CFD8));
    }
    ic.detail(rect(cx + 26, 52, 4, 4, 1), pal::kGold);
}

} // namespace art
