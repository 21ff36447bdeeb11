/*
 * Runs the shop visited between levels: it loads sprites and prices, shows what the farm owns or
 * can buy, and sells it. Entering copies the farm's state into the panels, and from then on
 * purchases change only the cash, the spent total and the panel states. Continue writes the owned
 * goods to the farm, while undo pays spent back and rebuilds the panels from the untouched farm.
 * load has to succeed before the first visit, because the later steps rely on its sprites, prices
 * and playState.
 */
#include "game/states/ShopState.h"

#include "ShopDetail.h"

#include <algorithm>
#include <cstdio>

#include "framework/ScrambleKey.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "framework/TScreen2D.h"
#include "game/common/CropType.h"
#include "game/common/EffectPlayer.h"
#include "game/interface/MenuColumn.h"
#include "game/interface/SoundPlayer.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Money.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Town.h"
#include "game/simulation/Truck.h"
#include "game/states/PlayState.h"
#include "game/states/StateNames.h"

namespace game {
namespace {

using kelc::tv3du::TEvent;
using kelc::tv3du::TEventsListener;
using kelc::tv3du::TLog;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;

constexpr const char* kSpriteScript = "Data\\Scripts\\Shop Sprites.dat";
constexpr const char* kFontFile = "Data\\Fonts\\Shop paper.fnt";
constexpr const char* kPriceFile = "Data\\Scripts\\Shop.dat";
// The truck panel uses items 0 to 3 for truck levels 0 to 3; its items 4 and 5 are spare.
constexpr int kTruckLevels = 4;
constexpr int kFirstPalette = 3;
constexpr float kFrameAlpha = 136.0f;
constexpr float kOverlayAlpha = 85.0f;
constexpr float kButtonRise = 0.13f;
constexpr float kButtonHitDrop = 2.5f;

bool contains(TSprite& sprite, float x, float y)
{
    return isPointInRect(x, y, sprite.x, sprite.y, sprite.x + sprite.getWidth(), sprite.y + sprite.getHeight());
}

void place(TSprite& sprite, float x, float y)
{
    sprite.scaleX = sprite.scaleY = 1.0f;
    sprite.x = x;
    sprite.y = y;
}

ShopItemState ownedOr(bool owned, int level, int reached)
{
    if (owned)
        return kShopOwned;
    return level <= reached ? kShopBuyable : kShopLocked;
}

} // namespace

// --- ShopState: loading ------------------------------------------------------------------

bool ShopState::load(EffectPlayer* player, PlayState* play)
{
    soundPlayer = player;
    playState = play;
    // Every index below is taken from a script of the full size, so a short one fails here.
    if (!sprites.loadFromScript(kSpriteScript) || sprites.sprites.size() < kSpriteCount) {
        sprites.clear();
        TLog::getInstance()->write("<ShopState: load()> Loading sprites FAILED");
        return false;
    }
    if (!font.load(kFontFile)) {
        sprites.clear();
        TLog::getInstance()->write("<ShopState: load()> Loading font FAILED");
        return false;
    }
    // The state draws its own copies, so the loaded set can be cleared, but only after this call,
    // which reads from it.
    copySprites();
    sprites.clear();
    if (!loadPrices()) {
        TLog::getInstance()->write("<ShopState: load()> Loading config file FAILED");
        return false;
    }
    return true;
}

// Each panel takes 13 sprites in a row: its picture, six item pictures, then six item infos. For
// panel 2 the base is 26, so its first item picture is 27 and its first info 33. Sprites shared by
// all panels are counted back from the end of the script; each panel gets its own copy of them
// because it places them itself.
void ShopState::copySprites()
{
    const unsigned n = static_cast<unsigned>(sprites.sprites.size());
    auto at = [this](unsigned index) -> const TSprite& { return *sprites.getSprite(index); };
    background = at(n - 1);
    splash = at(n - 12);
    priceTag = at(n - 8);
    continueButton.sprite = at(n - 11);
    undoButton.sprite = at(n - 10);
    buyButton.sprite = at(n - 9);
    for (int p = 0; p < kPanelCount; ++p) {
        ShopPanel& panel = panels[p];
        const unsigned base = 13u * static_cast<unsigned>(p);
        panel.picture = at(base);
        panel.lockedOverlay = at(n - 3);
        panel.buyableOverlay = at(n - 2);
        setAlpha(panel.lockedOverlay, kOverlayAlpha);
        setAlpha(panel.buyableOverlay, kOverlayAlpha);
        panel.newMark = at(n - 14);
        panel.ownedMark = at(n - 13);
        for (int k = 0; k < ShopPanel::kItemCount; ++k) {
            ShopButton& item = panel.items[k];
            const bool palette = p != kTruckPanel && k >= kFirstPalette;
            item.picture = at(base + 1 + static_cast<unsigned>(k));
            item.lockedFrame = at(palette ? n - 7 : n - 5);
            item.buyableFrame = at(palette ? n - 6 : n - 4);
            // The frames fade with their items, so they get an upper limit, whereas the overlays
            // above get a fixed alpha.
            item.lockedFrame.maxAlpha = kFrameAlpha;
            item.buyableFrame.maxAlpha = kFrameAlpha;
            panel.itemInfo[k] = at(base + 7 + static_cast<unsigned>(k));
            setAlpha(panel.itemInfo[k], 0.0f);
        }
    }
}

// Values are read strictly in order: for each crop panel its price and level, then a price and
// level for each item, and last the four truck levels. The truck panel has no price or level of
// its own in the file because syncTruckPanel marks it as owned. An added or removed value shifts
// all that follow it.
bool ShopState::loadPrices()
{
    kelc::file::TCfgFile file;
    if (!kelc::file::TCfgFile::loadFile(kPriceFile, file, false, kelc::file::scrambleKey()))
        return false;
    const kelc::file::Section* section = file.getSection(0);
    if (section == nullptr || section->entries.size() < kValueCount)
        return false;
    kelc::file::SectionCursor in(*section);
    for (int p = 0; p < kTruckPanel; ++p) {
        ShopPanel& panel = panels[p];
        panel.price = in.nextInt();
        panel.level = in.nextInt();
        for (ShopButton& item : panel.items) {
            item.price = in.nextInt();
            item.level = in.nextInt();
        }
    }
    for (int k = 0; k < kTruckLevels; ++k) {
        panels[kTruckPanel].items[k].price = in.nextInt();
        panels[kTruckPanel].items[k].level = in.nextInt();
    }
    return true;
}

// --- ShopState: visits ---------------------------------------------------------------------

void ShopState::onEnter(TEventsListener*)
{
    Town& town = *playState->town;
    town.setOrdersCompleted(0);
    town.setOrdersFailed(0);
    playState->levelTime = 0;
    // Saved only after the counters and the level time are reset, so the save doesn't carry the
    // finished level's results.
    playState->save();
    splashShown = town.getLevel() == 0;
    fade.FadeIn(kFadeTime);
    // Closing all panels first returns enlarged pictures to scale 1; layout measures the first
    // panel's picture before it resets that scale.
    selectPanel(-1);
    syncFromFarm();
    layout();
    // Left of and above every panel, so a release before the first mouse move selects nothing.
    mouseX = mouseY = -1.0f;
    selectedPanel = -1;
    selectedItemIndex = -1;
    waitForPanel = false;
    leaving = false;
    continueButton.hover = undoButton.hover = buyButton.hover = false;
    spent = 0;
}

// When the player leaves with continue, the purchases are already on the farm, so this save
// includes them.
void ShopState::onLeave(TEventsListener*) { playState->save(); }

void ShopState::syncFromFarm()
{
    // Town levels count from 0 and shop levels from 1: at town level 0, goods of level 1 are on
    // sale.
    const int reached = playState->town->getLevel() + 1;
    for (int p = 0; p < kTruckPanel; ++p)
        syncCropPanel(p, reached);
    syncTruckPanel(reached);
    setAlpha(priceTag, 0.0f);
}

void ShopState::syncCropPanel(int p, int reached)
{
    ShopPanel& panel = panels[p];
    if (panel.level > reached) {
        panel.state = kShopLocked;
        for (ShopButton& item : panel.items)
            item.state = kShopLocked;
        return;
    }
    panel.reachedLevel = reached;
    Crop& crop = *playState->farm->getCrop(p);
    panel.state = crop.isAvailable() ? kShopOwned : kShopBuyable;
    panel.items[0].state = ownedOr(crop.hasProcessingMachine(), panel.items[0].level, reached);
    panel.items[1].state = ownedOr(crop.hasProductionMachine(), panel.items[1].level, reached);
    panel.items[2].state = ownedOr(crop.hasResourceMachine(), panel.items[2].level, reached);
    for (int k = 0; k < 3; ++k) {
        ShopButton& item = panel.items[kFirstPalette + k];
        // Palettes are sold in order. If only the first is owned, the second can be bought once
        // its level is reached, but the third stays locked whatever its level. Buying the second
        // changes only its own state here, so the third can open at the next visit at the
        // earliest.
        const bool previousOwned = k == 0 || panel.items[kFirstPalette + k - 1].state == kShopOwned;
        if (crop.getMagazine().palettes[k].available)
            item.state = kShopOwned;
        else
            item.state = item.level <= reached && previousOwned ? kShopBuyable : kShopLocked;
    }
}

void ShopState::syncTruckPanel(int reached)
{
    ShopPanel& panel = panels[kTruckPanel];
    panel.state = kShopOwned;
    panel.reachedLevel = reached;
    // A level beyond the last one the shop sells, from an edited save, shows every level owned.
    const int level = std::clamp(playState->farm->getStorehouse()->getTruck()->getLevel(), 0, kTruckLevels - 1);
    // The truck's level includes the lower ones: at level 1, items 0 and 1 are owned and the rest
    // depend on the level reached.
    for (int k = 0; k < kTruckLevels; ++k) {
        ShopButton& item = panel.items[k];
        item.state = ownedOr(k <= level, item.level, reached);
    }
    // Marked as owned so that the spare items never count as new or for sale.
    panel.items[4].state = kShopOwned;
    panel.items[5].state = kShopOwned;
}

// Positions are in units of which the screen has 100 each way. Sizes are measured at scale 1, and
// the rest positions stored here are what the panels and buttons later return to.
void ShopState::layout()
{
    background.scaleX = background.scaleY = 1.0f;
    const float bgWidth = background.getWidth();
    const float bgHeight = background.getHeight();
    // Centred, also when the picture is smaller than the screen.
    place(background, (100.0f - bgWidth) / 2.0f, (100.0f - bgHeight) / 2.0f);
    place(splash, background.x + 0.2f * bgWidth, background.y + 0.2f * bgHeight);

    const float secondColumn = 1.0f + panels[0].picture.getWidth() + 1.0f;
    float y = 1.0f;
    for (int p = 0; p < kPanelCount; ++p) {
        if (p == 5)
            y = 1.0f;
        ShopPanel& panel = panels[p];
        panel.restX = p < 5 ? 1.0f : secondColumn;
        panel.restY = y;
        place(panel.picture, panel.restX, panel.restY);
        panel.overlayRestX = panel.restX + 0.45f;
        panel.overlayRestY = panel.restY + 0.6f;
        place(panel.lockedOverlay, panel.overlayRestX, panel.overlayRestY);
        place(panel.buyableOverlay, panel.overlayRestX, panel.overlayRestY);
        y += panel.picture.getHeight() + 1.0f;
    }

    place(priceTag, 100.0f - priceTag.getWidth(), 0.0f);
    const float tagWidth = priceTag.getWidth();
    const float tagHeight = priceTag.getHeight();
    // All panels put their items in this one column, to the right of the truck panel, which works
    // because only one panel is open at a time.
    const float itemX = panels[kTruckPanel].picture.x + panels[kTruckPanel].picture.getWidth() + 5.0f;
    for (int p = 0; p < kPanelCount; ++p) {
        float itemY = 1.0f;
        for (int k = 0; k < ShopPanel::kItemCount; ++k) {
            ShopButton& item = panels[p].items[k];
            const bool offScreen = p == kTruckPanel && k >= kTruckLevels;
            item.restX = offScreen ? 200.0f : itemX;
            item.restY = offScreen ? 200.0f : itemY;
            item.frameRestX = item.restX + 0.45f;
            item.frameRestY = item.restY + 0.6f;
            place(item.picture, item.restX, item.restY);
            place(item.lockedFrame, item.frameRestX, item.frameRestY);
            place(item.buyableFrame, item.frameRestX, item.frameRestY);
            TSprite& info = panels[p].itemInfo[k];
            info.scaleX = info.scaleY = 1.0f;
            place(info, 100.0f - 0.45f * tagWidth - 0.5f * info.getWidth(), 0.33f * tagHeight);
            itemY += item.picture.getHeight() + 1.0f;
        }
    }

    TSprite& cont = continueButton.sprite;
    // The three buttons are stacked upwards from the bottom edge and overlap. With heights of 10,
    // continue is at 92 and runs off the screen by 2, undo is at 87 and buy at 82.
    place(cont, 100.0f - cont.getWidth(), 100.0f - 0.8f * cont.getHeight());
    TSprite& undo = undoButton.sprite;
    place(undo, 100.0f - 0.9f * undo.getWidth(), cont.y - 0.5f * undo.getHeight());
    TSprite& buyPicture = buyButton.sprite;
    place(buyPicture, 100.0f - 0.8f * buyPicture.getWidth(), undo.y - 0.5f * buyPicture.getHeight());
    for (Button* button : {&continueButton, &undoButton, &buyButton})
        button->restY = button->sprite.y;
}

// --- ShopState: input ----------------------------------------------------------------------

bool ShopState::onEvent(const TEvent* event)
{
    if (splashShown) {
        if (event->type == kelc::tv3du::EventMouseUp)
            splashShown = false;
        return true;
    }
    if (leaving)
        return true;
    // Input waits for the selected panel's fade, because deselect restores only a panel whose open
    // flag is set, and update sets it when the fade in ends. The event that finds the fade over is
    // used up as well; the next one is handled.
    if (waitForPanel) {
        const ShopPanel* panel = selectedPanel >= 0 ? &panels[selectedPanel] : nullptr;
        if (panel == nullptr || (!panel->fadingIn && !panel->fadingOut))
            waitForPanel = false;
        return true;
    }
    if (event->type == kelc::tv3du::EventMouseMove)
        onMouseMove(event->a.f, event->b.f);
    else if (event->type == kelc::tv3du::EventMouseUp)
        onRelease();
    return true;
}

void ShopState::onMouseMove(float x, float y)
{
    mouseX = x;
    mouseY = y;
    // Tested from front to back: render draws continue over undo and undo over buy, so where they
    // overlap the front button wins.
    hoverTest(continueButton);
    if (!continueButton.hover)
        hoverTest(undoButton);
    if (!continueButton.hover && !undoButton.hover)
        hoverTest(buyButton);
}

void ShopState::hoverTest(Button& button)
{
    TSprite& sprite = button.sprite;
    const float w = sprite.getWidth();
    const float h = sprite.getHeight();
    const bool hit = isPointInRect(mouseX, mouseY, sprite.x, sprite.y + kButtonHitDrop, sprite.x + w,
                                   sprite.y + h + kButtonHitDrop);
    // Acting only on a change plays the hover sound once per entry, not on every mouse move.
    if (hit == button.hover)
        return;
    button.hover = hit;
    if (hit) {
        sprite.y = button.restY - kButtonRise * h;
        playSound(SoundHover);
    } else {
        sprite.y = button.restY;
    }
}

void ShopState::onRelease()
{
    playSound(SoundRelease);
    if (continueButton.hover) {
        applyPurchases();
        Town& town = *playState->town;
        // The level stops at the last goal: with 10 goals it never passes 9. The size is cast to
        // int first, so an empty list gives -1 and not a huge unsigned number.
        if (town.getLevel() < static_cast<int>(town.getGoals().size()) - 1)
            town.setLevel(town.getLevel() + 1);
        fade.FadeOut(kFadeTime);
        leaving = true;
    } else if (undoButton.hover) {
        undoPurchases();
        return;
    } else if (buyButton.hover) {
        if (selectedPanel >= 0)
            buy();
        return;
    }
    clickPanels();
}

void ShopState::buy()
{
    Farm& farm = *playState->farm;
    ShopPanel& panel = panels[selectedPanel];
    if (panel.state == kShopBuyable && farm.getCash() >= panel.price) {
        // The price is widened before it is negated, since the lowest int has no positive
        // counterpart. With cash 500 and price 300, cash becomes 200 and spent grows by 300, which
        // is what undo pays back.
        farm.setCash(std::max(0, addMoney(farm.getCash(), -static_cast<long long>(panel.price))));
        spent = addMoney(spent, panel.price);
        panel.state = kShopOwned;
        playSound(SoundPurchase);
        // Selecting the panel again fades its items in anew and drops the item selection.
        selectPanel(selectedPanel);
        waitForPanel = true;
        return;
    }
    // The items of a pen reach the farm only with the pen, so they are sold only once it is owned.
    if (panel.state != kShopOwned || selectedItemIndex < 0)
        return;
    ShopButton& item = panel.items[selectedItemIndex];
    if (item.state != kShopBuyable || farm.getCash() < item.price)
        return;
    farm.setCash(std::max(0, addMoney(farm.getCash(), -static_cast<long long>(item.price))));
    spent = addMoney(spent, item.price);
    item.state = kShopOwned;
    playSound(SoundPurchase);
    if (selectedPanel == kTruckPanel) {
        // Buying a truck level grants the lower ones at no extra charge. applyTruck counts owned
        // items, so there must be no gaps: from level 0, buying item 2 alone would leave two owned
        // and a target of 1, while filling in item 1 gives three and the wanted 2.
        for (int k = 0; k < selectedItemIndex; ++k)
            panel.items[k].state = kShopOwned;
    }
}

void ShopState::clickPanels()
{
    for (int p = 0; p < kPanelCount; ++p) {
        ShopPanel& panel = panels[p];
        if (p == selectedPanel || !contains(panel.picture, mouseX, mouseY))
            continue;
        if (panel.state == kShopLocked)
            return;
        selectPanel(p);
        setAlpha(priceTag, 255.0f);
        waitForPanel = true;
        return;
    }
    if (selectedPanel < 0)
        return;
    ShopPanel& panel = panels[selectedPanel];
    for (int k = 0; k < ShopPanel::kItemCount; ++k) {
        if (!contains(panel.items[k].picture, mouseX, mouseY))
            continue;
        // Owned items can be selected too, which shows their info; buy then refuses them.
        if (panel.items[k].state != kShopLocked) {
            selectItem(k);
            playSound(SoundItemSelected);
        }
        return;
    }
}

// An index of -1 matches no panel and so closes them all.
void ShopState::selectPanel(int index)
{
    for (int p = 0; p < kPanelCount; ++p) {
        if (p == index)
            panels[p].select();
        else
            panels[p].deselect();
    }
    selectedPanel = index;
    selectedItemIndex = -1;
}

void ShopState::selectItem(int index)
{
    selectedItemIndex = index;
    setAlpha(priceTag, 255.0f);
    ShopPanel& panel = panels[selectedPanel];
    // The new item is selected before the others are deselected, so deselectItem no longer finds
    // the old one as the selection and leaves the new index alone.
    panel.selectItem(index);
    for (int k = 0; k < ShopPanel::kItemCount; ++k) {
        if (k != index)
            panel.deselectItem(k);
    }
}

// --- ShopState: purchases --------------------------------------------------------------------

void ShopState::applyPurchases()
{
    for (int p = 0; p < kTruckPanel; ++p) {
        if (panels[p].state == kShopOwned)
            applyCropPanel(p);
    }
    applyTruck();
}

// Brings the farm up to the panel, with the item numbers syncCropPanel uses: 0 processing, 1
// production, 2 resource, then the palettes. Each setter runs only for what the farm lacks, so
// goods owned before the visit aren't set again.
void ShopState::applyCropPanel(int p)
{
    const ShopPanel& panel = panels[p];
    Crop& crop = *playState->farm->getCrop(p);
    auto owned = [&panel](int k) { return panel.items[k].state == kShopOwned; };
    if (!crop.isAvailable())
        crop.setAvailable(true, true);
    if (owned(0) && !crop.hasProcessingMachine())
        crop.setProcessingMachine(true, true);
    if (owned(2) && !crop.hasResourceMachine())
        crop.setResourceMachine(true, true);
    if (owned(1) && !crop.hasProductionMachine())
        crop.setProductionMachine(true, true);
    for (int k = 0; k < 3; ++k) {
        CargoPalette& palette = crop.getMagazine().palettes[k];
        if (owned(kFirstPalette + k) && !palette.available) {
            palette.setAvailable(true);
            crop.setAlert(true);
        }
    }
}

void ShopState::applyTruck()
{
    // Starting at -1 turns the count of owned items into a level: items 0 to 2 owned give 2. The
    // loop below only raises the truck, so one already above the target keeps its level.
    int target = -1;
    for (int k = 0; k < kTruckLevels; ++k) {
        if (panels[kTruckPanel].items[k].state == kShopOwned)
            ++target;
    }
    Truck& truck = *playState->farm->getStorehouse()->getTruck();
    while (truck.getLevel() < target) {
        const int before = truck.getLevel();
        truck.upgrade();
        // The truck stops at its last level record.
        if (truck.getLevel() == before)
            break;
    }
}

void ShopState::undoPurchases()
{
    Farm& farm = *playState->farm;
    // Until continue is clicked the farm has received no goods, so paying back the cash and
    // reading the farm again cancels the whole visit. Continue also sets leaving, which blocks
    // input, so undo can't run after the goods are delivered.
    farm.setCash(std::max(0, addMoney(farm.getCash(), spent)));
    syncFromFarm();
    selectPanel(-1);
    // Without this reset a second undo would pay the same sum again.
    spent = 0;
    playSound(SoundPurchase);
    playSound(SoundItemSelected);
}

// --- ShopState: frame --------------------------------------------------------------------------

bool ShopState::update(float dt, unsigned)
{
    if (splashShown)
        return true;
    // The panels stand still while the screen fades out, and the state changes only once the fade
    // is finished.
    if (leaving) {
        if (fade.IsFadeFinished())
            changeState(kPlayStateName);
        return true;
    }
    for (ShopPanel& panel : panels)
        panel.update(dt);
    return true;
}

bool ShopState::render()
{
    TScreen2D& screen = *TScreen2D::instance;
    screen.beginFrame();
    background.draw();
    if (splashShown) {
        splash.draw();
        // A frame that was begun must be ended on this early path too.
        screen.immediate2D->End2D();
        return true;
    }
    if (selectedPanel >= 0) {
        const ShopPanel& panel = panels[selectedPanel];
        const int price = selectedItemIndex >= 0 ? panel.items[selectedItemIndex].price : panel.price;
        // Drawn before the panels, because the selected item's info lies on top of the tag.
        priceTag.draw();
        printAmount(priceTag.x + 6.0f, priceTag.y + 10.0f, price);
        printAmount(priceTag.x + 5.0f, priceTag.y + 69.0f, playState->farm->getCash());
    }
    for (ShopPanel& panel : panels)
        panel.render();
    buyButton.sprite.draw();
    undoButton.sprite.draw();
    continueButton.sprite.draw();
    screen.immediate2D->End2D();
    return true;
}

void ShopState::printAmount(float x, float y, int amount)
{
    // Room enough: the longest int, -2147483648, takes 11 characters, so the text needs 14 with
    // the dollar sign, the space and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "$ %d", amount);
    textBuffer.assign(text, text + std::char_traits<char>::length(text));
    font.print(x, y, textBuffer, 0xFFFFFFFFu, 1.0f);
}

void ShopState::playSound(int entry)
{
    if (soundPlayer != nullptr)
        soundPlayer->playEffect(SoundGroupShop, entry);
}

} // namespace game
