/*
 * Plays games without a window and checks what they do to the cash, the camera, the boards and the
 * save file. The fixture gives the current profile a fresh save, registers the play state beside
 * simple states that count their entries, and installs a clock that moves only by hand. Tests
 * typically load and enter the game, wait for the camera, click the banner away, then send events
 * between frames and read the game's members directly. Screen fades follow the clock, while camera
 * flights, boards and level time follow the frames, so the two are advanced separately. Saves are
 * scrambled on disk and are descrambled before a test reads or edits them.
 */
#include "game/states/PlayState.h"

#include "PrivateMachineFolder.h"
#include "RunFolder.h"
#include "StatesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/CTVMathLibrary.h"
#include "engine/CTVScene.h"
#include "engine/testing/SceneClock.h"
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "framework/TWindow.h"
#include "game/interface/OrderCard.h"
#include "game/interface/PauseMenu.h"
#include "game/interface/PlayerInterface.h"
#include "game/interface/ProfilesList.h"
#include "game/interface/SoundPlayer.h"
#include "game/interface/TCamera.h"
#include "game/interface/Tutorial.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Field.h"
#include "game/simulation/Product.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Town.h"
#include "game/simulation/Truck.h"
#include "game/states/GameStates.h"
#include "game/states/MenuState.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/VirtualKeys.h"

using game::PlayState;
using kelc::file::TCfgFile;
using kelc::tv3du::TEvent;
using kelc::tv3du::TSprite;
namespace fs = std::filesystem;

