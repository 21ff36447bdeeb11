/*
 * Routes mouse and keyboard events to whichever part of the play screen is in charge, in a fixed
 * order: the pause menu, a board, the player's interface, then the field. Clicks on boards do not
 * move anything themselves; they set the flags that the frame update reads to slide a board away
 * and change state. Buying, feeding and flying to a crop act on the farm's current selection.
 * Mouse positions are in screen percent and are remembered from moves, because the click handlers
 * test the last known position.
 */
#include "game/states/PlayState.h"

#include "PlayStateDetail.h"

#include <algorithm>

#include "game/interface/PlayerInterface.h"
#include "game/interface/TCamera.h"
#include "game/interface/Tutorial.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Money.h"
#include "game/simulation/Town.h"
#include "platform/VirtualKeys.h"

namespace game {

using kelc::tv3du::TEvent;
using kelc::tv3du::TSprite;

namespace {

bool isRelease(const TEvent& event)
{
    return event.type == kelc::tv3du::EventMouseUp;
}

// Inclusive rectangle in screen percent.
bool inside(float x, float y, float left, float right, float top, float bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

} // namespace

// Reports each event as handled, even those it drops.
bool PlayState::onEvent(const TEvent* event)
{
    if (event == nullptr || !loaded())
        return true;
    endDragsAfterFocusLoss();
    const TEvent& e = *event;
    // Ignoring input during a fade also stops a second click on a board that is already on its way
    // out.
    if (!fade.IsFadeFinished() || quitRequested || wonBoardLeaving)
        return true;
    if (pauseMenu->onEvent(e) || goingToShop)
        return true;
    if (levelBoardUp) {
        onLevelBoardEvent(e);
        return true;
    }
    if (levelBoardLeaving)
        return true;
    if (bannerUp || wonBoardArriving || wonBoardWaiting) {
        onBoardEvent(e);
        return true;
    }
    if (interfaceTakes(e))
        return true;
    onPlayEvent(e);
    return true;
}

void PlayState::onLevelBoardEvent(const TEvent& e)
{
    if (e.type == kelc::tv3du::EventMouseMove) {
        setMousePosition(e.a.f, e.b.f);
        return;
    }
    // A release of whichever button counts, but not while the camera is still moving.
    if (!isRelease(e) || !camera->idle)
        return;
    TSprite& sprite = board(LevelBoard);
    const float w = sprite.getWidth();
    const float h = sprite.getHeight();
    const float right = sprite.x + w;
    const float bottom = sprite.y + h;
    // The button's area is measured from the board's lower right corner. For a board 60 wide at x
    // = 20 it runs from 51.2 to 76.4 across.
    if (!inside(mouseX, mouseY, right - 0.48f * w, right - 0.06f * w, bottom - 0.22f * h, bottom - 0.08f * h))
        return;
    levelBoardUp = false;
    // The fade starts together with the slide; the shop is entered after both have ended.
    levelBoardLeaving = true;
    fade.FadeOut(kFadeMs);
}

bool PlayState::onWonBoardArea() const
{
    TSprite& sprite = board(WonBoard);
    const float w = sprite.getWidth();
    const float h = sprite.getHeight();
    const float right = sprite.x + w;
    const float bottom = sprite.y + h;
    return inside(mouseX, mouseY, right - 0.30f * w, right - 0.06f * w, bottom - 0.22f * h, bottom - 0.08f * h);
}

// Serves the goal banner and the won board. The banner goes on a release anywhere, whereas the won
// board must be waiting and be hit inside its area.
void PlayState::onBoardEvent(const TEvent& e)
{
    if (boardClickLatch)
        return;
    if (e.type == kelc::tv3du::EventMouseMove) {
        setMousePosition(e.a.f, e.b.f);
        return;
    }
    if (!isRelease(e) || !camera->idle)
        return;
    const bool wonClick = wonBoardWaiting && onWonBoardArea();
    if (!wonClick && !bannerUp)
        return;
    // Blocks further clicks on this board and stays set during play, until the won board has faded
    // in.
    boardClickLatch = true;
    resumeGame();
    if (wonClick) {
        board(WonBoard).fadeOut();
        wonBoardArriving = wonBoardWaiting = false;
        // The first flag makes the update slide the board out and ask to quit; the second sends
        // that quit to the story instead of the menu.
        wonBoardLeaving = storyAfterQuit = true;
        return;
    }
    board(GoalBanner).fadeOut();
    bannerUp = false;
    bannerLeaving = true;
}

// Returns true when the interface used the event, in which case the field doesn't see it. The
// requests it left are then carried out one after another.
bool PlayState::interfaceTakes(const TEvent& e)
{
    const Crop* selected = farm->getCrop(farm->getSelectedCrop());
    // A dragged product must reach the field even above the interface, or its release would be
    // lost. The first tutorial step also bypasses the interface.
    if ((selected != nullptr && selected->getDraggedProduct() >= 0) || tutorial->step == 0)
        return false;
    if (!playerInterface->onEvent(e))
        return false;
    if (playerInterface->menuClicked)
        openPauseMenu();
    if (playerInterface->clickedCrop != -1 && playerInterface->clickedCrop != farm->getSelectedCrop() && camera->idle)
        flyTo(playerInterface->clickedCrop, true);
    if (playerInterface->clickedOrderUid >= 0)
        flyToOrder(playerInterface->clickedOrderUid);
    if (playerInterface->buyClicked)
        buy();
    if (playerInterface->feedClicked)
        feedSelected();
    // onPlayEvent() is skipped for this event, so the tutorial is told here.
    tutorial->onEvent(e);
    return true;
}

void PlayState::openPauseMenu()
{
    pauseMenu->open();
    pauseGame();
}

// Sends the camera to a crop and makes it the selection in both the farm and the interface, since
// the view may not select it until the camera arrives. The target's alert is cleared in either
// case, the previous crop's just on request.
void PlayState::flyTo(int crop, bool clearPreviousAlert)
{
    Crop* target = farm->getCrop(crop);
    if (target == nullptr)
        return;
    camera->moveTo(target->getCameraTarget());
    // Must come before selectCrop(), which would replace the crop being left.
    if (Crop* previous = farm->getCrop(farm->getSelectedCrop()); previous != nullptr && clearPreviousAlert)
        previous->setAlert(false);
    farm->selectCrop(crop);
    target->setAlert(false);
    playerInterface->selectedCrop = crop;
}

void PlayState::flyToOrder(int uid)
{
    const int index = town->findOrder(uid);
    if (index < 0)
        return;
    // Only a product type of a pen leads anywhere: -1 / 2 would name the first pen.
    const int type = town->getOrders()[static_cast<std::size_t>(index)].productType;
    if (type < 0 || type >= kProductTypeCount)
        return;
    // Two product types in a row belong to each crop, so types 4 and 5 both lead to crop 2.
    const int crop = type / 2;
    if (crop != farm->getSelectedCrop() && camera->idle)
        flyTo(crop, false);
}

// Money is taken just when the crop accepted the purchase. The cash test comes first, so
// buySeedlings() isn't reached by a player who can't pay; with 500 in cash and a price of 120, 380
// is left.
void PlayState::buy()
{
    Crop* crop = farm->getCrop(farm->getSelectedCrop());
    if (crop == nullptr || farm->getCash() < crop->getBuyPrice() || !crop->buySeedlings())
        return;
    farm->setCash(std::max(0, addMoney(farm->getCash(), -static_cast<long long>(crop->getBuyPrice()))));
}

void PlayState::feedSelected()
{
    Crop* crop = farm->getCrop(farm->getSelectedCrop());
    if (crop == nullptr || farm->getCash() < crop->getFeedPrice() || !crop->feed())
        return;
    farm->setCash(std::max(0, addMoney(farm->getCash(), -static_cast<long long>(crop->getFeedPrice()))));
}

void PlayState::onPlayEvent(const TEvent& e)
{
    bool leftPressed = false;
    bool leftReleased = false;
    // Only a mouse move carries a movement, so a dragged product stays put on other events.
    mouseDeltaX = 0.0f;
    mouseDeltaY = 0.0f;
    switch (e.type) {
    case kelc::tv3du::EventKeyUp:
        if (e.a.i == platform::VK_ESCAPE) {
            // Returns at once, so neither the crops nor the tutorial get the key that opened the
            // menu.
            openPauseMenu();
            return;
        }
        break;
    case kelc::tv3du::EventMouseDown:
        leftPressed = e.a.i == kelc::tv3du::MouseLeft;
        if (e.a.i == kelc::tv3du::MouseRight)
            rightButtonHeld = true;
        break;
    case kelc::tv3du::EventMouseUp:
        leftReleased = e.a.i == kelc::tv3du::MouseLeft;
        if (e.a.i == kelc::tv3du::MouseRight)
            rightButtonHeld = false;
        break;
    case kelc::tv3du::EventMouseWheel:
        zoom(e.a.i);
        break;
    case kelc::tv3du::EventMouseMove:
        onMouseMove(e.a.f, e.b.f);
        break;
    default:
        break;
    }
    // Crops are offered each remaining event, not just mouse ones, with the last known position.
    // They get none when zoomed past the last level or while the farm is paused.
    if (camera->zoomLevel <= camera->zoomLevelCount && !farm->isPaused())
        for (CropType c = 0; c < kCropCount; ++c)
            if (Crop* crop = farm->getCrop(c); crop->isAvailable())
                crop->onMouse(mouseX, mouseY, mouseDeltaX, mouseDeltaY, leftPressed, leftReleased);
    tutorial->onEvent(e);
}

void PlayState::zoom(int steps)
{
    // Just the sign counts: a wheel event of 3 zooms as far as one of 1.
    if (steps == 0)
        return;
    camera->zoomStep = zoomStep;
    camera->zoomSpeed = zoomSpeed;
    if (steps < 0)
        camera->zoomOut();
    else
        camera->zoomIn();
}

void PlayState::onMouseMove(float x, float y)
{
    mouseX = x;
    mouseY = y;
    // The movement has to be taken before the previous position is overwritten, or it would come
    // out as zero. A move from 50 to 52 gives 2.
    mouseDeltaX = x - previousMouseX;
    mouseDeltaY = y - previousMouseY;
    previousMouseX = x;
    previousMouseY = y;
    // Vertical movement pans along the first axis and horizontal movement, negated, along the
    // third.
    if (rightButtonHeld && camera->idle)
        camera->pan(mouseDeltaY * panSensitivity, 0.0f, -mouseDeltaX * panSensitivity);
}

// Used while a board is up: the position is needed for the click test, but no movement is worked
// out and nothing is panned.
void PlayState::setMousePosition(float x, float y)
{
    mouseX = x;
    mouseY = y;
}

} // namespace game
