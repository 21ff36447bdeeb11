/*
 * Takes the game from process start to exit: it loads the profiles, reads or creates the config
 * file, settles on a video mode, opens the window, loads the states and runs the main loop. Each
 * step needs the one before it, as the profile folder gives the config path and the config gives
 * the window's mode. A failed step ends the run after releasing what was already set up.
 */
#include "game/states/Startup.h"

#include <cstdlib>
#include <ctime>

#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "framework/TWindow.h"
#include "game/interface/ProfilesList.h"
#include "game/states/GameStates.h"
#include "game/states/StateNames.h"
#include "platform/Display.h"
#include "platform/MessageBox.h"

namespace game {
namespace {

using kelc::file::Section;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;
using kelc::tv3du::TVideoMode;
using kelc::tv3du::TWindow;

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr int kDefaultDepth = 32;
// Larger than any screen the game can be shown on.
constexpr int kLargestSide = 16384;

Section defaultVideoSection()
{
    return {"Video mode",
            {{"Resolution width", "800"},
             {"Resolution height", "600"},
             {"Colors depth", "32"},
             {"Fullscreen", "1"},
             {"VSync", "1"},
             {"Antialiasing", "0"},
             {"Texture filter", "1"},
             {"Gamma", "1.0"}}};
}

Section defaultAudioSection() { return {"Audio", {{"Music", "0.8"}, {"Effect", "0.8"}}}; }

bool isSide(int value) { return value > 0 && value <= kLargestSide; }

bool isDepth(int value) { return value == 16 || value == 24 || value == 32; }

void fail(const char* text) { platform::messageBox(text, platform::MessageBoxIcon::Error); }

} // namespace

// If the mode can't be read, the default sections are added to the config and the file is saved.
// The mode is then read back from the file, so a first start gets its values by the same route as
// later ones and an unreadable file shows up at once.
ConfigFailure readVideoMode(const std::string& configPath, TVideoMode& mode)
{
    if (TVideoMode::loadFromConfigFile(configPath, mode))
        return ConfigFailure::None;
    TCfgFile config;
    if (!TCfgFile::loadFile(configPath, config, true, ""))
        return ConfigFailure::CantCreate;
    config.sections.push_back(defaultVideoSection());
    config.sections.push_back(defaultAudioSection());
    if (!config.saveFile(configPath, ""))
        return ConfigFailure::CantSave;
    if (!TVideoMode::loadFromConfigFile(configPath, mode))
        return ConfigFailure::CantLoad;
    return ConfigFailure::None;
}

TVideoMode startupMode(const TVideoMode& read, int desktopWidth, int desktopHeight)
{
    TVideoMode mode = read;
    // A width of 0 asks for a window of the desktop's size: on a 1920x1080 desktop the result is
    // 1920x1080 at 32 bits, without fullscreen or vsync.
    if (read.width == 0) {
        mode = TVideoMode();
        mode.width = desktopWidth;
        mode.height = desktopHeight;
        mode.colorDepth = kDefaultDepth;
        mode.fullscreen = false;
        mode.vsync = false;
        mode.gamma = 1.0f;
    }
    // Checked after the desktop size is filled in, so a desktop reported as 0x0 also ends up at
    // 800x600. Both sides are replaced together: 1024x0 becomes 800x600, not 1024x600.
    if (!isSide(mode.width) || !isSide(mode.height)) {
        TLog::getInstance()->write("<Game: WinMain()> Resolution %dx%d is not usable, using %dx%d", mode.width,
                                   mode.height, kDefaultWidth, kDefaultHeight);
        mode.width = kDefaultWidth;
        mode.height = kDefaultHeight;
    }
    if (!isDepth(mode.colorDepth)) {
        TLog::getInstance()->write("<Game: WinMain()> Colour depth %d is not usable, using %d", mode.colorDepth,
                                   kDefaultDepth);
        mode.colorDepth = kDefaultDepth;
    }
    return mode;
}

int runGame()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    TLog::getInstance()->write("<Game: WinMain()> Starting game...");
    ProfilesList& profiles = ProfilesList::instance();
    if (!profiles.load()) {
        TLog::getInstance()->write("<Game: WinMain()> Can't open or create profiles list!");
        return 0;
    }
    TVideoMode read;
    // Every failure shows its own message but returns 0, so the exit code doesn't tell a failed
    // start from a normal end.
    switch (readVideoMode(profiles.folder + "Config.dat", read)) {
    case ConfigFailure::None:
        break;
    case ConfigFailure::CantCreate:
        platform::messageBox("Can't create config file", platform::MessageBoxIcon::None);
        return 0;
    case ConfigFailure::CantSave:
        platform::messageBox("Can't save config file", platform::MessageBoxIcon::None);
        return 0;
    case ConfigFailure::CantLoad:
        platform::messageBox("Can't load config file", platform::MessageBoxIcon::None);
        return 0;
    }
    int desktopWidth = 0;
    int desktopHeight = 0;
    platform::desktopSize(desktopWidth, desktopHeight);
    TWindow& window = TWindow::instance;
    const TVideoMode mode = startupMode(read, desktopWidth, desktopHeight);
    // Tests the width as read, because startupMode has already replaced the 0 in mode.
    if (read.width == 0)
        window.desktopMode = mode;
    window.setVideoMode(mode);
    if (!window.init()) {
        fail("<Game: WinMain()> Can't initialize kel_tv3du lib");
        return 0;
    }

    // The states are created once the window is up and released before it shuts down, on the
    // failure path as well as at the end.
    GameStates states;
    if (!states.createAndLoad()) {
        states.release();
        window.shutdown();
        return 0;
    }
    // The states must be registered before the first one is chosen by name.
    states.registerAll();
    window.stateManager.changeState(kIntroStateName);
    if (window.engine) {
        window.engine->ShowFPS(false, 0);
        window.engine->SetProfiling(false, false);
    }
    window.run();
    states.release();
    window.shutdown();
    return 0;
}

} // namespace game
