/*
 * Drives the tutorial's step machine by hand and checks the step, hint sprites and sounds after
 * each move. A test loads a small save text into a Tutorial, sets the click results and farm state
 * it reads, then sends a mouse release or runs frames. Steps go from 0 to 9, with 10 as an
 * interruption for the machine hint and 11 or 13 as ends. The interface has to be loaded first,
 * since hint positions come from its sprites. Tutorials within one test share interface, farm,
 * town and sound recorder, so state set for one is seen by the next.
 */
#include "game/interface/Tutorial.h"

#include "InterfaceFixture.h"
#include "PrivateWorkFolder.h"
#include "RunFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/TCfgFile.h"
#include "game/interface/PlayerInterface.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Town.h"

using game::Tutorial;
using kelc::file::TCfgFile;
using kelc::tv3du::TEvent;
using kelc::tv3du::TSprite;
namespace fs = std::filesystem;

namespace {

// Registered during static initialisation, so the environment is known before the tests start.
// GoogleTest takes ownership of the pointer and deletes it.
[[maybe_unused]] const auto* const kWorkFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);

// Reads the log afresh from the current folder; a missing file gives an empty string. Callers note
// its size first and search from that offset, so a message from an earlier load can't satisfy the
// check.
std::string readLog()
{
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TCfgFile saveWithStep(const std::string& step)
{
    TCfgFile save;
    TCfgFile::parse("[Town]\nA=1\n\n[Tutorial]\nCurrent step=" + step + "\n\n[Camera]\nB=2\n", save);
    return save;
}

// Hints of 480 x 240 pixels: 25 x 20 percent of the 1920 x 1200 screen.
void writeHints(int count)
{
    std::vector<fixture::InterfaceData::Rect> hints(static_cast<size_t>(count), {0, 0, 480, 240});
    fixture::InterfaceData::writeScript("../Tutorial sprites", hints);
}

constexpr int kHintSoundGroup = 13;

// Member order matters: farm and town take the address of ui, and tutorial takes references to
// objects declared above it. Destruction runs the other way, tutorial first.
struct TutorialTest : ::testing::Test {
    fixture::Screen screen{1920, 1200};
    fixture::InterfaceData data;
    fixture::EffectRecorder sounds;
    game::PlayerInterface ui;
    std::array<std::unique_ptr<game::Crop>, game::kCropCount> crops;
    game::Farm farm{nullptr, &ui};
    game::Town town{&ui};
    Tutorial tutorial{ui, farm, town, sounds};

    TutorialTest()
    {
        for (int c = 0; c < game::kCropCount; ++c) {
            crops[static_cast<size_t>(c)] = std::make_unique<game::Crop>(c, game::cropKinds[c], nullptr);
            farm.crops[c] = crops[static_cast<size_t>(c)].get();
        }
    }
    // This body runs before the members are destroyed, so Farm's destructor finds null crop
    // pointers and the unique_ptr array stays the only owner.
    ~TutorialTest() override
    {
        for (game::Crop*& crop : farm.crops)
            crop = nullptr;
    }
    // ASSERT_TRUE returns from its function and can't be used in a constructor, so the steps that
    // can fail are here. A fatal failure keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(ui.load(nullptr));
        writeHints(11);
    }
    void load(int step)
    {
        const TCfgFile save = saveWithStep(std::to_string(step));
        ASSERT_TRUE(tutorial.load(save));
    }
    game::Crop& crop(int c) { return *crops[static_cast<size_t>(c)]; }
    TSprite& hint(int n) { return *tutorial.hints.sprites[static_cast<size_t>(n)]; }
    // A mouse release after the interface has left these click results.
    void click(int clickedCrop = -1, bool buy = false, bool feed = false)
    {
        // All three results are written on each call, so click() after click(4) reports no pen
        // (-1), no Buy and no Feed.
        ui.clickedCrop = clickedCrop;
        ui.buyClicked = buy;
        ui.feedClicked = feed;
        tutorial.onEvent(TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft));
    }
    // Frames as the play state runs them: update while the step is at most 11, then render.
    void frames(int count, float dt = 0.05f)
    {
        for (int i = 0; i < count; ++i) {
            // Tested on each frame because update() can change the step itself: once a dismissed
            // machine hint has faded the step may be 13, and the remaining frames only render.
            if (tutorial.step <= 11)
                tutorial.update(dt);
            tutorial.render();
        }
    }
    int hintSounds() const
    {
        int count = 0;
        for (const auto& [group, entry] : sounds.played)
            count += group == kHintSoundGroup && entry == 0;
        return count;
    }
    void addProduct(int c, float x, float y)
    {
        game::Product product(0, 100, nullptr, 0, false);
        product.sprite.x = x;
        product.sprite.y = y;
        crop(c).field.products.push_back(product);
    }
};

} // namespace

