#include "game/states/PlayState.h"

#include "PlayStateDetail.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/CTVCamera.h"
#include "engine/CTVImmediate2D.h"
#include "engine/CTVScene.h"
#include "framework/ScrambleKey.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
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
#include "platform/Files.h"
#include "platform/Messages.h"

namespace game {

using kelc::file::Section;
using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;

namespace {

constexpr float boardArrivalRate = 10.5f;
constexpr float boardLeavingSpeed = 280.0f;
constexpr float bannerFadeSpeed = 500.0f;
constexpr std::uint32_t boardColour = 0x00FFFFFF;
constexpr std::uint32_t textColour = 0xFFFFFFFF;

// Plays nothing; stands in while the menu has not handed over its sound player.
class SilentPlayer : public EffectPlayer {
public:
    void playEffect(int, int) override {}
};

void log(const char* line)
{
    TLog::getInstance()->write("%s", line);
}

// A save value written as an unsigned decimal.
std::uint32_t readUnsigned(const std::string& value)
{
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    return static_cast<std::uint32_t>(std::clamp<long long>(number, 0, UINT32_MAX));
}

bool isCropNumber(int value)
{
    return value >= 0 && value < cropCount;
}

} // namespace

PlayState::PlayState(StoryState* storyState) : storyState(storyState) {}

PlayState::~PlayState() = default;

EffectPlayer& PlayState::effects()
{
    static SilentPlayer silence;
    if (soundPlayer != nullptr)
        return *soundPlayer;
    return silence;
}

bool PlayState::loaded() const
{
    return scene && camera && playerInterface && farm && town && world && pauseMenu && tutorial &&
           boardSprites.sprites.size() >= BoardSpriteCount;
}

TSprite& PlayState::board(BoardSprite index) const
{
    return *boardSprites.getSprite(index);
}

// Loading -----------------------------------------------------------------------------------

bool PlayState::loadGame(const std::string& savePath, MenuState* menu)
{
    unloadGame();
    log("<CPlayState: loadGame()> Start...");
    TCfgFile saveFile;
    if (!TCfgFile::loadFile(savePath, saveFile, false, kelc::file::scrambleKey())) {
        TLog::getInstance()->write("<CPlayState: loadGame()> Loading save game file \"%s\" FAILED", savePath.c_str());
        return false;
    }
    TLog::getInstance()->write("<CPlayState: loadGame()> Loading save game file \"%s\" SUCCESSFUL", savePath.c_str());
    menuState = menu;
    if (!createScene() || !loadCamera() || !loadInterface() || !loadBoards() || !loadFarm(saveFile) ||
        !loadTown(saveFile) || !loadWorld() || !loadPauseMenu() || !loadTutorial(saveFile))
        return false;
    addCropIcons();
    restoreCamera(saveFile);
    restoreTimes(saveFile);
    fade.FadeIn(fadeMs);
    log("<CPlayState: loadGame()> ...end");
    return true;
}

bool PlayState::createScene()
{
    scene = std::make_unique<CTVScene>();
    log("<CPlayState: loadGame()> Creating game scene object SUCCESSFUL");
    scene->SetModelTextureColorKey(0xFFFAFFAC, 1);
    const int filter = kelc::tv3du::TWindow::instance.currentMode.textureFilter;
    TLog::getInstance()->write("<PlayState: load()> Setting texture filter to %d", filter);
    scene->SetTextureFilter(filter);
    return true;
}

bool PlayState::loadCamera()
{
    if (camera)
        return true;
    camera = std::make_unique<TCamera>();
    log("<CPlayState: loadGame()> Creating game camera SUCCESSFUL");
    if (!camera->load()) {
        log("<CPlayState: loadGame()> Loading game camera FAILED");
        camera.reset();
        return false;
    }
    log("<CPlayState: loadGame()> Loading game camera SUCCESSFUL");
    return true;
}

bool PlayState::loadInterface()
{
    playerInterface = std::make_unique<PlayerInterface>();
    log("<PlayState: loadGame()> Creating player's interface SUCCESSFUL");
    if (!playerInterface->load(soundPlayer)) {
        log("<PlayState: loadGame()> Loading player's interface FAILED");
        return false;
    }
    log("<PlayState: loadGame()> Loading player's interface SUCCESSFUL");
    return true;
}

bool PlayState::loadBoards()
{
    log("<PlayState: loadGame()> Loading sprites...");
    boardSprites.clear();
    if (!boardSprites.loadFromScript("Data\\Scripts\\Game.dat") || boardSprites.sprites.size() < BoardSpriteCount) {
        boardSprites.clear();
        log("<PlayState: loadGame()> Loading sprites FAILED");
        return false;
    }
    log("<PlayState: loadGame()> Loading sprites SUCCESSFUL");
    log("<PlayState: loadGame()> Loading summary font...");
    boardFont.clear();
    if (!boardFont.load("Data\\Fonts\\Board Font.fnt")) {
        log("<PlayState: loadGame()> Loading summary font FAILED");
        return false;
    }
    log("<PlayState: loadGame()> Loading summary font SUCCESSFUL");
    return true;
}

bool PlayState::loadFarm(TCfgFile& saveFile)
{
    farm = std::make_unique<Farm>(scene.get(), playerInterface.get());
    log("<PlayState: loadGame()> Creating player's farm object SUCCESSFUL");
    if (!farm->load(saveFile, soundPlayer)) {
        log("<PlayState: loadGame()> Loading player's farm data FAILED");
        return false;
    }
    log("<PlayState: loadGame()> Loading player's farm data SUCCESSFUL");
    return true;
}

bool PlayState::loadTown(TCfgFile& saveFile)
{
    town = std::make_unique<Town>(playerInterface.get());
    log("<PlayState: loadGame()> Creating Town object SUCCESSFUL");
    if (!town->load(saveFile, farm->getStorehouse())) {
        log("<PlayState: loadGame()> Loading town data FAILED");
        return false;
    }
    log("<PlayState: loadGame()> Loading town data SUCCESSFUL");
    town->setCrops(farm->getCrops());
    town->rebuildProductGroups();
    return true;
}

bool PlayState::loadWorld()
{
    world = std::make_unique<World>(scene.get());
    if (!world->load()) {
        log("<PlayState: loadGame()> Loading world data FAILED");
        return false;
    }
    log("<PlayState: loadGame()> Loading world data SUCCESSFUL");
    return true;
}

bool PlayState::loadPauseMenu()
{
    pauseMenu = std::make_unique<PauseMenu>(*this);
    if (!pauseMenu->load()) {
        log("<PlayState: loadGame()> Loading pause menu data FAILED");
        return false;
    }
    log("<PlayState: loadGame()> Loading pause menu data SUCCESSFUL");
    return true;
}

bool PlayState::loadTutorial(const TCfgFile& saveFile)
{
    tutorial = std::make_unique<Tutorial>(*playerInterface, *farm, *town, effects());
    return tutorial->load(saveFile);
}

void PlayState::addCropIcons()
{
    for (CropType c = 0; c < cropCount; ++c)
        if (farm->getCrop(c)->isAvailable())
            playerInterface->addCropIcon(c);
}

void PlayState::restoreCamera(TCfgFile& saveFile)
{
    if (saveFile.sections.size() < 2)
        return;
    SectionCursor in(*saveFile.getSection(static_cast<unsigned>(saveFile.sections.size() - 2)));
    const int target = in.nextInt();
    if (isCropNumber(target))
        camera->moveTo(farm->getCrop(target)->getCameraTarget());
}

void PlayState::restoreTimes(TCfgFile& saveFile)
{
    if (saveFile.sections.empty())
        return;
    SectionCursor in(saveFile.sections.back());
    levelTime = std::min(readUnsigned(in.next()), levelTimeLimit - 1);
    gameTime = readUnsigned(in.next());
}

// Saving ------------------------------------------------------------------------------------

std::string PlayState::saveText() const
{
    std::string text;
    farm->save(text);
    std::string townText;
    town->save(townText);
    text += townText;
    tutorial->save(text);
    const std::vector<int>& goals = town->getGoals();
    const bool finished = static_cast<std::size_t>(town->getLevel()) + 1 == goals.size() &&
                          farm->getCash() >= town->getGoal();
    text += "[Camera]\nCenter at=" + std::to_string(farm->getSelectedCrop()) + "\n\n";
    text += "[Game]\nLevel time=" + std::to_string(levelTime) + "\nGame time=" + std::to_string(gameTime) +
            "\nGame finished=" + (finished ? "yes" : "no");
    return text;
}

bool PlayState::save()
{
    if (!farm || !town || !tutorial)
        return false;
    std::string text = saveText();
    const std::string path = ProfilesList::instance().currentSavePath();
    TCfgFile::xorWithKey(text.data(), static_cast<int>(text.size()), kelc::file::scrambleKey(), text.data());
    // Written aside and renamed over the old save, which survives any failure.
    switch (platform::tryReplaceFile(path, text)) {
    case platform::ReplaceResult::Replaced:
        return true;
    case platform::ReplaceResult::NotCreated:
        TLog::getInstance()->write("<PlayState: save()> Unable to open a file %s", path.c_str());
        return false;
    case platform::ReplaceResult::NotWritten:
        break;
    }
    TLog::getInstance()->write("<PlayState: save()> Unable to save farm data, file %s", path.c_str());
    return false;
}

// Teardown ----------------------------------------------------------------------------------

void PlayState::unloadGame()
{
    if (farm) {
        farm->unload();
        farm.reset();
    }
    town.reset();
    world.reset();
    pauseMenu.reset();
    if (tutorial)
        tutorial->hints.clear();
    tutorial.reset();
    playerInterface.reset();
    if (scene) {
        scene->DestroyAllActors();
        scene->DestroyAllMeshes();
        scene.reset();
    }
}

void PlayState::reset()
{
    boardSprites.clear();
    boardFont.clear();
    quitRequested = false;
    levelTimeText.clear();
    completedText.clear();
    failedText.clear();
    bonusText.clear();
    mouseX = mouseY = previousMouseX = previousMouseY = -1.0f;
    mouseDeltaX = mouseDeltaY = 0.0f;
    levelTime = 0;
    cropSoundTimer = 0;
    levelBoardUp = levelBoardLeaving = bannerUp = bannerLeaving = false;
    boardClickLatch = goingToShop = rightButtonHeld = false;
}

void PlayState::requestQuit()
{
    fade.FadeOut(fadeMs);
    quitRequested = true;
}

// Texts -------------------------------------------------------------------------------------

std::u16string PlayState::timeText(std::uint32_t seconds)
{
    return HiScore::makeTimeText(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                                 static_cast<int>(seconds % 60));
}

int PlayState::levelBonus(int goal, int completed, int failed)
{
    const int unit = goal / 100;
    const long long all = static_cast<long long>(completed) + failed;
    if (failed == 0)
        return saturatedMoney(10LL * unit);
    if (failed <= std::ceil(static_cast<double>(all) * 0.05))
        return saturatedMoney(5LL * unit);
    return 0;
}

// Entering ----------------------------------------------------------------------------------

void PlayState::onEnter(kelc::tv3du::TEventsListener*)
{
    fade.FadeIn(fadeMs);
    if (!loaded())
        return;
    playerInterface->cropIcons.clear();
    addCropIcons();
    pauseGame();
    TSprite& banner = board(GoalBanner);
    bringBoard(banner);
    banner.fadeSpeed = bannerFadeSpeed;
    goingToShop = storyAfterQuit = levelBoardUp = levelBoardLeaving = bannerLeaving = false;
    boardClickLatch = wonBoardArriving = wonBoardLeaving = wonBoardWaiting = false;
    bannerUp = static_cast<std::size_t>(town->getLevel()) + 1 <= town->getGoals().size();
    int x = 0;
    int y = 0;
    platform::cursorPosition(x, y);
    const TScreen2D& screen = *TScreen2D::instance;
    previousMouseX = screen.actualWidth > 0.0f ? static_cast<float>(x) * 100.0f / screen.actualWidth : 0.0f;
    previousMouseY = screen.actualHeight > 0.0f ? static_cast<float>(y) * 100.0f / screen.actualHeight : 0.0f;
    mouseX = mouseY = -10.0f;
    bannerText = widen("$ " + std::to_string(town->getGoal())).substr(0, 15);
    if (soundPlayer != nullptr)
        soundPlayer->randomEffectsOn = true;
}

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
    for (CropType c = 0; c < cropCount; ++c)
        farm->getCrop(c)->endDrag();
    rightButtonHeld = false;
}

