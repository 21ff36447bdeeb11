/*
 * Runs the play screen frame by frame: update() refreshes the interface, collects payments, then
 * either moves a board or advances the farm, the town and the level clock, and render() draws the
 * result. Flags shared with the input handlers say which board is up or leaving, and they decide
 * whether play goes on. A level ends once cash reaches the town's goal: the level board leads
 * through a fade to the shop, while on the last level the won board leads to the story. Quitting
 * takes a fade first, then saves and unloads.
 */
#include "game/states/PlayState.h"

#include "PlayStateDetail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/CTVCamera.h"
#include "engine/CTVImmediate2D.h"
#include "engine/CTVScene.h"
#include "framework/TCfgFile.h"
#include "framework/TScreen2D.h"
#include "framework/TWindow.h"
#include "game/common/Widen.h"
#include "game/interface/HiScore.h"
#include "game/interface/PlayerInterface.h"
#include "game/interface/ProfilesList.h"
#include "game/interface/SoundPlayer.h"
#include "game/interface/TCamera.h"
#include "game/interface/Tutorial.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Money.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Town.h"
#include "game/simulation/Truck.h"
#include "game/simulation/World.h"
#include "game/states/MenuState.h"
#include "game/states/StateNames.h"
#include "platform/Messages.h"

namespace game {

using kelc::file::Section;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;

namespace {

// Share of the remaining distance covered per second, so a board slows down as it nears its place.
constexpr float kBoardArrivalRate = 10.5f;
// Screen percent per second: a board resting at 20 reaches the right edge at 100 in about 0.29 s.
constexpr float kBoardLeavingSpeed = 280.0f;
constexpr float kBannerFadeSpeed = 500.0f;
constexpr std::uint32_t kBoardColour = 0x00FFFFFF;
constexpr std::uint32_t kTextColour = 0xFFFFFFFF;

// Plays nothing; stands in while the menu has not handed over its sound player.
class SilentPlayer : public EffectPlayer {
public:
    void playEffect(int, int) override {}
};

} // namespace

PlayState::PlayState(StoryState* storyState) : storyState(storyState) {}

// Defaulted here, where the included headers make the types held by the unique pointers complete;
// their deleters need that.
PlayState::~PlayState() = default;

// Gives callers a player they can use without a null check. The reference is to whichever player
// is set at the moment of the call.
EffectPlayer& PlayState::effects()
{
    static SilentPlayer silence;
    if (soundPlayer != nullptr)
        return *soundPlayer;
    return silence;
}

bool PlayState::loaded() const
{
    // The sprite count belongs to the test because board() dereferences its sprite unchecked.
    return scene && camera && playerInterface && farm && town && world && pauseMenu && tutorial &&
           boardSprites.sprites.size() >= BoardSpriteCount;
}

// Callers must have passed loaded() first, or there may be no sprite to dereference.
TSprite& PlayState::board(BoardSprite index) const
{
    return *boardSprites.getSprite(index);
}

// Texts -------------------------------------------------------------------------------------

std::u16string PlayState::timeText(std::uint32_t seconds)
{
    // Splits the seconds into hours, minutes and seconds: 3725 gives 1, 2 and 5.
    return HiScore::makeTimeText(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                                 static_cast<int>(seconds % 60));
}

// Pays ten hundredths of the goal for a level without failed orders, five for a few failures and
// nothing beyond that. No orders at all count as no failures.
int PlayState::levelBonus(int goal, int completed, int failed)
{
    // Whole division drops the remainder: a goal of 2550 gives a unit of 25, so the bonus is 250
    // or 125, and a goal below 100 gives none.
    const int unit = goal / 100;
    const long long all = static_cast<long long>(completed) + failed;
    if (failed == 0)
        return saturatedMoney(10LL * unit);
    // Rounding up lets a single failure through however few orders there were. With 30 orders the
    // limit is 1.5 rounded up to 2, so a third failure loses the bonus.
    if (failed <= std::ceil(static_cast<double>(all) * 0.05))
        return saturatedMoney(5LL * unit);
    return 0;
}

// Entering ----------------------------------------------------------------------------------

void PlayState::onEnter(kelc::tv3du::TEventsListener*)
{
    fade.FadeIn(kFadeMs);
    if (!loaded())
        return;
    // loadGame() has already added icons, so the list is emptied first to avoid doubles.
    playerInterface->cropIcons.clear();
    addCropIcons();
    pauseGame();
    TSprite& banner = board(GoalBanner);
    bringBoard(banner);
    banner.fadeSpeed = kBannerFadeSpeed;
    goingToShop = storyAfterQuit = levelBoardUp = levelBoardLeaving = bannerLeaving = false;
    boardClickLatch = wonBoardArriving = wonBoardLeaving = wonBoardWaiting = false;
    // Shows the goal banner while the level, counted from zero, still has an entry in the goals:
    // with 5 goals, levels up to 4.
    bannerUp = static_cast<std::size_t>(town->getLevel()) + 1 <= town->getGoals().size();
    int x = 0;
    int y = 0;
    platform::cursorPosition(x, y);
    const TScreen2D& screen = *TScreen2D::instance;
    // Turns window pixels into screen percent, so x = 512 on a width of 1024 gives 50. Seeding the
    // previous position keeps the first mouse move from counting as a jump across the screen.
    previousMouseX = screen.actualWidth > 0.0f ? static_cast<float>(x) * 100.0f / screen.actualWidth : 0.0f;
    previousMouseY = screen.actualHeight > 0.0f ? static_cast<float>(y) * 100.0f / screen.actualHeight : 0.0f;
    // Lies off the screen until a mouse move brings a real position.
    mouseX = mouseY = -10.0f;
    bannerText = widen("$ " + std::to_string(town->getGoal())).substr(0, 15);
    if (soundPlayer != nullptr)
        soundPlayer->randomEffectsOn = true;
}

// Ends drags before pausing. It needs a farm and a town, so it is called after loaded() has held.
void PlayState::pauseGame()
{
    endDrags();
    farm->pause();
    town->setPaused(true);
}

// The pause menu and the boards take the release that would end a drag, and an unfocused
// window gets none: a product would hang on the cursor, keeping the interface closed.
void PlayState::endDrags()
{
    for (CropType c = 0; c < kCropCount; ++c)
        farm->getCrop(c)->endDrag();
    rightButtonHeld = false;
}

// Compares the window's running count of focus losses with the last one handled, so several losses
// between two calls end the drags once. Both update() and onEvent() call it, so an event that
// arrives before the next frame can't carry on an old drag.
void PlayState::endDragsAfterFocusLoss()
{
    const unsigned losses = kelc::tv3du::TWindow::instance.focusLosses;
    if (losses == focusLossesSeen)
        return;
    focusLossesSeen = losses;
    endDrags();
}

// Undoes pauseGame() for whichever part is still paused. Product groups are rebuilt just when the
// town really leaves its pause, so a second call does nothing more.
void PlayState::resumeGame()
{
    if (farm->isPaused())
        farm->resume();
    if (town->isPaused()) {
        town->setPaused(false);
        town->rebuildProductGroups();
    }
}

// Puts a board just off the left edge, vertically centred and transparent, and starts its fade in.
// The slide itself is done by arrive(), called each frame.
void PlayState::bringBoard(TSprite& sprite)
{
    const float w = sprite.getWidth();
    const float h = sprite.getHeight();
    sprite.colour = kBoardColour;
    sprite.x = -w;
    sprite.y = 50.0f - h / 2.0f;
    sprite.alpha = 0.0f;
    sprite.fadeDirection = 0;
    sprite.fadeIn();
    // One set of slide values serves whichever board is arriving, so two boards can't slide in at
    // the same time.
    boardX = sprite.x;
    boardTargetX = 50.0f - w / 2.0f;
    boardRate = kBoardArrivalRate;
}

void PlayState::arrive(TSprite& sprite, float dt)
{
    // Moves a share of the remaining distance. From -60 to a target of 20 with dt 0.02, the share
    // is 0.21, so the first step is 16.8 and ends at -43.2.
    boardX += (boardTargetX - boardX) * boardRate * dt;
    sprite.x = boardX;
}

// Slides right at a constant speed and returns true once the left edge of the board has passed the
// screen, which tells the caller to drop its leaving flag.
bool PlayState::leave(TSprite& sprite, float dt)
{
    sprite.x += kBoardLeavingSpeed * dt;
    return sprite.x >= 100.0f;
}

// Frame -------------------------------------------------------------------------------------

bool PlayState::update(float dt, unsigned ms)
{
    // Comes before the rest so that the frame of a game about to be unloaded does no more than
    // wait for the fade.
    if (quitRequested) {
        if (fade.IsFadeFinished())
            quit();
        return true;
    }
    if (!loaded())
        return true;
    endDragsAfterFocusLoss();
    pauseMenu->update(dt);
    for (unsigned i = 0; i < BoardSpriteCount; ++i)
        boardSprites.getSprite(i)->update(dt);
    playerInterface->setCash(farm->getCash());
    playerInterface->goal = town->getGoal();
    updateSelectedCrop(ms);
    playerInterface->update(dt);
    selectByView();
    camera->update();
    if (soundPlayer != nullptr)
        soundPlayer->update(dt, static_cast<int>(ms));
    // Runs before the goal test, so money that came in this frame can end the level at once.
    collectPayments();
    if (goingToShop) {
        if (fade.IsFadeFinished())
            changeState(kShopStateName);
        return true;
    }
    // The won board's flags keep winGame() from running again each frame, which would add the
    // level time and a high score again. The level board has no such test here, as
    // updateLevelEnd() moves it itself.
    if (farm->getCash() >= town->getGoal() && !wonBoardArriving && !wonBoardLeaving && !wonBoardWaiting) {
        updateLevelEnd(dt);
        return true;
    }
    updateBoardsOrPlay(dt, ms);
    return true;
}

void PlayState::requestQuit()
{
    fade.FadeOut(kFadeMs);
    quitRequested = true;
}

void PlayState::quit()
{
    quitRequested = false;
    // The save text is read from the farm, the town and the tutorial, so it must be written before
    // they are unloaded.
    save();
    unloadGame();
    reset();
    // reset() leaves storyAfterQuit alone, so the choice made by the click on the won board still
    // holds here.
    changeState(storyAfterQuit ? kStoryStateName : kMenuStateName);
}

void PlayState::updateSelectedCrop(unsigned ms)
{
    Crop* crop = farm->getCrop(farm->getSelectedCrop());
    if (crop == nullptr)
        return;
    playerInterface->buyPrice = crop->getBuyPrice();
    playerInterface->feedPrice = crop->getFeedPrice();
    if (!crop->hasSeedlings())
        return;
    // The period is in seconds and the timer in milliseconds. The timer stands still while the
    // selected crop has no seedlings, and it is shared by the crops, so changing the selection
    // doesn't restart it.
    if (cropSoundTimer >= cropSoundPeriod * 1000) {
        cropSoundTimer = 0;
        effects().playEffect(crop->getType(), 0);
        return;
    }
    cropSoundTimer = saturatedMoney(static_cast<long long>(cropSoundTimer) + ms);
}

// Derives the selection from the view each frame: a crop is selected when it is the single
// available one in sight. With none or two visible, or zoomed past the last level, the selection
// is -1.
void PlayState::selectByView()
{
    int seen = 0;
    int last = -1;
    for (CropType c = 0; c < kCropCount; ++c) {
        const Crop* crop = farm->getCrop(c);
        if (crop->isAvailable() && camera->camera->IsPointVisible(crop->getPosition())) {
            ++seen;
            last = c;
        }
    }
    const int selected = seen == 1 && camera->zoomLevel <= camera->zoomLevelCount ? last : -1;
    farm->selectedCrop = selected;
    for (CropType c = 0; c < kCropCount; ++c)
        farm->getCrop(c)->setSelected(c == selected);
    // While the camera is flying the interface keeps the crop that flyTo() gave it, instead of
    // flickering through whatever passes by.
    if (camera->idle)
        playerInterface->selectedCrop = selected;
}

void PlayState::collectPayments()
{
    int boars = 0;
    if (Truck* truck = farm->getStorehouse()->getTruck(); truck != nullptr && truck->boarPayoutPending) {
        boars = truck->boarsLoaded;
        // Cleared along with the load, so a truck's boars are paid for once.
        truck->boarPayoutPending = false;
        truck->boarsLoaded = 0;
    }
    // Widened before multiplying, so a large bounty can't overflow an int. A bounty of 50 for 3
    // boars plus 200 to pay gives 350.
    const long long paid = static_cast<long long>(town->getBoarBounty()) * boars + town->getToPay();
    town->setToPay(0);
    farm->setCash(std::max(0, addMoney(farm->getCash(), paid)));
}

// Called each frame while cash meets the goal. The first call brings the board, later ones slide
// it in until a click sets the leaving flag, and the last one hands over to the shop.
void PlayState::updateLevelEnd(float dt)
{
    if (static_cast<std::size_t>(town->getLevel()) + 1 == town->getGoals().size()) {
        winGame();
        return;
    }
    if (!levelBoardUp && !levelBoardLeaving) {
        bringLevelBoard();
        return;
    }
    TSprite& sprite = board(LevelBoard);
    if (!levelBoardLeaving) {
        arrive(sprite, dt);
        return;
    }
    if (leave(sprite, dt)) {
        levelBoardLeaving = false;
        goingToShop = true;
    }
}

void PlayState::winGame()
{
    gameTime += levelTime / 1000;
    pauseGame();
    // Takes update() out of the level end branch from the next frame on, so the board is then
    // moved by updateBoardsOrPlay().
    wonBoardArriving = true;
    bringBoard(board(WonBoard));
    // The won board shows the whole game time through the same text that the level board uses for
    // the level time.
    levelTimeText = timeText(gameTime);
    const Section* profile = ProfilesList::instance().currentProfile();
    if (menuState != nullptr && profile != nullptr)
        menuState->hiScores.add(profile->name, static_cast<int>(gameTime / 3600), static_cast<int>(gameTime / 60 % 60),
                                static_cast<int>(gameTime % 60));
}

void PlayState::bringLevelBoard()
{
    pauseGame();
    // Orders are dropped in the farm, the town and the interface together, so no card is left for
    // an order that is gone.
    farm->clearOrders();
    town->clearOrders();
    playerInterface->clearOrderCards();
    levelBoardUp = true;
    bringBoard(board(LevelBoard));
    levelTimeText = timeText(levelTime / 1000);
    completedText = widen(std::to_string(town->getOrdersCompleted()));
    failedText = widen(std::to_string(town->getOrdersFailed()));
    const int bonus = levelBonus(town->getGoal(), town->getOrdersCompleted(), town->getOrdersFailed());
    // Cash stays at or above the goal after the bonus, which keeps update() on the level end
    // branch while the board is up.
    farm->setCash(std::max(0, addMoney(farm->getCash(), bonus)));
    bonusText = widen("$ " + std::to_string(bonus));
    // Moves whole seconds over before the level clock is cleared; the text above was made from the
    // old value.
    gameTime += levelTime / 1000;
    levelTime = 0;
}

// Handles one board per frame and returns, so the simulation gets no time until the boards are
// gone.
void PlayState::updateBoardsOrPlay(float dt, unsigned ms)
{
    if (bannerUp) {
        arrive(board(GoalBanner), dt);
        return;
    }
    if (bannerLeaving) {
        if (leave(board(GoalBanner), dt))
            bannerLeaving = false;
        return;
    }
    if (wonBoardArriving || wonBoardWaiting) {
        // The latch set by the click on the goal banner is still on when the won board arrives. It
        // blocks clicks until the fade in is over; clearing it here opens the board for its own
        // click.
        if (boardClickLatch && board(WonBoard).fadeDirection == 0) {
            boardClickLatch = wonBoardArriving = false;
            wonBoardWaiting = true;
        }
        arrive(board(WonBoard), dt);
        return;
    }
    if (wonBoardLeaving) {
        if (leave(board(WonBoard), dt)) {
            wonBoardLeaving = false;
            // The game is saved and unloaded later, by quit(), once this fade has finished.
            requestQuit();
        }
        return;
    }
    play(dt, ms);
}

void PlayState::play(float dt, unsigned ms)
{
    if (tutorial->step <= Tutorial::kStepFinished)
        tutorial->update(dt);
    farm->update(dt, static_cast<int>(ms));
    if (!town->isPaused())
        town->update(static_cast<int>(ms));
    // Adds in 64 bits and caps the sum, so the clock can't wrap around to a small value within a
    // frame.
    if (!pauseMenu->visible)
        levelTime = static_cast<std::uint32_t>(std::min<unsigned long long>(
            static_cast<unsigned long long>(levelTime) + ms, UINT32_MAX));
    if (levelTime >= kLevelTimeLimit) {
        // Carries the whole seconds over and keeps the rest: 2147483646 ms adds 2147483 s and
        // leaves 646 ms.
        gameTime += levelTime / 1000;
        levelTime %= 1000;
    }
}

// Drawing -----------------------------------------------------------------------------------

bool PlayState::render()
{
    if (!loaded())
        return true;
    scene->RenderAll(true, true);
    TScreen2D& screen = *TScreen2D::instance;
    screen.beginFrame();
    // Play is hidden while a board is up or the pause menu is open, but is drawn again beneath a
    // board that is leaving.
    if (!bannerUp && !wonBoardArriving && !wonBoardWaiting && !levelBoardUp && !pauseMenu->visible)
        renderPlay();
    // Flushed before the boards are drawn, so play text comes ahead of them in the drawing order.
    screen.flushText();
    renderBoard();
    pauseMenu->render();
    screen.immediate2D->End2D();
    return true;
}

void PlayState::renderPlay()
{
    for (CropType c = 0; c < kCropCount; ++c)
        if (Crop* crop = farm->getCrop(c); crop->isAvailable())
            crop->render();
    playerInterface->render();
    // A second pass after the interface, so alerts are drawn on top of it.
    for (CropType c = 0; c < kCropCount; ++c)
        if (farm->getCrop(c)->hasAlert())
            playerInterface->renderCropAlert(c);
    tutorial->render();
}

void PlayState::renderBoard()
{
    if (levelBoardUp || levelBoardLeaving) {
        TSprite& sprite = board(LevelBoard);
        sprite.draw();
        const float x = sprite.x;
        const float w = sprite.getWidth();
        // Text positions are fractions of the sprite, so the figures slide with the board. At x =
        // 20 and a width of 60 the column starts at 65.6.
        const float top = sprite.y + 0.41f * sprite.getHeight();
        boardFont.print(x + 0.76f * w, top, levelTimeText, kTextColour, 1.0f);
        boardFont.print(x + 0.76f * w, top + 4.5f, completedText, kTextColour, 1.0f);
        boardFont.print(x + 0.76f * w, top + 9.2f, failedText, kTextColour, 1.0f);
        boardFont.print(x + 0.70f * w, top + 13.7f, bonusText, kTextColour, 1.0f);
        return;
    }
    if (bannerUp || bannerLeaving) {
        TSprite& sprite = board(GoalBanner);
        sprite.draw();
        const float t = boardFont.textWidth(bannerText, 1.0f);
        boardFont.print(sprite.x + sprite.getWidth() / 2.0f - t / 2.0f - 2.0f, sprite.y + sprite.getHeight() / 2.0f,
                        bannerText, kTextColour, 1.0f);
        return;
    }
    if (wonBoardArriving || wonBoardWaiting || wonBoardLeaving) {
        TSprite& sprite = board(WonBoard);
        sprite.draw();
        const float t = boardFont.textWidth(levelTimeText, 1.0f);
        boardFont.print(sprite.x + sprite.getWidth() / 2.0f - t / 2.0f, sprite.y + sprite.getHeight() / 2.0f,
                        levelTimeText, kTextColour, 1.0f);
    }
}

} // namespace game
