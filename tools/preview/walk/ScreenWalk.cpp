/*
 * Drives the game's own states through a fixed tour and asks a subclass for a picture at each
 * stop. Time passes only through frame(), which ticks, updates the current state and usually draws
 * it; the waiting helpers are loops over it. Stops are reached partly by real mouse events and
 * partly by setting the states' fields directly. All steps share the window's state manager and
 * one RegisteredStates, so their order matters: the game has to be started before the play, shop
 * and won-board steps, and the shop is entered from the level board that play() leaves up.
 */
#include "ScreenWalk.h"

#include <cstdio>
#include <vector>

#include "FullSave.h"
#include "engine/CTVActor.h"
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "framework/TEvent.h"
#include "framework/TScreen2D.h"
#include "framework/TWindow.h"
#include "game/common/CropType.h"
#include "game/interface/PauseMenu.h"
#include "game/interface/PlayerInterface.h"
#include "game/interface/ProfilesList.h"
#include "game/interface/TCamera.h"
#include "game/interface/Tutorial.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Road.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Town.h"
#include "game/simulation/Truck.h"
#include "game/states/StateNames.h"

using kelc::tv3du::TEvent;
using kelc::tv3du::TEventsListener;
using kelc::tv3du::TSprite;
using kelc::tv3du::TWindow;

namespace preview {

namespace {

// One frame's length in seconds and in milliseconds. Both go into the same update() call, so they
// must be changed together.
constexpr float kDt = 0.05f;
constexpr unsigned kMs = 50;
const char* const kStateNames[] = {game::kMenuStateName, game::kPlayStateName, game::kShopStateName,
                                   game::kIntroStateName, game::kStoryStateName};

TEvent mouseAt(int type, float x, float y) { return TEvent::withFloats(type, x, y); }
// Carries a button but no position, so where a click lands depends on the mouse move sent before
// it.
TEvent release() { return TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft); }
void enter(const char* name) { TWindow::instance.stateManager.changeState(name); }

}  // namespace

bool RegisteredStates::load()
{
    if (!states_.createAndLoad())
        return false;
    states_.registerAll();
    return true;
}

RegisteredStates::~RegisteredStates()
{
    // Names and the current pointer go before the states themselves, so the manager never points
    // at a released state.
    for (const char* name : kStateNames)
        TWindow::instance.stateManager.unregisterState(name);
    TWindow::instance.stateManager.current = nullptr;
    states_.release();
}

void offerEveryKnownSize()
{
    std::vector<kelc::tv3du::TVideoMode>& modes = TWindow::instance.videoModes;
    modes.clear();
    for (const auto& row : kelc::tv3du::TScreen2D::fitTable) {
        kelc::tv3du::TVideoMode mode;
        mode.width = row.width;
        mode.height = row.height;
        mode.colorDepth = 32;
        modes.push_back(mode);
    }
}

bool addCurrentProfile(const std::string& name)
{
    game::ProfilesList& profiles = game::ProfilesList::instance();
    // The list is read from disk only while it is empty, and a name already in it is selected
    // again instead of being added twice.
    if (profiles.profiles.sections.empty() && !profiles.load())
        return false;
    if (profiles.profiles.findSection(name) == nullptr && !profiles.addProfile(name, "Data\\Scripts\\Default.dat"))
        return false;
    profiles.selectProfile(*profiles.profiles.findSection(name));
    return profiles.save();
}

bool resetSave()
{
    kelc::file::TCfgFile save;
    const std::string key = kelc::file::scrambleKey();
    if (!kelc::file::TCfgFile::loadFile("Data\\Scripts\\Default.dat", save, false, key))
        return false;
    makeEverythingAvailable(save);
    // Goes to the path of the current profile, so one has to be selected first. Any save already
    // there is replaced.
    return save.saveFile(game::ProfilesList::instance().currentSavePath(), key);
}

void ScreenWalk::run()
{
    intro();
    story();
    menu();
    // The fresh save must be on disk before the game starts; if writing it fails, startGame() is
    // not tried.
    if (!resetSave() || !s_.menu().startGame()) {
        fail("the game does not load");
        return;
    }
    play();
    shop();
    wonBoard();
    s_.play().unloadGame();
    TWindow::instance.stateManager.current = nullptr;
}

// Only reports and counts. The walk goes on unless the caller returns by itself.
void ScreenWalk::fail(const char* what)
{
    std::fprintf(stderr, "screen walk: %s\n", what);
    ++failures_;
}

// Needs an entered state, as the manager's pointer is dereferenced unchecked. Ask again after each
// frame, because an update may change the state.
TEventsListener& ScreenWalk::current() const { return *TWindow::instance.stateManager.current; }

void ScreenWalk::frame(bool drawn)
{
    tick();
    if (!current().update(kDt, kMs))
        fail("a state's update ended the game");
    if (drawn)
        draw();
}

void ScreenWalk::wait(float seconds, bool drawn)
{
    // Whole frames only: 1.2 seconds come to about 24 updates.
    for (float t = 0; t < seconds; t += kDt)
        frame(drawn);
}

