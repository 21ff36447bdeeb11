/*
 * Draws the tools and signs used around the pens, one function per picture, each in a square of
 * 100 by 100 units. drawGear turns the enumerator into an index, builds the Icon for the wanted
 * place and size and hands it to the matching function. The functions keep no state; they share
 * only the steel paint, and the order of their calls decides which shape lies in front.
 */
#include "Gear.h"

#include "Icon.h"

#include <cmath>

namespace art {

namespace {

using P = const Icon&;

// Runs from left to right over the full 100 units, so a narrow steel part shows only its own
// slice: the press's screw, at 46 to 54, gets a nearly even middle grey.
const Paint kSteel = lgrad(0, 0, hex(0xF4F7FA), 100, 0, hex(0x8D99A6));

void wateringCan(P ic)
{
    ic.groundShadow(50, 90, 36, 5);
    ic.part(polygon({{66, 56}, {94, 26}, {98, 30}, {74, 66}}), kSteel, 3);
    ic.part(ellipse(95, 27, 6, 4), hex(0xC6CFD8), 2.5f);
    // The same ellipse is stroked twice, wide in ink and then narrow in colour, which leaves a
    // dark rim on both sides. The can's body follows and hides the part below 40.
    ic.line(ellipse(36, 34, 18, 16), pal::kInk, 5);
    ic.line(ellipse(36, 34, 18, 16), pal::kSkyDeep, 2);
    ic.glossy(rect(14, 40, 56, 48, 10), vertical(40, hex(0x7CC6F0), 88, pal::kWaterDark));
    ic.detail(circle(98, 40, 2.5f), pal::kSky);
    ic.detail(circle(92, 46, 2), pal::kSky);
    ic.detail(circle(100, 50, 2), pal::kSky);
}

void feedBucket(P ic)
{
    ic.groundShadow(50, 92, 34, 5);
    ic.line(ellipse(50, 36, 32, 26), pal::kInk, 5);
    ic.line(ellipse(50, 36, 32, 26), hex(0xC6CFD8), 2);
    ic.part(polygon({{16, 40}, {84, 40}, {74, 90}, {26, 90}}), kSteel);
    ic.part(ellipse(50, 40, 34, 8), vertical(32, pal::kStrawLight, 48, pal::kStrawDark));
    for (int i = 0; i < 8; ++i)
        ic.detail(ellipse(26 + i * 7, 38 + (i % 3) * 2, 2.4f, 1.5f), pal::kWoodDark);
    // A rectangle only 0.1 high serves as a straight line once it is stroked.
    ic.line(rect(20, 56, 60, 0.1f, 0), withAlpha(pal::kGreyDark, 0.6f), 2);
}

void fishFood(P ic)
{
    ic.groundShadow(50, 92, 28, 5);
    ic.part(rect(24, 28, 52, 62, 8), vertical(28, hex(0xFFB347), 90, hex(0xE06E1A)));
    ic.part(rect(22, 18, 56, 14, 4), pal::kWhite, 3);
    ic.part(ellipse(48, 60, 15, 8), pal::kSky, 2);
    ic.part(polygon({{61, 60}, {72, 52}, {72, 68}}), pal::kSky, 2);
    for (int i = 0; i < 4; ++i)
        ic.detail(circle(32 + i * 12, 12 - (i % 2) * 4, 2.5f), pal::kOrange);
}

void seedBag(P ic)
{
    ic.groundShadow(50, 92, 32, 5);
    ic.part(polygon({{22, 30}, {78, 30}, {86, 88}, {14, 88}}), vertical(30, hex(0xE9D3A6), 88, hex(0xC4A46C)));
    ic.part(polygon({{26, 18}, {74, 18}, {78, 32}, {22, 32}}), hex(0xD8BE8A), 3);
    ic.part(rect(20, 30, 60, 6, 2), pal::kWoodDark, 2);
    ic.part(leafShape(50, 78, 36, 52, 14), vertical(52, pal::kGrassLight, 78, pal::kLeaf), 2.5f);
    ic.part(leafShape(50, 78, 64, 52, 14), vertical(52, pal::kGrassLight, 78, pal::kLeaf), 2.5f);
    ic.line(capsule(50, 80, 50, 58, 0), pal::kLeafDark, 2.5f);
}

void press(P ic)
{
    ic.groundShadow(50, 92, 42, 5);
    ic.part(rect(10, 20, 10, 70, 3), vertical(20, pal::kWoodLight, 90, pal::kWoodDark));
    ic.part(rect(80, 20, 10, 70, 3), vertical(20, pal::kWoodLight, 90, pal::kWoodDark));
    ic.part(rect(8, 14, 84, 12, 4), vertical(14, pal::kWoodLight, 26, pal::kWood));
    // The screw comes after the top beam so that it passes in front of it, and it ends at 42,
    // behind the plate that starts at 40.
    ic.part(rect(46, 2, 8, 40, 3), kSteel, 3);
    ic.part(rect(26, 40, 48, 10, 3), kSteel, 3);
    ic.part(rect(24, 52, 52, 32, 6), vertical(52, pal::kWoodLight, 84, pal::kWoodDark));
    ic.line(capsule(30, 60, 70, 60, 0), withAlpha(pal::kWoodDeep, 0.7f), 2.5f);
    ic.line(capsule(30, 72, 70, 72, 0), withAlpha(pal::kWoodDeep, 0.7f), 2.5f);
    ic.part(capsule(30, 4, 70, 4, 3), pal::kRed, 2.5f);
}

void pallet(P ic)
{
    ic.groundShadow(50, 92, 46, 5);
    for (int i = 0; i < 3; ++i)
        ic.part(rect(8 + i * 36, 78, 12, 12, 2), pal::kWoodDark, 2.5f);
    ic.part(rect(4, 70, 92, 10, 2), vertical(70, pal::kWoodLight, 80, pal::kWood), 2.5f);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2 - i; ++k) {
            const float bx = 10 + k * 42 + i * 21, by = 40 - i * 30;
            ic.part(rect(bx, by, 38, 30, 3), vertical(by, hex(0xE7B877), by + 30, pal::kWood), 2.5f);
            ic.line(capsule(bx + 4, by + 15, bx + 34, by + 15, 0), withAlpha(pal::kWoodDeep, 0.6f), 2);
        }
}

void padlock(P ic)
{
    // The shackle is a full rounded rectangle down to 62; the lock's body, painted later from 42,
    // hides its lower part.
    ic.line(rect(30, 12, 40, 50, 20), pal::kInk, 13);
    ic.line(rect(30, 12, 40, 50, 20), hex(0xC6CFD8), 6);
    ic.glossy(rect(20, 42, 60, 48, 8), vertical(42, pal::kGold, 90, pal::kGoldDark));
    ic.detail(circle(50, 60, 6), pal::kInk);
    ic.detail(rect(47, 60, 6, 16, 2), pal::kInk);
}

void tick(P ic)
{
    ic.glossy(circle(50, 50, 44), ball(50, 50, 44, hex(0x9BE060), hex(0x3C8F24)));
    // The path runs along the tick and back again 0.1 units lower. A plain three-point polygon
    // would close with a third edge from the last point to the first and draw a triangle.
    ic.line(polygon({{26, 50}, {42, 68}, {76, 32}, {76, 32.1f}, {42, 68.1f}, {26, 50.1f}}), pal::kInk, 16);
    ic.line(polygon({{26, 50}, {42, 68}, {76, 32}, {76, 32.1f}, {42, 68.1f}, {26, 50.1f}}), pal::kWhite, 8);
}

void burst(P ic)
{
    ic.glossy(star(50, 50, 48, 36, 14), radial(50, 40, 50, hex(0xFFF176), hex(0xFF9E1B)));
}

} // namespace

void drawGear(Canvas& c, Gear g, float x, float y, float size)
{
    using D = void (*)(P);
    // The order must match the enumerators of Gear, because the value is used directly as the
    // index; a new enumerator needs its function at the same position.
    static const D kDraw[] = {wateringCan, feedBucket, fishFood, seedBag, press, pallet, padlock, tick, burst};
    kDraw[static_cast<int>(g)](Icon(c, x, y, size));
}

} // namespace art