namespace {

const char* const kDefaultSave = "Data\\Scripts\\Default.dat";

// GoogleTest owns both environments and sets them up in the order of registration, before the
// first test. The second pointer is kept because playLog() needs its folder.
[[maybe_unused]] auto* const kMachineFolder = ::testing::AddGlobalTestEnvironment(new PrivateMachineFolder);
// The log opens in this program's own folder before a test moves into the shared run folder,
// where other test programs running at the same time would truncate it.
auto* const kWorkFolder = static_cast<PrivateWorkFolder*>(::testing::AddGlobalTestEnvironment(new PrivateWorkFolder));

// Reads the file anew at each call. If it cannot be opened the result is empty, so a search for a
// line fails in the calling test.
std::string playLog()
{
    std::ifstream in(fs::path(kWorkFolder->folder.path()) / "debug.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One absent file makes the answer no, so a half-generated run folder skips the tests instead of
// failing them midway.
bool hasGameData(const std::string& run)
{
    for (const char* file : {"Data/Scripts/Default.dat", "Data/Scripts/Game.dat", "Data/Scripts/Pause Menu.dat",
                             "Data/Scripts/Tutorial sprites.dat", "Data/Fonts/Board Font.fnt",
                             "Data/Models/Truck/Truck 0.tva", "Data/Images/Products.png"})
        if (!fs::exists(fs::path(run) / file))
            return false;
    return true;
}

// XOR with the same key undoes itself, so this also turns plain text into its scrambled form. It
// works in place on the parameter's own copy, and the caller's string stays as it was.
std::string descrambled(std::string bytes)
{
    TCfgFile::xorWithKey(bytes.data(), static_cast<int>(bytes.size()), kelc::file::scrambleKey(), bytes.data());
    return bytes;
}

// A failed read is reported without stopping the test, because the fatal assertions cannot be used
// in a function that returns a value.
std::string readBytes(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(platform::readWholeFile(path, bytes));
    return bytes;
}

// Notes the group and entry of each effect instead of sounding it, so a test can count one effect:
// count(1, 0) is the number of times entry 0 of group 1 was asked for.
struct RecordingPlayer : game::SoundPlayer {
    void playEffect(int group, int entry) override { played.emplace_back(group, entry); }
    int count(int group, int entry) const
    {
        int n = 0;
        for (const auto& p : played)
            n += p == std::make_pair(group, entry);
        return n;
    }
    std::vector<std::pair<int, int>> played;
};

// A game from a fresh copy of the run folder's new-game save, in the current profile "Tester",
// driven headless with a clock that only the test moves.
class PlayStateTest : public fixture::StateTest {
protected:
    void SetUp() override
    {
        // A skip here still leads to TearDown(), which recognises it by previousDir being empty.
        // That is why this check stands before previousDir is set.
        if (!hasGameData(runFolder()))
            GTEST_SKIP() << "no generated data in " << runFolder();
        kelc::tv3du::TLog::getInstance()->write("%s", "Play state test");
        previousDir = fs::current_path();
        fs::current_path(runFolder());
        StateTest::SetUp();
        screen->mathLibrary = std::make_unique<CTVMathLibrary>();
        // The lambda reads the member through this, so it must be taken out again before the
        // fixture is destroyed; TearDown() does so.
        tvscene::testing::setClock([this] { return clock; });
        tvscene::testing::resetCamera();
        game::ProfilesList& profiles = game::ProfilesList::instance();
        // The profile list is one object for the whole program and keeps "Tester" from test to
        // test. It is therefore loaded and extended only when needed, while the save itself is
        // reset for each test.
        if (profiles.profiles.sections.empty())
            profiles.load();
        if (profiles.profiles.findSection("Tester") == nullptr) {
            ASSERT_TRUE(profiles.addProfile("Tester", kDefaultSave));
        }
        profiles.selectProfile(*profiles.profiles.findSection("Tester"));
        profiles.resetSave(kDefaultSave);
        savePath = profiles.currentSavePath();
        play.soundPlayer = &sound;
        // The play state changes to other states by name, so these names must match the ones it
        // asks for. The entry counters of the last three show where it went.
        enroll(play, "Play state");
        enroll(shop, "Shop state");
        enroll(next, "Menu state");
        enroll(story, "Story state");
    }
    void TearDown() override
    {
        if (previousDir.empty())
            return;
        // Several tests have unloaded the game themselves by now, so unloadGame() has to accept a
        // game that is already gone.
        play.unloadGame();
        tvscene::testing::setClock(nullptr);
        // Out of the run folder first: the base removes the working directory's Data.
        fs::current_path(previousDir);
        StateTest::TearDown();
    }

    bool load() { return play.loadGame(savePath, &menu); }
    void start(bool lastLevel = false)
    {
        // A fatal assertion in a helper ends only the helper. Callers that would then touch an
        // unloaded game wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(load());
        // Levels count from 0, so with five goals the last level is 4.
        if (lastLevel)
            play.town->setLevel(static_cast<int>(play.town->getGoals().size()) - 1);
        enter("Play state");
        finishFade();
    }
    // The fade lasts 300 ms, so one second is past its end. This moves the clock alone; the state
    // notices at its next update or event.
    void finishFade() { clock += 1000; }
    // One frame as the main loop runs it, the clock standing still.
    void frame(unsigned ms = 20)
    {
        // The same step in seconds and in milliseconds: 20 gives 0.02f and 20.
        EXPECT_TRUE(play.update(static_cast<float>(ms) * 0.001f, ms));
        // The update may have changed to another state and unloaded the game on the way, which
        // leaves nothing to render.
        if (current() != &play)
            return;
        tvscene::setFrameTime(static_cast<float>(ms));
        EXPECT_TRUE(play.render());
    }
    template <typename Done>
    int framesUntil(Done done, int limit = 2000)
    {
        // The condition is tested before the first frame, so one that already holds costs no
        // frame. The limit keeps a condition that never comes true from hanging the test: 2000
        // frames are 40 s of play, 5000 are 100 s.
        int n = 0;
        while (!done() && n < limit) {
            frame();
            ++n;
        }
        EXPECT_TRUE(done());
        return n;
    }
    // An event that the game ignores must be answered with true as well; the fade test relies on
    // this.
    void send(const TEvent& e) { EXPECT_TRUE(play.onEvent(&e)); }
    // Positions use the same units as the x and y of sprites, which lets clickSprite() aim from a
    // sprite's own place and size.
    void moveTo(float x, float y) { send(TEvent::withFloats(kelc::tv3du::EventMouseMove, x, y)); }
    void click(float x, float y, int button = kelc::tv3du::MouseLeft)
    {
        // Button events carry the button and no position, so the cursor has to be moved there
        // first.
        moveTo(x, y);
        send(TEvent::withInts(kelc::tv3du::EventMouseDown, button));
        send(TEvent::withInts(kelc::tv3du::EventMouseUp, button));
    }
    void clickSprite(const TSprite& s)
    {
        TSprite sprite = s;
        // Aims at the middle: a sprite at x 10 that is 4 wide is clicked at x 12.
        click(sprite.x + sprite.getWidth() / 2.0f, sprite.y + sprite.getHeight() / 2.0f);
    }
    // The banner takes clicks only once the camera rests, after the new game's flight.
    void dismissBanner()
    {
        framesUntil([&] { return play.camera->idle; }, 5000);
        click(50.0f, 50.0f);
        // Waits for the slide-out as well, since the level time stands still until it ends. On
        // return it is still 0 in a new game.
        framesUntil([&] { return !play.bannerLeaving; });
    }
    TSprite& board(unsigned index) { return *play.boardSprites.getSprite(index); }
    // A point inside a board's click area, whose left edge lies `left` widths from the right.
    void clickBoardButton(unsigned index, float left)
    {
        TSprite& sprite = board(index);
        const float w = sprite.getWidth();
        const float h = sprite.getHeight();
        // The point lies halfway between `left` and 0.06 of the width, measured from the right
        // edge, and 15% of the height above the bottom. With left 0.48 that is (0.48 + 0.06) / 2 =
        // 0.27 of the width from the right.
        click(sprite.x + w - (left + 0.06f) / 2.0f * w, sprite.y + h - 0.15f * h);
    }
    // A new game flies to the Carrot pen, its only pen; this saves it with another "Center at=".
    void centreAt(const std::string& value)
    {
        std::string text = descrambled(readBytes(savePath));
        // The line break belongs to the pattern, so a value that merely begins with 1 does not
        // match. The save must still hold 1, hence a second call needs a reset save in between.
        const std::string centred = "Center at=1\n";
        const size_t at = text.find(centred);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, centred.size(), "Center at=" + value + "\n");
        TCfgFile::xorWithKey(text.data(), static_cast<int>(text.size()), kelc::file::scrambleKey(), text.data());
        ASSERT_TRUE(platform::replaceFile(savePath, text));
    }
    // Replaces the first occurrence of `from` in the save with `to`.
    void editSave(const std::string& from, const std::string& to)
    {
        std::string text = descrambled(readBytes(savePath));
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The key runs along the text by position, so a replacement of another length shifts what
        // follows it. The whole text is therefore scrambled again from its start, and not just the
        // edited piece.
        TCfgFile::xorWithKey(text.data(), static_cast<int>(text.size()), kelc::file::scrambleKey(), text.data());
        ASSERT_TRUE(platform::replaceFile(savePath, text));
    }
    // The camera at rest over the Carrot pen, its Buy and Feed buttons in place, the first
    // hint still showing.
    void arriveOnCarrot()
    {
        start();
        framesUntil([&] { return play.camera->idle; }, 5000);
        dismissBanner();
        // Two seconds of play, in which the interface brings the pen's buttons to their places; a
        // click aimed at a button still moving could miss.
        for (int i = 0; i < 100; ++i)
            frame();
        ASSERT_EQ(play.farm->getSelectedCrop(), 1);
    }
    // The same, playing past the first hint.
    void playOnCarrot()
    {
        // If the arrival failed there may be no tutorial to write to, so the helper stops here.
        ASSERT_NO_FATAL_FAILURE(arriveOnCarrot());
        play.tutorial->step = game::Tutorial::kStepFinished;
    }
    // Holds for a flight that has been started, since it reads the second node of the camera's
    // path, the point being flown to.
    TV_3DVECTOR flightTarget() const { return play.camera->path->GetNode(1); }
    // Keeps the order in which the sections stand in the text, so a comparison checks the order
    // along with the names.
    std::vector<std::string> sectionNames(const std::string& text)
    {
        TCfgFile file;
        TCfgFile::parse(text, file);
        std::vector<std::string> names;
        for (const auto& section : file.sections)
            names.push_back(section.name);
        return names;
    }

    // Empty until SetUp() has passed its data check, and so also the mark of a skipped test.
    fs::path previousDir;
    std::uint64_t clock = 1000000;
    std::string savePath;
    // Declared before the play state, which keeps a pointer to it. Members are destroyed in
    // reverse order, so the player outlives its user.
    RecordingPlayer sound;
    PlayState play{nullptr};
    game::MenuState menu{&play};
    fixture::NextState shop;
    fixture::NextState story;
};

TEST_F(PlayStateTest, NewGameLoadsSavesAndLoadsBackToTheSameText)
{
    ASSERT_TRUE(load());
    EXPECT_NE(playLog().find("<CPlayState: loadGame()> ...end"), std::string::npos);
    EXPECT_EQ(play.levelTime, 0u);
    EXPECT_FALSE(play.camera->idle) << "a new game flies to its pen";
    EXPECT_EQ(play.playerInterface->cropIcons, std::vector<int>{1});

    const std::string text = play.saveText();
    // The order is part of what is checked: the nine pens follow the farm, and the game's own
    // times close the file.
    EXPECT_EQ(sectionNames(text), (std::vector<std::string>{"Farm", "Apple", "Carrot", "Chicken", "Cow", "Currant",
                                                            "Fish", "Sheep", "Tomato", "Wheat", "Storehouse", "Truck",
                                                            "Town", "Tutorial", "Camera", "Game"}));

    play.levelTime = 12345;
    play.gameTime = 678;
    ASSERT_TRUE(play.save());
    const std::string bytes = readBytes(savePath);
    const std::string saved = play.saveText();
    ASSERT_EQ(descrambled(bytes), saved);
    // No frame has run since the load, so no pen is selected yet and the centre is written as -1.
    // Once the Carrot pen is selected the same line says 1, as the next test shows.
    EXPECT_TRUE(saved.ends_with("[Camera]\nCenter at=-1\n\n[Game]\nLevel time=12345\nGame time=678\nGame finished=no"));
    // Bytes 12, 25, 38 and so on come through the scrambling unchanged. This pins the layout of
    // the file beyond the round trip, which would also succeed with a different key.
    for (size_t i = 12; i < bytes.size(); i += 13)
        EXPECT_EQ(bytes[i], saved[i]) << i;

    // Finished only in the last level with the cash at its goal.
    const int last = static_cast<int>(play.town->getGoals().size()) - 1;
    struct Case {
        int level;
        int cashOverGoal;
        const char* ending;
    };
    for (const Case c : {Case{last - 1, 0, "Game finished=no"}, Case{last, -1, "Game finished=no"},
                         Case{last, 0, "Game finished=yes"}}) {
        // Level and cash are set without running a frame, so no board can come up and saveText()
        // judges the bare values. One below the goal in the last level is not finished, and
        // neither is the goal reached a level earlier.
        play.town->setLevel(c.level);
        play.farm->setCash(play.town->getGoal() + c.cashOverGoal);
        EXPECT_TRUE(play.saveText().ends_with(c.ending)) << c.level << " " << c.cashOverGoal;
    }
    play.town->setLevel(0);
    play.farm->setCash(100);

    // Kept only to compare addresses: unloading and resetting the game must not replace the
    // camera.
    const game::TCamera* camera = play.camera.get();
    play.unloadGame();
    play.reset();
    EXPECT_EQ(play.farm, nullptr);
    ASSERT_TRUE(load());
    EXPECT_EQ(play.camera.get(), camera) << "the camera is kept for every game of the run";
    EXPECT_EQ(play.levelTime, 12345u);
    EXPECT_EQ(play.gameTime, 678u);
    // Also shows that loading changes nothing by itself: the saved centre of -1 starts no flight
    // and is written back as -1.
    EXPECT_EQ(play.saveText(), saved);
}

TEST_F(PlayStateTest, NewGameFliesToItsPenAndThePenInViewIsSelectedWithoutAClick)
{
    start();
    EXPECT_FALSE(play.camera->idle) << "a flight to the Carrot pen";
    click(50.0f, 50.0f);
    EXPECT_TRUE(play.bannerUp) << "the banner waits for the flight";
    framesUntil([&] { return play.camera->idle; }, 5000);
    const TV_3DVECTOR target = play.farm->getCrop(1)->getCameraTarget();
    EXPECT_NEAR(play.camera->position.x, target.x, 0.01f);
    EXPECT_NEAR(play.camera->position.y, target.y, 0.01f);
    EXPECT_NEAR(play.camera->position.z, target.z, 0.01f);
    dismissBanner();
    // Selection by view happens during an update after the banner has gone, so one more frame is
    // needed before it can be checked.
    frame();
    EXPECT_EQ(play.farm->getSelectedCrop(), 1);
    EXPECT_EQ(play.playerInterface->selectedCrop, 1);
    EXPECT_TRUE(play.saveText().find("[Camera]\nCenter at=1\n") != std::string::npos);

    // The pen calls every ten seconds, only while it has seedlings.
    for (int i = 0; i < 600; ++i)
        frame();
    // The 600 frames are 12 s, longer than the interval, so the silence comes from the lack of
    // seedlings and not from too short a wait.
    EXPECT_EQ(sound.count(1, 0), 0);
    ASSERT_TRUE(play.farm->getCrop(1)->buySeedlings());
    frame();
    ASSERT_TRUE(play.farm->getCrop(1)->hasSeedlings());
    for (int i = 0; i < 510; ++i)
        frame();
    // 510 frames of 20 ms are 10.2 s, past the first call and well short of a second, so the count
    // must be exactly one.
    EXPECT_EQ(sound.count(1, 0), 1);
}

TEST_F(PlayStateTest, CentreOutsideThePensLeavesTheCameraWhereItStands)
{
    for (const char* value : {"-1", "9"}) {
        centreAt(value);
        ASSERT_TRUE(load());
        EXPECT_TRUE(play.camera->idle) << "Center at=" << value;
        play.unloadGame();
        // centreAt() looks for the line of a new game, which the first value has replaced, so the
        // save is reset for the next round.
        game::ProfilesList::instance().resetSave(kDefaultSave);
    }
}

TEST_F(PlayStateTest, BrokenSavesFailTheLoad)
{
    const std::string plain = descrambled(readBytes(savePath));
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    // The second text is the valid save with just the part from [Tutorial] up to [Camera] cut out,
    // so the sections before it load and the failure must come from the tutorial.
    const Case cases[] = {
        {"empty file", "", "<PlayState: loadGame()> Loading player's farm data FAILED"},
        {"no tutorial section", plain.substr(0, plain.find("[Tutorial]")) + plain.substr(plain.find("[Camera]")),
         "<Tutorial: load()> Can't get tutorial section"},
    };
    for (const Case& c : cases) {
        std::string bytes = c.text;
        TCfgFile::xorWithKey(bytes.data(), static_cast<int>(bytes.size()), kelc::file::scrambleKey(), bytes.data());
        ASSERT_TRUE(platform::replaceFile(savePath, bytes));
        EXPECT_FALSE(load()) << c.what;
        EXPECT_NE(playLog().find(c.line), std::string::npos) << c.what;
        // Clears away whatever the failed load had set up, so the next case starts from an empty
        // game.
        play.unloadGame();
    }
    EXPECT_FALSE(play.loadGame(savePath + ".missing", &menu));

    // Sparse: a size that memory cannot hold fails like a missing file, unread.
    fs::resize_file(savePath, std::uintmax_t{64} << 30);
    // 64 shifted left by 30 is 64 GiB, computed in a 64-bit type because it would overflow an int.
    // The load has to return false here and not let an allocation failure escape.
    EXPECT_FALSE(load());
    EXPECT_NE(playLog().find("<CPlayState: loadGame()> Loading save game file \"" + savePath + "\" FAILED"),
              std::string::npos);
}

TEST_F(PlayStateTest, SaveWithoutAProfileFailsAndLeavesNothing)
{
    ASSERT_TRUE(load());
    game::ProfilesList& profiles = game::ProfilesList::instance();
    const int current = profiles.current;
    profiles.current = -1;
    EXPECT_FALSE(play.save());
    // The profile list outlives this test, so its current profile is put back before anything else
    // is checked.
    profiles.current = current;
    EXPECT_NE(playLog().find("<PlayState: save()> Unable to open a file"), std::string::npos);
}

TEST_F(PlayStateTest, BannerWaitsForTheCameraThenAnyReleaseResumesTheFarm)
{
    start();
    EXPECT_TRUE(play.bannerUp);
    EXPECT_TRUE(play.farm->isPaused());
    EXPECT_TRUE(play.town->isPaused());
    const std::string goal = "$ " + std::to_string(play.town->getGoal());
    // The goal's text is plain ASCII, so widening it character by character gives the same UTF-16
    // text.
    EXPECT_EQ(play.bannerText, std::u16string(goal.begin(), goal.end()));

    // The flag is set by hand to tell the two cases apart without waiting for a real flight. The
    // accepted click uses the right button, since any button's release will do.
    play.camera->idle = false;
    click(3.0f, 97.0f);
    EXPECT_TRUE(play.bannerUp) << "ignored while the camera flies";
    play.camera->idle = true;
    click(3.0f, 97.0f, kelc::tv3du::MouseRight);
    EXPECT_FALSE(play.bannerUp);
    EXPECT_TRUE(play.bannerLeaving);
    EXPECT_FALSE(play.farm->isPaused());
    EXPECT_FALSE(play.town->isPaused());

    // Nothing advances while the banner slides out.
    framesUntil([&] { return !play.bannerLeaving; });
    // Zero shows that the frames of the slide-out were not counted; the next frame is the first to
    // add its 20 ms.
    EXPECT_EQ(play.levelTime, 0u);
    frame();
    EXPECT_EQ(play.levelTime, 20u);

    // Near the top of its range the level time hands its whole seconds to the game time.
    play.levelTime = 2147483640;
    // The level time stands 7 ms below 2147483647. The frame makes it 2147483660 ms: 2147483 whole
    // seconds move to the game time and 660 ms stay behind, so no time is lost.
    play.gameTime = 5;
    frame(20);
    EXPECT_EQ(play.gameTime, 5u + 2147483u);
    EXPECT_EQ(play.levelTime, 660u);
}

TEST_F(PlayStateTest, LevelBoardPaysTheBonusThenLeadsToTheShop)
{
    start();
    dismissBanner();
    // 3725000 ms are 3725 s, or 1 h 2 min 5 s. Added to the 100 s already played they give the
    // 3825 expected below.
    play.levelTime = 3725000;
    play.gameTime = 100;
    play.town->setOrdersCompleted(19);
    play.town->setOrdersFailed(1);
    const int goal = play.town->getGoal();
    play.farm->setCash(goal);
    frame();
    ASSERT_TRUE(play.levelBoardUp);
    EXPECT_TRUE(play.farm->isPaused());
    EXPECT_TRUE(play.town->isPaused());
    // 19 orders of 20 were completed, which earns 5%. The percent is taken first in whole numbers,
    // so a goal of 5000 gives 5 * 50 = 250.
    EXPECT_EQ(play.farm->getCash(), goal + 5 * (goal / 100));
    EXPECT_EQ(play.levelTimeText, u"01:02:05");
    EXPECT_EQ(play.completedText, u"19");
    EXPECT_EQ(play.failedText, u"1");
    EXPECT_EQ(play.levelTime, 0u);
    EXPECT_EQ(play.gameTime, 3825u);

    // Payments still reach the cash under the board; nothing else moves.
    game::Truck& truck = *play.farm->getStorehouse()->getTruck();
    truck.boarPayoutPending = true;
    truck.boarsLoaded = 2;
    play.town->setToPay(7);
    const int before = play.farm->getCash();
    frame();
    // The 7 owed by the town and the bounty for two loaded boars arrive in the same frame,
    // although farm and town are paused.
    EXPECT_EQ(play.farm->getCash(), before + 7 + 2 * play.town->getBoarBounty());
    EXPECT_EQ(play.levelTime, 0u);

    // The board must have finished fading in before it takes a click, so a click sent earlier
    // would prove nothing about the click area.
    framesUntil([&] { return board(PlayState::LevelBoard).fadeDirection == 0; });
    click(1.0f, 1.0f);
    EXPECT_TRUE(play.levelBoardUp) << "outside the click area";
    clickBoardButton(PlayState::LevelBoard, 0.48f);
    EXPECT_FALSE(play.levelBoardUp);
    ASSERT_TRUE(play.levelBoardLeaving);

    framesUntil([&] { return play.goingToShop; });
    // At x 100 the board has left the screen on the right, and only then is the shop asked for.
    EXPECT_GE(board(PlayState::LevelBoard).x, 100.0f);
    frame();
    // Running frames does not move the clock, so the screen's fade-out cannot end before
    // finishFade().
    EXPECT_EQ(shop.entered, 0) << "the fade-out is still running";
    finishFade();
    frame();
    EXPECT_EQ(shop.entered, 1);
    EXPECT_EQ(current(), &shop);
}

TEST_F(PlayStateTest, LastGoalEntersTheFinishTimeAndEndsTheGameInTheStory)
{
    start(true);
    dismissBanner();
    play.gameTime = 3600;
    // 5999 ms count as 5 whole seconds, giving 3605. The goal is noticed before the frame adds its
    // own 20 ms; otherwise 6019 ms would give 3606.
    play.levelTime = 5999;
    play.farm->setCash(play.town->getGoal());
    frame();
    ASSERT_TRUE(play.wonBoardArriving);
    EXPECT_EQ(play.gameTime, 3605u);
    EXPECT_EQ(play.levelTimeText, u"01:00:05");
    // The score is entered as hours, minutes and seconds: 3605 s are 1, 0 and 5.
    EXPECT_TRUE(menu.hiScores.contains("Tester", 1, 0, 5));
    EXPECT_TRUE(play.farm->isPaused());

    clickBoardButton(PlayState::WonBoard, 0.30f);
    EXPECT_TRUE(play.wonBoardArriving) << "not taken before the board has faded in";
    framesUntil([&] { return play.wonBoardWaiting; });
    click(1.0f, 1.0f);
    EXPECT_TRUE(play.wonBoardWaiting) << "outside the click area";
    clickBoardButton(PlayState::WonBoard, 0.30f);
    ASSERT_TRUE(play.wonBoardLeaving);
    EXPECT_TRUE(play.storyAfterQuit);
    // The farm runs again while the board leaves, unlike under the level board, which keeps it
    // paused until then.
    EXPECT_FALSE(play.farm->isPaused());

    framesUntil([&] { return play.quitRequested; });
    frame();
    EXPECT_EQ(story.entered, 0);
    // The cash has stood at the goal for many frames by now, so a check repeated in each of them
    // would have entered the time more than once.
    EXPECT_EQ(menu.hiScores.entries.size(), 1u) << "entered once";
    finishFade();
    frame();
    EXPECT_EQ(story.entered, 1);
    EXPECT_EQ(play.farm, nullptr);
    EXPECT_EQ(play.scene, nullptr);
    // Leaving saves before it unloads. The last level with its goal reached is what makes the save
    // say yes.
    EXPECT_TRUE(descrambled(readBytes(savePath)).ends_with("Game time=3605\nGame finished=yes"));
}

TEST_F(PlayStateTest, EscapeOpensThePauseMenuAndStopsTheLevelTime)
{
    start();
    dismissBanner();
    frame();
    const std::uint32_t levelTime = play.levelTime;
    // The menu answers the key's release, so a single key-up event is enough.
    send(TEvent::withInts(kelc::tv3du::EventKeyUp, platform::VK_ESCAPE));
    EXPECT_TRUE(play.pauseMenu->visible);
    EXPECT_TRUE(play.farm->isPaused());
    EXPECT_TRUE(play.town->isPaused());
    for (int i = 0; i < 50; ++i)
        frame();
    // 50 frames are a full second, which would show in the level time if it were still running.
    EXPECT_EQ(play.levelTime, levelTime);

    // The quit road: saved, unloaded and back to the menu once the fade is over.
    play.requestQuit();
    // The first frame only begins the fade. The change of state needs the clock moved and one more
    // frame after that.
    frame();
    EXPECT_EQ(next.entered, 0);
    finishFade();
    frame();
    EXPECT_EQ(next.entered, 1);
    EXPECT_EQ(play.farm, nullptr);
    EXPECT_TRUE(descrambled(readBytes(savePath)).ends_with("Game finished=no"));
}

TEST_F(PlayStateTest, InterfaceTakesNoInputDuringTheFirstHintAndBuyingPaysOnlyForWhatIsPlanted)
{
    ASSERT_NO_FATAL_FAILURE(arriveOnCarrot());
    // Buttons are found by their place in the interface's sprite lists: 2 is the menu button on
    // the bar, and the Buy and Feed lists are indexed by pen, so 1 is Carrot.
    TSprite& menuButton = *play.playerInterface->barSprites.getSprite(2);
    TSprite& buyButton = *play.playerInterface->buySprites.getSprite(1);
    ASSERT_EQ(play.tutorial->step, 0);
    clickSprite(menuButton);
    EXPECT_FALSE(play.pauseMenu->visible) << "the first hint keeps the interface closed";

    play.tutorial->step = game::Tutorial::kStepFinished;
    game::Crop& carrot = *play.farm->getCrop(1);
    const int price = carrot.getBuyPrice();
    // One coin short must leave both the field and the cash untouched. With five coins to spare
    // exactly those five remain, so the price is taken once.
    play.farm->setCash(price - 1);
    clickSprite(buyButton);
    frame();
    EXPECT_FALSE(carrot.hasSeedlings());
    EXPECT_EQ(play.farm->getCash(), price - 1);
    play.farm->setCash(price + 5);
    clickSprite(buyButton);
    frame();
    EXPECT_TRUE(carrot.hasSeedlings());
    EXPECT_EQ(play.farm->getCash(), 5);

    clickSprite(menuButton);
    EXPECT_TRUE(play.pauseMenu->visible);
    EXPECT_TRUE(play.farm->isPaused());
}

TEST_F(PlayStateTest, IconAndOrderCardClicksFlyTheCameraToTheirPen)
{
    playOnCarrot();
    game::Crop& apple = *play.farm->getCrop(0);
    game::Crop& carrot = *play.farm->getCrop(1);
    apple.setAvailable(true, false);
    play.playerInterface->addCropIcon(0);
    play.playerInterface->update(0.02f); // lays the new icon out, no selection by view yet
    apple.setAlert(true);
    carrot.setAlert(true);

    // Icons are indexed by pen, so sprite 0 is Apple's, although it was added after Carrot's.
    clickSprite(*play.playerInterface->cropSprites.getSprite(0));
    EXPECT_FALSE(play.camera->idle);
    EXPECT_EQ(flightTarget(), apple.getCameraTarget());
    EXPECT_EQ(play.farm->getSelectedCrop(), 0);
    EXPECT_EQ(play.playerInterface->selectedCrop, 0);
    EXPECT_FALSE(apple.hasAlert());
    EXPECT_FALSE(carrot.hasAlert()) << "the pen selected before loses its alert";
    framesUntil([&] { return play.camera->idle; }, 5000);
    const TV_3DVECTOR appleTarget = apple.getCameraTarget();
    EXPECT_NEAR(play.camera->position.x, appleTarget.x, 1e-3f);
    EXPECT_NEAR(play.camera->position.z, appleTarget.z, 1e-3f);

    // An order of processed Carrot goods leads back to the Carrot pen; Apple keeps its alert.
    play.town->clearOrders();
    // Orders and cards are two separate lists, so both are emptied and later both receive the new
    // order; the click needs the card and the order behind it to agree.
    play.playerInterface->clearOrderCards();
    const game::Order order{41, game::kOrderWaiting, 60, 0, 3, 2, 0};
    play.town->orders.push_back(order);
    play.playerInterface->addOrderCard(order);
    // Two seconds of updates for the interface alone let the card reach its place. Whole frames
    // would also run the selection by view and the town.
    for (int i = 0; i < 100; ++i)
        play.playerInterface->update(0.02f);
    ASSERT_EQ(play.playerInterface->visibleCards.size(), 1u);
    // visibleCards holds indices into orderCards, not cards, so the shown card is found in two
    // steps.
    const game::OrderCard& card =
        play.playerInterface->orderCards[static_cast<std::size_t>(play.playerInterface->visibleCards[0])];
    apple.setAlert(true);
    // Selecting Apple directly keeps its alert, so the check below shows that the order's pen was
    // cleared and not the one selected before.
    play.farm->selectCrop(0);
    clickSprite(card.card);
    EXPECT_FALSE(play.camera->idle);
    EXPECT_EQ(flightTarget(), carrot.getCameraTarget());
    EXPECT_EQ(play.farm->getSelectedCrop(), 1);
    EXPECT_EQ(play.playerInterface->selectedCrop, 1);
    EXPECT_TRUE(apple.hasAlert());

    // While the camera flies, further clicks start nothing.
    clickSprite(*play.playerInterface->cropSprites.getSprite(0));
    // The target is compared as well as the selection, because a restarted flight would replace
    // the path's end even if the selection stayed.
    EXPECT_EQ(flightTarget(), carrot.getCameraTarget());
    EXPECT_EQ(play.farm->getSelectedCrop(), 1);
}

TEST_F(PlayStateTest, FeedAndBuyPayOnlyForWhatThePenTakes)
{
    playOnCarrot();
    game::Crop& carrot = *play.farm->getCrop(1);
    TSprite& buyButton = *play.playerInterface->buySprites.getSprite(1);
    TSprite& feedButton = *play.playerInterface->feedSprites.getSprite(1);
    const int feedPrice = carrot.getFeedPrice();
    ASSERT_GT(feedPrice, 0);

    struct Case {
        const char* what;
        float thirst;
        int cash;
        int cashAfter;
        float thirstAfter;
    };
    const Case cases[] = {
        {"not thirsty", 0.0f, feedPrice + 10, feedPrice + 10, 0.0f},
        {"too little cash", 50.0f, feedPrice - 1, feedPrice - 1, 50.0f},
        {"watered", 50.0f, feedPrice + 10, 10, 0.0f},
        {"exactly the price", 50.0f, feedPrice, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Thirst and cash are set anew for each case, so the rows do not depend on their order.
        // The last one pays down to 0: cash equal to the price is enough.
        carrot.getField().thirstyValue = c.thirst;
        play.farm->setCash(c.cash);
        clickSprite(feedButton);
        EXPECT_EQ(play.farm->getCash(), c.cashAfter) << c.what;
        EXPECT_EQ(carrot.getField().thirstyValue, c.thirstAfter) << c.what;
    }

    // A full field plants nothing, so the Buy costs nothing.
    for (int i = 0; i < 100 && carrot.buySeedlings(); ++i) {
    }
    // The loop above stops at 100 purchases, so a field that never fills fails here instead of
    // looping for ever.
    ASSERT_FALSE(carrot.buySeedlings());
    // Three times the price, so that a refusal cannot be explained by lack of money.
    const int cash = carrot.getBuyPrice() * 3;
    play.farm->setCash(cash);
    clickSprite(buyButton);
    EXPECT_EQ(play.farm->getCash(), cash);
}

TEST_F(PlayStateTest, APenIsSelectedOnlyWhileItIsTheOnlyOneInView)
{
    start();
    dismissBanner();
    ASSERT_TRUE(play.camera->load()); // back to the wide view of camera.dat, over several pens
    frame();
    ASSERT_EQ(play.farm->getSelectedCrop(), 1) << "the only pen bought";
    EXPECT_EQ(play.playerInterface->selectedCrop, 1);
    EXPECT_TRUE(play.farm->getCrop(1)->isSelected());

    game::Crop& apple = *play.farm->getCrop(0);
    apple.setAvailable(true, false); // beside it, in view too
    frame();
    // With two bought pens in view there is no single choice, so the selection is cleared in the
    // farm, the interface and the pens alike instead of staying on the last one.
    EXPECT_EQ(play.farm->getSelectedCrop(), -1);
    EXPECT_EQ(play.playerInterface->selectedCrop, -1);
    for (int c = 0; c < game::kCropCount; ++c)
        EXPECT_FALSE(play.farm->getCrop(c)->isSelected()) << c;

    apple.setAvailable(false, false);
    frame();
    EXPECT_EQ(play.farm->getSelectedCrop(), 1);
}

TEST_F(PlayStateTest, TheWheelZoomsWithThePlayStatesStepAndRightDragsPan)
{
    start();
    dismissBanner();
    frame();
    game::TCamera& camera = *play.camera;
    ASSERT_TRUE(camera.idle);

    struct Case {
        int steps;
        int levelAfter;
        float rise; // height of the zoom's target over the camera
    };
    // The order of the rows matters, as each starts from the zoom level left by the one before: a
    // step inwards at level 0 does nothing, a step outwards rises 2.5 to level 1, and the next
    // step inwards comes back down.
    for (const Case c : {Case{0, 0, 0.0f}, Case{1, 0, 0.0f}, Case{-1, 1, 2.5f}, Case{1, 0, -2.5f}}) {
        // Values unlike the play state's own are planted first, so finding 2.5 and 40 afterwards
        // proves that the wheel event set them.
        camera.zoomStep = 9.0f;
        camera.zoomSpeed = 1.0f;
        const float y = camera.position.y;
        send(TEvent::withInts(kelc::tv3du::EventMouseWheel, c.steps));
        EXPECT_EQ(camera.zoomLevel, c.levelAfter) << c.steps;
        if (c.rise == 0.0f) {
            EXPECT_TRUE(camera.arrived) << c.steps;
            continue;
        }
        EXPECT_EQ(camera.zoomStep, 2.5f);
        EXPECT_EQ(camera.zoomSpeed, 40.0f);
        EXPECT_NEAR(flightTarget().y - y, c.rise, 1e-4f);
        framesUntil([&] { return camera.arrived; }, 5000);
        EXPECT_NEAR(camera.position.y, y + c.rise, 1e-3f);
    }

    // The camera follows a right-button drag sideways (x), against the cursor, and only then.
    moveTo(50.0f, 50.0f);
    const TV_3DVECTOR start = camera.position;
    send(TEvent::withInts(kelc::tv3du::EventMouseDown, kelc::tv3du::MouseRight));
    moveTo(53.0f, 50.0f);
    // Three units of cursor movement are three units of camera movement; fabs leaves the sign out
    // of the check.
    EXPECT_NEAR(std::fabs(camera.position.x - start.x), 3.0f, 1e-3f);
    EXPECT_NEAR(camera.position.y, start.y, 1e-3f);
    EXPECT_NEAR(camera.position.z, start.z, 1e-3f);
    moveTo(50.0f, 50.0f);
    // Moving the cursor back brings the camera back, so a drag adds up without drift.
    EXPECT_NEAR(camera.position.x, start.x, 1e-3f);
    moveTo(50.0f, 54.0f);
    EXPECT_GT(std::fabs(camera.position.z - start.z), 1.0f) << "a drag downwards pans forwards";
    EXPECT_NEAR(camera.position.y, start.y, 1e-3f);
    send(TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseRight));
    const TV_3DVECTOR released = camera.position;
    moveTo(58.0f, 40.0f);
    EXPECT_EQ(camera.position, released);
}

TEST_F(PlayStateTest, ADraggedProductMovesOnlyWithTheMouseAndKeepsTheInterfaceClosed)
{
    playOnCarrot();
    game::Crop& carrot = *play.farm->getCrop(1);
    game::Product product(2, 1000, play.playerInterface->cropSprites.getSprite(1), -1, false);
    product.sprite.x = 40.0f;
    product.sprite.y = 40.0f;
    carrot.getField().products.push_back(product);
    // push_back() stored a copy, so the test follows the product inside the field and not the
    // local one. The reference holds as long as the field's list is not changed.
    TSprite& dragged = carrot.getField().products.back().sprite;
    const float w = dragged.getWidth();
    const float h = dragged.getHeight();

    moveTo(40.0f + w / 2.0f, 40.0f + h / 2.0f);
    send(TEvent::withInts(kelc::tv3du::EventMouseDown, kelc::tv3du::MouseLeft));
    ASSERT_GE(carrot.getDraggedProduct(), 0);
    moveTo(45.0f + w / 2.0f, 43.0f + h / 2.0f);
    // The product was gripped at its middle and the cursor then moved by 5 and 3. It keeps its
    // distance to the cursor, so 40, 40 becomes 45, 43 without a jump.
    EXPECT_FLOAT_EQ(dragged.x, 45.0f);
    EXPECT_FLOAT_EQ(dragged.y, 43.0f);

    // None of these moves the cursor. The wheel event has 0 steps to leave the camera alone, and
    // the second press of the left button must not start the drag afresh.
    const TEvent others[] = {
        TEvent::withInts(kelc::tv3du::EventKeyDown, 'A'),      TEvent::withInts(kelc::tv3du::EventKeyUp, 'A'),
        TEvent::withInts(kelc::tv3du::EventChar, 'a'),         TEvent::withInts(kelc::tv3du::EventMouseWheel, 0),
        TEvent::withInts(kelc::tv3du::EventMouseDown, kelc::tv3du::MouseRight),
        TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseRight),
        TEvent::withInts(kelc::tv3du::EventMouseDown, kelc::tv3du::MouseLeft),
    };
    for (const TEvent& e : others) {
        send(e);
        EXPECT_FLOAT_EQ(dragged.x, 45.0f) << "event " << e.type;
        EXPECT_FLOAT_EQ(dragged.y, 43.0f) << "event " << e.type;
    }

    // The menu button is not taken while the product hangs on the cursor.
    TSprite menuButton = *play.playerInterface->barSprites.getSprite(2);
    // The press finds the product still held, so the button ignores it, and the release that
    // follows ends the drag. The next click is then free to open the menu.
    click(menuButton.x + menuButton.getWidth() / 2.0f, menuButton.y + menuButton.getHeight() / 2.0f);
    EXPECT_FALSE(play.pauseMenu->visible);
    EXPECT_EQ(carrot.getDraggedProduct(), -1) << "the release dropped it";
    frame(); // the product goes back to its place on the field
    clickSprite(menuButton);
    EXPECT_TRUE(play.pauseMenu->visible);
}

// Ways a drag can lose its release: to the pause menu, to a board, to a state change or to
// a window without focus.
enum class DragCut { Escape, LevelBoard, Reentry, FocusLoss };

// Joins the fixture with a parameter, so that each kind of interruption runs as a test of its own
// on a fresh game.
class DragCutShortTest : public PlayStateTest, public ::testing::WithParamInterface<DragCut> {};

TEST_P(DragCutShortTest, EndsAsADropThatNothingTakesAndTheNextBuyPays)
{
    ASSERT_NO_FATAL_FAILURE(playOnCarrot());
    game::Crop& carrot = *play.farm->getCrop(1);
    game::Product product(2, 1000, play.playerInterface->cropSprites.getSprite(1), -1, false);
    product.sprite.x = 40.0f;
    product.sprite.y = 40.0f;
    carrot.getField().products.push_back(product);
    game::Product& dragged = carrot.getField().products.back();
    moveTo(40.0f + dragged.sprite.getWidth() / 2.0f, 40.0f + dragged.sprite.getHeight() / 2.0f);
    send(TEvent::withInts(kelc::tv3du::EventMouseDown, kelc::tv3du::MouseLeft));
    // The right button is held as well, so the interruption has to end both a product drag and a
    // camera pan.
    send(TEvent::withInts(kelc::tv3du::EventMouseDown, kelc::tv3du::MouseRight));
    moveTo(45.0f, 45.0f);
    ASSERT_TRUE(dragged.dragged);
    ASSERT_TRUE(play.rightButtonHeld);

    // These releases are delivered only after something else has taken the input, and must not be
    // needed to end the drag.
    const TEvent leftUp = TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft);
    const TEvent rightUp = TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseRight);
    switch (GetParam()) {
    case DragCut::Escape:
        send(TEvent::withInts(kelc::tv3du::EventKeyUp, platform::VK_ESCAPE));
        ASSERT_TRUE(play.pauseMenu->visible);
        send(leftUp);
        send(rightUp);
        framesUntil([&] { return play.pauseMenu->column.idle; }); // unrolled: Escape closes it
        send(TEvent::withInts(kelc::tv3du::EventKeyUp, platform::VK_ESCAPE));
        framesUntil([&] { return !play.pauseMenu->visible; });
        break;
    case DragCut::LevelBoard:
        play.farm->setCash(play.town->getGoal());
        frame();
        ASSERT_TRUE(play.levelBoardUp);
        send(leftUp);
        send(rightUp);
        // The late releases reach the board, which must not take them for a click on its button.
        EXPECT_TRUE(play.levelBoardUp);
        break;
    case DragCut::Reentry:
        enter("Play state");
        finishFade();
        ASSERT_TRUE(play.bannerUp);
        send(leftUp);
        send(rightUp);
        // A release is also what dismisses the banner, so the wait covers both its standing and
        // its leaving.
        framesUntil([&] { return !play.bannerUp && !play.bannerLeaving; });
        break;
    case DragCut::FocusLoss: {
        kelc::tv3du::TWindow& window = kelc::tv3du::TWindow::instance;
        // The two messages change the window's active flag, which belongs to a shared object, so
        // it is restored for the tests that follow.
        const bool wasActive = window.active;
        window.windowProc({platform::WM_KILLFOCUS, 0, 0});
        window.windowProc({platform::WM_SETFOCUS, 0, 0});
        window.active = wasActive;
        frame();
        break;
    }
    }
    EXPECT_EQ(carrot.getDraggedProduct(), -1);
    EXPECT_FALSE(dragged.dragged);
    EXPECT_FALSE(dragged.free) << "nothing took it";
    EXPECT_FALSE(play.rightButtonHeld) << "the camera pans no more";
    // The board is still up here and keeps the interface closed, so the purchase below could not
    // work.
    if (GetParam() == DragCut::LevelBoard)
        return;

    frame();
    const int price = carrot.getBuyPrice();
    play.farm->setCash(price + 5);
    clickSprite(*play.playerInterface->buySprites.getSprite(1));
    // A drag left over would swallow this click as its drop, and the cash would stay at the price
    // plus 5.
    EXPECT_EQ(play.farm->getCash(), 5) << "the first click on Buy pays";
}

