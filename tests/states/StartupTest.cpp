#include "game/states/Startup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <csignal>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "RunFolder.h"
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

TEST(StartupConfig, AFileThatCanBeNeitherOpenedNorCreatedFailsTheCreation)
{
    TempFolder folder;
    TVideoMode mode;
    EXPECT_EQ(game::readVideoMode(folder / "missing/Config.dat", mode), ConfigFailure::CantCreate);
    fs::create_directory(folder / "Config.dat");
    EXPECT_EQ(game::readVideoMode(folder / "Config.dat", mode), ConfigFailure::CantCreate);
    EXPECT_TRUE(fs::is_directory(folder / "Config.dat"));
}

// The empty Config.dat reads, but the defaults cannot be written after it.
TEST(StartupConfig, DefaultsThatCannotBeWrittenFailTheSave)
{
    TempFolder folder;
    const std::string path = folder.write("Config.dat", "");
    TVideoMode mode;
    ConfigFailure failure = ConfigFailure::None;
    {
        const FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        failure = game::readVideoMode(path, mode);
    }
    EXPECT_EQ(failure, ConfigFailure::CantSave);
    EXPECT_EQ(readText(path), "");
}

// About 100 KB before the first section lets one line of 300 '=' parse; Config.dat rewritten
// with the defaults drops that text, and the rewritten lines of '=' then hold more entries
// than the parse allows.
std::string configThatOutgrowsItsRewrite()
{
    return std::string(100000, 'x') + "\n[Video mode]\n" + std::string(300, '=') + "\n";
}

// The defaults go in and do not read back; the next start cannot even read the file.
TEST(StartupConfig, DefaultsThatDoNotReadBackFailTheLoadAndThenTheCreation)
{
    TempFolder folder;
    const std::string path = folder.write("Config.dat", configThatOutgrowsItsRewrite());
    TVideoMode mode;
    EXPECT_EQ(game::readVideoMode(path, mode), ConfigFailure::CantLoad);
    EXPECT_NE(readText(path).find("[Audio]\nMusic=0.8\nEffect=0.8"), std::string::npos);
    EXPECT_EQ(game::readVideoMode(path, mode), ConfigFailure::CantCreate);
}

// runGame in a child with a fresh per-machine folder whose Config.dat is broken by `spoil`;
// no message box can be shown there, so its text goes to stderr.
struct ConfigRun {
    int exitCode = -1;
    std::string shown;
    std::string log;
    bool configWritten = false;
};

template <typename Spoil>
ConfigRun runWithBrokenConfig(Spoil spoil, rlim_t fileSizeLimit)
{
    TempFolder machine;
    TempFolder work;
    const std::string folder = machine / "Tarrow/Glenrow";
    fs::create_directories(folder);
    spoil(folder + "/Config.dat");
    const std::string errors = work / "stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", machine.path().c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(work.path().c_str()) != 0 || fd < 0 || dup2(fd, STDERR_FILENO) < 0)
            _exit(126);
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(fileSizeLimit);
        _exit(game::runGame());
    }
    ConfigRun run;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return run;
    run.exitCode = WEXITSTATUS(status);
    run.shown = readText(errors);
    run.log = readText(work / "debug.txt");
    run.configWritten = fs::is_regular_file(folder + "/Config.dat") && fs::file_size(folder + "/Config.dat") > 0;
    return run;
}

TEST(StartupConfig, ConfigFailuresShowTheirMessageAndEndTheProgramWithZero)
{
    struct Case {
        const char* what;
        void (*spoil)(const std::string& config);
        const char* message;
        rlim_t fileSizeLimit;
        bool written;
    };
    // The defaults are longer than the limit; the message on stderr is not.
    const Case cases[] = {
        {"a link into a missing folder", [](const std::string& config) { fs::create_symlink("missing/Config.dat", config); },
         "Can't create config file", 0, false},
        {"a folder in its place", [](const std::string& config) { fs::create_directory(config); },
         "Can't create config file", 0, false},
        {"a disk too full for the defaults", [](const std::string&) {}, "Can't save config file", 100, false},
        {"a text that outgrows its rewrite",
         [](const std::string& config) { std::ofstream(config) << configThatOutgrowsItsRewrite(); },
         "Can't load config file", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfigRun run = runWithBrokenConfig(c.spoil, c.fileSizeLimit);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.shown.find(c.message), std::string::npos) << run.shown;
        EXPECT_EQ(run.configWritten, c.written);
    }
}

// Sparse: a size that memory cannot hold is refused unread, and the game ends as when the
// list can be neither read nor created, before it looks at Config.dat.
TEST(StartupProfiles, AProfilesListTooLargeToReadEndsTheProgramWithZero)
{
    const ConfigRun run = runWithBrokenConfig(
        [](const std::string& config) {
            const std::string profiles = fs::path(config).replace_filename("Profiles.dat");
            std::ofstream(profiles) << "[Anna]\nSave file=Anna_save.dat\nLast used=yes\n";
            fs::resize_file(profiles, std::uintmax_t{64} << 30);
        },
        0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.log.find("<Game: WinMain()> Can't open or create profiles list!"), std::string::npos) << run.log;
    EXPECT_EQ(run.shown, "");
    EXPECT_FALSE(run.configWritten);
}

