#pragma once

#include <array>

#include "framework/TSprite.h"

namespace game {

using ShopItemState = int;
inline constexpr ShopItemState kShopOwned = 0;
inline constexpr ShopItemState kShopLocked = 1;
inline constexpr ShopItemState kShopBuyable = 2;

// One purchasable item of a panel. rest* hold the item's place at scale 1, where it returns
// after being enlarged.
struct ShopButton {
    ShopItemState state = kShopLocked;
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
    static constexpr int kItemCount = 6;
    static constexpr float kEnlargedScale = 1.05f;

    ShopItemState state = kShopLocked;
    int price = 0;
    int level = 1;
    kelc::tv3du::TSprite picture;
    kelc::tv3du::TSprite lockedOverlay;
    kelc::tv3du::TSprite buyableOverlay;
    // Pens: 0 processing, 1 production, 2 resource machine, 3-5 raw palettes 1-3.
    // Truck: 0-3 truck levels 0-3; 4 and 5 are never offered.
    std::array<ShopButton, kItemCount> items;
    std::array<kelc::tv3du::TSprite, kItemCount> itemInfo;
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
} // namespace game
