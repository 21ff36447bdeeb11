#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/CTVGraphicEffect.h"
#include "framework/TEventsListener.h"
#include "framework/TSpriteFactory.h"
#include "framework/TText.h"
#include "game/interface/PauseMenu.h"

class CTVScene;

namespace kelc::file {
class TCfgFile;
}

namespace game {

class EffectPlayer;
class Farm;
class MenuState;
class PlayerInterface;
class SoundPlayer;
class StoryState;
class TCamera;
class Town;
class Tutorial;
class World;

// "Play state": one game loaded from a profile's save file, its level flow (goal banner,
// level board and bonus, game-won board, finish time), input routing and frame. The camera
// is made by the first game and kept for every later one; everything else lives from
// loadGame to unloadGame.
class PlayState : public kelc::tv3du::TEventsListener, public PauseMenuOwner {
public:
    // Sprites of Data\Scripts\Game.dat.
    enum BoardSprite : unsigned { LevelBoard = 0, GoalBanner = 1, WonBoard = 2, BoardSpriteCount = 3 };

    explicit PlayState(StoryState* storyState);
    ~PlayState() override;
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    void onEnter(kelc::tv3du::TEventsListener* previous) override;
    bool onEvent(const kelc::tv3du::TEvent* event) override;
    bool update(float dt, unsigned ms) override;
    bool render() override;

    // Builds a game from the save file; false (with its log line) at the first step that
    // fails. What was made before stays until the next unloadGame.
    bool loadGame(const std::string& savePath, MenuState* menu);
    // Writes the game over the current profile's save file; false when it could not be
    // written, in which case the old file stays as it was.
    bool save() override;
    // The whole save text before scrambling: the farm's, the town's and the tutorial's
    // sections, then "[Camera]" and "[Game]", without a final newline.
    std::string saveText() const;
    // Releases the game's objects; safe when no game is loaded. The camera stays.
    void unloadGame();
    // Clears the presentation state before the next game.
    void reset();
    // Fades out; then the game is saved and left (for the story when it was won).
    void requestQuit() override;
    Farm* getFarm() override { return farm.get(); }
    Town* getTown() override { return town.get(); }
    void setMousePosition(float x, float y) override;

    // "HH:MM:SS" of whole seconds.
    static std::u16string timeText(std::uint32_t seconds);
    // The level board's bonus for a level's goal and its completed and failed orders.
    static int levelBonus(int goal, int completed, int failed);

    std::unique_ptr<CTVScene> scene;
    std::unique_ptr<TCamera> camera;
    CTVGraphicEffect fade;
    std::unique_ptr<PlayerInterface> playerInterface;
    SoundPlayer* soundPlayer = nullptr; // the menu's
    kelc::tv3du::TSpriteFactory boardSprites;
    kelc::tv3du::TText boardFont;
    std::unique_ptr<Farm> farm;
    std::unique_ptr<World> world;
    std::unique_ptr<Town> town;
    std::unique_ptr<Tutorial> tutorial;
    std::unique_ptr<PauseMenu> pauseMenu;
    MenuState* menuState = nullptr;
    bool quitRequested = false;
    StoryState* storyState;
    bool storyAfterQuit = false;
    std::u16string bannerText;
    std::u16string levelTimeText;
    std::u16string completedText;
    std::u16string failedText;
    std::u16string bonusText;
    std::uint32_t levelTime = 0; // milliseconds of the current level
    std::uint32_t gameTime = 0;  // whole seconds of the levels finished
    bool levelBoardUp = false;
    bool levelBoardLeaving = false;
    bool bannerUp = false;
    bool bannerLeaving = false;
    bool boardClickLatch = false;
    bool wonBoardArriving = false;
    bool wonBoardLeaving = false;
    bool wonBoardWaiting = false;
    float boardX = 0.0f;
    float boardTargetX = 0.0f;
    float boardRate = 0.0f;
    bool goingToShop = false;
    int cropSoundPeriod = 10; // seconds
    int cropSoundTimer = 0;   // milliseconds
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float previousMouseX = 0.0f;
    float previousMouseY = 0.0f;
    // Movement of the event being handled: 0 unless it is a mouse move.
    float mouseDeltaX = 0.0f;
    float mouseDeltaY = 0.0f;
    bool rightButtonHeld = false;
    // The window's focus-loss count when drags were last ended for it.
    unsigned focusLossesSeen = 0;
    float zoomStep = 2.5f;
    float zoomSpeed = 40.0f;
    float panSensitivity = 1.0f;

private:
    // The menu's sound player, or one that plays nothing before it is given.
    EffectPlayer& effects();
    bool loaded() const;
    kelc::tv3du::TSprite& board(BoardSprite index) const;

    bool createScene();
    bool loadCamera();
    bool loadInterface();
    bool loadBoards();
    bool loadFarm(kelc::file::TCfgFile& saveFile);
    bool loadTown(kelc::file::TCfgFile& saveFile);
    bool loadWorld();
    bool loadPauseMenu();
    bool loadTutorial(const kelc::file::TCfgFile& saveFile);
    void addCropIcons();
    void restoreCamera(kelc::file::TCfgFile& saveFile);
    void restoreTimes(kelc::file::TCfgFile& saveFile);

    void pauseGame();
    void resumeGame();
    void endDrags();
    void endDragsAfterFocusLoss();
    void bringBoard(kelc::tv3du::TSprite& sprite);
    void arrive(kelc::tv3du::TSprite& sprite, float dt);
    // True once the sprite has slid past the right edge.
    bool leave(kelc::tv3du::TSprite& sprite, float dt);

    void onLevelBoardEvent(const kelc::tv3du::TEvent& e);
    bool onWonBoardArea() const;
    void onBoardEvent(const kelc::tv3du::TEvent& e);
    // True when the interface took the event.
    bool interfaceTakes(const kelc::tv3du::TEvent& e);
    void openPauseMenu();
    void flyTo(int crop, bool clearPreviousAlert);
    void flyToOrder(int uid);
    void buy();
    void feedSelected();
    void onPlayEvent(const kelc::tv3du::TEvent& e);
    void zoom(int steps);
    void onMouseMove(float x, float y);

    void quit();
    void updateSelectedCrop(unsigned ms);
    void selectByView();
    void collectPayments();
    void updateLevelEnd(float dt);
    void winGame();
    void bringLevelBoard();
    void updateBoardsOrPlay(float dt, unsigned ms);
    void play(float dt, unsigned ms);
    void renderPlay();
    void renderBoard();
};

} // namespace game