void PlayState::endDragsAfterFocusLoss()
{
    const unsigned losses = kelc::tv3du::TWindow::instance.focusLosses;
    if (losses == focusLossesSeen)
        return;
    focusLossesSeen = losses;
    endDrags();
}

void PlayState::resumeGame()
{
    if (farm->isPaused())
        farm->resume();
    if (town->isPaused()) {
        town->setPaused(false);
        town->rebuildProductGroups();
    }
}

void PlayState::bringBoard(TSprite& sprite)
{
    const float w = sprite.getWidth();
    const float h = sprite.getHeight();
    sprite.colour = boardColour;
    sprite.x = -w;
    sprite.y = 50.0f - h / 2.0f;
    sprite.alpha = 0.0f;
    sprite.fadeDirection = 0;
    sprite.fadeIn();
    boardX = sprite.x;
    boardTargetX = 50.0f - w / 2.0f;
    boardRate = boardArrivalRate;
}

void PlayState::arrive(TSprite& sprite, float dt)
{
    boardX += (boardTargetX - boardX) * boardRate * dt;
    sprite.x = boardX;
}

bool PlayState::leave(TSprite& sprite, float dt)
{
    sprite.x += boardLeavingSpeed * dt;
    return sprite.x >= 100.0f;
}

// Frame -------------------------------------------------------------------------------------

