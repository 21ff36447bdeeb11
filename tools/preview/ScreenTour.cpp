#include "ScreenTour.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FarmViews.h"
#include "Image.h"
#include "engine/CTVEngine.h"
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
#include "game/simulation/Town.h"
#include "game/states/IntroState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "game/states/ShopState.h"
#include "game/states/StoryState.h"
#include "gl/GlDevice.h"

namespace fs = std::filesystem;
using kelc::tv3du::TEvent;
using kelc::tv3du::TEventsListener;
using kelc::tv3du::TSprite;
using kelc::tv3du::TWindow;

namespace preview {

namespace {

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{800, 600}, {1280, 720}, {1920, 1200}};
constexpr float kDt = 0.05f;
constexpr unsigned kMs = 50;

// The five states as start-up makes them, registered under their names.
struct States {
    game::StoryState story;
    game::PlayState play{&story};
    game::MenuState menu{&play};
    game::ShopState shop;
    game::IntroState intro;

    bool load()
    {
        if (!story.resume() || !menu.load() || !shop.load(menu.soundPlayer.get(), &play) || !intro.load())
            return false;
        kelc::tv3du::TStateManager& manager = TWindow::instance.stateManager;
        manager.registerState(&menu, "Menu state");
        manager.registerState(&play, "Play state");
        manager.registerState(&shop, "Shop state");
        manager.registerState(&intro, "Intro state");
        manager.registerState(&story, "Story state");
        return true;
    }
    ~States()
    {
        play.unloadGame();
        menu.unload();
        intro.unload();
        kelc::tv3du::TStateManager& manager = TWindow::instance.stateManager;
        for (const char* name : {"Menu state", "Play state", "Shop state", "Intro state", "Story state"})
            manager.unregisterState(name);
        manager.current = nullptr;
    }
};

TEvent mouseAt(int type, float x, float y) { return TEvent::withFloats(type, x, y); }
TEvent release() { return TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft); }

// A new game with every pen, palette and machine, so that every pen can be shown.
bool resetSave()
{
    kelc::file::TCfgFile save;
    const std::string key = kelc::file::scrambleKey();
    if (!kelc::file::TCfgFile::loadFile("Data\\Scripts\\Default.dat", save, false, key))
        return false;
    makeEverythingAvailable(save);
    return save.saveFile(game::ProfilesList::instance().currentSavePath(), key);
}

bool addProfile()
{
    game::ProfilesList& profiles = game::ProfilesList::instance();
    if (!profiles.load() || !profiles.addProfile("Farmer", "Data\\Scripts\\Default.dat"))
        return false;
    profiles.selectProfile(*profiles.profiles.findSection("Farmer"));
    return profiles.save();
}

// One size's walk through the game, driving whichever state is current as the main loop does.
class Tour {
public:
    Tour(States& states, const fs::path& folder) : s_(states), folder_(folder) {}

    int failures() const { return failures_; }

    void run()
    {
        intro();
        story();
        menu();
        if (!resetSave() || !s_.menu.startGame()) {
            std::fprintf(stderr, "the game does not load (see debug.txt)\n");
            ++failures_;
            return;
        }
        play();
        shop();
        wonBoard();
        s_.play.unloadGame();
        TWindow::instance.stateManager.current = nullptr;
    }

private:
    TEventsListener& current() const { return *TWindow::instance.stateManager.current; }
    void enter(const char* name) const { TWindow::instance.stateManager.changeState(name); }

