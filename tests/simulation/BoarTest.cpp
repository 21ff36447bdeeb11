/*
 * Plays a boar's raids in a simulated world and checks its state, its effect counts and its saved
 * text. The fixture loads a Carrot pen, points the camera at it and keeps a plain pointer to that
 * pen's boar, which is good only while the pen lives. A raid is reached either by running frames
 * until the boar comes or by filling its timer by hand; it is then clicked, left to eat or saved.
 * Saved text is loaded into a second pen of the same world, so effect counts add up over both. The
 * last tests cover killed seedlings and a pen script that must be rejected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <fstream>
#include <iterator>

#include "DragHelpers.h"
#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"

namespace {

using namespace pens;

constexpr int kCarrot = 1;
constexpr int kCow = 3;

class BoarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the sequence std::rand gives, so every test starts from the same one.
        std::srand(5);
        pen = world.load(kCarrot);
        world.lookAt(*pen);
        boar = &pen->getBoar();
    }

    void startAttackNow()
    {
        // The interval is in seconds and the elapsed time in milliseconds, hence the factor 1000.
        // With the timer already full, a single 10 ms step is enough to start the raid.
        boar->attackTimeElapsed = boar->attackInterval * 1000;
        world.step(*pen, 10);
    }

    PenWorld world{PenWorld::sourceDirFromEnvironment()};
    std::unique_ptr<game::Crop> pen;
    game::Boar* boar = nullptr;
};

TEST_F(BoarTest, RaidEatsSeedlingsUntilClickedAndCaged)
{
    ASSERT_TRUE(pen->buySeedlings());
    world.step(*pen, 10);
    const int planted = pen->getField().countOccupiedCells();
    // At least two plants are needed: after the first kill the field must still hold food, because
    // a boar that finds nothing to eat leaves and could not be clicked below.
    ASSERT_GT(planted, 1);
    pen->setSelected(false);

    ASSERT_TRUE(runUntil(world, *pen, 200000, [&] { return boar->attacking; }, 100));
    EXPECT_EQ(world.effects.count(12, 0), 1);
    EXPECT_TRUE(boar->actor->IsEnabled());

    // Meals until one seedling is gone.
    ASSERT_TRUE(runUntil(world, *pen, 60000, [&] { return pen->getField().countOccupiedCells() < planted; }, 50));
    EXPECT_GE(world.effects.count(12, 0), 2);  // each meal grunts too
    ASSERT_TRUE(runUntil(world, *pen, 20000, [&] { return boar->attacking && !boar->eating; }, 50));

    float x = 0.0f;
    float y = 0.0f;
    boar->getScreenPosition(x, y);
    // Inside the catch radius; its exact edge, where float rounding of the sum decides, has its own test.
    pen->onMouse(x + 2.0f, y + 2.0f, 0.0f, 0.0f, true, false);
    EXPECT_TRUE(boar->waitingForTruck);
    EXPECT_FALSE(boar->attacking);
    EXPECT_EQ(world.effects.count(12, 1), 1);
    EXPECT_EQ(pen->getDraggedProduct(), -1);
    const TV_3DVECTOR caged = boar->actor->GetPosition();
    EXPECT_EQ(caged, boar->cagePosition);
    EXPECT_TRUE(boar->cage->IsEnabled());
    world.run(*pen, 5000);
    EXPECT_EQ(boar->actor->GetPosition(), caged);  // no path any more

    // Saved caged, loaded caged; the truck then takes it away.
    std::string saved;
    pen->save(saved);
    // A caged boar is written with the catched flag at no; the truck flag alone carries the state
    // that the load below restores.
    EXPECT_NE(saved.find("Is catched=no\nIs waiting for truck=yes\nCurrent node=0\n"), std::string::npos);
    auto restored = world.load(kCarrot, saved);
    EXPECT_TRUE(restored->getBoar().waitingForTruck);
    // Loading a caged boar plays the effect again, so the count goes from 1 to 2.
    EXPECT_EQ(world.effects.count(12, 1), 2);
    restored->removeBoar();
    EXPECT_FALSE(restored->getBoar().waitingForTruck);
    EXPECT_FALSE(restored->getBoar().actor->IsEnabled());
    EXPECT_FALSE(restored->getBoar().cage->IsEnabled());
}

TEST_F(BoarTest, AttackTimerCountsOnlyForAnUnselectedPenWithSeedlings)
{
    // With a one second interval, the 3000 ms runs below would fill the timer three times over, so
    // a reading of 0 means it never counted.
    boar->attackInterval = 1;
    world.run(*pen, 3000);  // no seedlings
    EXPECT_EQ(boar->attackTimeElapsed, 0);
    ASSERT_TRUE(pen->buySeedlings());
    pen->setSelected(true);
    world.run(*pen, 3000);
    EXPECT_EQ(boar->attackTimeElapsed, 0);
    EXPECT_FALSE(boar->attacking);
    pen->setSelected(false);
    // Half the interval: long enough to see the timer move, too short for a raid to begin.
    world.run(*pen, 500);
    EXPECT_GT(boar->attackTimeElapsed, 0);
}

TEST_F(BoarTest, TimerSetToTheIntervalAttacksEvenASelectedEmptyPen)
{
    startAttackNow();
    EXPECT_TRUE(boar->attacking);
    // Nothing to eat: the first meal sends it away without killing.
    ASSERT_TRUE(runUntil(world, *pen, 60000, [&] { return !boar->attacking; }));
    EXPECT_FALSE(boar->actor->IsEnabled());
    EXPECT_EQ(boar->attackTimeElapsed, 0);
}

TEST_F(BoarTest, ClickCatchesWithinFivePercentInclusive)
{
    float x = 0.0f;
    float y = 0.0f;
    EXPECT_FALSE(boar->onClick(x, y));  // away: not consumed
    startAttackNow();
    boar->getScreenPosition(x, y);
    // The limit is on the distance, not on each axis: offsets 3.01 and 4 give about 5.006 and
    // miss, while 3 and 4 give exactly 5 and still catch.
    EXPECT_FALSE(boar->onClick(x + 5.01f, y));
    EXPECT_FALSE(boar->onClick(x + 3.01f, y + 4.0f));
    EXPECT_TRUE(boar->onClick(x + 3.0f, y + 4.0f));
    EXPECT_FALSE(boar->onClick(x, y));  // caught: not consumed again
}

TEST_F(BoarTest, AttackingBoarIsSavedAndResumesAtItsPathPosition)
{
    startAttackNow();
    world.run(*pen, 2000);
    const float node = boar->actor->GetPathPosition();
    ASSERT_GT(node, 0.0f);
    std::string saved;
    pen->save(saved);
    // Taken before the load, because the restored raid adds one grunt to the same counter.
    const int grunts = world.effects.count(12, 0);
    auto restored = world.load(kCarrot, saved);
    EXPECT_TRUE(restored->getBoar().attacking);
    EXPECT_EQ(world.effects.count(12, 0), grunts + 1);
    EXPECT_NEAR(restored->getBoar().actor->GetPathPosition(), node, 1e-4);
}

TEST_F(BoarTest, SavedPathPositionIsWrappedOntoThePath)
{
    startAttackNow();
    std::string saved;
    pen->save(saved);
    const std::string key = "Current node=";
    const std::size_t at = saved.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = saved.find('\n', at);
    const int nodes = boar->path.GetNodeCount();
    struct Case {
        const char* value;
        float expected;  // < 0: anywhere on the path (a non-finite value keeps the raid's start)
    };
    // A negative value counts back from the end, so -0.5 on a path of 8 nodes would be 7.5. Near
    // 1e16 neighbouring floats lie about a billion apart, so just the range is checked there.
    const Case cases[] = {{"nan", -1.0f},  {"inf", -1.0f}, {"1e16", -1.0f},
                          {"-1e16", -1.0f}, {"-0.5", static_cast<float>(nodes) - 0.5f},
                          {"7.25", std::fmod(7.25f, static_cast<float>(nodes))}};
    for (const Case& c : cases) {
        std::string edited = saved;
        edited.replace(at + key.size(), end - at - key.size(), c.value);
        auto restored = world.load(kCarrot, edited);
        game::Boar& b = restored->getBoar();
        ASSERT_TRUE(b.attacking) << c.value;
        const float node = b.actor->GetPathPosition();
        EXPECT_GE(node, 0.0f) << c.value;
        EXPECT_LT(node, static_cast<float>(nodes)) << c.value;
        if (c.expected >= 0.0f) {
            EXPECT_NEAR(node, c.expected, 1e-4) << c.value;
        }
        world.run(*restored, 500);  // follows the path without hanging
        EXPECT_GT(b.actor->GetPathPosition(), node) << c.value;
    }
}

TEST_F(BoarTest, MealKillsWhateverTheStateButAPlayingFishSurvives)
{
    ASSERT_TRUE(pen->buySeedlings());  // growing
    world.step(*pen, 10);
    game::CellRef cell;
    ASSERT_TRUE(pen->getField().findRandomOccupiedCell(cell));
    game::Seedling* seedling = pen->getField().seedlingAt(cell);
    ASSERT_EQ(seedling->getState(), game::SeedlingGrowing);
    seedling->kill(1);
    EXPECT_EQ(seedling->getState(), game::SeedlingDying);

    auto fishPen = world.load(5);
    ASSERT_TRUE(fishPen->buySeedlings());
    auto& fish = static_cast<game::SeedlingFish&>(*fishPen->getField().grids[0]->cells[0].seedling);
    // Far past any production time, so the next step starts the animation.
    fish.productionTimer = 1000000;
    world.step(*fishPen, 10);  // starts its production animation
    ASSERT_TRUE(fish.producing);
    // While the fish is producing, the kill costs it only its production progress: the state stays
    // alive and the timer drops to 0.
    fish.kill(1);
    EXPECT_EQ(fish.getState(), game::SeedlingAlive);
    EXPECT_EQ(fish.productionTimer, 0);
}

TEST(BoarPath, PenScriptWithoutBoarPathPointsFailsToLoad)
{
    PenWorld world(PenWorld::sourceDirFromEnvironment());
    const std::string script = world.folder() + "/Data/Scripts/Pens/Cow/Pen Cow.dat";
    std::string text;
    {
        // The reader has its own scope, so the file is closed before it is opened again for
        // writing.
        std::ifstream in(script);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = text.find("Boar path points=8");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 18, "Boar path points=0");
    // The temporary stream is destroyed at the end of this statement, which flushes the text to
    // disk before the load reads it.
    std::ofstream(script) << text;
    bool loaded = true;
    world.load(kCow, PenSave(), &loaded);
    EXPECT_FALSE(loaded);
}

}  // namespace