bool PlayState::update(float dt, unsigned ms)
{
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
    collectPayments();
    if (goingToShop) {
        if (fade.IsFadeFinished())
            changeState(shopStateName);
        return true;
    }
    if (farm->getCash() >= town->getGoal() && !wonBoardArriving && !wonBoardLeaving && !wonBoardWaiting) {
        updateLevelEnd(dt);
        return true;
    }
    updateBoardsOrPlay(dt, ms);
    return true;
}

void PlayState::quit()
{
    quitRequested = false;
    save();
    unloadGame();
    reset();
    changeState(storyAfterQuit ? storyStateName : menuStateName);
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
    if (cropSoundTimer >= cropSoundPeriod * 1000) {
        cropSoundTimer = 0;
        effects().playEffect(crop->getType(), 0);
        return;
    }
    cropSoundTimer = saturatedMoney(static_cast<long long>(cropSoundTimer) + ms);
}

void PlayState::selectByView()
{
    int seen = 0;
    int last = -1;
    for (CropType c = 0; c < cropCount; ++c) {
        const Crop* crop = farm->getCrop(c);
        if (crop->isAvailable() && camera->camera->IsPointVisible(crop->getPosition())) {
            ++seen;
            last = c;
        }
    }
    const int selected = seen == 1 && camera->zoomLevel <= camera->zoomLevelCount ? last : -1;
    farm->selectedCrop = selected;
    for (CropType c = 0; c < cropCount; ++c)
        farm->getCrop(c)->setSelected(c == selected);
    if (camera->idle)
        playerInterface->selectedCrop = selected;
}