// The game in its run folder, off screen and silent, with a fresh per-machine folder. No
// display server, so that a failure's message box goes to stderr rather than waiting for a
// click on one.
class RunningGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!runFolderReady())
            GTEST_SKIP() << "the run folder has no game or no data set";
        setenv("XDG_DATA_HOME", machine.path().c_str(), 1);
        setenv("MESA_SHADER_CACHE_DIR", (machine / "shaders").c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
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

// An executable found through PATH; empty when there is none.
std::string findInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

// A program started by the test; killed and reaped if the test ends while it still runs.
class Child {
public:
    // Runs `run` in the forked child, which should exec and ends with 127 if it returns.
    explicit Child(const std::function<void()>& run) : pid_(fork()), ended_(pid_ < 0)
    {
        if (pid_ == 0) {
            run();
            _exit(127);
        }
    }
    ~Child()
    {
        if (!ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    bool running()
    {
        if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_)
            ended_ = true;
        return !ended_;
    }
    // Waits up to `limit` seconds; false when the program is still running then.
    bool waitForEnd(int limit)
    {
        for (int i = 0; i < limit * 10 && running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return !running();
    }
    int status() const { return status_; }

private:
    pid_t pid_;
    bool ended_;
    int status_ = 0;
};

// Every file under a folder with its modification time and bytes.
std::map<std::string, std::pair<fs::file_time_type, std::string>> filesUnder(const std::string& folder)
{
    std::map<std::string, std::pair<fs::file_time_type, std::string>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = {entry.last_write_time(), readText(entry.path().string())};
    return files;
}

// The game in a display of its own that goes away under it, as in a logout: the game must
// end at once, without a heap fault, and leave the player's files as they were.
TEST_F(RunningGame, EndsAtOnceWithoutTouchingTheFilesWhenItsDisplayGoesAway)
{
    const std::string xvfb = findInPath("Xvfb");
    if (xvfb.empty())
        GTEST_SKIP() << "no Xvfb";
    TempFolder work;
    fs::copy(runFolder(), work.path(), fs::copy_options::recursive);

    // The server picks a free display and writes its number into the pipe once it listens.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    Child display([&] {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
    });
    close(ready[1]);
    std::string number;
    pollfd wait = {ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 30000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";

    const std::string errors = work / "stderr.txt";
    Child game([&] {
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        const int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (chdir(work.path().c_str()) == 0)
            execl("./glenrow", "glenrow", static_cast<char*>(nullptr));
    });

    // Loaded and drawing its first frames; a slow build takes its time to get there.
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (readText(work / "debug.txt").find("<MenuState: load()> ...End") == std::string::npos &&
           game.running() && std::chrono::steady_clock::now() < cap)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A game held up before its menu (a message box on the display, say) would end with the
    // display too and pass for one that was drawing.
    ASSERT_NE(readText(work / "debug.txt").find("<MenuState: load()> ...End"), std::string::npos)
        << "the game did not load its menu\n" << readText(errors);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(game.running()) << readText(errors);

    const std::string playerFiles = machine / "Tarrow/Glenrow";
    const auto before = filesUnder(playerFiles);
    kill(display.pid(), SIGTERM);
    ASSERT_TRUE(display.waitForEnd(30));
    ASSERT_TRUE(game.waitForEnd(60)) << "the game outlived its display";

    const std::string stderrText = readText(errors);
    ASSERT_TRUE(WIFEXITED(game.status())) << "signal " << WTERMSIG(game.status()) << "\n" << stderrText;
    EXPECT_EQ(WEXITSTATUS(game.status()), 1);
    EXPECT_NE(stderrText.find("The connection to the display was lost"), std::string::npos) << stderrText;
    for (const char* heapReport : {"double free", "corrupted", "AddressSanitizer", "runtime error"})
        EXPECT_EQ(stderrText.find(heapReport), std::string::npos) << stderrText;
    EXPECT_EQ(filesUnder(playerFiles), before);
}

// A folder without the game's data: the window starts, the story's load fails, and only what
// was made is released. Without a display server the failure's message box cannot open and
// wait for a click (a reachable one would hold the test until it times out), so its text goes
// to stderr.
TEST(StartupFailure, AFailedStoryLoadEndsTheProgramWithZero)
{
    TempFolder machine;
    TempFolder work;
    setenv("XDG_DATA_HOME", machine.path().c_str(), 1);
    setenv("MESA_SHADER_CACHE_DIR", (machine / "shaders").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::size_t registered = kelc::tv3du::TWindow::instance.stateManager.states.size();
    const fs::path previous = fs::current_path();
    fs::current_path(work.path());
    testing::internal::CaptureStderr();
    const int result = game::runGame();
    const std::string shown = testing::internal::GetCapturedStderr();
    fs::current_path(previous);
    EXPECT_EQ(result, 0);
    EXPECT_NE(shown.find("<Game: WindMain()> Loading story data failed"), std::string::npos) << shown;
    EXPECT_EQ(kelc::tv3du::TWindow::instance.stateManager.states.size(), registered);
    EXPECT_FALSE(kelc::tv3du::TWindow::instance.window);
}

} // namespace
