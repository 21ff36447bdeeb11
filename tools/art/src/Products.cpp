/*
 * Draws the eighteen farm products as small vector pictures, one at a time into any canvas or all
 * together into one sheet. Each drawer stacks shapes on an Icon from back to front, in units that
 * put the middle of the square at 50, and the Icon places them on the canvas. drawProduct picks
 * the drawer from a table by product type, so the order of that table is what ties a type number
 * to a picture. makeProducts uses the same call for the cells of its sheet, so both ways give the
 * same drawing.
 */
#include "Products.h"

#include "Atlas.h"
#include "Groups.h"
#include "Icon.h"

#include <cmath>

namespace art {

namespace {

using P = const Icon&;

void leafAt(P ic, float bx, float by, float tx, float ty, float w)
{
    // The base may lie above or below the tip, so the gradient runs from the smaller y to the
    // larger one: the light green is at the top whichever way the leaf points.
    ic.part(leafShape(bx, by, tx, ty, w), vertical(std::fmin(by, ty), pal::kGrassLight, std::fmax(by, ty), pal::kLeaf), 3);
    // The vein covers 15 % to 75 % of the way from base to tip and so stops short of both points.
    // For the apple's leaf, (54, 20) to (76, 12), it runs from (57.3, 18.8) to (70.5, 14).
    ic.line(capsule(bx + (tx - bx) * 0.15f, by + (ty - by) * 0.15f, bx + (tx - bx) * 0.75f, by + (ty - by) * 0.75f, 0),
            withAlpha(pal::kLeafDark, 0.7f), 1.5f);
}

void apple(P ic)
{
    ic.groundShadow(50, 90, 32, 6);
    // Stalk and leaf go in before the body, which then covers their lower ends. The body's two
    // circles meet at x 50 in a dip at y = 56 - sqrt(28 * 28 - 12 * 12), about 30.7, and the
    // stalk's foot at y 30 sits there.
    ic.part(capsule(50, 30, 54, 14, 2.5f), pal::kWoodDark, 3);
    leafAt(ic, 54, 20, 76, 12, 14);
    const Shape body = unite(circle(38, 56, 28), circle(62, 56, 28));
    ic.glossy(intersect(body, rect(0, 24, 100, 64, 0)), ball(50, 56, 34, hex(0xFF7A5C), hex(0xC0261C)));
    ic.detail(ellipse(33, 44, 7, 10), withAlpha(pal::kWhite, 0.45f));
}

void bottle(P ic, Rgba liquid, Rgba label, Rgba cap)
{
    ic.groundShadow(50, 92, 26, 5);
    const Shape glass = unite({rect(30, 40, 40, 50, 10), rect(40, 14, 20, 34, 6)});
    ic.part(glass, withAlpha(hex(0xDDF3FF), 0.9f));
    // The liquid is the glass shrunk by 3 and cut off above y 48, so a rim of glass stays visible
    // around it. To move the level, change the cut and the start of the gradient together.
    ic.detail(intersect(expand(glass, -3), rect(0, 48, 100, 50, 0)), vertical(48, shade(liquid, 0.2f), 90, shade(liquid, -0.2f)));
    ic.part(rect(38, 8, 24, 10, 3), cap, 3);
    ic.part(rect(30, 56, 40, 22, 3), label, 3);
    // gloss paints on the canvas itself, so a shape in icon units has to go through ic.map first.
    // It comes after the label so that the streak runs across the paper too.
    gloss(ic.canvas(), ic.map(rect(33, 42, 10, 44, 5)), 0.5f);
}

void juice(P ic)
{
    // The bottle's label fills y 56 to 78; the apple's circles reach from 61 to 75 and have to
    // stay within that.
    bottle(ic, hex(0xF7C33A), pal::kPaper, pal::kRed);
    // Apple on the label.
    ic.part(unite(circle(46, 68, 7), circle(54, 68, 7)), hex(0xE0483A), 2);
    ic.part(leafShape(51, 61, 58, 56, 5), pal::kLeaf, 1.5f);
}

void carrot(P ic)
{
    ic.groundShadow(50, 90, 30, 5);
    // The three leaves fan out from the crown and are drawn first, so that the round top of the
    // root hides their bases.
    leafAt(ic, 62, 30, 60, 4, 12);
    leafAt(ic, 64, 32, 82, 10, 12);
    leafAt(ic, 60, 32, 42, 8, 12);
    const Shape root = polygon({{48, 30}, {78, 34}, {76, 44}, {26, 88}, {22, 86}});
    const Shape body = unite(root, circle(63, 38, 12));
    ic.glossy(body, lgrad(30, 30, hex(0xFFA64A), 70, 80, hex(0xE0661A)));
    for (int i = 0; i < 4; ++i) {
        // The creases step down the root's axis: t takes 0.2, 0.38, 0.56 and 0.74, which puts the
        // first around (55.4, 49) and the last around (34.9, 73.3).
        const float t = 0.2f + i * 0.18f;
        const float x = 63 - t * 38, y = 40 + t * 45;
        ic.line(capsule(x - 4, y - 4, x + 3, y + 2, 0), withAlpha(hex(0xB84A10), 0.8f), 1.8f);
    }
}

void glassOf(P ic, Rgba drink, bool straw)
{
    ic.groundShadow(50, 92, 24, 5);
    // The straw must come before the cup: the cup is 85 % opaque, so the straw shows faintly
    // through it, and the drink, painted from y 38 down, covers the lower end.
    if (straw)
        ic.part(capsule(60, 10, 52, 50, 3), pal::kRed, 2.5f);
    const Shape cup = polygon({{28, 26}, {72, 26}, {66, 90}, {34, 90}});
    ic.part(cup, withAlpha(hex(0xE8F7FF), 0.85f));
    ic.detail(polygon({{31, 38}, {69, 38}, {64, 86}, {36, 86}}), vertical(38, shade(drink, 0.15f), 86, shade(drink, -0.2f)));
    // The surface reaches 19 to either side of x 50, just like the drink's top edge from 31 to 69;
    // if one changes, the other has to follow.
    ic.detail(ellipse(50, 38, 19, 3), shade(drink, 0.35f));
    gloss(ic.canvas(), ic.map(polygon({{33, 30}, {42, 30}, {40, 84}, {37, 84}})), 0.55f);
}

void eggShape(P ic, float cx, float cy, float s, Rgba light, Rgba dark)
{
    // A tall narrow ellipse gives the pointed end, and a wider one set 4 * s lower gives the blunt
    // end. At s = 1 the egg reaches 16 above its centre and 17 below it.
    const Shape e = unite(ellipse(cx, cy, 13 * s, 16 * s), ellipse(cx, cy + 4 * s, 14 * s, 13 * s));
    ic.glossy(e, ball(cx, cy, 16 * s, light, dark));
}

void eggs(P ic)
{
    ic.groundShadow(50, 88, 36, 6);
    ic.part(ellipse(50, 76, 38, 12), vertical(64, pal::kStraw, 88, pal::kStrawDark));
    // The straws are spread by index and not by chance: i % 2 and i % 3 vary the two ends, so
    // neighbours differ but the nest comes out the same on every run.
    for (int i = 0; i < 9; ++i)
        ic.line(capsule(16 + i * 8, 70 + (i % 2) * 6, 24 + i * 8, 78 - (i % 3) * 3, 0), pal::kStrawDark, 1.5f);
    eggShape(ic, 34, 56, 1.0f, hex(0xFFF4E2), hex(0xE6C7A0));
    eggShape(ic, 64, 56, 1.0f, hex(0xFFFFFF), hex(0xE2D8CC));
    // Drawn last, so the middle egg overlaps the other two although it sits higher.
    eggShape(ic, 49, 48, 1.05f, hex(0xFBE3C2), hex(0xD9A877));
}

void eggBox(P ic)
{
    ic.groundShadow(50, 90, 42, 6);
    ic.part(polygon({{10, 50}, {90, 50}, {84, 86}, {16, 86}}), vertical(50, hex(0xC9B79A), 86, hex(0x9C8A6C)));
    // The eggs go between the box and its rim. At scale 0.78 an egg centred on y 44 ends near y
    // 57.3, and the rim painted next, from 52 to 62, hides that end.
    for (int i = 0; i < 3; ++i)
        eggShape(ic, 27 + i * 23, 44, 0.78f, hex(0xFFF4E2), hex(0xE2C49A));
    ic.part(polygon({{8, 52}, {92, 52}, {90, 62}, {10, 62}}), hex(0xD8C7A8), 3);
    ic.detail(rect(38, 66, 24, 12, 3), pal::kPaper);
    ic.line(rect(38, 66, 24, 12, 3), pal::kWoodDark, 1.2f);
}

void milkCan(P ic)
{
    ic.groundShadow(50, 92, 28, 5);
    // One paint for body, shoulder and neck: it depends on the pixel's x only, so the shading
    // lines up across all three parts.
    const Paint steel = lgrad(26, 0, hex(0xF4F7FA), 76, 0, hex(0x9AA6B2));
    ic.part(rect(26, 40, 48, 50, 8), steel);
    ic.part(polygon({{34, 24}, {66, 24}, {74, 44}, {26, 44}}), steel);
    ic.part(rect(36, 12, 28, 14, 4), steel);
    ic.part(rect(32, 8, 36, 7, 3), hex(0xC6CFD8), 3);
    ic.part(rect(24, 58, 52, 10, 2), pal::kSkyDeep, 3);
    ic.line(capsule(20, 40, 26, 52, 0), pal::kInk, 3);
    ic.line(capsule(80, 40, 74, 52, 0), pal::kInk, 3);
    gloss(ic.canvas(), ic.map(rect(30, 42, 10, 44, 5)), 0.6f);
}

void cheese(P ic)
{
    ic.groundShadow(50, 88, 40, 6);
    // The three faces share their corners: (40, 66) belongs to all of them, and (12, 48), (90, 44)
    // and (40, 86) to two each. Moving a corner in one face alone would open a gap.
    const Shape top = polygon({{12, 48}, {64, 22}, {90, 44}, {40, 66}});
    const Shape front = polygon({{12, 48}, {40, 66}, {40, 86}, {12, 70}});
    const Shape side = polygon({{40, 66}, {90, 44}, {90, 66}, {40, 86}});
    ic.part(side, vertical(44, hex(0xF8C93E), 86, hex(0xE0A21E)));
    ic.part(front, hex(0xF2B62C));
    ic.part(top, vertical(22, hex(0xFFE27A), 66, hex(0xFAD04A)));
    ic.detail(ellipse(60, 62, 5, 4), hex(0xC98A18));
    ic.detail(ellipse(76, 58, 3.5f, 3), hex(0xC98A18));
    ic.detail(ellipse(22, 60, 3, 4), hex(0xC98A18));
    ic.detail(ellipse(52, 42, 5, 3), hex(0xE6B12E));
    ic.detail(ellipse(70, 36, 3, 2), hex(0xE6B12E));
}

// The dark spot scales with r, so the same berry serves the currants at radius 9 to 11 and the jam
// label at 5.
void berry(P ic, float cx, float cy, float r)
{
    ic.glossy(circle(cx, cy, r), ball(cx, cy, r, hex(0xFF6F6F), hex(0xB3141E)), 2.5f);
    ic.detail(circle(cx, cy + r * 0.1f, r * 0.18f), withAlpha(hex(0x5A0A0A), 0.6f));
}

void currants(P ic)
{
    ic.groundShadow(50, 92, 30, 5);
    ic.line(capsule(50, 10, 46, 40, 0), pal::kLeafDark, 3.5f);
    leafAt(ic, 50, 14, 76, 8, 16);
    // Each row is x, y and radius. Berries are painted in list order, so a later one covers its
    // neighbours where they overlap.
    const float pts[][3] = {{40, 36, 10}, {56, 40, 10}, {34, 54, 11}, {50, 56, 11}, {66, 56, 10},
                            {42, 72, 11}, {58, 74, 11}, {50, 88, 9}};
    for (const auto& b : pts)
        berry(ic, b[0], b[1], b[2]);
}

void jamJar(P ic)
{
    ic.groundShadow(50, 92, 30, 5);
    const Shape jar = rect(22, 30, 56, 60, 12);
    ic.part(jar, vertical(30, hex(0xD8283A), 90, hex(0x7E0F1E)));
    gloss(ic.canvas(), ic.map(rect(27, 34, 12, 50, 6)), 0.55f);
    ic.part(rect(30, 48, 40, 24, 4), pal::kPaper, 3);
    berry(ic, 46, 60, 5);
    berry(ic, 55, 60, 5);
    // Cloth lid with a ribbon.
    ic.part(polygon({{16, 26}, {84, 26}, {90, 36}, {76, 34}, {64, 38}, {50, 34}, {36, 38}, {24, 34}, {10, 36}}),
            vertical(18, hex(0xFFFFFF), 38, hex(0xE7D7C0)));
    ic.part(rect(20, 14, 60, 14, 6), vertical(14, hex(0xF35B5B), 28, hex(0xC9302E)));
    for (int i = 0; i < 4; ++i)
        ic.detail(circle(28 + i * 15, 21, 2.5f), pal::kWhite);
    // The band goes on last because it covers the cloth just below the lid, whose lower edge is at
    // y 28.
    ic.part(rect(22, 28, 56, 5, 2), pal::kStrawDark, 2);
}

// dx and dy shift the whole fish, while s changes only the body and belly ellipses; tail, fin, eye
// and gill keep their size.
void fishShape(P ic, float dx, float dy, float s)
{
    const Shape body = ellipse(46 + dx, 52 + dy, 32 * s, 18 * s);
    const Shape tail = polygon({{72 + dx, 52 + dy}, {94 + dx, 34 + dy}, {90 + dx, 52 + dy}, {94 + dx, 70 + dy}});
    // Tail and fin come before the body so that it covers the joints: at s = 1 the body ends at x
    // 78 and the tail's point lies at 72, so no gap shows.
    ic.part(tail, vertical(34 + dy, pal::kSky, 70 + dy, pal::kSkyDeep));
    ic.part(polygon({{34 + dx, 38 + dy}, {52 + dx, 26 + dy}, {60 + dx, 38 + dy}}), pal::kSkyDeep, 3);
    ic.glossy(body, vertical(34 + dy, hex(0x9FDCFA), 70 + dy, hex(0x3A86C8)));
    ic.detail(ellipse(48 + dx, 60 + dy, 24 * s, 7 * s), withAlpha(pal::kWhite, 0.35f));
    ic.detail(circle(26 + dx, 48 + dy, 5), pal::kWhite);
    ic.detail(circle(25 + dx, 48 + dy, 2.8f), pal::kInk);
    ic.line(capsule(36 + dx, 40 + dy, 38 + dx, 62 + dy, 0), withAlpha(pal::kWaterDark, 0.7f), 2);
}

void fish(P ic)
{
    ic.groundShadow(50, 88, 36, 5);
    fishShape(ic, 0, 0, 1);
}

void fishTin(P ic)
{
    ic.groundShadow(50, 90, 40, 7);
    // The tin is a cylinder: bottom ellipse, wall, lid ellipse. The wall's sides at x 10 and 90
    // match the ellipses' half width of 40, and its top and bottom lie on their centres at y 44
    // and 70. The lid comes after the wall's outline and hides its straight top edge.
    ic.part(ellipse(50, 70, 40, 16), lgrad(10, 0, hex(0xD5DDE5), 90, 0, hex(0x8D99A6)));
    ic.part(rect(10, 44, 80, 26, 0), lgrad(10, 0, hex(0x3F8FD4), 90, 0, hex(0x225F9E)), 0);
    ic.line(rect(10, 44, 80, 26, 0), pal::kInk, 3.5f);
    ic.part(ellipse(50, 44, 40, 16), lgrad(10, 30, hex(0xF4F7FA), 90, 60, hex(0xA7B2BD)));
    ic.line(ellipse(50, 44, 33, 12), withAlpha(pal::kGreyDark, 0.6f), 1.5f);
    ic.part(capsule(70, 36, 84, 30, 3), hex(0xC6CFD8), 2);
    // Little fish on the label.
    ic.detail(ellipse(46, 62, 13, 6), pal::kPaper);
    ic.detail(polygon({{57, 62}, {66, 55}, {66, 69}}), pal::kPaper);
}

void fleece(P ic, float cx, float cy, float s, Rgba light, Rgba dark)
{
    const float pts[][3] = {{-16, -8, 14}, {2, -16, 15}, {18, -6, 14}, {-20, 8, 13}, {0, 8, 17}, {20, 10, 13}};
    // A seed that spares the loop a special first step. It leaves no trace, since the puff at (0,
    // 8) with radius 17 covers it at the scale wool uses.
    Shape sh = circle(cx, cy, 1);
    for (const auto& p : pts)
        sh = unite(sh, circle(cx + p[0] * s, cy + p[1] * s, p[2] * s));
    ic.part(sh, ball(cx, cy, 30 * s, light, dark));
    // Each puff gets a pale spot of 45 % of its radius, moved up and to the left. With wool's
    // centre (50, 56) and s = 1.3, the first lands at (25.3, 40.4) with radius 8.2.
    for (const auto& p : pts)
        ic.detail(circle(cx + p[0] * s - 3 * s, cy + p[1] * s - 4 * s, p[2] * s * 0.45f),
                  withAlpha(pal::kWhite, 0.55f));
}

void wool(P ic)
{
    ic.groundShadow(50, 86, 36, 6);
    fleece(ic, 50, 56, 1.3f, hex(0xFFFDF6), hex(0xD8CDB8));
}

void yarn(P ic)
{
    ic.groundShadow(50, 90, 34, 6);
    ic.part(capsule(22, 14, 70, 80, 2.2f), pal::kWoodLight, 2);
    ic.part(capsule(80, 14, 36, 82, 2.2f), pal::kWoodLight, 2);
    const Shape ballShape = circle(50, 58, 30);
    ic.glossy(ballShape, ball(50, 58, 30, hex(0xB38BE8), hex(0x6A3FB3)));
    // The strands are ellipses 34 high on a ball of radius 30, so they are cut to the ball shrunk
    // by 2; otherwise the lines would run out past its edge.
    for (int i = 0; i < 5; ++i)
        ic.line(intersect(ellipse(50 + (i - 2) * 9, 58, 12, 34), expand(ballShape, -2)), withAlpha(hex(0x4A2580), 0.7f), 1.6f);
    ic.line(intersect(ellipse(50, 50, 30, 10), expand(ballShape, -2)), withAlpha(hex(0xD9C4FA), 0.8f), 1.6f);
    ic.part(capsule(74, 78, 90, 88, 1.5f), hex(0x8E5FD6), 1.5f);
}

void tomato(P ic)
{
    ic.groundShadow(50, 90, 34, 6);
    const Shape body = unite({ellipse(50, 58, 36, 30), ellipse(36, 58, 20, 26), ellipse(64, 58, 20, 26)});
    ic.glossy(body, ball(50, 58, 36, hex(0xFF6A4A), hex(0xC41E12)));
    // The green star and the stalk lie on top of the fruit, so here they follow the body, unlike
    // the apple's stalk.
    ic.part(star(50, 32, 20, 6, 5), vertical(20, pal::kGrassLight, 40, pal::kLeaf), 2.5f);
    ic.part(capsule(50, 30, 52, 18, 2.5f), pal::kLeaf, 2.5f);
}

void ketchup(P ic)
{
    ic.groundShadow(50, 92, 24, 5);
    const Shape body = unite(rect(30, 34, 40, 56, 12), polygon({{36, 36}, {64, 36}, {58, 20}, {42, 20}}));
    ic.glossy(body, lgrad(30, 0, hex(0xF0453A), 70, 0, hex(0xA8160F)));
    ic.part(rect(42, 8, 16, 14, 3), pal::kWhite, 3);
    ic.part(polygon({{46, 2}, {54, 2}, {52, 9}, {48, 9}}), pal::kWhite, 2);
    ic.part(rect(30, 52, 40, 24, 3), pal::kPaper, 3);
    ic.part(unite(ellipse(50, 65, 8, 7), ellipse(45, 65, 5, 6)), hex(0xE0483A), 1.8f);
    ic.part(star(50, 59, 5, 2, 5), pal::kLeaf, 1);
}

void ear(P ic, float bx, float by, float tx, float ty)
{
    ic.line(capsule(bx, by, tx, ty, 0), pal::kStrawDark, 2.5f);
    const float dx = tx - bx, dy = ty - by;
    for (int i = 0; i < 5; ++i) {
        // The grains fill the upper part of the stalk, t from 0.55 to 0.95. On the middle ear,
        // from y 92 to 6, the pairs lie between y 44.7 and 10.3. Their offsets of 3 to each side
        // are fixed, so grains stay upright on slanted stalks.
        const float t = 0.55f + i * 0.1f;
        const float cx = bx + dx * t, cy = by + dy * t;
        ic.part(ellipse(cx - 3, cy, 3, 5), vertical(cy - 5, pal::kStrawLight, cy + 5, pal::kStrawDark), 1.6f);
        ic.part(ellipse(cx + 3, cy, 3, 5), vertical(cy - 5, pal::kStrawLight, cy + 5, pal::kStrawDark), 1.6f);
    }
}

void wheat(P ic)
{
    ic.groundShadow(50, 92, 26, 5);
    ear(ic, 50, 92, 50, 6);
    ear(ic, 48, 92, 26, 12);
    ear(ic, 52, 92, 74, 12);
    ear(ic, 46, 92, 14, 30);
    ear(ic, 54, 92, 86, 30);
    ic.part(rect(40, 62, 20, 9, 3), pal::kRed, 2.5f);
}

void bread(P ic)
{
    ic.groundShadow(50, 86, 42, 7);
    const Shape loaf = unite({ellipse(50, 58, 42, 22), ellipse(50, 48, 36, 22)});
    ic.glossy(loaf, ball(50, 52, 40, hex(0xF2B765), hex(0xA65F22)));
    for (int i = 0; i < 4; ++i) {
        const float x = 26 + i * 16;
        ic.part(capsule(x, 44, x + 10, 36, 2.2f), hex(0xFFE3A8), 1.5f);
    }
    ic.detail(ellipse(50, 70, 34, 5), withAlpha(hex(0x7A3F10), 0.3f));
}

using Drawer = void (*)(P);
// Slots follow the type number: raw products at even slots and what is made from them at odd ones,
// so 2 is the carrot and 3 its juice. A drawer with extra arguments goes in through a lambda
// without captures, as only such a lambda converts to a function pointer. If kProductTypes grew
// without a new entry here, the added slots would be null and calling one would crash.
const Drawer kDrawers[kProductTypes] = {apple,  juice,  carrot, [](P ic) { glassOf(ic, hex(0xFF8A22), true); },
                                        eggs,   eggBox, milkCan, cheese,
                                        currants, jamJar, fish,  fishTin,
                                        wool,   yarn,   tomato, ketchup,
                                        wheat,  bread};

} // namespace

void drawProduct(Canvas& c, int type, float x, float y, float size)
{
    // A type outside the table draws nothing and leaves the canvas as it was.
    if (type < 0 || type >= kProductTypes)
        return;
    // A margin of 4 % on each side: a 96 pixel cell gets 3.84, which leaves 88.32 pixels for the
    // picture.
    const float pad = size * 0.04f;
    kDrawers[type](Icon(c, x + pad, y + pad, size - 2 * pad));
}

bool makeProducts(const std::string& runDir)
{
    Atlas atlas("Data/Images/Products.png", 6 * kProductCell, 3 * kProductCell);
    for (int t = 0; t < kProductTypes; ++t) {
        Canvas cell(kProductCell, kProductCell);
        drawProduct(cell, t, 0, 0, kProductCell);
        // Six to a row in type order: type 13 goes to column 1, row 2, at pixel (96, 192). The 6
        // by 3 cells just hold the 18 types, so another type needs another row.
        atlas.put(cell, (t % 6) * kProductCell, (t / 6) * kProductCell);
    }
    return atlas.save(runDir);
}

} // namespace art
