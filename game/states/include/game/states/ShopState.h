#pragma once

#include <array>
#include <string>

#include "engine/CTVGraphicEffect.h"
#include "framework/TEventsListener.h"
#include "framework/TSprite.h"
#include "framework/TSpriteFactory.h"
#include "framework/TText.h"
#include "game/states/ShopPanel.h"

namespace game {

class EffectPlayer;
class PlayState;

// "Shop state": entered between levels. Saves the game, lets the player spend the farm's cash
// on pens, machines, palettes and truck levels (undoable until Continue), then applies them,
// advances the level and returns to "Play state".
class ShopState : public kelc::tv3du::TEventsListener {
public:
    static constexpr int kPanelCount = 10;
    static constexpr int kTruckPanel = 9;
    static constexpr unsigned kSpriteCount = 144;
    static constexpr std::size_t kValueCount = 134;
    static constexpr float kFadeTime = 300.0f;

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
    std::array<ShopPanel, kPanelCount> panels;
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
