// Kills a child process at random instants while it rewrites one of the game's files through
// the game's own save code, alternating two contents, and checks after every kill that the
// file holds one of the two whole. Bounded in kills and time; the seed is fixed.

#include "RunFolder.h"
#include "StatesFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/CTVMathLibrary.h"
#include "engine/testing/SceneClock.h"
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "framework/TVideoMode.h"
#include "game/interface/HiScore.h"
#include "game/interface/ProfilesList.h"
#include "game/interface/SoundPlayer.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kKillsPerFile = 80;
// Whichever limit comes first ends the loop, so a slow disk gives fewer kills and not a longer
// test.
constexpr auto kTimePerFile = std::chrono::seconds(8);
// Writes the calibration child makes; the kills land anywhere in that span.
constexpr int kWritesPerSpan = 4;

// Writes content 1 when next is true, content 0 otherwise; false when the save failed.
using Writer = std::function<bool(bool next)>;

// before and after count the kills that left the old or the new content, and together they equal
// kills in a run without failure. leftovers is counted once, after the last kill.
struct Outcome {
    int kills = 0;
    int before = 0;
    int after = 0;
    int leftovers = 0;
};

// Files beside the target that a cut-short replace left: ".", its name, ".tmp-" and six characters.
int countLeftovers(const std::string& path)
{
    const fs::path target(path);
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(target.parent_path())) {
        const std::string name = entry.path().filename().string();
        // The length check demands exactly six characters after the prefix; the comparison adds 1
        // or 0.
        count += name.size() == prefix.size() + 6 && name.starts_with(prefix);
    }
    return count;
}

// Runs in the child and never returns, so the child cannot go on into the parent's test code. A
// negative count means writing until killed. Leaving through _exit skips exit handlers and the
// flushing of output buffers copied from the parent, and code 3 tells the parent that a save
// failed.
[[noreturn]] void keepWriting(const Writer& write, int times)
{
    // Starts with content 1, because the file holds content 0 before the first child; the very
    // first write then already changes it.
    for (int i = 0; times < 0 || i < times; ++i)
        if (!write(i % 2 == 0))
            _exit(3);
    _exit(0);
}

// How long a child takes from its fork to the end of kWritesPerSpan writes.
Clock::duration writingSpan(const Writer& write)
{
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0)
        keepWriting(write, kWritesPerSpan);
    int status = 0;
    // Waiting collects the child, and its status shows whether all the writes worked. Without that
    // check a failed writer would give a span far too short.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
    return Clock::now() - start;
}

// The file holds `before`; a child keeps writing `after`, `before`, `after`... until killed.
Outcome killWhileWriting(const std::string& path, const Writer& write, const std::string& before,
                         const std::string& after)
{
    Outcome outcome;
    std::string bytes;
    // The expected text must match what the save code really writes, byte for byte. If it did not,
    // the checks after the kills would fail for the wrong reason.
    if (!write(false) || !platform::readWholeFile(path, bytes) || bytes != before) {
        ADD_FAILURE() << "the first content does not read back";
        return outcome;
    }
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(writingSpan(write));
    // Puts content 0 back after the timed writes, so that the first killed child begins from a
    // known file.
    EXPECT_TRUE(write(false));
    std::mt19937 random(20261219);
    // If four writes take 2000 microseconds, for example, the delays run from 0 to 2000 and the
    // kills spread over about four writes. A delay near 0 can hit before the child has written
    // anything. The seed fixes the delays, not the exact instruction that a kill meets.
    std::uniform_int_distribution<std::int64_t> delay(0, span.count());
    const auto deadline = Clock::now() + kTimePerFile;
    while (outcome.kills < kKillsPerFile && Clock::now() < deadline) {
        const pid_t child = fork();
        // Just the child enters here and it never comes back, so the loop goes on in the parent
        // alone.
        if (child == 0)
            keepWriting(write, -1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        // The file may be read only once the child is gone. This also collects it, so that dead
        // processes do not pile up over the loop.
        waitpid(child, &status, 0);
        // A child that ended without the kill signal had a failing save. Its file says nothing
        // about cut-short writes, so the run stops here.
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            ADD_FAILURE() << "the writer ended by itself, status " << status;
            return outcome;
        }
        ++outcome.kills;
        // A file that is missing, cut short or mixed matches neither text. Either whole content is
        // fine, and the next child simply starts from whichever one is there.
        if (!platform::readWholeFile(path, bytes) || (bytes != before && bytes != after)) {
            ADD_FAILURE() << "kill " << outcome.kills << " left " << bytes.size()
                          << " bytes of neither content";
            return outcome;
        }
        // The conditional picks the counter, and the increment applies to that one.
        ++(bytes == before ? outcome.before : outcome.after);
    }
    outcome.leftovers = countLeftovers(path);
    return outcome;
}

