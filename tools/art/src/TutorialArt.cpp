/*
 * Draws the tutorial's notes and writes them out as one atlas image plus a sprite script.
 * makeTutorial walks the table of hints in order: hint() paints each one on its own canvas as a
 * paper note with an icon and wrapped text, the atlas takes the canvas, and the script records the
 * name, the placement and a position. A hint's index in the table also chooses its size and its
 * icon, so the table and the switch in hint() must keep the same order.
 */
#include "Atlas.h"
#include "Creatures.h"
#include "Gear.h"
#include "Groups.h"
#include "Products.h"
#include "Widgets.h"

namespace art {

namespace {

struct Hint {
    const char* name;
    const char* text;
    char pointer; // side of the note that points at its target
    // Counted from the left for an up or down pointer and from the top for a side one. On a small
    // note, 412 wide, 0.16 means 66 pixels from the left edge before speechNote clamps it.
    float at;     // where along that side, as a fraction
};

// Placed by the tutorial next to what each step is about; the pointer faces it.
const Hint kHints[11] = {
    {"Welcome", "Grow crops, raise animals and fill the town's orders. Click to continue.", 0, 0},
    {"Menu button", "This button opens the game menu.", 'r', 0.3f},
    {"Pen icons", "Click a pen icon to fly there.", 'u', 0.16f},
    {"Carrot pen", "Your carrot field. New and upgraded pens get a mark.", 'u', 0.16f},
    {"Buy", "Click Buy to plant seedlings.", 'r', 0.82f},
    {"Orders", "Town orders appear here. Fill them in time!", 'd', 0.12f},
    {"Products", "Drag the products onto the pallets.", 'd', 0.5f},
    {"Truck", "The truck collects full orders and brings the money.", 0, 0},
    {"Boar", "A wild boar! Click it to catch it.", 0, 0},
    {"Thirst", "Your pen is thirsty: water or feed it!", 'r', 0.9f},
    {"Machine", "Drop raw products into the machine to make goods.", 'd', 0.5f},
};

Canvas hint(const Hint& h, int index)
{
    const bool big = index == 0;
    const int w = big ? 700 : 500, h2 = big ? 300 : 200;
    Canvas c(w, h2);
    const float m = 44; // room for the pointer on every side
    const float x = m, y = m * 0.8f, bw = w - 2 * m, bh = h2 - 1.6f * m;
    float at = 0;
    if (h.pointer == 'u' || h.pointer == 'd')
        at = x + bw * h.at;
    else if (h.pointer)
        at = y + bh * h.at;
    speechNote(c, x, y, bw, bh, h.pointer, at);
    const float iconSize = big ? 120 : 76;
    // The big note starts its icon below the headline. The small one centres it: the note is 129.6
    // high, so a 76 icon begins 26.8 below its top.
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
    // On the small note the text column runs from 148 for a width of 288, which leaves 20 free at
    // the right edge.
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
    // Wraps again at each size, since smaller letters can need fewer lines. In a small note 101.6
    // is free: three lines at 30 need 109.8, at 27 they need 98.8 and fit. At 16 the loop stops
    // even if the text is still too tall.
    while (size > 16 && lines.size() * size * 1.22f > textH) {
        size -= 1;
        lines = wrapText(h.text, tw, Face::SansBold, size);
    }
    const float lh = size * 1.22f;
    // Centres the block of lines, then goes down 0.78 of a line from the top of the first line to
    // its baseline.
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
    // The bound repeats the size of kHints; change both together, along with the icon switch.
    for (int i = 0; i < 11; ++i) {
        const Canvas c = hint(kHints[i], i);
        // Takes half the canvas width, as a percentage of 1920, away from 50: 700 wide gives 31.77
        // and 500 wide gives 36.98.
        s.add(kHints[i].name, atlas, atlas.place(c), 50.0f - c.width() * 50.0f / 1920.0f, 30.0f);
    }
    // The script is written only if the atlas was saved.
    return atlas.save(runDir) && s.save(runDir, "Data/Scripts/Tutorial sprites.dat");
}

} // namespace art