TEST_F(TutorialTest, LoadFailsWithoutItsSectionOrWithTooFewHints)
{
    TCfgFile noSection;
    TCfgFile::parse("[Town]\nA=1\n[Camera]\nB=2\n", noSection);
    size_t logged = readLog().size();
    EXPECT_FALSE(tutorial.load(noSection));
    EXPECT_NE(readLog().find("<Tutorial: load()> Can't get tutorial section", logged), std::string::npos);

    for (const int count : {0, 10}) {
        if (count == 0)
            fs::remove("Data/Scripts/Tutorial sprites.dat");
        else
            writeHints(count);
        logged = readLog().size();
        Tutorial other(ui, farm, town, sounds);
        EXPECT_FALSE(other.load(saveWithStep("0"))) << count;
        EXPECT_NE(readLog().find("<Tutorial: load()> Loading sprites FAILED", logged), std::string::npos) << count;
        // A script that is one hint short leaves no partial list behind.
        EXPECT_TRUE(other.hints.sprites.empty()) << count;
    }
}

TEST_F(TutorialTest, SavesOnlyTheStepAndReadsItBack)
{
    for (const int step : {-1, 0, 3, 6, 9, 11, 13}) {
        Tutorial first(ui, farm, town, sounds);
        ASSERT_TRUE(first.load(saveWithStep(std::to_string(step))));
        // Set after the load to values a fresh Tutorial doesn't have, to show that they stay out
        // of the saved text and read back as -1 and false.
        first.returnStep = 9;
        first.machineHintShown = true;
        std::string text = "before\n";
        first.save(text);
        EXPECT_EQ(text, "before\n[Tutorial]\nCurrent step=" + std::to_string(step) + "\n\n");

        TCfgFile reread;
        TCfgFile::parse(text + "[Camera]\nB=2\n", reread);
        Tutorial second(ui, farm, town, sounds);
        ASSERT_TRUE(second.load(reread));
        EXPECT_EQ(second.step, step);
        EXPECT_EQ(second.returnStep, -1);
        EXPECT_FALSE(second.machineHintShown);
    }
}

