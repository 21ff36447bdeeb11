/*
 * Paints three story pages and writes each to its own image, together with one script that names
 * them. makeStory has drawAll run page for indexes 0 to 2, then copies each finished canvas into
 * an atlas of exactly the page size and registers it as a sprite. Within page the painting order
 * is the depth order: landscape, panels and pictures, then the frame.
 */
#include "Atlas.h"
#include "Creatures.h"
#include "Gear.h"
#include "Groups.h"
#include "Landscape.h"
#include "Parallel.h"
#include "Products.h"
#include "Widgets.h"

namespace art {

namespace {

// All pages share one size: the story state scales and places them by the first page.
constexpr int kPageW = 1024, kPageH = 768;

// The panel leaves 90 pixels on either side and ends at y 710, clear of the frame, whose inner
// edge is at 734. Text wraps at 744 pixels, 50 in from each side of the paper.
void scroll(Canvas& c, const std::string& text)
{
    const float x = 90, y = 500, w = kPageW - 180.0f, h = 210;
    paperPanel(c, x, y, w, h, pal::kRadiusLarge);
    drawParagraph(c, text, x + 50, y + 70, w - 100, Face::SerifBold, 34, inkStyle(), Align::Centre, 1.3f);
}

// At most sizes the story state draws a page smaller than the screen, centred on black: a
// picture frame makes the dark margin read as the wall the page hangs on.
void frameEdge(Canvas& c)
{
    constexpr float kFrame = 34;
    const Shape inner = rect(kFrame, kFrame, kPageW - 2 * kFrame, kPageH - 2 * kFrame, 0);
    const Shape frame = subtract(rect(0, 0, kPageW, kPageH, 0), inner);
    fill(c, frame, lgrad(0, 0, pal::kWoodLight, kPageW, kPageH, pal::kWoodDark));
    fill(c, ring(rect(0, 0, kPageW, kPageH, 0), 6), pal::kInk);
    fill(c, ring(rect(12, 12, kPageW - 24.0f, kPageH - 24.0f, 0), 3), withAlpha(pal::kInk, 0.45f));
    fill(c, ring(inner, 8), pal::kGoldDark);
    fill(c, ring(inner, 3), pal::kInk);
}

Canvas page(int n)
{
    Canvas c(kPageW, kPageH);
    drawLandscape(c, n == 2);
    if (n == 0) {
        woodPanel(c, 250, 60, 524, 130, pal::kRadiusLarge);
        drawText(c, "Glenrow Farm", kPageW / 2.0f, 150, Face::SerifBold, 68, goldStyle(5), Align::Centre);
        scroll(c, "Your great-aunt has left you her little farm in Glenrow valley. The fields are overgrown and the barn stands empty.");
    } else if (n == 1) {
        drawPen(c, 2, 110, 270, 170);
        drawPen(c, 6, 300, 300, 170);
        drawPen(c, 1, 520, 320, 150);
        drawPen(c, 0, 700, 250, 200);
        scroll(c, "Grow crops, raise animals and fill the town's orders to bring the old farm back to life.");
    } else {
        woodPanel(c, 300, 60, 424, 130, pal::kRadiusLarge);
        drawGear(c, Gear::Burst, 250, 70, 110);
        drawGear(c, Gear::Burst, 664, 70, 110);
        drawText(c, "Well done!", kPageW / 2.0f, 150, Face::SerifBold, 68, goldStyle(5), Align::Centre);
        const int goods[] = {1, 5, 7, 9, 15, 17};
        // Steps of 136 put the six 120-pixel goods at x 110 to 790.
        for (int i = 0; i < 6; ++i)
            drawProduct(c, goods[i], 110 + i * 136.0f, 350, 120);
        scroll(c, "The farm is the pride of the valley again, and the town cannot do without your goods. Thank you for playing!");
    }
    // Drawn last so that the frame covers whatever reaches into the outer 34 pixels.
    frameEdge(c);
    return c;
}

} // namespace

bool makeStory(const std::string& runDir)
{
    SpriteScript s;
    const std::vector<Canvas> pictures = drawAll(3, page);
    std::vector<Atlas> pages;
    // Reserving keeps the atlases at fixed addresses while the loop appends and passes references
    // to them.
    pages.reserve(3);
    for (int n = 0; n < 3; ++n) {
        pages.emplace_back("Data/Images/Story " + std::to_string(n) + ".png", kPageW, kPageH, 0);
        s.add("Page " + std::to_string(n), pages.back(), pages.back().put(pictures[static_cast<size_t>(n)], 0, 0));
    }
    std::vector<const Atlas*> all;
    for (const Atlas& a : pages)
        all.push_back(&a);
    // The script is written only when saving the images succeeded.
    return saveAll(runDir, all) && s.save(runDir, "Data/Scripts/Story.dat");
}

} // namespace art