// Frames until the engine's screen fade has ended, at most five seconds.
void ScreenWalk::waitForFade(CTVGraphicEffect& fade)
{
    for (int i = 0; i < 100 && !fade.IsFadeFinished(); ++i)
        frame();
}

void ScreenWalk::snap(const std::string& name)
{
    // One more drawn frame, so the shot shows the present state even after a wait that drew
    // nothing.
    frame();
    shot(name);
}

void ScreenWalk::intro()
{
    // Unloaded and set back to its start, so the shots don't depend on how far the intro had
    // already run.
    s_.intro().unload();
    s_.intro().phase = 0;
    s_.intro().timer = 0;
    if (!s_.intro().load()) {
        fail("the intro does not load");
        return;
    }
    enter(game::kIntroStateName);
    // A round takes 2 s, one frame for the shot and 1 s more, so the shots fall at about 2.05,
    // 5.10 and 8.15 s after entering.
    for (int logo = 1; logo <= 3; ++logo) {
        wait(2.0f);
        snap("Intro " + std::to_string(logo));
        wait(1.0f);
    }
}

void ScreenWalk::story()
{
    s_.story().page = 0;
    s_.story().fadingOut = false;
    enter(game::kStoryStateName);
    wait(1.0f);
    snap("Story page 0");
    const TEvent click = release();
    current().onEvent(&click);
    wait(1.0f);
    snap("Story page 1");
    // The last page is set directly and the state entered anew, without clicking through to it.
    s_.story().page = 2;
    enter(game::kStoryStateName);
    wait(1.0f);
    snap("Story page 2");
}

// Closes what is open, waits up to 40 frames (2 s) for that to settle, then opens the chain from
// left to right. {1, 6} opens column 1 and then 6; an empty chain just closes.
void ScreenWalk::openColumns(std::initializer_list<int> chain)
{
    game::MenuState& m = s_.menu();
    m.closeColumns();
    for (int i = 0; i < 40 && !m.areColumnsIdle(); ++i)
        frame(false);
    for (const int c : chain) {
        // There is room for one pending column only, so each gets its 1.2 s before the next is
        // asked for.
        m.pendingColumn = c;
        wait(1.2f, false);
    }
}

void ScreenWalk::menu()
{
    game::MenuState& m = s_.menu();
    enter(game::kMenuStateName);
    waitForFade(*m.fade);
    wait(1.0f);
    snap("Menu");
    struct Screen {
        const char* name;
        std::initializer_list<int> chain;
    };
    const Screen screens[] = {
        {"Menu options", {1}},        {"Menu volumes", {1, 6}},          {"Menu resolutions", {1, 7}},
        {"Menu quality", {1, 8}},     {"Menu profiles", {2}},            {"Menu profile actions", {2, 3}},
        {"Menu name entry", {2, 4}},  {"Menu finished question", {9}},
    };
    for (const Screen& screen : screens) {
        // Set again for each screen, so none depends on what the one before it left behind.
        m.selectedSlot = 0;
        m.nameEntryActive = true;
        m.typedName = "Wildwood";
        openColumns(screen.chain);
        snap(screen.name);
    }
    m.nameEntryActive = false;
    openColumns({});
    m.infoShown = true;
    m.pendingColumn = 5;
    wait(1.2f, false);
    snap("Menu information");
    openColumns({});
    // A full table, with the longest names a profile can have.
    for (int i = 0; i < 10; ++i)
        m.hiScores.add("Farmer" + std::to_string(10 + i), 1, 2 * i, 5 * i);
    const TEvent onDrawer = mouseAt(kelc::tv3du::EventMouseMove, 50.0f, 99.0f);
    current().onEvent(&onDrawer);
    wait(0.5f);
    snap("Menu high scores");
    const TEvent offDrawer = mouseAt(kelc::tv3du::EventMouseMove, 50.0f, 50.0f);
    current().onEvent(&offDrawer);
}

void ScreenWalk::dismissBanner()
{
    game::PlayState& p = s_.play();
    p.bannerUp = false;
    p.farm->resume();
    p.town->setPaused(false);
}

void ScreenWalk::flyTo(int crop)
{
    game::PlayState& p = s_.play();
    // An earlier flight is let finish before a new one starts.
    waitForCamera();
    p.camera->moveTo(p.farm->getCrop(crop)->getCameraTarget());
    // The farm and the interface each keep their own selection; both must name the same pen.
    p.farm->selectCrop(crop);
    p.playerInterface->selectedCrop = crop;
    waitForCamera();
}

// Drawn frames: the engine moves the camera along its flight when it draws the scene.
void ScreenWalk::waitForCamera()
{
    for (int i = 0; i < 200 && !s_.play().camera->idle; ++i)
        frame();
}

// Seedlings in every pen, some time to grow and drop products, orders, and a boar in each pen.
void ScreenWalk::stockFarm()
{
    game::PlayState& p = s_.play();
    for (int c = 0; c < game::kCropCount; ++c)
        p.farm->getCrop(c)->buySeedlings();
    for (int i = 0; i < 3; ++i)
        p.town->generateOrder();
    // 80 steps of 0.1 s give 8 s of growth. The state is updated directly, so neither tick() nor
    // draw() runs meanwhile.
    for (int i = 0; i < 80; ++i)
        p.update(0.1f, 100);
    for (int c = 0; c < game::kCropCount; ++c)
        p.farm->getCrop(c)->feed();
}