TEST_F(TutorialTest, TheNewGameSaveStartsAtTheWelcome)
{
    const char* source = std::getenv("GLENROW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(fs::path(source) / "data/Data/Scripts/Default.dat", std::ios::binary);
    ASSERT_TRUE(in);
    TCfgFile save;
    TCfgFile::parse(std::string(std::istreambuf_iterator<char>(in), {}), save);
    ASSERT_TRUE(tutorial.load(save));
    EXPECT_EQ(tutorial.step, 0);
    EXPECT_EQ(hint(0).fadeDirection, 1);
}

TEST_F(TutorialTest, LoadPreparesTheSavedStepsHintAndLaysOutTheRest)
{
    load(7);
    for (int n = 0; n < 11; ++n) {
        EXPECT_FLOAT_EQ(hint(n).alpha, 0.0f) << n;
        EXPECT_EQ(hint(n).colour, 0x00FFFFFFu) << n;
        EXPECT_EQ(hint(n).fadeDirection, n == 7 ? 1 : 0) << n;
    }
    // A hint is 25 wide and 20 high in percent of the screen: (100 - 25) / 2 = 37.5 centres it
    // across, and (100 - 20) / 2 = 40 centres the welcome hint vertically.
    EXPECT_FLOAT_EQ(hint(7).x, 37.5f);
    EXPECT_FLOAT_EQ(hint(7).y, 5.0f);
    EXPECT_FLOAT_EQ(hint(0).x, 37.5f);
    EXPECT_FLOAT_EQ(hint(0).y, 40.0f);
    EXPECT_FLOAT_EQ(hint(8).y, 15.0f);
    TSprite& menuButton = *ui.barSprites.sprites[2];
    EXPECT_FLOAT_EQ(hint(1).x, menuButton.x - 25.0f);
    EXPECT_FLOAT_EQ(hint(1).y, menuButton.y);
    EXPECT_FLOAT_EQ(hint(2).y, ui.cropSprites.sprites[0]->getHeight() + 1.0f);
    EXPECT_FLOAT_EQ(hint(3).x, 2.0f);
    const float buyWidth = ui.buySprites.sprites[0]->getWidth();
    // The factors leave a gap beside the hint's own size: 1.05 * 25 = 26.25 keeps 1.25 free to the
    // right, and 1.1 * 20 = 22 keeps 2 free below.
    EXPECT_FLOAT_EQ(hint(4).x, 100.0f - buyWidth - 1.05f * 25.0f);
    EXPECT_FLOAT_EQ(hint(4).y, ui.barSprites.sprites[0]->y - 1.1f * 20.0f);
    EXPECT_FLOAT_EQ(hint(9).x, hint(4).x);
    EXPECT_FLOAT_EQ(hint(9).y, hint(4).y - 20.0f);
    EXPECT_FLOAT_EQ(hint(5).y, 100.0f - ui.cardSprites.sprites.back()->getHeight() - 1.1f * 20.0f);
    // Has to come before the next load: both Tutorials work on the same farm, and loading at step
    // 3 sets this mark.
    EXPECT_FALSE(crop(1).alert);

    Tutorial atThree(ui, farm, town, sounds);
    ASSERT_TRUE(atThree.load(saveWithStep("3")));
    EXPECT_TRUE(crop(1).alert) << "the Carrot pen is marked";
}

TEST_F(TutorialTest, FirstStepsFollowClicksBuyAndTheFirstOrder)
{
    load(0);
    frames(10);
    EXPECT_GT(hint(0).alpha, 0.0f);
    EXPECT_EQ(hintSounds(), 1) << "once per hint";

    click();
    EXPECT_EQ(tutorial.step, 1);
    EXPECT_EQ(hint(0).fadeDirection, -1);
    frames(10);
    EXPECT_FLOAT_EQ(hint(0).alpha, 0.0f);
    EXPECT_EQ(hintSounds(), 2);

    click();
    EXPECT_EQ(tutorial.step, 2) << "a click beside the pen icons";
    click();
    EXPECT_EQ(tutorial.step, 2) << "waits for a pen icon";
    // Pen 4, though pen 1 is the marked one: steps 2 and 3 both accept another pen.
    click(4);
    EXPECT_EQ(tutorial.step, 3);
    EXPECT_TRUE(crop(1).alert);
    frames(5);
    click(4);
    EXPECT_EQ(tutorial.step, 4);
    EXPECT_FALSE(crop(1).alert) << "mark cleared on leaving step 3";

    click();
    EXPECT_EQ(tutorial.step, 4) << "waits for Buy";
    click(-1, true);
    EXPECT_EQ(tutorial.step, 5);
    // The sound belongs to the hint appearing, not to entering step 5, so this count must hold
    // until an order arrives.
    const int before = hintSounds();
    frames(10);
    EXPECT_FLOAT_EQ(hint(5).alpha, 0.0f) << "no order yet";
    EXPECT_EQ(hintSounds(), before);
    // The second value is the state: with 6 the entry doesn't count as an order, with 0 below it
    // does.
    town.orders.push_back({1, 6, 30, 0, 2, 3, 0});
    frames(10);
    EXPECT_FLOAT_EQ(hint(5).alpha, 0.0f) << "a free card's state is no order";
    town.orders.push_back({2, 0, 30, 0, 2, 3, 0});
    frames(10);
    EXPECT_GT(hint(5).alpha, 0.0f);
    EXPECT_EQ(hintSounds(), before + 1);

    click();
    EXPECT_EQ(tutorial.step, 6);
    EXPECT_TRUE(tutorial.productHintHidden);
    EXPECT_EQ(hint(5).fadeDirection, -1);
    EXPECT_EQ(hint(6).fadeDirection, 0) << "waits for a product";
}

TEST_F(TutorialTest, APenIconClickOnTheMenuButtonHintSkipsToTheCarrotPen)
{
    load(1);
    // Pen 0 is the lowest index, so code that took 0 for no pen would stop at step 2 here. Hint 2
    // is passed over and doesn't start to fade.
    click(0);
    EXPECT_EQ(tutorial.step, 3);
    EXPECT_TRUE(crop(1).alert);
    EXPECT_EQ(hint(3).fadeDirection, 1);
    EXPECT_EQ(hint(2).fadeDirection, 0);
}

TEST_F(TutorialTest, TheProductHintFollowsTheSelectedPensFirstProduct)
{
    load(6);
    farm.selectedCrop = 1;
    frames(10);
    EXPECT_FLOAT_EQ(hint(6).alpha, 0.0f);
    click();
    EXPECT_EQ(tutorial.step, 6) << "no click counts while the hint is hidden";
    EXPECT_EQ(hintSounds(), 0);

    addProduct(1, 40.0f, 60.0f);
    frames(3);
    EXPECT_GT(hint(6).alpha, 0.0f);
    // Centred above the product: 40 - 25 / 2 = 27.5 across, and 60 - 20 = 40 puts the hint's lower
    // edge at the product's y.
    EXPECT_FLOAT_EQ(hint(6).x, 40.0f - 12.5f);
    EXPECT_FLOAT_EQ(hint(6).y, 60.0f - 20.0f);
    EXPECT_EQ(hintSounds(), 1);

    crop(1).field.products[0].free = true;
    frames(20);
    EXPECT_TRUE(tutorial.productHintHidden);
    EXPECT_FLOAT_EQ(hint(6).alpha, 0.0f);
    // The same entry counts again, and the hint's return plays a second sound: here the sound
    // follows each appearance, not the step.
    crop(1).field.products[0].free = false;
    frames(2);
    EXPECT_EQ(hintSounds(), 2) << "every time the hint comes back";

    click();
    EXPECT_EQ(tutorial.step, 7);
    EXPECT_FLOAT_EQ(hint(7).y, 5.0f);
    EXPECT_EQ(hint(7).fadeDirection, 1);
}

TEST_F(TutorialTest, TheBoarIsSentAndTheStepWaitsUntilItIsCaught)
{
    load(7);
    farm.selectedCrop = 2;
    game::Boar& boar = crop(2).getBoar();
    // Set before the click, because leaving step 7 fills the timer from the interval: 12 s become
    // 12000 ms.
    boar.attackInterval = 12;
    click();
    EXPECT_EQ(tutorial.step, 8);
    EXPECT_EQ(boar.attackTimeElapsed, 12000);

    const int before = hintSounds();
    frames(10);
    EXPECT_FLOAT_EQ(hint(8).alpha, 0.0f) << "shown only while the boar attacks";
    EXPECT_EQ(hintSounds(), before);
    boar.attacking = true;
    frames(10);
    EXPECT_GT(hint(8).alpha, 0.0f);
    EXPECT_EQ(hintSounds(), before + 1);

    click();
    EXPECT_EQ(tutorial.step, 8);
    boar.waitingForTruck = true;
    // The boar in pen 2 is already caught, but with no pen selected the click doesn't count.
    // Selecting pen 2 again lets the same click through.
    farm.selectedCrop = -1;
    click();
    EXPECT_EQ(tutorial.step, 8) << "the selected pen's boar";
    farm.selectedCrop = 2;
    click();
    EXPECT_EQ(tutorial.step, 9);
}

TEST_F(TutorialTest, ABoarThatIsAwayIsSentAgainUntilItIsCaught)
{
    struct Case {
        const char* name;
        bool attacking;
        bool eating;
        bool waitingForTruck;
        int expectedElapsed;
    };
    // An interval of 12 s: a sent boar's timer stands at 12000 ms.
    const Case cases[] = {
        {"left uncaught", false, false, false, 12000},
        {"running", true, false, false, 0},
        {"eating", true, true, false, 0},
        {"caged", false, false, true, 0},
    };
    for (const Case& c : cases) {
        // Step 8 is reached once by a click from 7 and once from a save; sending the boar again
        // must work both ways.
        for (const int loadedStep : {7, 8}) {
            Tutorial tutorial(ui, farm, town, sounds);
            ASSERT_TRUE(tutorial.load(saveWithStep(std::to_string(loadedStep))));
            farm.selectedCrop = 2;
            game::Boar& boar = crop(2).getBoar();
            boar.attackInterval = 12;
            if (loadedStep == 7)
                tutorial.onEvent(TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft));
            ASSERT_EQ(tutorial.step, 8);
            boar.attacking = c.attacking;
            boar.eating = c.eating;
            boar.waitingForTruck = c.waitingForTruck;
            // Cleared after the click that filled it, so a 12000 found below comes from update().
            boar.attackTimeElapsed = 0;
            tutorial.update(0.05f);
            EXPECT_EQ(boar.attackTimeElapsed, c.expectedElapsed) << c.name << ", from step " << loadedStep;
        }
    }

    // With no pen selected the first update has no boar to send. The step must still send one when
    // pen 4 is selected later, using that pen's own interval: 30 s give 30000.
    Tutorial between(ui, farm, town, sounds);
    ASSERT_TRUE(between.load(saveWithStep("8")));
    farm.selectedCrop = -1;
    between.update(0.05f);
    farm.selectedCrop = 4;
    crop(4).getBoar().attackInterval = 30;
    between.update(0.05f);
    EXPECT_EQ(crop(4).getBoar().attackTimeElapsed, 30000) << "the boar of the pen selected later";
}