// Both contents seen, and the leftovers gone once the game opens its folder again.
void expectBothSidesAndASweptFolder(const Outcome& outcome, const std::string& path)
{
    std::cout << outcome.kills << " kills: " << outcome.before << " old, " << outcome.after << " new, "
              << outcome.leftovers << " temporary files left\n";
    // If the time limit ended the loop after a few kills, the result would prove little, so at
    // least 20 are required. Seeing both contents shows that kills fell both before and after a
    // finished replace.
    EXPECT_GE(outcome.kills, 20);
    EXPECT_GT(outcome.before, 0);
    EXPECT_GT(outcome.after, 0);
    // Most kills land in the sync; without any leftover the sweep below would check nothing.
    EXPECT_GT(outcome.leftovers, 0);
    // Loading the profile list opens the game's folder and sweeps it, which is why the other file
    // tests can use it too.
    game::ProfilesList reopened;
    ASSERT_TRUE(reopened.load());
    EXPECT_EQ(countLeftovers(path), 0);
}

// The per-machine folder of one test.
class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the first use of dataFolder, so that the test's files go to its temporary
        // folder and not to the user's own data.
        setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
        ASSERT_TRUE(platform::createFolder(platform::dataFolder()));
    }
    static std::string pathOf(const char* name) { return platform::dataFolder() + name; }

    TempFolder xdg;
};

// Registered while globals are set up, which is before the tests run. The test library takes
// ownership and deletes the environment, and the variable exists just to make the call happen.
[[maybe_unused]] auto* const kWorkFolder = ::testing::AddGlobalTestEnvironment(new fixture::PrivateFolder);

std::string hiScoreSection(const std::string& name, int h, int m, int s)
{
    return "[" + name + "]\nH=" + std::to_string(h) + "\nM=" + std::to_string(m) + "\nS=" + std::to_string(s) +
           "\n\n";
}

} // namespace

TEST_F(CrashSafetyTest, ConfigFile)
{
    using kelc::tv3du::TVideoMode;
    const std::string path = pathOf("Config.dat");
    // The video settings are saved into a file that has another section as well. This part must
    // come through unchanged, so it is in both expected texts.
    const std::string audio = "\n\n[Audio]\nMusic=0.8\nEffect=0.8";
    platform::replaceFile(path, "[Video mode]\nResolution width=1\n" + audio);
    // The last two values are gamma and texture filter, in the reverse of their order in the file:
    // 1.25 and 2 become Texture filter=2 and Gamma=1.25.
    const TVideoMode modes[] = {{800, 600, 32, true, true, 0, 1.0f, 1},
                                {1280, 1024, 32, false, false, 4, 1.25f, 2}};
    const Writer write = [&](bool next) { return TVideoMode::saveToConfigFile(path, modes[next]); };
    const std::string before = "[Video mode]\nResolution width=800\nResolution height=600\nColors depth=32\n"
                               "Fullscreen=1\nVSync=1\nAntialiasing=0\nTexture filter=1\nGamma=1" +
                               audio;
    const std::string after = "[Video mode]\nResolution width=1280\nResolution height=1024\nColors depth=32\n"
                              "Fullscreen=0\nVSync=0\nAntialiasing=4\nTexture filter=2\nGamma=1.25" +
                              audio;
    expectBothSidesAndASweptFolder(killWhileWriting(path, write, before, after), path);
}

TEST_F(CrashSafetyTest, ProfilesList)
{
    game::ProfilesList list;
    ASSERT_TRUE(list.load());
    ASSERT_TRUE(list.addProfile("Anna", ""));
    ASSERT_TRUE(list.addProfile("Bob", ""));
    // Saving again with the other profile selected moves the yes from Anna to Bob. Both texts have
    // the same length, so a mix of the two shows up in the full comparison and not in the size.
    const Writer write = [&](bool next) {
        list.selectProfileAt(next ? 1 : 0);
        return list.save();
    };
    const std::string before = "[Anna]\nSave file=Anna_save.dat\nLast used=yes\n\n"
                               "[Bob]\nSave file=Bob_save.dat\nLast used=no";
    const std::string after = "[Anna]\nSave file=Anna_save.dat\nLast used=no\n\n"
                              "[Bob]\nSave file=Bob_save.dat\nLast used=yes";
    expectBothSidesAndASweptFolder(killWhileWriting(list.profilesFilePath, write, before, after),
                                   list.profilesFilePath);
}

// The copy of the default save that a new profile gets, made before the list names the profile.
TEST_F(CrashSafetyTest, NewProfileSaveCopy)
{
    game::ProfilesList list;
    ASSERT_TRUE(list.load());
    // 14 bytes against 20000: a long copy cut short, or a short one with the tail of the long one
    // behind it, matches neither text.
    const std::string defaults[2] = {xdg.write("Default.dat", "[Game]\nLevel=1"),
                                     xdg.write("Other.dat", std::string(20000, 'x'))};
    const std::string path = list.folder + "Carl_save.dat";
    const Writer write = [&](bool next) { return platform::copyFile(defaults[next], path); };
    expectBothSidesAndASweptFolder(killWhileWriting(path, write, "[Game]\nLevel=1", std::string(20000, 'x')), path);
}

