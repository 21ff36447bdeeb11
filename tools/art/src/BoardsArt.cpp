/*
 * Paints three boards on canvases of their own, packs them into one atlas and writes the atlas
 * together with the script that locates each sprite in it. The level board takes its size and
 * value fields from the shared painted-field constants, while the other two use sizes of their
 * own. Within a board, later calls cover earlier ones, so the frame comes first and the lettering
 * after its background.
 */
#include "Atlas.h"
#include "PaintedFields.h"
#include "Creatures.h"
#include "Gear.h"
#include "Groups.h"
#include "Products.h"
#include "Widgets.h"

#include <algorithm>

namespace art {

namespace {

// A paper board in a wooden frame.
void board(Canvas& c, int w, int h)
{
    woodPanel(c, 8, 8, w - 16.0f, h - 20.0f, 36);
    const Shape sheet = rect(40, 40, w - 80.0f, h - 84.0f, 22);
    fill(c, expand(sheet, 3), pal::kInk);
    // The gradient ends at h - 44 because the sheet starts at 40 and is h - 84 high.
    fill(c, sheet, vgrad(40, pal::kPaper, h - 44.0f, pal::kPaperShade));
}

// Both fills are translucent, so the paper's gradient still shows through the recess.
void inset(Canvas& c, float x, float y, float w, float h)
{
    const Shape s = rect(x, y, w, h, 12);
    fill(c, s, withAlpha(pal::kStrawDark, 0.22f));
    fill(c, ring(s, 2), withAlpha(pal::kStrawDark, 0.55f));
}

Canvas levelBoard()
{
    const int w = board::width, h = board::height;
    Canvas c(w, h);
    board(c, w, h);
    drawGear(c, Gear::Burst, 56, 66, 80);
    drawGear(c, Gear::Burst, w - 136.0f, 66, 80);
    drawText(c, "Level complete!", w / 2.0f, 150, Face::SansBold, 76, goldStyle(6), Align::Centre);
    // One inset behind all four values: their rows stand higher on wide screens than on 4:3 ones,
    // so a box per value could fit them at only one of the two.
    const char* const labels[] = {"Level time:", "Orders completed:", "Orders failed:", "Bonus:"};
    const Field& first = board::kFields[0];
    const Field& last = board::kFields[3];
    // The bonus field starts furthest left, so left is 758 - 8 = 750. The inset then spans x 750
    // to 1048 and y 279 to 505, and the labels end at x 736, outside it.
    const float left = std::min(first.left, last.left) - 8;
    inset(c, left, first.top - 6, first.right + 6 - left, last.bottom + 6 - (first.top - 6));
    for (int i = 0; i < 4; ++i) {
        const Field& f = board::kFields[i];
        const float cy = (f.top + f.bottom) / 2.0f;
        drawText(c, labels[i], left - 14, cy + 14, Face::SansBold, 38, inkStyle(), Align::Right);
    }
    // Button and label are fractions of the board: at 1100 by 700 the button starts at (572, 546)
    // and measures 462 by 98, which puts the label's centre at x 803.
    const float bx = w - 0.48f * w, by = h - 0.22f * h;
    candyButton(c, bx, by, 0.42f * w, 0.14f * h, pal::kGrass, 24);
    drawLabel(c, "Continue", bx + 0.21f * w, by + 0.07f * h - 4, Face::SansBold, 46, titleStyle(4), 0.38f * w);
    drawTruck(c, 1, 56, 250, 104);
    drawProduct(c, 16, 70, h - 190.0f, 130);
    drawProduct(c, 0, 190, h - 160.0f, 100);
    return c;
}

Canvas goalBanner()
{
    const int w = 800, h = 220;
    Canvas c(w, h);
    const Shape tailL = polygon({{10, 60}, {110, 60}, {110, 190}, {10, 190}, {50, 125}});
    const Shape tailR = polygon({{790, 60}, {690, 60}, {690, 190}, {790, 190}, {750, 125}});
    // The tails go first so that the band, starting at x 70 and ending at 730, covers 40 pixels of
    // each inner end.
    for (const Shape* t : {&tailL, &tailR}) {
        dropShadow(c, *t, 0, 4, 5, pal::kShadow);
        fillOutlined(c, *t, vgrad(60, hex(0xC9443A), 190, hex(0x8E2620)), pal::kInk, pal::kOutline);
    }
    const Shape band = rect(70, 20, 660, 180, 20);
    dropShadow(c, band, 0, 6, 7, pal::kShadow);
    fillOutlined(c, band, vgrad(20, hex(0xF2604E), 200, hex(0xB5302A)), pal::kInk, pal::kOutline);
    gloss(c, band, 0.3f);
    drawText(c, "Goal for this level:", w / 2.0f, 84, Face::SansBold, 44, titleStyle(4), Align::Centre);
    // The goal is printed just below the middle, 2 % of the screen width left of the centre.
    const Shape slot = rect(w / 2.0f - 36 - 150, 104, 300, 70, 16);
    fill(c, expand(slot, 3), pal::kInk);
    fill(c, slot, vgrad(104, pal::kPaper, 174, pal::kPaperShade));
    return c;
}

Canvas wonBoard()
{
    const int w = 1000, h = 700;
    Canvas c(w, h);
    board(c, w, h);
    drawGear(c, Gear::Burst, 52, 70, 70);
    drawGear(c, Gear::Burst, w - 122.0f, 70, 70);
    drawText(c, "Congratulations!", w / 2.0f, 146, Face::SansBold, 68, goldStyle(6), Align::Centre);
    drawText(c, "You finished the farm in:", w / 2.0f, 260, Face::SansBold, 44, inkStyle(), Align::Centre);
    inset(c, w / 2.0f - 160, h / 2.0f - 6, 320, 56);
    // The index steps through products 0, 5, 8, 13 and 16; the last one ends at x 570, left of the
    // button at 700.
    for (int i = 0; i < 5; ++i)
        drawProduct(c, i * 4 + (i % 2), 80 + i * 100.0f, h - 200.0f, 90);
    const float bx = w - 0.30f * w, by = h - 0.22f * h;
    candyButton(c, bx, by, 0.24f * w, 0.14f * h, pal::kGrass, 24);
    drawLabel(c, "OK", bx + 0.12f * w, by + 0.07f * h - 4, Face::SansBold, 52, titleStyle(4));
    return c;
}

} // namespace

bool makeBoards(const std::string& runDir)
{
    Atlas atlas("Data/Images/Boards.png", 2048, 2048);
    atlas.fitToContent();
    SpriteScript s;
    // The rectangle from place goes straight into the script, so the order of these lines is also
    // the order of the sprites' indices.
    s.add("Level board", atlas, atlas.place(levelBoard()), 24, 20.8f);
    s.add("Goal banner", atlas, atlas.place(goalBanner()), 29.2f, 40.8f);
    s.add("Game won board", atlas, atlas.place(wonBoard()), 24, 20.8f);
    // If the atlas cannot be saved, the script is not written either.
    return atlas.save(runDir) && s.save(runDir, "Data/Scripts/Game.dat");
}

} // namespace art
