#include "Atlas.h"
#include "Creatures.h"
#include "FontSizes.h"
#include "Gear.h"
#include "Groups.h"
#include "Landscape.h"
#include "PaintedFields.h"
#include "Products.h"
#include "Parallel.h"
#include "Widgets.h"

#include <algorithm>
#include <cmath>
#include <future>

namespace art {

namespace {

constexpr int kBgW = menu::width, kBgH = menu::height;

Canvas background()
{
    Canvas c(kBgW, kBgH);
    drawLandscape(c);
    // The farmer's name plate fits between the profile slots and the screens at the slots' right
    // at every size, and below the short columns that cross it.
    const float cx = menu::kNameX, top = menu::kNameTop;
    for (const float px : {cx - 100, cx + 78}) {
        const Shape post = rect(px, top - 50, 22, 300, 5);
        fillOutlined(c, post, vgrad(top - 50, pal::kWoodLight, top + 250, pal::kWoodDark), pal::kInk, pal::kOutline);
    }
    woodPanel(c, cx - 130, top - 56, 260, 112, pal::kRadiusLarge);
    drawText(c, "Farmer", cx, top - 14, Face::SansBold, 30, titleStyle(3.5f), Align::Centre);
    const Field& f = menu::kNameField;
    const Shape field = rect(f.left, f.top, f.right - f.left, f.bottom - f.top, 14);
    fill(c, expand(field, 3), pal::kInk);
    fill(c, field, vgrad(f.top, pal::kPaper, f.bottom, pal::kPaperShade));
    return c;
}

Canvas plate(int w, int h)
{
    Canvas c = hangingSign(w, h, "", pal::kWood);
    const Shape field = rect(14, h * 0.36f, w - 28.0f, h * 0.5f, 12);
    fill(c, expand(field, 3), pal::kInk);
    fill(c, field, vgrad(h * 0.36f, pal::kPaper, h * 0.86f, pal::kPaperShade));
    return c;
}

Canvas infoPanel()
{
    const int w = 1100, h = 820;
    Canvas c(w, h);
    paperPanel(c, 10, 10, w - 20.0f, h - 24.0f, pal::kRadiusLarge);
    drawText(c, "How to play", w / 2.0f, 92, Face::SansBold, 54, goldStyle(5), Align::Centre);
    const char* const lines[] = {
        "Buy seedlings and young animals for your pens with the Buy button.",
        "Water your fields and feed your animals before they go thirsty.",
        "Drag the products onto the pallets, or into a machine to make goods worth more.",
        "The town orders goods: fill the boxes in time and the truck delivers them.",
        "A wild boar raids the pens: click it to catch it.",
        "Reach the money goal to finish the level and spend your money in the shop.",
    };
    float y = 128;
    for (int i = 0; i < 6; ++i) {
        const float icon = 64, ix = 56;
        if (i == 0)
            drawGear(c, Gear::SeedBag, ix, y, icon);
        else if (i == 1)
            drawGear(c, Gear::WateringCan, ix, y, icon);
        else if (i == 2)
            drawProduct(c, 0, ix, y, icon);
        else if (i == 3)
            drawTruck(c, 1, ix - 16, y + 14, 48);
        else if (i == 4)
            drawBoarHead(c, ix, y, icon);
        else
            drawGear(c, Gear::Tick, ix + 4, y + 4, icon - 8);
        const float last = drawParagraph(c, lines[i], 150, y + 28, 880, Face::Sans, 28, inkStyle(), Align::Left, 1.2f);
        y = std::max(last + 30, y + 78);
    }
    drawText(c, "Right mouse button: move the view.   Wheel: zoom.   Esc: game menu.", w / 2.0f, h - 92.0f,
             Face::SansBold, 25, inkStyle(), Align::Centre);
    drawText(c, "Click anywhere to close", w / 2.0f, h - 46.0f, Face::SansBold, 30, titleStyle(3), Align::Centre);
    return c;
}

// A row of the volume screen: the menu prints the volume centred at 70 % of the width and
// tests its minus and plus circles 2.5 digit widths left and right of it, at 45 % of the height.
Canvas volumeRow(const std::string& label)
{
    const int w = 440, h = 120;
    Canvas c = hangingSign(w, h, "", pal::kWood);
    drawLabel(c, label, 110, h * 0.55f, Face::SansBold, 40, titleStyle(4), 170);
    // The digit's advance as the menu font stores it, rounded to whole pixels.
    const float digit = std::round(textWidth(Face::SansBold, fontsize::kMenu, "0") + fontsize::kMenuGrow);
    const Shape well = rect(w * 0.7f - 27, h * 0.34f, 54, h * 0.5f, 12);
    fill(c, expand(well, 3), pal::kInk);
    fill(c, well, vgrad(h * 0.34f, pal::kPaper, h * 0.84f, pal::kPaperShade));
    for (const int side : {-1, 1}) {
        const float bx = w * 0.7f + side * 2.5f * digit, by = h * 0.45f;
        const Shape b = circle(bx, by, 22);
        fill(c, expand(b, 3), pal::kInk);
        fill(c, b, vgrad(by - 22, side < 0 ? hex(0xFF8A7A) : pal::kGrassLight, by + 22, side < 0 ? pal::kRedDark : pal::kGrassDark));
        gloss(c, b, 0.4f);
        fill(c, rect(bx - 11, by - 3.5f, 22, 7, 3), pal::kWhite);
        if (side > 0)
            fill(c, rect(bx - 3.5f, by - 11, 7, 22, 3), pal::kWhite);
    }
    return c;
}

Canvas question()
{
    const int w = 600, h = 150;
    Canvas c(w, h);
    paperPanel(c, 8, 8, w - 16.0f, h - 20.0f, pal::kRadiusLarge);
    drawText(c, "You have finished the game.", w / 2.0f, 62, Face::SansBold, 32, inkStyle(), Align::Centre);
    drawText(c, "Start a new game?", w / 2.0f, 108, Face::SansBold, 38, inkStyle(), Align::Centre);
    return c;
}

Canvas drawer()
{
    // Tall enough for ten rows; raised, it stops below the name plate.
    const int w = 900, h = 590;
    Canvas c(w, h);
    woodPanel(c, 8, 4, w - 16.0f, h - 4.0f, pal::kRadiusLarge);
    const Shape sheet = rect(40, 66, w - 80.0f, h - 80.0f, 14);
    fill(c, expand(sheet, 3), pal::kInk);
    fill(c, sheet, vgrad(66, pal::kPaper, h - 14.0f, pal::kPaperShade));
    // The title stays within the top tenth, which is what peeks above the bottom edge.
    drawGear(c, Gear::Burst, 214, 7, 44);
    drawText(c, "High scores", w / 2.0f, 44, Face::SansBold, 38, goldStyle(3.5f), Align::Centre);
    drawGear(c, Gear::Burst, w - 258.0f, 7, 44);
    return c;
}

struct Item {
    const char* name;
    const char* label; // a hanging sign with this word, or null for the pictures below
    int w, h;
    Rgba tint;
};

constexpr Rgba kGo = hex(0x6FB83F), kStop = hex(0xC9503F), kWood = pal::kWood;

// Widths that keep the name plate clear: the profile slots end left of it and the screens that
// open beside the options start right of it, at 4:3 and at wide sizes alike (the menu places
// columns by their items' widths, the plate by the background's).
constexpr int kSlotW = 360;   // also the resolution item, which holds "1920x1200x32"
constexpr int kOptionW = 720; // the options column stops above the plate

// The sprites in script order after the background; the menu takes them by index.
const Item kItems[] = {
    {"Play", "Play", 280, 140, kGo},           {"Options", "Options", 280, 140, kWood},
    {"Profiles", "Profiles", 280, 140, kWood}, {"Info", "Info", 280, 140, kWood},
    {"Quit", "Quit", 280, 140, kStop},         {"Volume", "Volume", kOptionW, 116, kWood},
    {"Resolution", "Resolution", kOptionW, 116, kWood}, {"Quality", "Picture quality", kOptionW, 116, kWood},
    {"Profile slot 1", nullptr, kSlotW, 110, kWood}, {"Profile slot 2", nullptr, kSlotW, 110, kWood},
    {"Profile slot 3", nullptr, kSlotW, 110, kWood}, {"Profile slot 4", nullptr, kSlotW, 110, kWood},
    {"Profile slot 5", nullptr, kSlotW, 110, kWood}, {"Use", "Use", 300, 110, kGo},
    {"Delete", "Delete", 300, 110, kStop},     {"Name label", "Enter your name:", 420, 110, pal::kWoodLight},
    {"Name field", nullptr, 420, 110, kWood},  {"OK", "OK", 220, 110, kGo},
    {"Low", "Low", 380, 110, kWood},           {"Medium", "Medium", 380, 110, kWood},
    {"High", "High", 380, 110, kWood},         {"Information", nullptr, 0, 0, kWood},
    {"Music volume", nullptr, 0, 0, kWood},    {"Effects volume", nullptr, 0, 0, kWood},
    {"Finished question", nullptr, 0, 0, kWood}, {"Yes", "Yes", 300, 100, kGo},
    {"No", "No", 300, 100, kStop},             {"High scores", nullptr, 0, 0, kWood},
};
constexpr int kItemCount = static_cast<int>(sizeof kItems / sizeof kItems[0]);

// An options item: a long plank that points at the screen it opens.
Canvas pointerSign(const Item& it)
{
    Canvas c = hangingSign(it.w, it.h, "", it.tint);
    const float top = 24, ph = static_cast<float>(it.h) - top - 10, cy = top + ph / 2;
    drawLabel(c, it.label, it.w * 0.42f, cy - 2, Face::SansBold, 46, titleStyle(4), it.w * 0.7f);
    const float tip = it.w - 36.0f;
    const Shape arrow = polygon({{tip - 44, cy - 24}, {tip, cy}, {tip - 44, cy + 24}});
    fill(c, expand(arrow, 3), pal::kInk);
    fill(c, arrow, pal::kCream);
    return c;
}

Canvas itemPicture(int i)
{
    const Item& it = kItems[i];
    if (it.w == kOptionW)
        return pointerSign(it);
    if (it.label)
        return hangingSign(it.w, it.h, it.label, it.tint);
    const std::string name = it.name;
    if (name == "Information")
        return infoPanel();
    if (name == "Music volume")
        return volumeRow("Music");
    if (name == "Effects volume")
        return volumeRow("Effects");
    if (name == "Finished question")
        return question();
    if (name == "High scores")
        return drawer();
    return plate(it.w, it.h); // profile slots and the name field
}

} // namespace

bool makeMenu(const std::string& runDir)
{
    auto bgJob = std::async(std::launch::async, background);
    // The five profile slots share one plate; the resolution items reuse the last of them.
    const std::vector<Canvas> pictures = drawAll(kItemCount, [](int i) {
        return std::string(kItems[i].name).rfind("Profile slot", 0) == 0 && i != 8 ? Canvas() : itemPicture(i);
    });
    Atlas atlas("Data/Images/Menu.png", 2048, 2048);
    atlas.fitToContent();
    // Large pictures first so the packing stays tight.
    std::vector<Rect> rects(static_cast<size_t>(kItemCount));
    std::vector<int> order(static_cast<size_t>(kItemCount));
    for (int i = 0; i < kItemCount; ++i)
        order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return pictures[static_cast<size_t>(a)].height() > pictures[static_cast<size_t>(b)].height();
    });
    for (const int i : order)
        if (pictures[static_cast<size_t>(i)].width() > 0)
            rects[static_cast<size_t>(i)] = atlas.place(pictures[static_cast<size_t>(i)]);
    Atlas bgAtlas("Data/Images/Menu background.png", kBgW, kBgH, 0);
    SpriteScript s;
    s.add("Background", bgAtlas, bgAtlas.put(bgJob.get(), 0, 0));
    for (int i = 0; i < kItemCount; ++i)
        s.add(kItems[i].name, atlas, pictures[static_cast<size_t>(i)].width() > 0 ? rects[static_cast<size_t>(i)] : rects[8]);
    return saveAll(runDir, {&bgAtlas, &atlas}) && s.save(runDir, "Data/Scripts/Menu/Sprites.dat");
}

} // namespace art