TEST_F(TutorialTest, FeedEndsTheTutorialAtOnceOrAfterTheThirstHintHasFaded)
{
    load(9);
    crop(4).field.thirstyValue = 80.0f;
    frames(5);
    EXPECT_FALSE(tutorial.thirstHintShown) << "80 is not above 80";
    click();
    EXPECT_EQ(tutorial.step, 9) << "only Feed counts";
    click(-1, false, true);
    EXPECT_EQ(tutorial.step, 11);
    EXPECT_EQ(tutorial.returnStep, 9);

    // The first tutorial has finished, so the other path needs a new one. Pen 4 still stands at
    // 80, so it is the 81 in pen 8 that brings up the thirst hint.
    Tutorial thirsty(ui, farm, town, sounds);
    ASSERT_TRUE(thirsty.load(saveWithStep("9")));
    crop(8).field.thirstyValue = 81.0f;
    for (int i = 0; i < 10; ++i) {
        thirsty.update(0.05f);
        thirsty.render();
    }
    EXPECT_TRUE(thirsty.thirstHintShown);
    ui.feedClicked = true;
    // A right-button release counts too. The click is only noted as a dismissal; update() changes
    // the step once the hint has faded.
    thirsty.onEvent(TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseRight));
    EXPECT_EQ(thirsty.step, 9);
    EXPECT_TRUE(thirsty.thirstHintDismissed);
    crop(8).field.thirstyValue = 0.0f;
    // Stops at the first frame that leaves step 9, so the alpha checked below is the one at that
    // moment. The cap of 20 frames ends the loop if the step never changes.
    for (int i = 0; i < 20 && thirsty.step == 9; ++i)
        thirsty.update(0.05f);
    EXPECT_EQ(thirsty.step, 11);
    EXPECT_FLOAT_EQ(thirsty.hints.sprites[9]->alpha, 0.0f);
    EXPECT_FALSE(thirsty.thirstHintDismissed);
}