    void frame(bool draw = true)
    {
        if (!current().update(kDt, kMs)) {
            std::fprintf(stderr, "%s: a state's update ended the game\n", folder_.filename().c_str());
            ++failures_;
        }
        if (!draw)
            return;
        CTVEngine& engine = *TWindow::instance.engine;
        engine.BeginFrame(false);
        current().render();
        engine.PresentFrame();
    }
    void wait(float seconds, bool draw = true)
    {
        for (float t = 0; t < seconds; t += kDt)
            frame(draw);
    }
    // Frames until the engine's screen fade has ended, at most five seconds.
    void waitForFade(CTVGraphicEffect& fade)
    {
        for (int i = 0; i < 100 && !fade.IsFadeFinished(); ++i)
            frame();
    }
    void shot(const std::string& name)
    {
        frame();
        const gl::GlDevice* device = gl::GlDevice::current();
        Image image;
        image.width = device->modeWidth();
        image.height = device->modeHeight();
        image.pixels = device->readPixels(0, 0, image.width, image.height);
        if (!writePng((folder_ / (name + ".png")).string(), image))
            ++failures_;
    }

    void intro()
    {
        s_.intro.unload();
        if (!s_.intro.load()) {
            ++failures_;
            return;
        }
        enter("Intro state");
        for (int logo = 1; logo <= 3; ++logo) {
            wait(2.0f);
            shot("Intro " + std::to_string(logo));
            wait(1.0f);
        }
    }

    void story()
    {
        s_.story.page = 0;
        s_.story.fadingOut = false;
        enter("Story state");
        wait(1.0f);
        shot("Story page 0");
        const TEvent click = release();
        current().onEvent(&click);
        wait(1.0f);
        shot("Story page 1");
        s_.story.page = 2;
        enter("Story state");
        wait(1.0f);
        shot("Story page 2");
    }

    void openColumns(std::initializer_list<int> chain)
    {
        game::MenuState& m = s_.menu;
        m.closeColumns();
        for (int i = 0; i < 40 && !m.areColumnsIdle(); ++i)
            frame(false);
        for (const int c : chain) {
            m.pendingColumn = c;
            wait(1.2f, false);
        }
    }