TEST_F(CrashSafetyTest, HiScores)
{
    game::HiScore tables[2];
    std::string texts[2];
    // Ten entries with minutes from 10 to 19, added in the order in which the text lists them; the
    // other table has a single entry, so the files differ in length as well.
    for (int i = 0; i < 10; ++i) {
        tables[0].entries.push_back({u"Anna", u"", 0, 10 + i, 0});
        texts[0] += hiScoreSection("Anna", 0, 10 + i, 0);
    }
    tables[1].entries.push_back({u"Bob", u"", 1, 2, 3});
    texts[1] = hiScoreSection("Bob", 1, 2, 3);
    const Writer write = [&](bool next) {
        tables[next].save();
        // This writer has no failure to report, so a save that did not work has to show up in the
        // comparison of the contents.
        return true;
    };
    const std::string path = game::HiScore::filePath();
    expectBothSidesAndASweptFolder(killWhileWriting(path, write, texts[0], texts[1]), path);
}

namespace {

std::string descrambled(std::string bytes)
{
    // Input and output are the same buffer, which works because XOR changes bytes in place.
    // Applying the key again undoes it, so this one call turns scrambled bytes into text. The
    // parameter is a copy and the caller's bytes stay as they are.
    kelc::file::TCfgFile::xorWithKey(bytes.data(), static_cast<int>(bytes.size()), kelc::file::scrambleKey(),
                                     bytes.data());
    return bytes;
}

// A game from the run folder's new-game save in the current profile "Tester", headless.
class PlaySaveCrashTest : public fixture::StateTest {
protected:
    void SetUp() override
    {
        // Skipping here leaves previousDir empty. TearDown still runs after a skip and takes the
        // empty path as the sign that there is nothing to undo.
        if (!fs::exists(fs::path(runFolder()) / "Data/Scripts/Default.dat"))
            GTEST_SKIP() << "no generated data in " << runFolder();
        setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
        previousDir = fs::current_path();
        // The game's data paths are relative, so the run folder has to be current before the base
        // setup and the profile calls below.
        fs::current_path(runFolder());
        StateTest::SetUp();
        screen->mathLibrary = std::make_unique<CTVMathLibrary>();
        // The clock gives the same value at each call, so the time of a save cannot make two
        // writes of one content differ.
        tvscene::testing::setClock([] { return std::uint64_t{1000000}; });
        game::ProfilesList& profiles = game::ProfilesList::instance();
        ASSERT_TRUE(profiles.load());
        ASSERT_TRUE(profiles.addProfile("Tester", "Data\\Scripts\\Default.dat"));
        profiles.selectProfile(*profiles.profiles.findSection("Tester"));
        play.soundPlayer = &sound;
    }
    void TearDown() override
    {
        if (previousDir.empty())
            return;
        // The game is unloaded while the run folder is still current and the fixed clock still
        // set; both are put back after it, and the base part goes last.
        play.unloadGame();
        tvscene::testing::setClock(nullptr);
        fs::current_path(previousDir);
        StateTest::TearDown();
    }

    TempFolder xdg;
    fs::path previousDir;
    // Declared before the play state, which keeps a pointer to it: members are destroyed in
    // reverse order, so the sound player outlives its user. The menu points to the play state and
    // therefore comes after it.
    game::SoundPlayer sound;
    game::PlayState play{nullptr};
    game::MenuState menu{&play};
};

} // namespace

TEST_F(PlaySaveCrashTest, PlaySave)
{
    const std::string path = game::ProfilesList::instance().currentSavePath();
    ASSERT_TRUE(play.loadGame(path, &menu));
    const Writer write = [&](bool next) {
        // The level time is the one value that changes between the two contents; the rest of the
        // game stands still because it is never updated here.
        play.levelTime = next ? 2222 : 1111;
        return play.save();
    };
    std::string contents[2];
    // The whole save is too long to spell out, so both contents are taken from real saves. Content
    // 0 is written last and stays in the file.
    for (const bool next : {true, false}) {
        ASSERT_TRUE(write(next));
        ASSERT_TRUE(platform::readWholeFile(path, contents[next]));
    }
    for (const bool next : {false, true}) {
        const std::string ending = next ? "Level time=2222" : "Level time=1111";
        // Shows that the two recorded saves are complete up to their last entry and really differ.
        // If they were equal, the kills could not be sorted into old and new.
        EXPECT_TRUE(descrambled(contents[next]).ends_with("[Game]\n" + ending + "\nGame time=0\nGame finished=no"))
            << ending;
    }
    expectBothSidesAndASweptFolder(killWhileWriting(path, write, contents[0], contents[1]), path);

    kelc::file::TCfgFile save;
    // After all the kills the file must still load through the game's own reader with the key,
    // down to its last section.
    ASSERT_TRUE(kelc::file::TCfgFile::loadFile(path, save, false, kelc::file::scrambleKey()));
    ASSERT_FALSE(save.sections.empty());
    EXPECT_EQ(save.sections.back().name, "Game");
}
