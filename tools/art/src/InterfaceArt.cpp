/*
 * Paints the in-game interface pictures onto two atlases and writes the sprite scripts that point
 * into them. Small functions each return a Canvas of fixed size; makeInterface places these on an
 * atlas, takes the rectangle it gets back and hands it to one script per kind of sprite. Screen
 * positions are percentages of a 1920 x 1200 design screen, several of them worked out from the
 * placed sizes. A picture has to be placed before a script can name its rectangle. orders()
 * repeats the pattern for the order pictures once the rest has been saved.
 */
#include "Atlas.h"
#include "Creatures.h"
#include "Crops.h"
#include "Gear.h"
#include "Groups.h"
#include "Products.h"
#include "Widgets.h"

#include <cmath>

namespace art {

namespace {

constexpr int kIcon = 150;
constexpr int kGaugeW = 24, kGaugeH = 100;
constexpr int kButtonW = 300, kButtonH = 90;
// Thirst gauge place inside an icon: left edge at 80.5 % of the width, bottom at 74 % of the height.
constexpr float kGaugeX = kIcon - 0.195f * kIcon;
constexpr float kGaugeBottom = kIcon - 0.26f * kIcon;

// Design-screen percent of a size in pixels (1920 x 1200).
float pctW(int px) { return px * 100.0f / 1920.0f; }
float pctH(int px) { return px * 100.0f / 1200.0f; }

Canvas bar()
{
    Canvas c(420, 160);
    woodPanel(c, 6, 6, 408, 146, pal::kRadiusLarge);
    const Shape cash = rect(78, 22, 320, 72, 16);
    fill(c, expand(cash, 3), pal::kInk);
    fill(c, cash, vgrad(22, hex(0x6B3F1F), 94, hex(0x4A2A14)));
    const Shape goal = rect(110, 104, 256, 40, 12);
    fill(c, expand(goal, 3), pal::kInk);
    fill(c, goal, vgrad(104, hex(0x6B3F1F), 144, hex(0x4A2A14)));
    // Coins for the cash, a flag for the goal.
    for (int i = 0; i < 3; ++i) {
        // The coins stack upwards at y = 76, 65 and 54, each later one overlapping the last. The
        // gradient shifts by the same 11 pixels, so the coins are lit alike.
        const Shape coin = ellipse(44, 76 - i * 11.0f, 24, 9);
        fill(c, expand(coin, 3), pal::kInk);
        fill(c, coin, vgrad(66.0f - i * 11, pal::kGold, 86.0f - i * 11, pal::kGoldDark));
    }
    drawText(c, "$", 44, 56, Face::SansBold, 20, inkStyle(), Align::Centre);
    fill(c, capsule(44, 108, 44, 146, 2.5f), pal::kInk);
    const Shape flag = polygon({{46, 106}, {86, 114}, {46, 124}});
    fill(c, expand(flag, 3), pal::kInk);
    fill(c, flag, vgrad(106, pal::kRed, 124, pal::kRedDark));
    drawText(c, "Goal", 74, 140, Face::SansBold, 17, titleStyle(2.5f), Align::Centre);
    return c;
}

Canvas menuButton()
{
    Canvas c(120, 120);
    drawMenuButton(c, 0, 0, 120);
    return c;
}

Canvas alertMarker()
{
    Canvas c(48, 48);
    drawGear(c, Gear::Burst, 0, 0, 48);
    drawText(c, "!", 24, 36, Face::SansBold, 30, titleStyle(3), Align::Centre);
    return c;
}

Canvas cropIcon(int crop)
{
    Canvas c(kIcon, kIcon);
    const Shape badge = rect(4, 4, kIcon - 8, kIcon - 8, 26);
    dropShadow(c, badge, 0, 4, 5, pal::kShadow);
    fill(c, expand(badge, pal::kOutline), pal::kInk);
    fill(c, badge, vgrad(4, pal::kWoodLight, kIcon - 4, pal::kWoodDark));
    const Shape inner = rect(12, 12, kIcon - 24, kIcon - 24, 18);
    fill(c, expand(inner, 2.5f), pal::kWoodDeep);
    fill(c, inner, vgrad(12, pal::kSkyLight, 100, pal::kSky));
    // The ellipse tops out at 150 - 46 = 104, where the grass gradient starts. The intersection
    // cuts it to the rounded window, whose lower edge is at 12 + 126 = 138.
    fill(c, intersect(inner, ellipse(60, 150, 110, 46)), vgrad(104, pal::kGrassLight, 138, pal::kGrass));
    drawPen(c, crop, 14, 22, 104);
    // The empty well of the thirst gauge; the gauge sprite fills it.
    const Shape well = rect(kGaugeX - 2.5f, kGaugeBottom - kGaugeH - 2.5f, kGaugeW + 5, kGaugeH + 5, 10);
    fill(c, expand(well, 3), pal::kInk);
    fill(c, well, vgrad(kGaugeBottom - kGaugeH, hex(0x3A2414), kGaugeBottom, hex(0x5E3519)));
    gloss(c, well, 0.25f);
    return c;
}

Canvas gauge(bool animal)
{
    Canvas c(kGaugeW, kGaugeH);
    const Shape s = rect(1.5f, 1.5f, kGaugeW - 3, kGaugeH - 3, 8);
    fill(c, expand(s, 1.5f), pal::kInk);
    if (animal)
        fill(c, s, lgrad(0, 0, hex(0xFFE27A), kGaugeW, 0, hex(0xE39A1E)));
    else
        fill(c, s, lgrad(0, 0, hex(0x8FDBFF), kGaugeW, 0, hex(0x2C7FC8)));
    fill(c, rect(5, 6, 5, kGaugeH - 12, 2.5f), withAlpha(pal::kWhite, 0.45f));
    // Six specks run from y = 12 to y = 87, alternating between x = 9 and x = 15: small dark
    // grains for animals, larger white bubbles for the other crops.
    for (int i = 0; i < 6; ++i) {
        const float y = 12.0f + i * 15, x = 9.0f + (i % 2) * 6;
        fill(c, circle(x, y, animal ? 1.6f : 2.2f), withAlpha(animal ? pal::kWoodDark : pal::kWhite, 0.55f));
    }
    return c;
}

// Fits over a crop icon: the canvas size and badge outline are those of cropIcon, so a change
// there must be made here too. Only rings are drawn for the badge, which leaves the middle clear
// apart from the head and the sign.
Canvas boarMark()
{
    Canvas c(kIcon, kIcon);
    const Shape badge = rect(4, 4, kIcon - 8, kIcon - 8, 26);
    fill(c, ring(badge, 10), pal::kInk);
    fill(c, ring(badge, 5), pal::kRed);
    drawBoarHead(c, 4, 66, 78);
    const Shape sign = circle(28, 30, 17);
    fill(c, expand(sign, 3), pal::kInk);
    fill(c, sign, vgrad(13, pal::kRed, 47, pal::kRedDark));
    drawText(c, "!", 28, 41, Face::SansBold, 28, titleStyle(2), Align::Centre);
    return c;
}

// A pill in a darkened button colour, shared by the buy and feed buttons and left without text
// here. It must be drawn after candyButton, which would otherwise paint over it.
void priceSlot(Canvas& c, Rgba colour)
{
    const Shape slot = rect(10, 8, 118, 36, 18);
    fill(c, expand(slot, 2.5f), withAlpha(pal::kInk, 0.9f));
    fill(c, slot, vgrad(8, shade(colour, -0.55f), 44, shade(colour, -0.4f)));
}

Canvas buyButton(int crop)
{
    Canvas c(kButtonW, kButtonH);
    candyButton(c, 4, 4, kButtonW - 8, kButtonH - 8, pal::kGrass, 22);
    priceSlot(c, pal::kGrass);
    drawLabel(c, "Buy", 174, 44, Face::SansBold, 36, titleStyle(4), 90);
    if (kAnimal[crop])
        drawPen(c, crop, 226, 8, 66);
    else
        drawGear(c, Gear::SeedBag, 226, 10, 64);
    return c;
}

Canvas feedButton(int crop)
{
    Canvas c(kButtonW, kButtonH);
    const bool animal = kAnimal[crop];
    const Rgba colour = animal ? pal::kOrange : pal::kSkyDeep;
    candyButton(c, 4, 4, kButtonW - 8, kButtonH - 8, colour, 22);
    priceSlot(c, colour);
    drawLabel(c, animal ? "Feed" : "Water", 172, 44, Face::SansBold, 32, titleStyle(4), 92);
    // Crop 5 is tested first, so it gets fish food whatever kAnimal says. Of the others, animals
    // get the bucket and the rest the watering can.
    const Gear g = crop == 5 ? Gear::FishFood : animal ? Gear::FeedBucket : Gear::WateringCan;
    drawGear(c, g, 228, 10, 64);
    return c;
}

Canvas orderCard()
{
    Canvas c(120, 156);
    // The note runs to y = 10 + 146 = 156, the edge of the canvas, so no gap is left beneath it
    // where orders() ends the card at 100 percent.
    const Shape note = rect(6, 10, 108, 146, 14);
    dropShadow(c, note, 0, 3, 4, pal::kShadow);
    fill(c, expand(note, 3.5f), pal::kInk);
    fill(c, note, vgrad(10, pal::kPaper, 156, pal::kPaperShade));
    const Shape slot = rect(12, 54, 96, 96, 14);
    fill(c, slot, withAlpha(pal::kStrawDark, 0.22f));
    fill(c, ring(slot, 2), withAlpha(pal::kStrawDark, 0.5f));
    // A strip of tape above the collected count.
    const Shape tape = rotated(rect(38, 0, 44, 14, 2), 60, 7, -0.08f);
    fill(c, tape, hex(0xF7D774, 0.85f));
    fill(c, ring(tape, 1.5f), withAlpha(pal::kStrawDark, 0.6f));
    return c;
}

Canvas timeOverlay()
{
    Canvas c(kProductCell, kProductCell);
    const Shape s = rect(3, 3, kProductCell - 6, kProductCell - 6, 14);
    // The low alpha, about a third, keeps whatever lies beneath the overlay visible.
    fill(c, s, vgrad(0, hex(0x8FE05A, 0.34f), kProductCell, hex(0x3C9F24, 0.30f)));
    fill(c, ring(s, 5), hex(0x4CB82E, 0.9f));
    return c;
}

Canvas failedMark()
{
    Canvas c(kProductCell, kProductCell);
    const Shape s = circle(48, 48, 36);
    dropShadow(c, s, 0, 3, 4, pal::kShadow);
    fill(c, expand(s, 4), pal::kInk);
    fill(c, s, vgrad(12, hex(0xFF7A6A), 84, pal::kRedDark));
    gloss(c, s, 0.35f);
    // Plus and minus 45 degrees give the two diagonals. 20 * cos(0.785) is about 14, so the
    // strokes run from 34 to 62 in x. The wider ink capsule goes down before the white one, which
    // leaves an outline.
    for (const float a : {0.785f, -0.785f}) {
        const float dx = std::cos(a) * 20, dy = std::sin(a) * 20;
        fill(c, capsule(48 - dx, 48 - dy, 48 + dx, 48 + dy, 8), pal::kInk);
        fill(c, capsule(48 - dx, 48 - dy, 48 + dx, 48 + dy, 5), pal::kWhite);
    }
    return c;
}

bool orders(const std::string& runDir)
{
    Atlas atlas("Data/Images/Orders.png", 512, 256);
    const Rect overlay = atlas.place(timeOverlay(), true);
    const Rect failed = atlas.place(failedMark());
    const Rect card = atlas.place(orderCard());
    SpriteScript s;
    const std::string products = toGamePath("Data/Images/Products.png");
    for (int t = 0; t < kProductTypes; ++t) {
        // Products.png is only referred to by path here, so this grid must match that sheet: six
        // cells to a row, which puts t = 8 in column 2 of row 1, counted from zero.
        const Rect cell{(t % 6) * kProductCell, (t / 6) * kProductCell, kProductCell, kProductCell};
        s.add(std::string(kProductNames[t]) + " icon", products, cell);
        // The product types share one overlay rectangle, while their icons each have a cell.
        s.add(std::string(kProductNames[t]) + " time", atlas, overlay);
    }
    s.add("Failed order", atlas, failed);
    // Ends the card exactly at 100 percent: a height of 156 pixels is 13 percent of 1200, which
    // gives y = 87.
    s.add("Order card", atlas, card, 0.2f, 100.0f - pctH(card.h));
    return atlas.save(runDir) && s.save(runDir, "Data/Scripts/Interface/Order sprites.dat");
}

} // namespace

bool makeInterface(const std::string& runDir)
{
    Atlas atlas("Data/Images/Interface.png", 2048, 1024);
    atlas.fitToContent();
    SpriteScript barScript, crops, gauges, boars, buys, feeds;

    const Rect barRect = atlas.place(bar());
    // Subtracting the size makes the bar end at 100 percent both ways: 420 x 160 pixels are 21.875
    // x 13.33 percent, giving 78.125 and 86.67.
    barScript.add("Bar", atlas, barRect, 100.0f - pctW(barRect.w), 100.0f - pctH(barRect.h));
    barScript.add("Unused", atlas, atlas.place(Canvas(4, 4)));
    const Rect menuRect = atlas.place(menuButton());
    // Centred on the height: 120 pixels are 10 percent, so y = 50 - 5 = 45.
    barScript.add("Menu button", atlas, menuRect, 100.0f - pctW(menuRect.w), 50.0f - pctH(menuRect.h) / 2);
    barScript.add("Alert", atlas, atlas.place(alertMarker()));

    const Canvas boar = boarMark();
    // Placed once, before the loop, because the mark is the same for each crop and the script
    // entries can share its rectangle.
    const Rect boarRect = atlas.place(boar);
    for (int c = 0; c < kCrops; ++c) {
        const std::string name = kCropNames[c];
        // The icons form a row in steps of 7.8125 + 0.85 percent, so crop 2 starts at 0.85 + 2 *
        // 8.6625 = 18.175.
        crops.add(name + " icon", atlas, atlas.place(cropIcon(c)), 0.85f + c * (pctW(kIcon) + 0.85f), -2.0f);
        gauges.add(name + " thirst", atlas, atlas.place(gauge(kAnimal[c]), true));
        boars.add(name + " boar", atlas, boarRect);
        buys.add(name + " buy", atlas, atlas.place(buyButton(c)), 100.0f, 60.0f);
        feeds.add(name + " feed", atlas, atlas.place(feedButton(c)), 100.0f, 52.0f);
    }
    const std::string dir = "Data/Scripts/Interface/";
    // Saving stops at the first failure and returns false. The atlas goes first, so no script is
    // written for a picture that could not be saved.
    return atlas.save(runDir) && barScript.save(runDir, dir + "Bar sprites.dat") &&
           crops.save(runDir, dir + "Crop sprites.dat") && gauges.save(runDir, dir + "Indicator sprites.dat") &&
           boars.save(runDir, dir + "Crop boar sprites.dat") && buys.save(runDir, dir + "Buy sprites.dat") &&
           feeds.save(runDir, dir + "Feed sprites.dat") && orders(runDir);
}

} // namespace art