// The pen's boar breaks in and runs on for a moment, before it has eaten much.
void ScreenWalk::sendBoar(int crop)
{
    game::Boar& boar = s_.play().farm->getCrop(crop)->getBoar();
    boar.attackInterval = 0;
    boar.attackTimeElapsed = 0;
    wait(1.5f);
}

// The truck stands at the pen's stop as it does when it has driven there, and stays.
void ScreenWalk::parkTruck(int crop)
{
    game::Farm& farm = *s_.play().farm;
    game::Truck& truck = *farm.getStorehouse()->getTruck();
    CTVActor* actor = truck.currentActor();
    // The path is emptied before the route is written into it. The new direction goes to a local
    // first and reaches the truck only if a route is found.
    truck.path.ClearNodes();
    int direction = truck.direction;
    if (actor == nullptr || !farm.getRoad()->findRoute(truck.direction, truck.currentStop, crop, direction, truck.path)) {
        fail("the truck finds no way to the pen");
        return;
    }
    truck.direction = direction;
    truck.currentStop = crop;
    truck.state = game::kTruckStanding;
    actor->FollowPath(0.0f, true);
    // Positions count nodes from zero: on a path of 5 nodes the truck is put at 4, the end, and
    // speed 0 keeps it there.
    actor->SetPathPosition(static_cast<float>(truck.path.GetNodeCount() - 1));
}

void ScreenWalk::play()
{
    game::PlayState& p = s_.play();
    enter(game::kPlayStateName);
    waitForFade(p.fade);
    wait(1.0f);
    snap("Goal banner");
    dismissBanner();
    wait(1.0f);
    snap("Tutorial hint 1");
    const TEvent click = release();
    // Given to the tutorial alone, so the click can't also act on the farm behind it.
    p.tutorial->onEvent(click);
    wait(1.0f);
    snap("Tutorial hint 2");
    p.tutorial->step = game::Tutorial::kStepFinished;
    stockFarm();
    // The orders stay as they are from here, so no card is sliding into a freed slot.
    p.town->setPaused(true);
    wait(1.0f, false);
    for (int c = 0; c < game::kCropCount; ++c) {
        flyTo(c);
        parkTruck(c);
        // The boar comes last, because the camera flight would otherwise give it more time to eat.
        sendBoar(c);
        snap(std::string("Play ") + game::cropNames[c]);
    }
    p.pauseMenu->open();
    wait(1.0f);
    snap("Pause menu");
    p.pauseMenu->close();
    wait(1.0f);
    // 3 min 31 s, or 211000 ms. This and the order counts are in place before the next frame,
    // where the cash meeting the goal brings up the board.
    p.levelTime = (3 * 60 + 31) * 1000;
    p.town->setOrdersCompleted(12);
    p.town->setOrdersFailed(1);
    p.farm->setCash(p.town->getGoal());
    wait(1.5f);
    snap("Level board");
}

void ScreenWalk::shop()
{
    game::PlayState& p = s_.play();
    TSprite& board = *p.boardSprites.getSprite(game::PlayState::LevelBoard);
    // Taken from the board's own place and size, to hold at any screen size. A board at (100, 50)
    // measuring 400 by 300 is clicked at (380, 305).
    const float x = board.x + 0.7f * board.getWidth();
    const float y = board.y + 0.85f * board.getHeight();
    waitForCamera();
    const TEvent move = mouseAt(kelc::tv3du::EventMouseMove, x, y);
    current().onEvent(&move);
    const TEvent click = release();
    current().onEvent(&click);
    // The change of state takes some frames, so the current state is compared anew each time, for
    // up to 200 frames (10 s).
    for (int i = 0; i < 200 && &current() != &s_.shop(); ++i)
        frame();
    if (&current() != &s_.shop()) {
        fail("the level board does not lead to the shop");
        return;
    }
    waitForFade(s_.shop().fade);
    s_.shop().splashShown = true;
    snap("Shop splash");
    s_.shop().splashShown = false;
    s_.shop().selectPanel(0);
    s_.shop().selectItem(1);
    wait(1.0f);
    snap("Shop");
}

// Enters the play state by itself, so it can run even when shop() gave up early.
void ScreenWalk::wonBoard()
{
    // The last level, entered with no cash, as the shop's Continue would leave it.
    game::PlayState& p = s_.play();
    // Levels count from zero: with 10 goals the last is 9. It is set before getGoal() is asked
    // below, so that the goal is this level's.
    p.town->setLevel(static_cast<int>(p.town->getGoals().size()) - 1);
    p.farm->setCash(0);
    enter(game::kPlayStateName);
    waitForFade(p.fade);
    dismissBanner();
    // Raised only once the banner is gone; cash at the goal on the last level ends the game.
    p.farm->setCash(p.town->getGoal());
    wait(1.5f);
    snap("Game won board");
}

}  // namespace preview