std::string dragCutName(const ::testing::TestParamInfo<DragCut>& info)
{
    // Indexed by the enumerator's value, so the names must keep the order of DragCut, and a new
    // enumerator needs an entry here and in the list of values below. GoogleTest accepts only
    // letters, digits and underscores in such names.
    static const char* const names[] = {"Escape", "LevelBoard", "Reentry", "FocusLoss"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(WaysIn, DragCutShortTest,
                         ::testing::Values(DragCut::Escape, DragCut::LevelBoard, DragCut::Reentry, DragCut::FocusLoss),
                         dragCutName);

TEST_F(PlayStateTest, AtTheBoarStepTheSelectedPensBoarComesBackUntilItIsCaught)
{
    // The step is changed in the file before loading, so the test also covers a game resumed in
    // the middle of the tutorial.
    editSave("Current step=0", "Current step=8");
    ASSERT_NO_FATAL_FAILURE(arriveOnCarrot());
    ASSERT_EQ(play.tutorial->step, 8);
    game::Boar& boar = play.farm->getCrop(1)->getBoar();
    EXPECT_TRUE(boar.attacking) << "sent after the reload";

    // The empty field feeds it nothing: its first meal sends it away uncaught.
    framesUntil([&] { return !boar.attacking; }, 3000);
    // One frame after the boar has gone is enough to send it again, since the step has not been
    // completed.
    frame();
    EXPECT_TRUE(boar.attacking) << "sent again";

    float x = 0.0f;
    float y = 0.0f;
    // The position comes in the units of mouse events, so it can be clicked directly. It is read
    // just before the click because the boar moves.
    boar.getScreenPosition(x, y);
    click(x, y);
    EXPECT_TRUE(boar.waitingForTruck);
    EXPECT_EQ(play.tutorial->step, 9);
}

TEST_F(PlayStateTest, EventsAreIgnoredWhileTheScreenFades)
{
    ASSERT_TRUE(load());
    enter("Play state"); // the 300 ms fade-in runs on a clock that stands still
    // The frames bring the camera to rest while the fade stands still, so the fade alone can be
    // the reason why the banner ignores the click.
    framesUntil([&] { return play.camera->idle; }, 5000);
    send(TEvent::withInts(kelc::tv3du::EventKeyUp, platform::VK_ESCAPE));
    click(50.0f, 50.0f);
    EXPECT_FALSE(play.pauseMenu->visible);
    EXPECT_TRUE(play.bannerUp);
    finishFade();
    click(50.0f, 50.0f);
    EXPECT_FALSE(play.bannerUp);
    framesUntil([&] { return !play.bannerLeaving; });

    // Input closes as soon as the quit is requested, before any frame has run.
    play.requestQuit();
    send(TEvent::withInts(kelc::tv3du::EventKeyUp, platform::VK_ESCAPE));
    EXPECT_FALSE(play.pauseMenu->visible);
}

TEST_F(PlayStateTest, ACameraCentreOfAPenStartsAFlightThereAndAnyOtherLeavesTheCamera)
{
    std::string previous = "Center at=1\n";
    // The value is read as atoi reads it: "x" is 0 and "7th" is 7.
    const std::vector<std::pair<std::string, int>> values = {
        {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4},  {"5", 5},     {"6", 6},    {"7", 7},
        {"8", 8}, {"-1", -1}, {"9", 9}, {"100", 100}, {"-9", -9}, {"x", 0}, {"7th", 7}};
    // Each round replaces the line written by the round before, which is why `previous` moves
    // along.
    for (const auto& [value, pen] : values) {
        SCOPED_TRACE("Center at=" + value);
        const std::string line = "Center at=" + value + "\n";
        editSave(previous, line);
        previous = line;
        play.camera.reset(); // each game starts from the camera.dat position
        // The game of the round before is not unloaded first; a load has to take its place.
        ASSERT_TRUE(load());
        // The nine pens are numbered 0 to 8. Text that is no number reads as 0 and so flies to the
        // first pen, while -1 and 9 lie just outside the range.
        if (pen < 0 || pen > 8) {
            EXPECT_TRUE(play.camera->idle);
            continue;
        }
        EXPECT_FALSE(play.camera->idle);
        EXPECT_EQ(flightTarget(), play.farm->getCrop(pen)->getCameraTarget());
    }
}

TEST_F(PlayStateTest, GameTimesOutsideTheirRangeAreClamped)
{
    struct Case {
        const char* levelTime;
        const char* gameTime;
        std::uint32_t level;
        std::uint32_t game;
    };
    // Negative values become 0 and values too large become the highest allowed, even when they do
    // not fit 32 bits. The two limits differ: 2147483645 for the level time, 4294967295 for the
    // game time.
    const Case cases[] = {
        {"12345", "678", 12345u, 678u},
        {"-5", "-1", 0u, 0u},
        {"2147483646", "4294967295", 2147483645u, 4294967295u}, // the level time stays below its roll-over
        {"99999999999", "99999999999", 2147483645u, 4294967295u},
        {"abc", "", 0u, 0u},
    };
    std::string previous = "[Game]\nLevel time=0\nGame time=0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levelTime) + " " + c.gameTime);
        const std::string section = std::string("[Game]\nLevel time=") + c.levelTime + "\nGame time=" + c.gameTime + "\n";
        editSave(previous, section);
        previous = section;
        ASSERT_TRUE(load());
        EXPECT_EQ(play.levelTime, c.level);
        EXPECT_EQ(play.gameTime, c.game);
    }
}

TEST_F(PlayStateTest, AFailedSaveLogsWhichStepFailedAndKeepsTheOldSave)
{
    ASSERT_TRUE(load());
    const std::string old = readBytes(savePath);
    // A time that the old save does not hold makes the texts differ, so an overwritten save would
    // be noticed.
    play.levelTime = 4321;
    const fs::path folder = fs::path(savePath).parent_path();
    // The number of entries before the failures; the same number afterwards shows that nothing was
    // left behind.
    const auto files = std::distance(fs::directory_iterator(folder), fs::directory_iterator());

    // The temporary file cannot be created: the profiles folder is gone.
    const fs::path away = folder.string() + ".away";
    fs::rename(folder, away);
    EXPECT_FALSE(play.save());
    fs::rename(away, folder);
    EXPECT_NE(playLog().find("<PlayState: save()> Unable to open a file " + savePath), std::string::npos);
    EXPECT_EQ(readBytes(savePath), old);

    // Written but not renamed: a folder stands where the save was.
    fs::rename(savePath, savePath + ".kept");
    // A file cannot be renamed onto a folder, so the writing succeeds and the last step fails. The
    // folder is empty, which lets fs::remove() take it away again.
    fs::create_directory(savePath);
    EXPECT_FALSE(play.save());
    fs::remove(savePath);
    fs::rename(savePath + ".kept", savePath);
    EXPECT_NE(playLog().find("<PlayState: save()> Unable to save farm data, file " + savePath),
              std::string::npos);
    EXPECT_EQ(readBytes(savePath), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), files)
        << "no temporary file is left";
    // The same game saves normally afterwards, so neither failure left it unable to save.
    ASSERT_TRUE(play.save());
    EXPECT_TRUE(descrambled(readBytes(savePath)).find("Level time=4321\n") != std::string::npos);
}

