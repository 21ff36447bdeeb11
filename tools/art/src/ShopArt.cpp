/*
 * Paints the pictures of the shop screen, packs them into several atlases and writes the script
 * that names each sprite. makeShop runs it all: it loads the machine pictures, has canvases drawn
 * on several threads, then places them one by one on the calling thread and saves. The picture
 * functions return a fresh Canvas and write to no variable of this file, which lets them run side
 * by side. Crops count from 0 to kCrops - 1, and the index after the last crop stands for the
 * truck in panels, items and descriptions alike. setMachinePictureFolder has to be called before
 * makeShop.
 */
#include "Atlas.h"
#include "Creatures.h"
#include "Crops.h"
#include "Gear.h"
#include "Groups.h"
#include "Icon.h"
#include "Parallel.h"
#include "PictureFile.h"
#include "Products.h"
#include "Widgets.h"

#include <cctype>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

namespace art {

namespace {

// The locked and buyable overlays are built from these panel sizes, and the frames from the item
// sizes, so that they match the cards they belong to.
constexpr int kPanelW = 240, kPanelH = 200;
constexpr int kItemW = 200, kItemH = 160;
constexpr int kDescW = 500, kDescH = 320;
constexpr int kTagW = 700, kTagH = 1000;
// Four columns of six descriptions take 2000 x 1920 pixels and so fit a 2048 square; a larger
// description would need a smaller count here.
constexpr int kDescPerAtlas = 24;

std::string lower(std::string s)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// In crop order, like kCropNames and kPenTitles; these are the names of item 0.
const char* const kProcessing[kCrops] = {"Juice press", "Carrot juicer", "Egg packer",   "Cheese dairy", "Jam kettle",
                                         "Fish cannery", "Spinning wheel", "Ketchup press", "Bakery oven"};

// Items 0 to 2 are machines and the rest are pallets counted from one: item 3 gives "Pallet 1" and
// item 5 "Pallet 3". Crop 5 is tested before kAnimal because it has names of its own, whatever
// kAnimal says.
std::string itemName(int crop, int item)
{
    if (item == 0)
        return kProcessing[crop];
    if (item == 1)
        return crop == 5 ? "Fish feeder" : kAnimal[crop] ? "Feed store" : "Beehive";
    if (item == 2)
        return crop == 5 ? "Water pump" : kAnimal[crop] ? "Water trough" : "Sprinkler";
    return "Pallet " + std::to_string(item - 2);
}

std::string itemText(int crop, int item)
{
    // Names come in pairs, raw at 2 * crop and processed at 2 * crop + 1, the same numbering as
    // drawProduct's types. They are in lower case because they land in the middle of a sentence.
    const std::string raw = lower(kProductNames[2 * crop]), made = lower(kProductNames[2 * crop + 1]);
    const std::string pen = lower(kPenTitles[crop]);
    switch (item) {
    case 0: return "Turns " + raw + " into " + made + ", which the town pays more for.";
    case 1: return "The " + pen + " gives its products faster.";
    case 2: return "The " + pen + " gets thirsty more slowly.";
    case 3: return "Comes with the pen: room for four boxes of " + raw + " to load on the truck.";
    default: return "Room for four more boxes of " + raw + ".";
    }
}

const char* const kTruckNames[4] = {"Old truck", "Farm truck", "Big truck", "Express truck"};
const char* const kTruckTexts[4] = {"Your first truck. It takes the goods from your pens to the town.",
                                    "A better truck: it drives faster and carries more.",
                                    "A big box truck: faster still, with room for more orders.",
                                    "The fastest truck in the valley."};

void card(Canvas& c, int w, int h)
{
    // Leaves 6 pixels free at the left, top and right, and 8 at the bottom. description, frame and
    // overlay repeat these numbers, so a change here has to be made there too.
    paperPanel(c, 6, 6, w - 12.0f, h - 14.0f, pal::kRadius);
}

void caption(Canvas& c, const std::string& text, int w, int h)
{
    // On a 200 pixel high panel the band runs from y 154 to 186 with the text centred on 170.
    // Callers draw it after the picture, so it covers whatever hangs down that far.
    const Shape band = rect(14, h - 46.0f, w - 28.0f, 32, 10);
    fill(c, band, vgrad(h - 46.0f, pal::kWood, h - 14.0f, pal::kWoodDark));
    drawLabel(c, text, w / 2.0f, h - 30.0f, Face::SansBold, 22, titleStyle(3), w - 40.0f);
}

Canvas panelPicture(int p)
{
    Canvas c(kPanelW, kPanelH);
    card(c, kPanelW, kPanelH);
    if (p < kCrops) {
        drawPen(c, p, 55, 14, 130);
        caption(c, kPenTitles[p], kPanelW, kPanelH);
    } else {
        drawTruck(c, 1, 22, 44, 98);
        caption(c, "Truck", kPanelW, kPanelH);
    }
    return c;
}

// Written by setMachinePictureFolder and put in front of each file name by loadMachinePictures.
std::string machinePictureFolder;
// The three machines of each pen as its 3D models show them, by crop and item (0 processing,
// 1 production, 2 resource); loaded before the pictures are drawn in parallel.
Canvas machinePictures[kCrops][3];

bool loadMachinePictures()
{
    // In item order: the position in this list becomes the second index of machinePictures.
    const char* const kinds[3] = {"Processing", "Production", "Resource"};
    for (int crop = 0; crop < kCrops; ++crop)
        for (int item = 0; item < 3; ++item) {
            const std::string path = machinePictureFolder + "/" + kCropNames[crop] + " " + kinds[item] + ".png";
            if (!loadPicture(path, machinePictures[crop][item])) {
                // The first file that fails ends the loading; makeShop then returns before it
                // starts a thread or writes a file.
                std::fprintf(stderr, "art: cannot read the machine picture %s\n", path.c_str());
                return false;
            }
        }
    return true;
}

void itemArt(Canvas& c, int crop, int item, float x, float y, float size)
{
    if (item < 3) {
        // The machine is drawn at 1.2 times the size and moved left by a tenth, which keeps it
        // centred: with x 50 and size 104 it spans 39.6 to 164.4, around 102.
        drawScaled(c, machinePictures[crop][item], x - size * 0.1f, y - size * 0.14f, size * 1.2f);
        // Of the machines only the processing one shows a product, the finished one. Pallets show
        // the raw product, since that is what they hold.
        if (item == 0)
            drawProduct(c, 2 * crop + 1, x + size * 0.72f, y + size * 0.58f, size * 0.4f);
    } else {
        drawGear(c, Gear::Pallet, x, y + size * 0.05f, size * 0.9f);
        drawProduct(c, 2 * crop, x + size * 0.62f, y + size * 0.44f, size * 0.5f);
    }
}

Canvas itemPicture(int crop, int item)
{
    Canvas c(kItemW, kItemH);
    card(c, kItemW, kItemH);
    itemArt(c, crop, item, 50, 12, 104);
    if (item >= 3) {
        // The dark disc is 3 pixels larger and goes down first, so it remains as a rim around the
        // gold one.
        const Shape badge = circle(40, 40, 22);
        fill(c, expand(badge, 3), pal::kInk);
        fill(c, badge, vgrad(18, pal::kGold, 62, pal::kGoldDark));
        drawLabel(c, std::to_string(item - 2), 40, 40, Face::SansBold, 28, titleStyle(3));
    }
    caption(c, itemName(crop, item), kItemW, kItemH);
    return c;
}

Canvas truckPicture(int level)
{
    Canvas c(kItemW, kItemH);
    card(c, kItemW, kItemH);
    drawTruck(c, level, 18, 38, 80);
    // One mark for each upgrade: the first truck has none, and level 3 has three, at x 22, 52 and
    // 82.
    for (int i = 0; i < level; ++i)
        drawGear(c, Gear::Burst, 22 + i * 30.0f, 14, 26);
    caption(c, kTruckNames[level], kItemW, kItemH);
    return c;
}

Canvas description(const std::string& title, const std::string& text, int crop, int item)
{
    Canvas c(kDescW, kDescH);
    const Shape s = rect(6, 6, kDescW - 12.0f, kDescH - 14.0f, pal::kRadius);
    fill(c, expand(s, 3), withAlpha(pal::kStrawDark, 0.7f));
    fill(c, s, vgrad(6, hex(0xFFFBEA), kDescH, pal::kPaper));
    drawLabel(c, title, kDescW / 2.0f, 46, Face::SansBold, 40, goldStyle(4), kDescW - 40.0f);
    // With crop equal to kCrops the picture is a truck, and item is its level.
    if (crop < kCrops) {
        if (item == 0) {
            itemArt(c, crop, item, 34, 88, 128);
            // Raw product, arrow and finished product stand in a row from x 20 to 170, clear of
            // the text that starts at 200.
            drawProduct(c, 2 * crop, 20, 236, 60);
            fill(c, polygon({{86, 258}, {106, 266}, {86, 274}}), pal::kInk);
            drawProduct(c, 2 * crop + 1, 110, 236, 60);
        } else {
            itemArt(c, crop, item, 26, 96, 150);
        }
    } else {
        drawTruck(c, item, 20, 110, 84);
    }
    const float tx = crop < kCrops ? 200.0f : 210.0f;
    // The text gets what is left of the 500 pixels with 26 free at the right: 274 for a pen's item
    // and 264 for a truck.
    drawParagraph(c, text, tx, 124, kDescW - tx - 26, Face::SansBold, 26, inkStyle(), Align::Left, 1.25f);
    return c;
}

Canvas frame(bool locked)
{
    Canvas c(kItemW, kItemH);
    const Shape s = rect(6, 6, kItemW - 12.0f, kItemH - 14.0f, pal::kRadius);
    if (locked) {
        fill(c, s, hex(0x4A4E55, 0.85f));
        drawGear(c, Gear::Padlock, kItemW / 2.0f - 40, kItemH / 2.0f - 46, 80);
    } else {
        // Both rings are centred on the same edge, so the pale one leaves 4 pixels of gold on
        // either side of it. Only the edge is painted; a fill here would hide the item the frame
        // marks.
        fill(c, ring(s, 14), hex(0xFFD24A));
        fill(c, ring(s, 6), hex(0xFFF4B0));
    }
    return c;
}

Canvas overlay(bool locked)
{
    Canvas c(kPanelW, kPanelH);
    const Shape s = rect(6, 6, kPanelW - 12.0f, kPanelH - 14.0f, pal::kRadius);
    fill(c, s, locked ? hex(0x3A3E45) : hex(0xFFD24A));
    if (locked)
        drawGear(c, Gear::Padlock, kPanelW / 2.0f - 50, kPanelH / 2.0f - 60, 100);
    return c;
}

Canvas newMark()
{
    Canvas c(64, 64);
    // The star is given in icon units but the label in pixels, so (50, 50) and (32, 33) are both
    // about the middle of the 64 pixel picture.
    const Icon ic(c, 0, 0, 64);
    ic.glossy(star(50, 50, 48, 38, 12), radial(50, 40, 50, hex(0xFF8A6A), pal::kRedDark));
    drawLabel(c, "NEW", 32, 33, Face::SansBold, 17, titleStyle(2.5f));
    return c;
}

Canvas tickMark()
{
    Canvas c(64, 64);
    drawGear(c, Gear::Tick, 2, 2, 60);
    return c;
}

// Continue, Undo and Buy overlap as tabs at the bottom right corner: each shows only its top
// part above the tab in front of it, and Undo and Buy stand partly beyond the right edge. The
// label sits in the part that stays on screen, visibleWidth of the picture's width.
Canvas tabButton(const std::string& label, Rgba colour, float visibleWidth)
{
    const int w = 300, h = 130;
    Canvas c(w, h);
    candyButton(c, 8, 8, w - 16.0f, h - 16.0f, colour, 30);
    // The label is centred in the visible part and not in the whole button. For "Buy", 0.8 of 300
    // is 240 pixels, which puts the centre at x 124 and limits the text to 196.
    const float shown = visibleWidth * w;
    drawLabel(c, label, 4 + shown / 2, 36, Face::SansBold, 44, titleStyle(4), shown - 44);
    return c;
}

// The shop prints the price 6 % of the width and 10 % of the height from the tag's corner,
// the cash at 5 % and 69 %, and puts the item's description at a third of its height.
Canvas priceTag()
{
    Canvas c(kTagW, kTagH);
    // The second rectangle, from y -40 to 40, fills in the rounded corners at the top, so the tag
    // runs straight off the upper edge and only its lower corners are round.
    const Shape tag = unite(rect(20, 0, kTagW - 40.0f, kTagH - 30.0f, 40), rect(20, -40, kTagW - 40.0f, 80, 0));
    dropShadow(c, tag, -4, 8, 10, pal::kShadow);
    fill(c, expand(tag, pal::kOutline), pal::kInk);
    fill(c, tag, vgrad(0, pal::kPaper, kTagH, pal::kPaperShade));
    // The shape is shrunk by 14 before the ring is taken, so the decorative line runs inside the
    // tag's border.
    fill(c, ring(expand(rect(20, 0, kTagW - 40.0f, kTagH - 30.0f, 40), -14), 3), withAlpha(pal::kStrawDark, 0.5f));
    drawText(c, "Price", 90, 92, Face::SansBold, 44, inkStyle());
    fill(c, rect(80, 196, kTagW - 160.0f, 4, 2), withAlpha(pal::kStrawDark, 0.8f));
    fill(c, rect(80, 676, kTagW - 160.0f, 4, 2), withAlpha(pal::kStrawDark, 0.8f));
    drawText(c, "Your cash", 80, 728, Face::SansBold, 40, inkStyle());
    drawGear(c, Gear::Burst, kTagW - 170.0f, 40, 100);
    drawText(c, "$", kTagW - 120.0f, 110, Face::SansBold, 50, titleStyle(4), Align::Centre);
    return c;
}

Canvas splash()
{
    const int w = 1152, h = 720;
    Canvas c(w, h);
    woodPanel(c, 10, 10, w - 20.0f, h - 24.0f, 40);
    const Shape sheet = rect(50, 50, w - 100.0f, h - 104.0f, 26);
    fill(c, expand(sheet, 3), pal::kInk);
    fill(c, sheet, vgrad(50, pal::kPaper, h - 54.0f, pal::kPaperShade));
    drawText(c, "Welcome to the farm shop!", w / 2.0f, 160, Face::SansBold, 64, goldStyle(5), Align::Centre);
    drawParagraph(c,
                  "Spend the money you have earned on new pens, machines, pallets and truck upgrades. "
                  "Pick a pen on the left, then one of its items, and press Buy. Undo gives back what you "
                  "spent in this visit; Continue starts the next level.",
                  130, 250, w - 260.0f, Face::SansBold, 32, inkStyle(), Align::Centre, 1.3f);
    // Steps of three give types 0, 3, 6, 9, 12 and 15, so raw and processed goods alternate and
    // the numbers stay below kProductTypes.
    for (int i = 0; i < 6; ++i)
        drawProduct(c, i * 3, 170 + i * 140.0f, 470, 110);
    drawText(c, "Click to continue", w / 2.0f, h - 86.0f, Face::SansBold, 36, titleStyle(4), Align::Centre);
    return c;
}

void bunting(Canvas& c, float y, float w)
{
    const Rgba flags[] = {pal::kRed, pal::kGold, pal::kSkyDeep, pal::kGrass};
    fill(c, capsule(0, y, w, y + 20, 2), pal::kInk);
    for (int i = 0; i < 24; ++i) {
        // The flags follow the cord, which drops 20 pixels over the whole width. With w 1920 and y
        // 30, flag 12 starts at x 980 and y 42.
        const float x = i * w / 24 + 20, fy = y + 2 + i * 20.0f / 24;
        const Shape f = polygon({{x, fy}, {x + 56, fy + 2}, {x + 28, fy + 60}});
        fillOutlined(c, f, flags[i % 4], pal::kInk, 3);
    }
}

Canvas background()
{
    const int w = 1920, h = 1200;
    Canvas c(w, h);
    for (int i = 0; i < 24; ++i) {
        // 24 planks of 80 pixels fill the 1920 pixel width exactly; if the width changes, the
        // count or the plank has to change with it.
        const float x = i * 80.0f;
        const Rgba tone = shade(pal::kWood, (noise(i, 0, 3) - 0.5f) * 0.25f);
        fill(c, rect(x, 0, 80, h, 0), vgrad(0, shade(tone, 0.1f), h, shade(tone, -0.25f)));
        fill(c, rect(x, 0, 3, h, 0), withAlpha(pal::kWoodDeep, 0.6f));
        for (int k = 0; k < 5; ++k) {
            const float gy = noise(i, k + 1, 3) * h;
            fill(c, capsule(x + 20 + noise(i, k, 4) * 30, gy, x + 24 + noise(i, k, 5) * 30, gy + 160, 1.5f),
                 withAlpha(pal::kWoodDeep, 0.25f));
        }
    }
    // Window to the fields, shelves of goods and the counter.
    const Shape win = rect(1240, 200, 420, 300, 10);
    fillOutlined(c, win, vgrad(200, pal::kSky, 500, pal::kSkyLight), pal::kInk, 10);
    // Cut to the window, only the top of the ellipse remains: a hill that rises to y 440 above the
    // sill at 500. The window bars come later so that they lie over it.
    fill(c, intersect(win, ellipse(1450, 560, 300, 120)), pal::kGrass);
    fill(c, rect(1446, 200, 8, 300, 0), pal::kWoodDark);
    fill(c, rect(1240, 346, 420, 8, 0), pal::kWoodDark);
    for (int row = 0; row < 2; ++row) {
        const float sy = 640.0f + row * 220;
        // The square is as high as its offset above sy, so its lower edge meets the top of the
        // shelf. Steps of five, wrapped at 18, mix the goods: the upper row shows types 0, 5, 10,
        // 15, 2 and 7.
        for (int i = 0; i < 6; ++i)
            drawProduct(c, (i * 5 + row * 3) % kProductTypes, 1120 + i * 120.0f, sy - 110, 110);
        woodPanel(c, 1100, sy, 760, 34, 8);
    }
    // The counter starts 20 pixels left of the picture and ends 20 pixels beyond the right, and it
    // reaches y 1240, so its ends and lower edge fall outside.
    woodPanel(c, -20, 1080, w + 40.0f, 160, 0, pal::kWoodDark);
    bunting(c, 30, w);
    return c;
}

} // namespace

void setMachinePictureFolder(const std::string& folder) { machinePictureFolder = folder; }

bool makeShop(const std::string& runDir)
{
    if (!loadMachinePictures())
        return false;
    constexpr int kPanels = kCrops + 1;
    // The truck has four levels but each panel has six slots. This test must come before
    // kTruckNames or kTruckTexts is read with k, since slots 4 and 5 would run past their ends.
    const auto isDummy = [](int p, int k) { return p == kCrops && k >= 4; };
    // These three large pictures are drawn while the drawAll calls below are at work. Their get()
    // calls further down wait for any that is not finished.
    auto bgJob = std::async(std::launch::async, background);
    auto splashJob = std::async(std::launch::async, splash);
    auto tagJob = std::async(std::launch::async, priceTag);
    const std::vector<Canvas> panels = drawAll(kPanels, panelPicture);
    // Panel and slot share one index, i = p * 6 + k, so 57 is the truck's level 3. The loops that
    // place the pictures use the same formula to find them again.
    const std::vector<Canvas> items = drawAll(kPanels * 6, [&](int i) {
        const int p = i / 6, k = i % 6;
        return isDummy(p, k) ? Canvas() : p < kCrops ? itemPicture(p, k) : truckPicture(k);
    });
    const std::vector<Canvas> infos = drawAll(kPanels * 6, [&](int i) {
        const int p = i / 6, k = i % 6;
        if (isDummy(p, k))
            return Canvas();
        return p < kCrops ? description(itemName(p, k), itemText(p, k), p, k)
                          : description(kTruckNames[k], kTruckTexts[k], kCrops, k);
    });

    Atlas main("Data/Images/Shop.png", 2048, 2048);
    main.fitToContent();
    std::vector<std::unique_ptr<Atlas>> descs;
    for (int i = 0; i < 3; ++i) {
        // Held by pointer, so an atlas keeps its address while the vector grows.
        descs.push_back(std::make_unique<Atlas>("Data/Images/Shop descriptions " + std::to_string(i + 1) + ".png", 2048, 2048));
        descs.back()->fitToContent();
    }
    int descCount = 0;
    // One tiny picture serves the truck's four unused names, two items and two infos, so each
    // still gets an entry in the script without a picture of its own.
    const Rect dummy = main.place(Canvas(8, 8));

    SpriteScript s;
    for (int p = 0; p < kPanels; ++p) {
        const std::string panel = p < kCrops ? kCropNames[p] : "Truck";
        s.add(panel + " panel", main, main.place(panels[static_cast<size_t>(p)]));
        for (int k = 0; k < 6; ++k) {
            const std::string name = panel + " item " + std::to_string(k);
            if (isDummy(p, k))
                s.add(name, main, dummy, 200, 200);
            else
                s.add(name, main, main.place(items[static_cast<size_t>(p * 6 + k)]));
        }
        for (int k = 0; k < 6; ++k) {
            const std::string name = panel + " info " + std::to_string(k);
            if (isDummy(p, k)) {
                s.add(name, main, dummy, 200, 200);
                continue;
            }
            // Counts only the descriptions placed, as the unused slots have already been skipped.
            // The 58 of them split into 24, 24 and 10 over the three atlases; more than 72 would
            // index past the last one.
            Atlas& a = *descs[static_cast<size_t>(descCount++ / kDescPerAtlas)];
            s.add(name, a, a.place(infos[static_cast<size_t>(p * 6 + k)]));
        }
    }
    s.add("New mark", main, main.place(newMark()));
    s.add("Owned mark", main, main.place(tickMark()));
    Atlas extras("Data/Images/Shop extras.png", 2048, 1024);
    extras.fitToContent();
    s.add("Splash", extras, extras.place(splashJob.get()));
    s.add("Continue", main, main.place(tabButton("Continue", pal::kGrass, 1.0f)));
    s.add("Undo", main, main.place(tabButton("Undo", pal::kSkyDeep, 0.9f)));
    s.add("Buy", main, main.place(tabButton("Buy", pal::kOrange, 0.8f)));
    s.add("Price tag", extras, extras.place(tagJob.get()));
    s.add("Pallet locked frame", main, main.place(frame(true)));
    s.add("Pallet buyable frame", main, main.place(frame(false)));
    s.add("Locked frame", main, main.place(frame(true)));
    s.add("Buyable frame", main, main.place(frame(false)));
    s.add("Locked overlay", main, main.place(overlay(true)));
    s.add("Buyable overlay", main, main.place(overlay(false)));
    Atlas bg("Data/Images/Shop background.png", 1920, 1200, 0);
    s.add("Background", bg, bg.put(bgJob.get(), 0, 0));

    std::vector<const Atlas*> all{&main, &extras, &bg};
    for (const auto& a : descs)
        all.push_back(a.get());
    // 144 is 10 panels with 13 names each, plus 14 single sprites; adding or removing a sprite
    // means changing it. The checks run from left to right, so the script is written only after
    // the atlases are saved and the count is right.
    return saveAll(runDir, all) && s.size() == 144 && s.save(runDir, "Data/Scripts/Shop Sprites.dat");
}

} // namespace art
