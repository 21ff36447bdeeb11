/*
 * Draws eleven tutorial notes, packs them into one atlas and writes a script that gives each a
 * screen position. hint takes the paper and pointer geometry from the shared notes table, paints
 * the note, adds an icon chosen by index, and fits the text beside it. Index 0 is the large
 * welcome note with a heading. The order of the table therefore has to match the icon switch.
 */
#include "Atlas.h"
#include "Creatures.h"
#include "Gear.h"
#include "Groups.h"
#include "HintNotes.h"
#include "Products.h"
#include "Widgets.h"

namespace art {

namespace {

Canvas hint(const hints::Note& h, int index)
{
    const bool big = index == 0;
    Canvas c(static_cast<int>(h.width), static_cast<int>(h.height));
    const hints::Paper paper = hints::paperOf(h);
    const float x = paper.x, y = paper.y, bw = paper.w, bh = paper.h;
    const hints::Pointer p = hints::pointerOf(h, pal::kRadiusLarge);
    speechNote(c, x, y, bw, bh, h.pointer, p.baseX, p.baseY, p.tipX, p.tipY);
    const float iconSize = big ? 120 : 76;
    const float iconX = x + 14, iconY = big ? y + 84 : y + (bh - iconSize) / 2;
    switch (index) {
    case 0: drawPen(c, 1, iconX, iconY, iconSize); break;
    case 1: drawMenuButton(c, iconX, iconY, iconSize); break;
    case 2: drawPen(c, 0, iconX, iconY, iconSize); break;
    case 3: drawPen(c, 1, iconX, iconY, iconSize); break;
    case 4: drawGear(c, Gear::SeedBag, iconX, iconY, iconSize); break;
    case 5: drawProduct(c, 5, iconX, iconY, iconSize); break;
    case 6: drawProduct(c, 2, iconX, iconY, iconSize); break;
    case 7: drawTruck(c, 1, iconX - 6, iconY + iconSize * 0.25f, iconSize * 0.5f); break;
    case 8: drawBoarHead(c, iconX, iconY, iconSize); break;
    case 9: drawGear(c, Gear::WateringCan, iconX, iconY, iconSize); break;
    default: drawGear(c, Gear::Press, iconX, iconY, iconSize); break;
    }
    // The text column starts 14 pixels after the icon and stops 20 short of the paper's right
    // edge, so a small note has bw - 124 pixels for text.
    const float tx = iconX + iconSize + 14, tw = x + bw - 20 - tx;
    float textTop = y + 14, textH = bh - 28;
    if (big) {
        drawLabel(c, "Welcome to your farm!", x + bw / 2, y + 44, Face::SansBold, 44, goldStyle(4), bw - 40);
        textTop = y + 80;
        textH = bh - 96;
    }
    // The largest size at which the wrapped text fits the note.
    float size = big ? 32 : 30;
    std::vector<std::string> lines = wrapText(h.text, tw, Face::SansBold, size);
    // Each step wraps again because smaller letters change the line breaks. Three lines at size 30
    // need 109.8 pixels. The search ends at 16 whether or not the text fits.
    while (size > 16 && lines.size() * size * 1.22f > textH) {
        size -= 1;
        lines = wrapText(h.text, tw, Face::SansBold, size);
    }
    const float lh = size * 1.22f;
    // Centres the block of lines, then moves down 0.78 of a line to reach the first baseline.
    float base = textTop + textH / 2 - lines.size() * lh / 2 + lh * 0.78f;
    for (const std::string& line : lines) {
        drawText(c, line, tx, base, Face::SansBold, size, inkStyle());
        base += lh;
    }
    return c;
}

} // namespace

bool makeTutorial(const std::string& runDir)
{
    Atlas atlas("Data/Images/Tutorial.png", 2048, 1024);
    atlas.fitToContent();
    SpriteScript s;
    for (int i = 0; i < 11; ++i) {
        const Canvas c = hint(hints::kNotes[i], i);
        // Half the width as a share of 1920 is taken from 50 to centre the note: 480 pixels wide
        // gives x 37.5.
        s.add(hints::kNotes[i].name, atlas, atlas.place(c), 50.0f - c.width() * 50.0f / 1920.0f, 30.0f);
    }
    return atlas.save(runDir) && s.save(runDir, "Data/Scripts/Tutorial sprites.dat");
}

} // namespace art
