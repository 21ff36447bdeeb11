/*
 * Checks the truck's round: it chooses a ready order, drives to the crop, loads boxes and perhaps
 * a boar, chooses again, drives home and unloads. The tests often set the state, stop and loads
 * directly to begin in the middle of that round, then pass milliseconds to update and look at the
 * next state. Further tests cover orders withdrawn on the way, upgrades, reset and damaged values
 * in a saved game. The stop with number 9 is the storehouse, and lower numbers are crops.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FarmSaves.h"
#include "engine/CTVActor.h"
#include "game/common/WaypointType.h"
#include "game/simulation/Road.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"

namespace {

using namespace farm;
using game::Truck;

// A crop's raw type is twice its number and the processed type is one more, so crop 1 has types 2
// and 3.
constexpr int kCarrot = 1;
constexpr int kCarrotRaw = 2;
constexpr int kCarrotProcessed = 3;

class TruckTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.load(fullCarrotSave())); }
    Truck& truck() { return world.truck(); }
    game::Magazine& magazine() { return world.crop(kCarrot).getMagazine(); }
    // Drives until the truck leaves the state or the time is up.
    void driveWhile(int state, int limitMs = 60000)
    {
        // The time limit keeps a truck that never arrives from hanging the test. The pens get the
        // same 20 ms as the truck, so both stay on one time.
        for (int t = 0; t < limitMs && truck().state == state; t += 20) {
            truck().update(20);
            world.pens.tick(20);
        }
    }
    FarmWorld world;
};

TEST_F(TruckTest, ChoosesTheFirstReadyOrderThatFitsTheRoom)
{
    truck().upgrades[0].capacity = 10;
    truck().boarsLoaded = 2;
    truck().boxesLoaded = 5;
    // Two boars and 5 boxes leave 3 of the 10 places. The first order asks for 4 and does not fit,
    // the second would fit but is still waiting, and the third asks for exactly 3. Its type 0
    // belongs to crop 0, hence the destination below.
    truck().orders = {order(0, 1, kCarrotRaw, 4), order(1, 0, kCarrotRaw, 1), order(2, 1, 0, 3)};
    truck().update(20);
    EXPECT_EQ(truck().orderIndex, 2);
    EXPECT_EQ(truck().destination, 0);
    EXPECT_EQ(truck().state, game::kTruckDrivingToCrop);
}

TEST_F(TruckTest, LoadsOneBoxPerPalettePerStep)
{
    for (auto& palette : magazine().palettes)
        fill(palette, kCarrotRaw, 4);
    fill(magazine().processedPalette, kCarrotProcessed, 4);
    // Standing at the crop already, the truck goes from choosing straight to loading without a
    // drive.
    truck().currentStop = kCarrot;
    truck().orders = {order(0, 1, kCarrotRaw, 5), order(1, 1, kCarrotProcessed, 4)};

    truck().update(20);
    ASSERT_EQ(truck().state, game::kTruckLoading);
    // A step takes 250 ms counted from the start of loading. The 20 ms of the choosing update do
    // not count, so 249 ms are still too few.
    truck().update(249);
    EXPECT_EQ(truck().boxesLoaded, 0);
    truck().update(1);
    // Three palettes give one box each.
    EXPECT_EQ(truck().boxesLoaded, 3);
    EXPECT_EQ(truck().orders[0].productsCollected, 5);  // written at the first step
    EXPECT_EQ(truck().orders[0].state, game::kOrderReady);
    truck().update(250);
    // The order asks for 5 and 3 are on board, so the second step takes 2 boxes although three
    // palettes could give one.
    EXPECT_EQ(truck().boxesLoaded, 5);
    EXPECT_EQ(truck().orders[0].state, game::kOrderPickedUp);
    EXPECT_EQ(truck().state, game::kTruckChoosing);
    // The raw palettes held 12 boxes and 5 are gone. The 4 processed boxes are not part of this
    // count.
    EXPECT_EQ(magazine().countFilledBoxes(), 7);

    truck().update(20);
    ASSERT_EQ(truck().orderIndex, 1);
    for (int step = 1; step <= 4; ++step) {
        // Processed boxes lie in a single palette, so a step brings one box and the order of 4
        // takes four steps.
        truck().update(250);
        EXPECT_EQ(truck().boxesLoaded, 5 + step);
    }
    EXPECT_EQ(truck().orders[1].state, game::kOrderPickedUp);
}

TEST_F(TruckTest, TakesACaughtBoarWhenTwoPlacesAreLeft)
{
    struct Case {
        int boxesBefore;
        int expectedState;
    };
    // The step first loads the order's last box. From 5 that makes 6 of 8, and two free places let
    // the boar on; from 6 it makes 7, and one place is too few.
    for (const Case c : {Case{5, game::kTruckLoadingBoar}, Case{6, game::kTruckChoosing}}) {
        truck().upgrades[0].capacity = 8;
        truck().boxesLoaded = c.boxesBefore;
        truck().state = game::kTruckLoading;
        truck().currentStop = kCarrot;
        truck().orders = {order(0, 2, kCarrotRaw, 1)};
        truck().orderIndex = 0;
        fill(magazine().palettes[0], kCarrotRaw, 1);
        world.crop(kCarrot).getBoar().waitingForTruck = true;
        truck().update(250);
        EXPECT_EQ(truck().state, c.expectedState) << c.boxesBefore + 1 << " boxes on board";
    }
    // The last case left the boar; take it with the first state again.
    truck().state = game::kTruckLoadingBoar;
    // Taking the boar needs a full step as well. Its waiting flag is cleared at the same time, so
    // the same boar is not loaded again.
    truck().update(250);
    EXPECT_EQ(truck().boarsLoaded, 1);
    EXPECT_FALSE(world.crop(kCarrot).getBoar().waitingForTruck);
}

TEST_F(TruckTest, UnloadsAtTwoMillisecondsPerItem)
{
    truck().state = game::kTruckUnloading;
    truck().boxesLoaded = 6;
    truck().boarsLoaded = 1;
    truck().orders = {order(0, 2, kCarrotRaw, 6), order(1, 1, 0, 2)};
    truck().orders[0].productsCollected = 6;
    // 6 boxes and 1 boar are 7 items, which take 14 ms: 13 are not enough and one more finishes.
    truck().update(13);
    EXPECT_EQ(truck().state, game::kTruckUnloading);
    truck().update(1);
    EXPECT_EQ(truck().state, game::kTruckChoosing);
    EXPECT_EQ(truck().orders[0].state, game::kOrderDelivered);
    // Unloading delivers what was picked up; an order that is merely ready keeps its state and
    // stays for a later trip.
    EXPECT_EQ(truck().orders[1].state, game::kOrderReady);
    EXPECT_TRUE(truck().boarPayoutPending);
    // The boar count is kept past the unloading while its payout is pending, whereas the boxes are
    // set to 0 at once.
    EXPECT_EQ(truck().boarsLoaded, 1);
    EXPECT_EQ(truck().boxesLoaded, 0);
}

TEST_F(TruckTest, WithdrawnOrderWhileDrivingIsNotLoaded)
{
    fill(magazine().palettes[0], kCarrotRaw, 3);
    world.storehouse().orders = {order(4, 0, kCarrotRaw, 3)};
    world.storehouse().update(20);
    ASSERT_EQ(truck().state, game::kTruckDrivingToCrop);
    // A truck on the road does not turn round. The withdrawal marks the trip as cancelled and
    // clears the order index, and the truck drives on to the crop, where the mark is reset and
    // nothing is taken.
    world.storehouse().removeOrder(4);
    EXPECT_TRUE(truck().cancelled);
    EXPECT_EQ(truck().orderIndex, -1);
    driveWhile(game::kTruckDrivingToCrop);
    EXPECT_EQ(truck().currentStop, kCarrot);
    EXPECT_FALSE(truck().cancelled);
    EXPECT_EQ(magazine().countFilledBoxes(), 3);
    // Nothing left to fetch: back to the storehouse.
    truck().update(20);
    EXPECT_EQ(truck().state, game::kTruckDrivingHome);
}

TEST_F(TruckTest, WithdrawalKeepsTheIndexOnTheSameOrder)
{
    truck().orders = {order(0, 1, 0, 1), order(1, 1, 0, 1), order(2, 1, 0, 1)};
    truck().orderIndex = 2;
    // Removing an entry before the current one moves that one from position 2 to 1, so the index
    // has to go down with it or it would point past the list. The order passed in is matched by
    // its uid.
    truck().removeOrder(order(0, 1, 0, 1));
    EXPECT_EQ(truck().orderIndex, 1);
    EXPECT_EQ(truck().orders[1].uid, 2);
    truck().removeOrder(order(7, 1, 0, 1));
    EXPECT_EQ(truck().orderIndex, 1);
    EXPECT_EQ(truck().orders.size(), 2u);
}

TEST_F(TruckTest, OrderExpiringMidLoadLeavesNoBoxesCountedForTheNext)
{
    for (auto& palette : magazine().palettes)
        fill(palette, kCarrotRaw, 1);
    truck().currentStop = kCarrot;
    world.storehouse().orders = {order(0, 0, kCarrotRaw, 6)};
    // This adds to the box already in the first palette: 4 + 1 + 1 make the 6 that the order needs
    // to become ready.
    fill(magazine().palettes[0], kCarrotRaw, 3);
    world.storehouse().update(20);
    ASSERT_EQ(truck().state, game::kTruckLoading);
    world.storehouse().update(250);
    EXPECT_EQ(truck().orderBoxesLoaded, 3);
    world.storehouse().removeOrder(0);
    world.storehouse().update(20);
    EXPECT_EQ(truck().state, game::kTruckChoosing);
    // The count for the current order must go back to 0, or the next order would seem to have 3
    // boxes already. The total on board stays at 3, since those boxes are still in the truck.
    EXPECT_EQ(truck().orderBoxesLoaded, 0);
    EXPECT_EQ(truck().boxesLoaded, 3);
}

// A saved game whose truck counts as many boxes loaded as the order asks, or more, finishes
// the loading at its next step without taking a box.
TEST_F(TruckTest, SavedBoxCountAtOrAboveTheOrderEndsTheLoading)
{
    fill(magazine().palettes[0], kCarrotRaw, 4);
    truck().currentStop = kCarrot;
    truck().orders = {order(0, 1, kCarrotRaw, 3)};
    truck().update(20);
    ASSERT_EQ(truck().state, game::kTruckLoading);
    const std::string saved = world.save();
    // The newlines on both sides make this match the whole entry and no longer key or value.
    const std::string key = "\nCurr boxes loaded=0\n";
    const size_t at = saved.find(key, saved.find("[Truck]"));
    ASSERT_NE(at, std::string::npos);
    // 3 equals the order and 5 exceeds it. The second needs an at-least comparison, since a count
    // above the target never becomes equal to it.
    for (const char* count : {"3", "5"}) {
        FarmWorld restored;
        ASSERT_TRUE(restored.load(saved.substr(0, at) + "\nCurr boxes loaded=" + count + "\n" +
                                  saved.substr(at + key.size())))
            << count;
        Truck& t = restored.truck();
        // At most 40 steps, so a loading that never ends fails the check below instead of hanging.
        for (int ms = 0; ms < 10000 && t.state == game::kTruckLoading; ms += 250)
            t.update(250);
        EXPECT_NE(t.state, game::kTruckLoading) << count;
        EXPECT_EQ(t.orders[0].state, game::kOrderPickedUp) << count;
        EXPECT_EQ(t.orderBoxesLoaded, 0) << count;
        EXPECT_EQ(t.boxesLoaded, 0) << count;
        EXPECT_EQ(restored.crop(kCarrot).getMagazine().palettes[0].boxes[0].empty, false) << count;
    }
}

TEST_F(TruckTest, UnreachableTargetCountsAsArrivedAtTheEndOfThePath)
{
    // Only the storehouse's ways out remain: pen 5 cannot be reached.
    for (auto& waypoint : world.farm->getRoad()->waypoints)
        if (waypoint.id != game::kStorehouseWaypoint)
            waypoint.directions.clear();
    const int nodes = truck().path.GetNodeCount();
    // With no route to pen 5 the path gets no new nodes.
    truck().takePathTo(9, 9, 5);
    EXPECT_EQ(truck().path.GetNodeCount(), nodes);
    truck().destination = 5;
    // Type 10 is the raw product of crop 5, which matches the destination.
    truck().orders = {order(0, 1, 10, 1)};
    truck().orderIndex = 0;
    driveWhile(game::kTruckDrivingToCrop, 5000);
    EXPECT_EQ(truck().state, game::kTruckLoading);
    EXPECT_EQ(truck().currentStop, 5);
}

TEST_F(TruckTest, UpgradeStopsAtTheLastLevelRecord)
{
    const int last = truck().levelCount() - 1;
    // At least four level records are needed for the test to mean something. The loop then asks
    // for two upgrades more than there are levels above the first.
    ASSERT_GE(last, 3);
    for (int i = 0; i < last + 2; ++i)
        truck().upgrade();
    EXPECT_EQ(truck().level, last);
    // The actor shown has to change with the level: the last one is on and the first one is off.
    EXPECT_TRUE(truck().currentActor()->IsEnabled());
    EXPECT_FALSE(truck().upgrades[0].actor->IsEnabled());
}

TEST_F(TruckTest, ResetDropsOrdersButKeepsWhereTheTruckIs)
{
    truck().orders = {order(0, 2, kCarrotRaw, 2)};
    truck().orderIndex = 0;
    truck().boxesLoaded = 2;
    truck().state = game::kTruckDrivingHome;
    truck().currentStop = kCarrot;
    truck().reset();
    EXPECT_TRUE(truck().orders.empty());
    EXPECT_EQ(truck().orderIndex, -1);
    EXPECT_EQ(truck().boxesLoaded, 0);
    // Reset leaves the boar payout pending, while the position and the driving state below survive
    // so that the truck does not jump.
    EXPECT_TRUE(truck().boarPayoutPending);
    EXPECT_EQ(truck().state, game::kTruckDrivingHome);
    EXPECT_EQ(truck().currentStop, kCarrot);
}

// A damaged path position of a driving truck is brought onto the path; a huge one still
// counts as arrived, as it did before.
TEST_F(TruckTest, SavedPathPositionIsBroughtOntoThePath)
{
    truck().orders = {order(0, 1, kCarrotRaw, 1)};
    truck().update(20);
    ASSERT_EQ(truck().state, game::kTruckDrivingToCrop);
    const std::string saved = world.save();
    const std::string key = "\nCurrent path node=";
    const size_t at = saved.find(key, saved.find("[Truck]"));
    ASSERT_NE(at, std::string::npos);
    const size_t end = saved.find('\n', at + 1);
    const float nodes = static_cast<float>(truck().path.GetNodeCount());
    struct Case {
        const char* value;
        float expected;
        bool arrives;
    };
    // Values that are not finite go to the start, positive infinity included, and so does -3. 1e16
    // is finite and is cut to the number of nodes, the end of the path. Not-a-number needs its own
    // test, because comparing it with a limit is never true.
    const Case cases[] = {{"0.5", 0.5f, false},  {"nan", 0.0f, false},   {"-inf", 0.0f, false},
                          {"-3", 0.0f, false},   {"inf", 0.0f, false},   {"1e16", nodes, true}};
    for (const Case& c : cases) {
        FarmWorld restored;
        ASSERT_TRUE(restored.load(saved.substr(0, at) + key + c.value + saved.substr(end))) << c.value;
        Truck& t = restored.truck();
        EXPECT_FLOAT_EQ(t.savedPathPosition, c.expected) << c.value;
        // One frame is enough to tell the cases apart: a truck at the end of its path is loading
        // after it, the others are still driving.
        t.update(20);
        restored.pens.tick(20);
        EXPECT_EQ(t.state, c.arrives ? game::kTruckLoading : game::kTruckDrivingToCrop) << c.value;
        EXPECT_TRUE(std::isfinite(t.currentActor()->GetPathPosition())) << c.value;
    }
}

// Values from an edited save that index lists are brought back into range.
TEST(TruckSave, OutOfRangeValuesAreClamped)
{
    FarmWorld world;
    std::string save = FarmWorld::defaultSave();
    // The newline before the key and the equals sign after it pin the match to a whole key in the
    // truck section; the old value up to the end of the line is replaced.
    const auto set = [&save](const std::string& key, const std::string& value) {
        const size_t at = save.find("\n" + key + "=", save.find("[Truck]"));
        const size_t end = save.find('\n', at + 1);
        save = save.substr(0, at + 1) + key + "=" + value + save.substr(end);
    };
    set("Upgrade", "9");
    set("Riding for order", "3");
    set("Current crop", "12");
    set("Current stop", "99");
    set("Direction", "-4");
    set("Destination stop", "13");
    ASSERT_TRUE(world.load(save));
    const Truck& truck = world.truck();
    EXPECT_EQ(truck.level, truck.levelCount() - 1);
    // With no orders in the save, index 3 points at nothing and becomes -1, as does crop 12. Stops
    // have no such empty value: 99, -4 and 13 all become 9, the storehouse.
    EXPECT_EQ(truck.orderIndex, -1);
    EXPECT_EQ(truck.currentCrop, -1);
    EXPECT_EQ(truck.currentStop, 9);
    EXPECT_EQ(truck.direction, 9);
    EXPECT_EQ(truck.destination, 9);
}

}  // namespace
