#include "game/states/Startup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

#include "framework/TCfgFile.h"
#include "framework/TWindow.h"

using game::ConfigFailure;
using kelc::tv3du::TVideoMode;

namespace {

namespace fs = std::filesystem;

TVideoMode modeOf(int width, int height, int depth)
{
    TVideoMode mode;
    mode.width = width;
    mode.height = height;
    mode.colorDepth = depth;
    mode.fullscreen = true;
    mode.vsync = true;
    mode.antialiasing = 4;
    mode.textureFilter = 2;
    mode.gamma = 1.5f;
    return mode;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string runFolder()
{
    const char* dir = std::getenv("GLENROW_RUN_DIR");
    return dir != nullptr ? dir : "";
}

bool runFolderReady()
{
    const std::string run = runFolder();
    return !run.empty() && fs::exists(run + "/glenrow") && fs::exists(run + "/Data/Scripts/Shop Sprites.dat") &&
           fs::exists(run + "/Data/Images/Intro.png");
}

TEST(StartupMode, SizesAndDepthsNoScreenHasFallBackToTheDefaults)
{
    struct Case {
        int width, height, depth;
        int wantWidth, wantHeight, wantDepth;
    };
    const std::vector<Case> cases = {
        {1024, 768, 32, 1024, 768, 32}, {1280, 1024, 16, 1280, 1024, 16}, {-800, 600, 32, 800, 600, 32},
        {1024, 0, 32, 800, 600, 32},    {1024, -1, 32, 800, 600, 32},     {100000, 768, 32, 800, 600, 32},
        {1024, 768, 0, 1024, 768, 32},  {1024, 768, -32, 1024, 768, 32},  {1024, 768, 7, 1024, 768, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.depth));
        const TVideoMode mode = game::startupMode(modeOf(c.width, c.height, c.depth), 1920, 1080);
        EXPECT_EQ(mode.width, c.wantWidth);
        EXPECT_EQ(mode.height, c.wantHeight);
        EXPECT_EQ(mode.colorDepth, c.wantDepth);
        EXPECT_TRUE(mode.fullscreen);
        EXPECT_EQ(mode.antialiasing, 4);
    }
}

TEST(StartupMode, WidthZeroTakesTheDesktopWindowedWhateverTheOtherKeysSay)
{
    const TVideoMode mode = game::startupMode(modeOf(0, 480, 16), 1920, 1080);
    EXPECT_EQ(mode.width, 1920);
    EXPECT_EQ(mode.height, 1080);
    EXPECT_EQ(mode.colorDepth, 32);
    EXPECT_FALSE(mode.fullscreen);
    EXPECT_FALSE(mode.vsync);
    EXPECT_EQ(mode.antialiasing, 0);
    EXPECT_EQ(mode.textureFilter, 0);
    EXPECT_EQ(mode.gamma, 1.0f);

    // A desktop whose size cannot be read.
    const TVideoMode unknown = game::startupMode(modeOf(0, 0, 32), 0, 0);
    EXPECT_EQ(unknown.width, 800);
    EXPECT_EQ(unknown.height, 600);
}

TEST(StartupConfig, AMissingFileGetsBothDefaultSections)
{
    TempFolder folder;
    const std::string path = folder / "Config.dat";
    TVideoMode mode;
    ASSERT_EQ(game::readVideoMode(path, mode), ConfigFailure::None);
    EXPECT_EQ(mode.width, 800);
    EXPECT_EQ(mode.height, 600);
    EXPECT_EQ(mode.colorDepth, 32);
    EXPECT_TRUE(mode.fullscreen);
    EXPECT_TRUE(mode.vsync);
    EXPECT_EQ(readText(path), "[Video mode]\nResolution width=800\nResolution height=600\nColors depth=32\n"
                              "Fullscreen=1\nVSync=1\nAntialiasing=0\nTexture filter=1\nGamma=1.0\n\n"
                              "[Audio]\nMusic=0.8\nEffect=0.8");
}

TEST(StartupConfig, AMissingKeyComesFromTheAppendedDefaultsAndTheOthersStay)
{
    TempFolder folder;
    const std::string path = folder.write("Config.dat", "[Video mode]\nResolution width=1024\nResolution height=768\n"
                                                        "Colors depth=16\nFullscreen=0\nVSync=0\nAntialiasing=2\n"
                                                        "Texture filter=2\n");
    TVideoMode mode;
    ASSERT_EQ(game::readVideoMode(path, mode), ConfigFailure::None);
    EXPECT_EQ(mode.width, 1024);
    EXPECT_EQ(mode.colorDepth, 16);
    EXPECT_FALSE(mode.fullscreen);
    EXPECT_EQ(mode.gamma, 1.0f);
    kelc::file::TCfgFile config;
    ASSERT_TRUE(kelc::file::TCfgFile::loadFile(path, config, false, ""));
    ASSERT_EQ(config.sections.size(), 3u);
    EXPECT_EQ(config.sections[1].name, "Video mode");
    EXPECT_EQ(config.sections[2].name, "Audio");
}

TEST(StartupConfig, AFolderThatCannotHoldTheFileFailsTheCreation)
{
    TempFolder folder;
    TVideoMode mode;
    EXPECT_EQ(game::readVideoMode(folder / "missing/Config.dat", mode), ConfigFailure::CantCreate);
}

// The game in its run folder, off screen and silent, with a fresh per-machine folder.
class RunningGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!runFolderReady())
            GTEST_SKIP() << "the run folder has no game or no data set";
        setenv("XDG_DATA_HOME", machine.path().c_str(), 1);
        setenv("MESA_SHADER_CACHE_DIR", (machine / "shaders").c_str(), 1);
    }
    std::string configPath() const { return machine / "Tarrow/Glenrow/Config.dat"; }

    TempFolder machine;
};

