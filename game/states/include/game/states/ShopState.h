#pragma once

#include <array>
#include <string>

#include "engine/CTVGraphicEffect.h"
#include "framework/TEventsListener.h"
#include "framework/TSprite.h"
#include "framework/TSpriteFactory.h"
#include "framework/TText.h"

namespace game {

class EffectPlayer;
class PlayState;

using ShopItemState = int;
inline constexpr ShopItemState shopOwned = 0;
inline constexpr ShopItemState shopLocked = 1;
inline constexpr ShopItemState shopBuyable = 2;

// One purchasable item of a panel. rest* hold the item's place at scale 1, where it returns
// after being enlarged.
struct ShopButton {
    ShopItemState state = shopLocked;
    int price = 0;
    int level = 1; // first shop visit at which it is offered
    kelc::tv3du::TSprite picture;
    kelc::tv3du::TSprite lockedFrame;
    kelc::tv3du::TSprite buyableFrame;
    float restX = 0.0f;
    float restY = 0.0f;
    float frameRestX = 0.0f;
    float frameRestY = 0.0f;
};

// One pen of the shop, or the truck: its picture and its six items, which fade in while the
// panel is selected.
struct ShopPanel {
    static constexpr int itemCount = 6;
    static constexpr float enlargedScale = 1.05f;

    ShopItemState state = shopLocked;
    int price = 0;
    int level = 1;
    kelc::tv3du::TSprite picture;
    kelc::tv3du::TSprite lockedOverlay;
    kelc::tv3du::TSprite buyableOverlay;
    // Pens: 0 processing, 1 production, 2 resource machine, 3-5 raw palettes 1-3.
    // Truck: 0-3 truck levels 0-3; 4 and 5 are never offered.
    std::array<ShopButton, itemCount> items;
    std::array<kelc::tv3du::TSprite, itemCount> itemInfo;
    kelc::tv3du::TSprite newMark;
    kelc::tv3du::TSprite ownedMark;
    bool open = false;
    bool fadingIn = false;
    bool fadingOut = false;
    int selectedItem = -1;
    int reachedLevel = 0;
    float restX = 0.0f;
    float restY = 0.0f;
    float overlayRestX = 0.0f;
    float overlayRestY = 0.0f;

    void select();
    void deselect();
    void selectItem(int k);
    void deselectItem(int k);
    void update(float dt);
    void render();
    // Offered for the first time at this visit.
    bool isItemNew(int k) const;
    bool hasNewItem() const;
};

// "Shop state": entered between levels. Saves the game, lets the player spend the farm's cash
// on pens, machines, palettes and truck levels (undoable until Continue), then applies them,
// advances the level and returns to "Play state".
class ShopState : public kelc::tv3du::TEventsListener {
public:
    static constexpr int panelCount = 10;
    static constexpr int truckPanel = 9;
    static constexpr unsigned spriteCount = 144;
    static constexpr std::size_t valueCount = 134;
    static constexpr float fadeTime = 300.0f;

    // Effects of the shop's sound group.
    enum ShopSound : int { SoundItemSelected = 0, SoundPurchase = 1, SoundRelease = 2, SoundHover = 3 };

    // A button with its hover flag; restY is its place when not raised.
    struct Button {
        kelc::tv3du::TSprite sprite;
        bool hover = false;
        float restY = 0.0f;
    };

    ShopState() = default;
    ~ShopState() override = default;
    ShopState(const ShopState&) = delete;
    ShopState& operator=(const ShopState&) = delete;

    void onEnter(kelc::tv3du::TEventsListener* previous) override;
    void onLeave(kelc::tv3du::TEventsListener* next) override;
    bool onEvent(const kelc::tv3du::TEvent* event) override;
    bool update(float dt, unsigned ms) override;
    bool render() override;

    // Sprites, font and prices; false (logged) ends the program.
    bool load(EffectPlayer* soundPlayer, PlayState* playState);

    void syncFromFarm();
    void layout();
    void applyPurchases();
    void undoPurchases();
    void selectPanel(int index);
    void selectItem(int index);

    PlayState* playState = nullptr;
    EffectPlayer* soundPlayer = nullptr;
    float mouseX = -1.0f;
    float mouseY = -1.0f;
    kelc::tv3du::TSpriteFactory sprites;
    kelc::tv3du::TSprite splash;
    bool splashShown = true;
    kelc::tv3du::TText font;
    std::u16string textBuffer;
    kelc::tv3du::TSprite background;
    kelc::tv3du::TSprite priceTag;
    Button continueButton;
    Button undoButton;
    Button buyButton;
    bool leaving = false;
    std::array<ShopPanel, panelCount> panels;
    int selectedPanel = -1;
    int selectedItemIndex = -1;
    int spent = 0; // cash spent during this visit
    bool waitForPanel = false;
    CTVGraphicEffect fade;

private:
    bool loadPrices();
    void copySprites();
    void syncCropPanel(int p, int reached);
    void syncTruckPanel(int reached);
    void applyCropPanel(int p);
    void applyTruck();
    void onMouseMove(float x, float y);
    void onRelease();
    void buy();
    void clickPanels();
    void hoverTest(Button& button);
    void printAmount(float x, float y, int amount);
    void playSound(int entry);
};

} // namespace game
