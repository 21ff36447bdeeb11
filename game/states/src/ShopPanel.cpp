/*
 * Drives one panel of the shop: its picture, the items that fade in beside it and the marks for
 * new and owned goods. ShopState calls select and deselect, which start the fades; update then
 * settles fadingIn or fadingOut into the open flag once the fade has ended, and render draws by
 * these flags. Rest positions must be set before a sprite is enlarged, since enlarging and
 * restoring both start from them.
 */
#include "game/states/ShopPanel.h"

#include "ShopDetail.h"

namespace game {
namespace {

using kelc::tv3du::TSprite;

// The shift keeps the centre still only while it is half of what kEnlargedScale adds to 1: a scale
// of 1.05 needs 0.025. Change the two together.
constexpr float kGrowShare = 0.025f;

// Grows a sprite to the enlarged scale about its centre, or returns it to its place.
void enlarge(TSprite& sprite, float restX, float restY)
{
    sprite.scaleX = sprite.scaleY = 1.0f;
    const float w = sprite.getWidth();
    const float h = sprite.getHeight();
    sprite.scaleX = sprite.scaleY = ShopPanel::kEnlargedScale;
    sprite.x = restX - kGrowShare * w;
    sprite.y = restY - kGrowShare * h;
}

void restore(TSprite& sprite, float restX, float restY)
{
    sprite.scaleX = sprite.scaleY = 1.0f;
    sprite.x = restX;
    sprite.y = restY;
}

void drawMark(TSprite& mark, TSprite& on, float rightShare)
{
    // Puts the right edge of the mark at the given share: with x 1, width 20, share 0.95 and a
    // mark 4 wide, it starts at 1 + 19 - 4 = 16.
    mark.x = on.x + rightShare * on.getWidth() - mark.getWidth();
    mark.y = on.y + 0.05f * on.getHeight();
    mark.draw();
}

} // namespace

void ShopPanel::select()
{
    // A panel that is already open is selected again when it is bought; it keeps its size and only
    // fades its items in anew.
    if (!open) {
        enlarge(picture, restX, restY);
        enlarge(buyableOverlay, overlayRestX, overlayRestY);
    }
    for (ShopButton& item : items) {
        item.picture.fadeIn();
        item.lockedFrame.fadeIn();
        item.buyableFrame.fadeIn();
    }
    fadingIn = true;
    fadingOut = false;
}

void ShopPanel::deselect()
{
    if (open) {
        restore(picture, restX, restY);
        restore(buyableOverlay, overlayRestX, overlayRestY);
        for (int k = 0; k < kItemCount; ++k)
            deselectItem(k);
        open = false;
        selectedItem = -1;
    }
    for (ShopButton& item : items) {
        item.picture.fadeOut();
        item.lockedFrame.fadeOut();
        item.buyableFrame.fadeOut();
    }
    fadingIn = false;
    fadingOut = true;
}

void ShopPanel::selectItem(int k)
{
    setAlpha(itemInfo[k], 255.0f);
    if (k != selectedItem) {
        ShopButton& item = items[k];
        enlarge(item.picture, item.restX, item.restY);
        enlarge(item.buyableFrame, item.frameRestX, item.frameRestY);
    }
    selectedItem = k;
}

void ShopPanel::deselectItem(int k)
{
    setAlpha(itemInfo[k], 0.0f);
    ShopButton& item = items[k];
    // The scale tells whether the item was enlarged, so deselecting one at rest moves nothing.
    if (item.picture.scaleX != 1.0f) {
        restore(item.picture, item.restX, item.restY);
        restore(item.buyableFrame, item.frameRestX, item.frameRestY);
    }
    if (k == selectedItem)
        selectedItem = -1;
}

void ShopPanel::update(float dt)
{
    picture.update(dt);
    lockedOverlay.update(dt);
    buyableOverlay.update(dt);
    for (TSprite& info : itemInfo)
        info.update(dt);
    for (ShopButton& item : items) {
        item.picture.update(dt);
        item.lockedFrame.update(dt);
        item.buyableFrame.update(dt);
    }
    // The first item's picture stands for the whole panel, because select and deselect start the
    // fades of all items together.
    if (items[0].picture.fadeDirection != 0)
        return;
    if (fadingIn) {
        open = true;
        fadingIn = false;
    } else if (fadingOut) {
        open = false;
        fadingOut = false;
    }
}

bool ShopPanel::isItemNew(int k) const
{
    return items[k].level == reachedLevel && items[k].state != kShopOwned;
}

bool ShopPanel::hasNewItem() const
{
    for (int k = 0; k < kItemCount; ++k) {
        if (isItemNew(k))
            return true;
    }
    return false;
}

void ShopPanel::render()
{
    picture.draw();
    if (state == kShopBuyable) {
        buyableOverlay.draw();
        if (level == reachedLevel || hasNewItem())
            drawMark(newMark, picture, 0.95f);
    } else if (state == kShopLocked) {
        lockedOverlay.draw();
    } else {
        drawMark(hasNewItem() ? newMark : ownedMark, picture, 0.95f);
    }
    // deselect clears both flags, so a closing panel's items vanish at once and don't cover those
    // of the next panel, which use the same place.
    if (!open && !fadingIn)
        return;
    for (int k = 0; k < kItemCount; ++k) {
        ShopButton& item = items[k];
        if (k == selectedItem)
            itemInfo[k].draw();
        item.picture.draw();
        if (item.state == kShopBuyable) {
            item.buyableFrame.draw();
            if (item.level == reachedLevel)
                drawMark(newMark, item.picture, 0.9f);
        } else if (item.state == kShopLocked) {
            item.lockedFrame.draw();
        } else {
            drawMark(ownedMark, item.picture, 0.9f);
        }
    }
}

} // namespace game