// The loop thread writes the current state without a lock; the watcher only compares it.
const kelc::tv3du::TEventsListener* currentState()
{
    auto& current = kelc::tv3du::TWindow::instance.stateManager.current;
    return std::atomic_ref<kelc::tv3du::TEventsListener*>(current).load(std::memory_order_relaxed);
}

// One test, as both runs share the run folder.
TEST_F(RunningGame, StartsPassesTheIntroAndEndsOnATerminationSignal)
{
    // The program itself.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(runFolder().c_str()) == 0)
            execl("./glenrow", "glenrow", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(4));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the game ended by itself";
    kill(child, SIGTERM);
    for (int i = 0; i < 200 && waitpid(child, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(WIFEXITED(status)) << "the game did not end on the signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(readText(configPath()).find("[Audio]"), std::string::npos);

    // Again in this process, so the state the loop ended in can be named.
    const fs::path previous = fs::current_path();
    fs::current_path(runFolder());
    std::mutex mutex;
    std::condition_variable ended;
    bool returned = false;
    // The intro's length is counted in frames of at most 0.1 s, so a slow machine (a sanitised
    // build, software GL) needs longer in wall-clock time: stop once the intro has been left,
    // or after a generous cap. Signals only a running game: the default action would end the
    // test program.
    // The first state made current is the intro.
    std::thread stopper([&] {
        std::unique_lock<std::mutex> lock(mutex);
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        const kelc::tv3du::TEventsListener* intro = nullptr;
        while (!ended.wait_for(lock, std::chrono::milliseconds(200), [&] { return returned; })) {
            const kelc::tv3du::TEventsListener* const now = currentState();
            if (intro == nullptr)
                intro = now;
            if (std::chrono::steady_clock::now() > cap || (intro != nullptr && now != intro)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                std::raise(SIGTERM);
                return;
            }
        }
    });
    const int result = game::runGame();
    {
        std::lock_guard<std::mutex> lock(mutex);
        returned = true;
    }
    ended.notify_one();
    stopper.join();
    fs::current_path(previous);
    EXPECT_EQ(result, 0);

    // The states are gone by now; their addresses still tell which one was current.
    const kelc::tv3du::TStateManager& manager = kelc::tv3du::TWindow::instance.stateManager;
    std::string last;
    for (std::size_t i = 0; i < manager.states.size(); ++i) {
        if (manager.states[i] == manager.current)
            last = manager.names[i];
    }
    EXPECT_TRUE(last == "Story state" || last == "Menu state") << last;
}

// A folder without the game's data: the window starts, the story's load fails, and only what
// was made is released.
TEST(StartupFailure, AFailedStoryLoadEndsTheProgramWithZero)
{
    TempFolder machine;
    TempFolder work;
    setenv("XDG_DATA_HOME", machine.path().c_str(), 1);
    setenv("MESA_SHADER_CACHE_DIR", (machine / "shaders").c_str(), 1);
    const std::size_t registered = kelc::tv3du::TWindow::instance.stateManager.states.size();
    const fs::path previous = fs::current_path();
    fs::current_path(work.path());
    const int result = game::runGame();
    fs::current_path(previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(kelc::tv3du::TWindow::instance.stateManager.states.size(), registered);
    EXPECT_FALSE(kelc::tv3du::TWindow::instance.window);
}

} // namespace