void PlayState::collectPayments()
{
    int boars = 0;
    if (Truck* truck = farm->getStorehouse()->getTruck(); truck != nullptr && truck->boarPayoutPending) {
        boars = truck->boarsLoaded;
        truck->boarPayoutPending = false;
        truck->boarsLoaded = 0;
    }
    const long long paid = static_cast<long long>(town->getBoarBounty()) * boars + town->getToPay();
    town->setToPay(0);
    farm->setCash(std::max(0, addMoney(farm->getCash(), paid)));
}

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
    wonBoardArriving = true;
    bringBoard(board(WonBoard));
    levelTimeText = timeText(gameTime);
    const Section* profile = ProfilesList::instance().currentProfile();
    if (menuState != nullptr && profile != nullptr)
        menuState->hiScores.add(profile->name, static_cast<int>(gameTime / 3600), static_cast<int>(gameTime / 60 % 60),
                                static_cast<int>(gameTime % 60));
}

void PlayState::bringLevelBoard()
{
    pauseGame();
    farm->clearOrders();
    town->clearOrders();
    playerInterface->clearOrderCards();
    levelBoardUp = true;
    bringBoard(board(LevelBoard));
    levelTimeText = timeText(levelTime / 1000);
    completedText = widen(std::to_string(town->getOrdersCompleted()));
    failedText = widen(std::to_string(town->getOrdersFailed()));
    const int bonus = levelBonus(town->getGoal(), town->getOrdersCompleted(), town->getOrdersFailed());
    farm->setCash(std::max(0, addMoney(farm->getCash(), bonus)));
    bonusText = widen("$ " + std::to_string(bonus));
    gameTime += levelTime / 1000;
    levelTime = 0;
}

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
            requestQuit();
        }
        return;
    }
    play(dt, ms);
}

