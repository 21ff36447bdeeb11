// The play state drawn through the real device, offscreen: a new game from the run folder's
// save, its goal banner, play with the pause menu open, and the level board.
#include "game/states/PlayState.h"

#include "RunFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/CTVEngine.h"
#include "framework/TWindow.h"
#include "game/interface/PauseMenu.h"
#include "game/interface/ProfilesList.h"
#include "game/interface/Tutorial.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Town.h"
#include "game/states/MenuState.h"

namespace fs = std::filesystem;
using kelc::tv3du::TWindow;

namespace {

TEST(PlayStateDraw, DrawsEveryBoardAndThePauseMenuOffscreen)
{
    // The generated data is made outside this test, so its absence skips the test instead of
    // failing it.
    const std::string run = runFolder();
    if (!fs::exists(fs::path(run) / "Data/Scripts/Default.dat") || !fs::exists(fs::path(run) / "Data/Models"))
        GTEST_SKIP() << "no generated data in " << run;
    TempFolder machine;
    // Set before the profiles are loaded, so that whatever looks up XDG_DATA_HOME finds the
    // temporary folder and not the user's own.
    setenv("XDG_DATA_HOME", machine.path().c_str(), 1);
    const fs::path previous = fs::current_path();
    fs::current_path(run);

    TWindow& window = TWindow::instance;
    kelc::tv3du::TVideoMode mode = window.currentMode;
    mode.width = 800;
    mode.height = 600;
    mode.fullscreen = false;
    ASSERT_TRUE(window.setVideoMode(mode));
    if (!window.init()) {
        window.shutdown();
        fs::current_path(previous);
        GTEST_SKIP() << "no window or OpenGL device here";
    }
    {
        // The inner block makes the menu and play states end before window.shutdown(), while the
        // device they drew with still exists.
        game::ProfilesList& profiles = game::ProfilesList::instance();
        ASSERT_TRUE(profiles.load());
        ASSERT_TRUE(profiles.addProfile("Painter", "Data\\Scripts\\Default.dat"));
        profiles.selectProfile(*profiles.profiles.findSection("Painter"));

        game::PlayState play(nullptr);
        game::MenuState menu(&play);
        ASSERT_TRUE(play.loadGame(profiles.currentSavePath(), &menu));
        window.stateManager.registerState(&play, "Play state");
        window.stateManager.changeState("Play state");
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                // Both arguments give the same step, 0.02 s and 20 ms, so ten frames are 0.2 s of
                // play.
                EXPECT_TRUE(play.update(0.02f, 20));
                window.engine->BeginFrame(false);
                EXPECT_TRUE(play.render());
                window.engine->PresentFrame();
            }
        };
        frames(10);
        EXPECT_TRUE(play.bannerUp);
        // Clearing the flag skips the click that would otherwise resume the farm and the town, so
        // both are resumed by hand below.
        play.bannerUp = false;
        play.farm->resume();
        play.town->setPaused(false);
        play.tutorial->step = game::Tutorial::kStepFinished;
        frames(10);
        play.pauseMenu->open();
        frames(10);
        play.pauseMenu->visible = false;
        // Cash equal to the goal is enough: a following update puts the level board up.
        play.farm->setCash(play.town->getGoal());
        frames(10);
        EXPECT_TRUE(play.levelBoardUp);
        // The manager was given a pointer to a local object, so the name and the current state are
        // both dropped before play is destroyed.
        window.stateManager.unregisterState("Play state");
        window.stateManager.current = nullptr;
        play.unloadGame();
    }
    window.shutdown();
    fs::current_path(previous);
}

} // namespace
