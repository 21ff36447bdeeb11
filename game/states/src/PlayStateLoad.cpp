/*
 * Builds a game from a save file, writes it back and tears it down. Loading first unloads the
 * current game, then creates the parts in order of need, because later ones receive pointers or
 * references to earlier ones. The save is text in sections, with the camera next to last and the
 * times last; restoring finds those two by position, so writer and readers must agree on the
 * order. The camera outlives an unload and is used again by the next game.
 */
#include "game/states/PlayState.h"

#include "PlayStateDetail.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/CTVScene.h"
#include "framework/ScrambleKey.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "framework/TWindow.h"
#include "game/interface/PlayerInterface.h"
#include "game/interface/ProfilesList.h"
#include "game/interface/SoundPlayer.h"
#include "game/interface/TCamera.h"
#include "game/interface/Tutorial.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Town.h"
#include "game/simulation/World.h"
#include "platform/Files.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;

namespace {

void log(const char* line)
{
    // The line is passed as an argument, so a percent sign in it isn't taken for a format.
    TLog::getInstance()->write("%s", line);
}

// A save value written as an unsigned decimal.
std::uint32_t readUnsigned(const std::string& value)
{
    // Text without a number gives 0, as does a negative one, and 5000000000 is cut to 4294967295
    // instead of wrapping.
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    return static_cast<std::uint32_t>(std::clamp<long long>(number, 0, UINT32_MAX));
}

bool isCropNumber(int value)
{
    return value >= 0 && value < kCropCount;
}

} // namespace

// Loading -----------------------------------------------------------------------------------

bool PlayState::loadGame(const std::string& savePath, MenuState* menu)
{
    // Comes before the file is read, so the game in progress is gone even when the load fails.
    unloadGame();
    log("<CPlayState: loadGame()> Start...");
    TCfgFile saveFile;
    if (!TCfgFile::loadFile(savePath, saveFile, false, kelc::file::scrambleKey())) {
        TLog::getInstance()->write("<CPlayState: loadGame()> Loading save game file \"%s\" FAILED", savePath.c_str());
        return false;
    }
    TLog::getInstance()->write("<CPlayState: loadGame()> Loading save game file \"%s\" SUCCESSFUL", savePath.c_str());
    menuState = menu;
    // Stops at the first part that fails, and what was built so far remains until the next
    // unloadGame(). The farm needs the scene and the interface, the town needs the farm's
    // storehouse, and the tutorial needs the interface, the farm and the town.
    if (!createScene() || !loadCamera() || !loadInterface() || !loadBoards() || !loadFarm(saveFile) ||
        !loadTown(saveFile) || !loadWorld() || !loadPauseMenu() || !loadTutorial(saveFile))
        return false;
    addCropIcons();
    restoreCamera(saveFile);
    restoreTimes(saveFile);
    fade.FadeIn(kFadeMs);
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
    // A camera kept from an earlier game is used as it is.
    if (camera)
        return true;
    camera = std::make_unique<TCamera>();
    log("<CPlayState: loadGame()> Creating game camera SUCCESSFUL");
    if (!camera->load()) {
        log("<CPlayState: loadGame()> Loading game camera FAILED");
        // Dropped on failure, as a camera left here would make the next load skip loading it.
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
    // Too few sprites count as a failure even if the script was read, because board() later takes
    // them by index without a check.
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
    // The farm is given plain pointers, so the scene and the interface must outlive it;
    // unloadGame() keeps to that order.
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
    // The storehouse comes from the farm, which is why the town is loaded after it.
    if (!town->load(saveFile, farm->getStorehouse())) {
        log("<PlayState: loadGame()> Loading town data FAILED");
        return false;
    }
    log("<PlayState: loadGame()> Loading town data SUCCESSFUL");
    // The crops are handed over before the groups are rebuilt, so the first grouping already has
    // them.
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

// Appends without looking for existing icons, so a caller that may run twice, such as onEnter(),
// clears the list first.
void PlayState::addCropIcons()
{
    for (CropType c = 0; c < kCropCount; ++c)
        if (farm->getCrop(c)->isAvailable())
            playerInterface->addCropIcon(c);
}

void PlayState::restoreCamera(TCfgFile& saveFile)
{
    // The camera is the next to last section; with fewer than two there is none to read and the
    // camera stays where it is.
    if (saveFile.sections.size() < 2)
        return;
    SectionCursor in(*saveFile.getSection(static_cast<unsigned>(saveFile.sections.size() - 2)));
    const int target = in.nextInt();
    // A game saved with no crop selected holds -1, which fails this test and leaves the camera
    // alone.
    if (isCropNumber(target))
        camera->moveTo(farm->getCrop(target)->getCameraTarget());
}

void PlayState::restoreTimes(TCfgFile& saveFile)
{
    if (saveFile.sections.empty())
        return;
    SectionCursor in(saveFile.sections.back());
    // Values are read in the order saveText() writes them, level time before game time. The cap
    // keeps a huge saved value just below the limit at which play() moves seconds into the game
    // time.
    levelTime = std::min(readUnsigned(in.next()), kLevelTimeLimit - 1);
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
    // Finished means the last level with its goal reached, the same condition on which the update
    // declares the game won.
    const bool finished = static_cast<std::size_t>(town->getLevel()) + 1 == goals.size() &&
                          farm->getCash() >= town->getGoal();
    text += "[Camera]\nCenter at=" + std::to_string(farm->getSelectedCrop()) + "\n\n";
    text += "[Game]\nLevel time=" + std::to_string(levelTime) + "\nGame time=" + std::to_string(gameTime) +
            "\nGame finished=" + (finished ? "yes" : "no");
    return text;
}

bool PlayState::save()
{
    // There is nothing complete to write without these three, so an existing save is left
    // untouched.
    if (!farm || !town || !tutorial)
        return false;
    std::string text = saveText();
    const std::string path = ProfilesList::instance().currentSavePath();
    // Applied in place, with the same key that loadGame() passes when it reads the file, and over
    // the whole text at once.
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
    // Goes after the farm and the town, which were both given a pointer to it.
    playerInterface.reset();
    if (scene) {
        // The scene goes last because the farm and the world were built on it; its actors are
        // destroyed before the meshes.
        scene->DestroyAllActors();
        scene->DestroyAllMeshes();
        scene.reset();
    }
}

void PlayState::reset()
{
    // Without its board sprites the state no longer counts as loaded, so update() and render() do
    // nothing until the next loadGame().
    boardSprites.clear();
    boardFont.clear();
    quitRequested = false;
    levelTimeText.clear();
    completedText.clear();
    failedText.clear();
    bonusText.clear();
    mouseX = mouseY = previousMouseX = previousMouseY = -1.0f;
    mouseDeltaX = mouseDeltaY = 0.0f;
    // The game time isn't cleared here; restoreTimes() overwrites it when a save with sections is
    // loaded.
    levelTime = 0;
    cropSoundTimer = 0;
    levelBoardUp = levelBoardLeaving = bannerUp = bannerLeaving = false;
    boardClickLatch = goingToShop = rightButtonHeld = false;
}

} // namespace game