    void menu()
    {
        game::MenuState& m = s_.menu;
        enter("Menu state");
        waitForFade(*m.fade);
        wait(1.0f);
        shot("Menu");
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
            m.selectedSlot = 0;
            m.nameEntryActive = true;
            m.typedName = "Wildwood";
            openColumns(screen.chain);
            shot(screen.name);
        }
        m.nameEntryActive = false;
        openColumns({});
        m.infoShown = true;
        openColumns({5});
        shot("Menu information");
        openColumns({});
        const TEvent onDrawer = mouseAt(kelc::tv3du::EventMouseMove, 50.0f, 99.0f);
        current().onEvent(&onDrawer);
        wait(0.5f);
        shot("Menu high scores");
        const TEvent offDrawer = mouseAt(kelc::tv3du::EventMouseMove, 50.0f, 50.0f);
        current().onEvent(&offDrawer);
    }

    void dismissBanner()
    {
        game::PlayState& p = s_.play;
        p.bannerUp = false;
        p.farm->resume();
        p.town->setPaused(false);
    }

    void flyTo(int crop)
    {
        game::PlayState& p = s_.play;
        p.camera->moveTo(p.farm->getCrop(crop)->getCameraTarget());
        p.farm->selectCrop(crop);
        p.playerInterface->selectedCrop = crop;
        for (int i = 0; i < 100 && !p.camera->idle; ++i)
            frame(false);
    }

    // Seedlings in every pen, some time to grow and drop products, orders, and a boar in each pen.
    void stockFarm()
    {
        game::PlayState& p = s_.play;
        for (int c = 0; c < game::cropCount; ++c)
            p.farm->getCrop(c)->buySeedlings();
        for (int i = 0; i < 3; ++i)
            p.town->generateOrder();
        for (int i = 0; i < 80; ++i)
            p.update(0.1f, 100);
        for (int c = 0; c < game::cropCount; ++c) {
            game::Boar& boar = p.farm->getCrop(c)->getBoar();
            boar.attackInterval = 0;
            boar.attackTimeElapsed = 0;
        }
        for (int i = 0; i < 30; ++i)
            p.update(0.1f, 100);
    }

    void play()
    {
        game::PlayState& p = s_.play;
        enter("Play state");
        waitForFade(p.fade);
        wait(1.0f);
        shot("Goal banner");
        dismissBanner();
        wait(1.0f);
        shot("Tutorial hint 1");
        const TEvent click = release();
        p.tutorial->onEvent(click);
        wait(1.0f);
        shot("Tutorial hint 2");
        p.tutorial->step = game::Tutorial::stepFinished;
        stockFarm();
        for (int c = 0; c < game::cropCount; ++c) {
            flyTo(c);
            shot(std::string("Play ") + game::cropNames[c]);
        }
        p.pauseMenu->open();
        wait(1.0f);
        shot("Pause menu");
        p.pauseMenu->close();
        wait(1.0f);
        p.levelTime = (3 * 60 + 31) * 1000;
        p.town->setOrdersCompleted(12);
        p.town->setOrdersFailed(1);
        p.farm->setCash(p.town->getGoal());
        wait(1.5f);
        shot("Level board");
    }

    void shop()
    {
        game::PlayState& p = s_.play;
        TSprite& board = *p.boardSprites.getSprite(game::PlayState::LevelBoard);
        const float x = board.x + 0.7f * board.getWidth();
        const float y = board.y + 0.85f * board.getHeight();
        const TEvent move = mouseAt(kelc::tv3du::EventMouseMove, x, y);
        current().onEvent(&move);
        const TEvent click = release();
        current().onEvent(&click);
        for (int i = 0; i < 200 && &current() != &s_.shop; ++i)
            frame();
        if (&current() != &s_.shop) {
            std::fprintf(stderr, "the level board does not lead to the shop\n");
            ++failures_;
            return;
        }
        waitForFade(s_.shop.fade);
        s_.shop.splashShown = true;
        shot("Shop splash");
        s_.shop.splashShown = false;
        s_.shop.selectPanel(0);
        s_.shop.selectItem(1);
        wait(1.0f);
        shot("Shop");
    }

    void wonBoard()
    {
        game::PlayState& p = s_.play;
        enter("Play state");
        waitForFade(p.fade);
        dismissBanner();
        p.town->setLevel(static_cast<int>(p.town->getGoals().size()) - 1);
        p.farm->setCash(p.town->getGoal());
        wait(1.5f);
        shot("Game won board");
    }

    States& s_;
    fs::path folder_;
    int failures_ = 0;
};

int tourAllSizes(const fs::path& root, kelc::tv3du::TVideoMode mode)
{
    States states;
    if (!addProfile() || !states.load())
        return 1;
    int failed = 0;
    for (const Size& size : kSizes) {
        mode.width = size.width;
        mode.height = size.height;
        TWindow::instance.setVideoMode(mode);
        const fs::path folder = root / (std::to_string(size.width) + "x" + std::to_string(size.height));
        std::error_code ec;
        fs::create_directories(folder, ec);
        Tour tour(states, folder);
        tour.run();
        failed += tour.failures();
    }
    return failed;
}

}  // namespace

int renderScreenTour(const std::string& outFolder)
{
    const fs::path root = fs::path(outFolder) / "Screens";
    std::error_code ec;
    fs::remove_all(root / "profiles", ec);
    fs::create_directories(root / "profiles", ec);
    setenv("XDG_DATA_HOME", (root / "profiles").c_str(), 1);
    TWindow& window = TWindow::instance;
    kelc::tv3du::TVideoMode mode = window.currentMode;
    mode.width = kSizes[0].width;
    mode.height = kSizes[0].height;
    mode.fullscreen = false;
    window.setVideoMode(mode);
    const int failed = window.init() ? tourAllSizes(root, mode) : 1;
    if (failed != 0)
        std::fprintf(stderr, "screen tour: %d steps failed (see debug.txt)\n", failed);
    window.shutdown();
    return failed;
}

}  // namespace preview