TEST_F(TutorialTest, TheMachineHintInterruptsStepNineOnce)
{
    load(9);
    farm.selectedCrop = 3;
    crop(3).processingMachine.owned = true;
    frames(1);
    EXPECT_EQ(tutorial.step, 10);
    EXPECT_EQ(tutorial.returnStep, 9);
    EXPECT_EQ(hint(10).fadeDirection, 1);
    EXPECT_FLOAT_EQ(hint(10).x, crop(3).processingMachine.screenX - 12.5f);
    // The hint's lower edge is 10 above the machine's point; the other 20 is the hint's height.
    EXPECT_FLOAT_EQ(hint(10).y, crop(3).processingMachine.screenY - 10.0f - 20.0f);

    // Feed would end step 9, but at step 10 it only closes the machine hint. After the fade the
    // step goes back to 9, and returnStep holds 10, the step just left.
    click(-1, false, true);
    EXPECT_TRUE(tutorial.machineHintDismissed) << "any click, Feed included, dismisses it";
    frames(20);
    EXPECT_EQ(tutorial.step, 9);
    EXPECT_EQ(tutorial.returnStep, 10);
    // The machine is still owned and its pen still selected, so only the memory of having shown
    // the hint keeps step 10 from starting again.
    frames(5);
    EXPECT_EQ(tutorial.step, 9) << "shown once";

    click(-1, false, true);
    EXPECT_EQ(tutorial.step, 11);
    // It was 9 after a Feed with no machine hint before it; 11 here goes with a tutorial that the
    // machine no longer interrupts.
    EXPECT_EQ(tutorial.returnStep, 11);
    frames(5);
    EXPECT_EQ(tutorial.step, 11);
}