// Start-up's release after a game was loaded and played: the game, whose pens, boar and
// interface use the menu's sound player, goes before it (the sanitised build watches for a
// use after release).
TEST_F(PlayStateTest, StartUpReleasesEveryStateAfterAGameWasLoaded)
{
    game::GameStates states;
    ASSERT_TRUE(states.createAndLoad());
    ASSERT_TRUE(states.play->loadGame(savePath, states.menu));
    ASSERT_NE(states.play->soundPlayer, nullptr);
    // The play state merely borrows the player that the menu owns, which is why the order of
    // release matters.
    EXPECT_EQ(states.play->soundPlayer, states.menu->soundPlayer.get());
    states.play->onEnter(nullptr);
    // A few updates put the loaded game to use, so the release meets a running game and not one
    // just built.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(states.play->update(0.02f, 20));
    states.release();
    EXPECT_EQ(states.story, nullptr);
    EXPECT_EQ(states.play, nullptr);
    EXPECT_EQ(states.menu, nullptr);
    EXPECT_EQ(states.shop, nullptr);
    EXPECT_EQ(states.intro, nullptr);
    // The pointers were cleared by the first call, so a second one must find nothing and do no
    // harm.
    states.release(); // nothing is left to release
}

TEST(PlayStateRules, LevelBonusTiers)
{
    struct Case {
        int goal, completed, failed, bonus;
    };
    // No failed order earns 10%, 19 of 20 earns 5% and 18 of 20 nothing. The percent is a whole
    // number: a goal of 150 gives 10 * 1 = 10, and 99 gives 10 * 0 = 0.
    for (const Case c : {Case{5000, 12, 0, 500}, Case{5000, 19, 1, 250}, Case{5000, 18, 2, 0}, Case{150, 3, 0, 10},
                         Case{99, 3, 0, 0}})
        EXPECT_EQ(PlayState::levelBonus(c.goal, c.completed, c.failed), c.bonus)
            << c.goal << " " << c.completed << " " << c.failed;
}

TEST(PlayStateRules, TimeTexts)
{
    EXPECT_EQ(PlayState::timeText(247), u"00:04:07");
    EXPECT_EQ(PlayState::timeText(3725), u"01:02:05");
    // 360000 s are exactly 100 hours: the hours grow a third digit and do not wrap round.
    EXPECT_EQ(PlayState::timeText(360000), u"100:00:00");
}

} // namespace