void PlayState::play(float dt, unsigned ms)
{
    if (tutorial->step <= Tutorial::stepFinished)
        tutorial->update(dt);
    farm->update(dt, static_cast<int>(ms));
    if (!town->isPaused())
        town->update(static_cast<int>(ms));
    if (!pauseMenu->visible)
        levelTime = static_cast<std::uint32_t>(std::min<unsigned long long>(
            static_cast<unsigned long long>(levelTime) + ms, UINT32_MAX));
    if (levelTime >= levelTimeLimit) {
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
    if (!bannerUp && !wonBoardArriving && !wonBoardWaiting && !levelBoardUp && !pauseMenu->visible)
        renderPlay();
    screen.flushText();
    renderBoard();
    pauseMenu->render();
    screen.immediate2D->End2D();
    return true;
}

void PlayState::renderPlay()
{
    for (CropType c = 0; c < cropCount; ++c)
        if (Crop* crop = farm->getCrop(c); crop->isAvailable())
            crop->render();
    playerInterface->render();
    for (CropType c = 0; c < cropCount; ++c)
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
        const float top = sprite.y + 0.41f * sprite.getHeight();
        boardFont.print(x + 0.76f * w, top, levelTimeText, textColour, 1.0f);
        boardFont.print(x + 0.76f * w, top + 4.5f, completedText, textColour, 1.0f);
        boardFont.print(x + 0.76f * w, top + 9.2f, failedText, textColour, 1.0f);
        boardFont.print(x + 0.70f * w, top + 13.7f, bonusText, textColour, 1.0f);
        return;
    }
    if (bannerUp || bannerLeaving) {
        TSprite& sprite = board(GoalBanner);
        sprite.draw();
        const float t = boardFont.textWidth(bannerText, 1.0f);
        boardFont.print(sprite.x + sprite.getWidth() / 2.0f - t / 2.0f - 2.0f, sprite.y + sprite.getHeight() / 2.0f,
                        bannerText, textColour, 1.0f);
        return;
    }
    if (wonBoardArriving || wonBoardWaiting || wonBoardLeaving) {
        TSprite& sprite = board(WonBoard);
        sprite.draw();
        const float t = boardFont.textWidth(levelTimeText, 1.0f);
        boardFont.print(sprite.x + sprite.getWidth() / 2.0f - t / 2.0f, sprite.y + sprite.getHeight() / 2.0f,
                        levelTimeText, textColour, 1.0f);
    }
}

} // namespace game