TEST_F(TutorialTest, TheMachineHintAfterStepNineEndsTheTutorialAtThirteen)
{
    load(9);
    click(-1, false, true);
    ASSERT_EQ(tutorial.step, 11);
    frames(5);
    farm.selectedCrop = 5;
    crop(5).processingMachine.owned = true;
    frames(1);
    EXPECT_EQ(tutorial.step, 10);
    EXPECT_EQ(tutorial.returnStep, 11);
    click();
    frames(20);
    // Step 9 was already done, so there is no return to it: returnStep 11 leads to 13, where
    // frames() stops calling update().
    EXPECT_EQ(tutorial.step, 13);
}

TEST_F(TutorialTest, ASavedMachineStepEndsAtThirteenOnceClickedAway)
{
    // The save holds the step alone, so returnStep is -1 here and nothing leads back to step 9.
    load(10);
    frames(5);
    EXPECT_GT(hint(10).alpha, 0.0f);
    click();
    frames(20);
    EXPECT_EQ(tutorial.step, 13);
    EXPECT_EQ(tutorial.returnStep, 10);
}

TEST_F(TutorialTest, AFinishedTutorialStaysSilentWhateverHappens)
{
    // At 11 update() still runs and must ignore the owned machine: a loaded Tutorial has
    // returnStep -1, unlike one that reached 11 through Feed and holds 9. At 13 only events and
    // rendering are left.
    for (const int step : {11, 13}) {
        Tutorial finished(ui, farm, town, sounds);
        ASSERT_TRUE(finished.load(saveWithStep(std::to_string(step))));
        farm.selectedCrop = 3;
        crop(3).processingMachine.owned = true;
        crop(3).field.thirstyValue = 100.0f;
        crop(3).getBoar().attacking = true;
        town.orders.push_back({1, 0, 30, 0, 6, 3, 0});
        for (int i = 0; i < 10; ++i) {
            ui.clickedCrop = 1;
            ui.buyClicked = ui.feedClicked = true;
            finished.onEvent(TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft));
            if (finished.step <= 11)
                finished.update(0.05f);
            finished.render();
        }
        EXPECT_EQ(finished.step, step);
        for (const auto& sprite : finished.hints.sprites)
            EXPECT_FLOAT_EQ(sprite->alpha, 0.0f) << step;
    }
    EXPECT_EQ(hintSounds(), 0);
}

// The run folder's own hint script.
TEST(ShippedTutorialHints, LoadAllElevenHints)
{
    const fs::path runDir = runFolder();
    if (!fs::exists(runDir / "Data/Scripts/Tutorial sprites.dat"))
        GTEST_SKIP() << "no generated data set in " << runDir;
    const fs::path previous = fs::current_path();
    fs::current_path(runDir);
    fixture::Screen screen(1920, 1080);
    game::PlayerInterface ui;
    fixture::EffectRecorder sounds;
    game::Farm farm(nullptr, &ui);
    game::Town town(&ui);
    Tutorial tutorial(ui, farm, town, sounds);
    // Results are kept and checked after the folder is restored: a failing ASSERT_TRUE returns at
    // once and would leave later tests in the run folder. The interface loads first because the
    // hint layout reads its sprites.
    const bool interfaceLoaded = ui.load(nullptr);
    const bool loaded = tutorial.load(saveWithStep("0"));
    fs::current_path(previous);
    ASSERT_TRUE(interfaceLoaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(tutorial.hints.sprites.size(), 11u);
    // These two are placed leftwards from the right screen edge by the panel's width plus 1.05
    // times their own, so art that is too wide would push x below 0.
    for (const int n : {4, 9}) {
        const TSprite& sprite = *tutorial.hints.sprites[static_cast<size_t>(n)];
        EXPECT_GE(sprite.x, 0.0f) << "beside the Buy and Feed panel " << n;
        EXPECT_GE(sprite.y, 0.0f) << n;
    }
}
