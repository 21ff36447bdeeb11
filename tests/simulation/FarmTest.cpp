/*
 * Runs the town, storehouse, truck, pens and order cards together and follows orders and boars
 * through all of them. An order starts in the town, is copied to the storehouse and a card, and
 * reaches the truck once it is ready; from there it is either paid or withdrawn, and the copies
 * must go with it. Tests plant a pen before asking the town for an order, then fill palettes by
 * hand instead of waiting for a harvest. The later tests save and reload a farm, also with the
 * truck on the road, and check that damaged saves or scripts do not load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FarmSaves.h"
#include "engine/CTVActor.h"
#include "game/common/WaypointType.h"
#include "game/simulation/Road.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"

namespace {

using namespace farm;

constexpr int kCarrot = 1;
constexpr int kCarrotRaw = 2;

// The result points into the list itself, so it is good only until that list changes; null means
// the uid is not there.
const game::Order* findUid(const std::vector<game::Order>& list, int uid)
{
    const auto it = std::find_if(list.begin(), list.end(), [uid](const game::Order& o) { return o.uid == uid; });
    return it == list.end() ? nullptr : &*it;
}

// The four copies of every open order agree: the storehouse holds each town order, the truck
// each ready or picked-up one with the storehouse's state, and a live card shows it.
void expectCopiesAgree(FarmWorld& world)
{
    for (const game::Order& order : world.town->orders) {
        const game::Order* stored = findUid(world.storehouse().orders, order.uid);
        // A fatal assertion here leaves only this helper and not the test, so a caller that loops
        // has to look for failures itself.
        ASSERT_NE(stored, nullptr) << "uid " << order.uid;
        EXPECT_EQ(stored->productType, order.productType);
        EXPECT_EQ(stored->productsToCollect, order.productsToCollect);
        const game::Order* carried = findUid(world.truck().orders, order.uid);
        // Checked in both directions: an order still waiting must not be on the truck, and one
        // that is ready or further must be.
        EXPECT_EQ(carried != nullptr, stored->state >= game::kOrderReady) << "uid " << order.uid;
        if (carried != nullptr) {
            EXPECT_EQ(carried->state, stored->state);
        }
        // The town's state is compared only from pick-up on; before that it may differ from the
        // storehouse's.
        if (order.state >= game::kOrderPickedUp) {
            EXPECT_EQ(order.state, stored->state);
        }
        const int card = world.cards.findOrderCard(order.uid);
        ASSERT_NE(card, -1) << "uid " << order.uid;
        EXPECT_EQ(world.cards.cards[card].order.productsToCollect, order.productsToCollect);
    }
    // The loop above starts from the town and cannot see leftovers. These two start from the other
    // end and catch an order that the town has dropped but the storehouse or truck still keeps.
    for (const game::Order& stored : world.storehouse().orders)
        EXPECT_NE(findUid(world.town->orders, stored.uid), nullptr) << "uid " << stored.uid;
    for (const game::Order& carried : world.truck().orders)
        EXPECT_NE(findUid(world.storehouse().orders, carried.uid), nullptr) << "uid " << carried.uid;
}

class FarmTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.load(FarmWorld::defaultSave())); }
    game::Magazine& magazine() { return world.crop(kCarrot).getMagazine(); }
    // An order for the Carrot pen placed by the town, with its boxes filled.
    int placeCarrotOrder()
    {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(world.plant(kCarrot));
        EXPECT_TRUE(world.town->generateOrder());
        return world.town->orders.back().uid;
    }
    FarmWorld world;
};

TEST_F(FarmTest, OrderTravelsFromTownToTruckAndIsPaid)
{
    const int uid = placeCarrotOrder();
    const int quantity = world.town->orders[0].productsToCollect;
    // One palette has four boxes, and the whole order is filled into the first palette below.
    ASSERT_LE(quantity, 4);
    // A second with empty boxes: the order must not become ready without goods.
    world.run(1000);
    EXPECT_EQ(world.storehouse().orders[0].state, game::kOrderWaiting);
    expectCopiesAgree(world);

    fill(magazine().palettes[0], kCarrotRaw, quantity);
    bool sawPickedUp = false;
    for (int t = 0; t < 120000 && world.town->findOrder(uid) >= 0; t += 20) {
        world.frame(20);
        expectCopiesAgree(world);
        // The frame may just have removed the order, so it is looked up again before the list is
        // indexed. The picked-up state has to be noted on the way, because a finished order is no
        // longer in the list.
        if (world.town->findOrder(uid) >= 0 && world.town->orders[0].state == game::kOrderPickedUp)
            sawPickedUp = true;
        // Stops at the first disagreement; otherwise the same failure could be reported for up to
        // 6000 frames.
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_TRUE(sawPickedUp);
    ASSERT_EQ(world.town->findOrder(uid), -1);
    const int paid = world.town->unitPrices[kCarrotRaw] * quantity;
    EXPECT_EQ(world.town->toPay, paid);
    // The card outlives the order and keeps the amount: at a unit price of 10, three carrots would
    // show 30.
    EXPECT_EQ(world.cards.cards[0].paid, paid);
    EXPECT_EQ(world.town->ordersCompleted, 1);
    EXPECT_TRUE(world.storehouse().orders.empty());
    EXPECT_TRUE(world.truck().orders.empty());
    EXPECT_EQ(magazine().countFilledBoxes(), 0);
    EXPECT_EQ(world.truck().currentStop, game::kStorehouseWaypoint);
    EXPECT_EQ(world.truck().state, game::kTruckChoosing);
}

TEST_F(FarmTest, OrderExpiringMidLoadIsWithdrawnEverywhere)
{
    const int uid = placeCarrotOrder();
    game::Order& order = world.town->orders[0];
    // Two seconds of life with 1500 ms used leave 500 ms. After the first run of 300 ms the order
    // is at 1800 and still loading; after the second it is at 2100 and has expired.
    order.availabilityTime = 2;
    order.elapsedTime = 1500;
    // The truck already stands at the pen: it loads without driving, one box per step.
    world.truck().currentStop = kCarrot;
    world.truck().direction = 0;
    fill(magazine().palettes[0], kCarrotRaw, order.productsToCollect);
    // Copied now, because the reference above points into the town's list and must not be used
    // once the order has been removed.
    const int quantity = order.productsToCollect;
    world.run(300);
    ASSERT_EQ(world.truck().state, game::kTruckLoading);
    // Fewer filled boxes than ordered means that loading has begun, so the withdrawal really comes
    // in the middle of it.
    EXPECT_LT(magazine().countFilledBoxes(), quantity);
    world.run(300);
    EXPECT_EQ(world.town->findOrder(uid), -1);
    expectCopiesAgree(world);
    EXPECT_TRUE(world.storehouse().orders.empty());
    EXPECT_TRUE(world.truck().orders.empty());
    EXPECT_EQ(world.town->ordersFailed, 1);
    EXPECT_EQ(world.cards.cards[0].paid, 0);
    // The delivered state here only marks the card as closed; the paid amount of 0 shows that the
    // order failed.
    EXPECT_EQ(world.cards.cards[0].order.state, game::kOrderDelivered);
    EXPECT_EQ(world.truck().orderIndex, -1);
    EXPECT_EQ(world.truck().orderBoxesLoaded, 0);
}

TEST_F(FarmTest, CaughtBoarIsCartedOffForItsBounty)
{
    placeCarrotOrder();
    fill(magazine().palettes[0], kCarrotRaw, world.town->orders[0].productsToCollect);
    game::Boar& boar = world.crop(kCarrot).getBoar();
    // Set directly, with no raid or click before it: this flag is what makes the truck take the
    // boar along.
    boar.waitingForTruck = true;
    int bounty = 0;
    for (int t = 0; t < 120000 && world.town->ordersCompleted == 0; t += 20) {
        world.frame(20);
        // The play state's payout.
        game::Truck& truck = world.truck();
        // The truck only announces the payout and the receiver must clear both fields. If the flag
        // stayed set, the bounty would be added again on every later frame.
        if (truck.boarPayoutPending) {
            bounty += world.town->boarBounty * truck.boarsLoaded;
            truck.boarsLoaded = 0;
            truck.boarPayoutPending = false;
        }
    }
    EXPECT_EQ(world.town->ordersCompleted, 1);
    EXPECT_FALSE(boar.waitingForTruck);
    EXPECT_EQ(bounty, world.town->boarBounty);
}

TEST_F(FarmTest, CardsShowReadyProductsUpToTheOrder)
{
    pens::PenSave pen;
    pen.processing = "yes";
    FarmWorld machine;
    ASSERT_TRUE(machine.load(saveWithPen(kCarrot, pen)));
    game::Magazine& m = machine.crop(kCarrot).getMagazine();
    struct Case {
        const char* what;
        int type, toCollect, filled, collected, shown;
    };
    // The number shown is what was collected plus the filled boxes of the ordered type, but no
    // more than the order: 0 and 3 give 3, 4 filled for an order of 2 give 2, and 4 collected with
    // an empty palette give 4.
    const Case cases[] = {
        {"processed order of 5, 3 filled", 3, 5, 3, 0, 3},
        {"order of 2, 4 filled", 3, 2, 4, 0, 2},
        {"all collected, palette empty", 3, 4, 0, 4, 4},
        {"raw order counts raw palettes only", 2, 4, 4, 0, 0},
    };
    for (const Case& c : cases) {
        // The palette is shared by all cases, so the boxes of the case before have to go first.
        for (auto& box : m.processedPalette.boxes)
            box.clear();
        fill(m.processedPalette, 3, c.filled);
        for (auto& box : m.processedPalette.boxes)
            box.available = false;  // counted whatever the truck may take
        game::Order o = order(0, 2, c.type, c.toCollect);
        o.productsCollected = c.collected;
        machine.storehouse().orders = {o};
        machine.truck().orders = {o};
        machine.cards.cards.clear();
        machine.cards.removed = 0;
        machine.cards.addOrderCard(o);
        machine.farm->update(0.02f, 20);
        EXPECT_EQ(machine.cards.cards[0].order.productsCollected, c.shown) << c.what;
    }

    // A leaving card is not written.
    machine.cards.cards[0].order.state = game::kOrderDelivered;
    machine.cards.cards[0].order.productsCollected = 7;
    machine.farm->update(0.02f, 20);
    // The order is for 4, so an update that wrote to this card could never have left a 7.
    EXPECT_EQ(machine.cards.cards[0].order.productsCollected, 7);
}

TEST_F(FarmTest, PausedFarmStillShowsIndicatorsAndMarks)
{
    ASSERT_TRUE(world.plant(kCarrot));
    world.crop(kCarrot).getBoar().attacking = true;
    world.storehouse().orders = {order(0, 0, kCarrotRaw, 2)};
    world.cards.addOrderCard(world.storehouse().orders[0]);
    fill(magazine().palettes[0], kCarrotRaw, 2);
    world.farm->pause();
    EXPECT_TRUE(world.farm->isPaused());
    world.crop(kCarrot).getField().thirstyValue = 40.0f;
    world.farm->update(0.5f, 500);
    EXPECT_FLOAT_EQ(world.cards.indicators[kCarrot], 40.0f);
    EXPECT_TRUE(world.cards.boarFlags[kCarrot]);
    // Two boxes are filled, but a paused farm neither counts them nor makes the order ready. One
    // 20 ms update after the resume does both.
    EXPECT_EQ(world.cards.cards[0].order.productsCollected, 0);
    EXPECT_EQ(world.storehouse().orders[0].state, game::kOrderWaiting);
    // Unowned pens are neither updated nor shown.
    EXPECT_FLOAT_EQ(world.cards.indicators[0], -1.0f);

    world.farm->resume();
    world.farm->update(0.02f, 20);
    EXPECT_EQ(world.cards.cards[0].order.productsCollected, 2);
    EXPECT_EQ(world.storehouse().orders[0].state, game::kOrderReady);
}

TEST_F(FarmTest, SelectionReachesEveryPen)
{
    world.farm->selectCrop(kCarrot);
    for (int c = 0; c < game::kCropCount; ++c)
        EXPECT_EQ(world.crop(c).isSelected(), c == kCarrot) << c;
    world.farm->selectCrop(-1);
    EXPECT_EQ(world.farm->getSelectedCrop(), -1);
    for (int c = 0; c < game::kCropCount; ++c)
        EXPECT_FALSE(world.crop(c).isSelected()) << c;
}

TEST_F(FarmTest, ClearOrdersEmptiesStorehouseAndTruck)
{
    world.storehouse().orders = {order(0, 1, kCarrotRaw, 2)};
    world.truck().orders = world.storehouse().orders;
    // Points at the order about to be cleared; if it were kept, it would index an empty list.
    world.truck().orderIndex = 0;
    world.farm->clearOrders();
    EXPECT_TRUE(world.storehouse().orders.empty());
    EXPECT_TRUE(world.truck().orders.empty());
    EXPECT_EQ(world.truck().orderIndex, -1);
}

TEST(FarmSave, NewGameWritesBackTheDefaultSections)
{
    FarmWorld world;
    ASSERT_TRUE(world.load(FarmWorld::defaultSave()));
    const std::string expected = FarmWorld::defaultSave();
    const std::string saved = world.save();
    // Pens and storehouse exactly; the truck writes the two start nodes its path was given.
    const std::string head = expected.substr(0, expected.find("[Truck]"));
    EXPECT_EQ(saved.substr(0, saved.find("[Truck]")), head);
    // Cut before the tutorial section, which the farm's own save does not write.
    const std::string town = expected.substr(expected.find("[Town]"), expected.find("[Tutorial]") - expected.find("[Town]"));
    EXPECT_EQ(saved.substr(saved.find("[Town]")), town);
    EXPECT_EQ(world.farm->getCash(), 100);
}

// A pen bought in the shop has somewhere to put its goods, and the shop shows its first
// pallet as owned beside it rather than as a second purchase.
TEST(FarmSave, NewGameGivesEveryPenItsFirstPallet)
{
    FarmWorld world;
    ASSERT_TRUE(world.load(FarmWorld::defaultSave()));
    for (int c = 0; c < game::kCropCount; ++c) {
        SCOPED_TRACE(game::cropNames[c]);
        const game::Magazine& magazine = world.crop(c).getMagazine();
        EXPECT_TRUE(magazine.palettes[0].available);
        EXPECT_FALSE(magazine.palettes[1].available);
    }
}

TEST(FarmSave, GameInProgressLoadsBackToTheSameText)
{
    std::string first;
    {
        FarmWorld world;
        ASSERT_TRUE(world.load(FarmWorld::defaultSave()));
        ASSERT_TRUE(world.plant(kCarrot));
        ASSERT_TRUE(world.town->generateOrder());
        fill(world.crop(kCarrot).getMagazine().palettes[0], kCarrotRaw, world.town->orders[0].productsToCollect);
        // Long enough for the truck to be under way, so its place on the road has to survive the
        // save as well.
        world.run(3000);
        ASSERT_EQ(world.truck().state, game::kTruckDrivingToCrop);
        // Differs from the 100 of a new game, so a load that fell back to the default would show.
        world.farm->setCash(1234);
        // The tutorial section is added by hand, since the farm does not write it, to give the
        // load a complete text.
        first = world.save() + "[Tutorial]\nCurrent step=0\n";
    }
    FarmWorld world;
    ASSERT_TRUE(world.load(first));
    EXPECT_EQ(world.save() + "[Tutorial]\nCurrent step=0\n", first);
    // The truck drives on after the load.
    world.farm->pause();
    world.farm->resume();
    world.run(60000);
    EXPECT_EQ(world.town->ordersCompleted, 1);
}

TEST(FarmSave, OrderWithdrawnAfterLoadingWhileTheTruckDrivesToIt)
{
    std::string text;
    {
        FarmWorld world;
        ASSERT_TRUE(world.load(FarmWorld::defaultSave()));
        ASSERT_TRUE(world.plant(kCarrot));
        ASSERT_TRUE(world.town->generateOrder());
        fill(world.crop(kCarrot).getMagazine().palettes[0], kCarrotRaw, world.town->orders[0].productsToCollect);
        world.run(2000);
        ASSERT_EQ(world.truck().state, game::kTruckDrivingToCrop);
        text = world.save() + "[Tutorial]\nCurrent step=0\n";
    }
    FarmWorld world;
    ASSERT_TRUE(world.load(text));
    world.farm->pause();
    world.farm->resume();
    ASSERT_EQ(world.truck().orderIndex, 0);
    // With no time left, the order expires on the very next frame, while the truck is still
    // driving.
    world.town->orders[0].availabilityTime = 0;
    world.frame(20);
    // The order is let go at once, but the truck is not turned round: it drives on to the pen,
    // clears the flag there and must not load.
    EXPECT_TRUE(world.truck().cancelled);
    EXPECT_EQ(world.truck().orderIndex, -1);
    const int filled = world.crop(kCarrot).getMagazine().countFilledBoxes();
    world.town->orderInterval = 1000;  // no new order meanwhile
    // Up to 3000 frames of 20 ms; the loop ends as soon as the truck stops driving to the pen.
    for (int t = 0; t < 60000 && world.truck().state == game::kTruckDrivingToCrop; t += 20)
        world.frame(20);
    EXPECT_EQ(world.town->ordersFailed, 1);
    EXPECT_EQ(world.truck().currentStop, kCarrot);
    EXPECT_FALSE(world.truck().cancelled);
    EXPECT_NE(world.truck().state, game::kTruckLoading);
    EXPECT_EQ(world.crop(kCarrot).getMagazine().countFilledBoxes(), filled);
}

TEST(FarmLoad, FailsOnAMissingSectionOrScript)
{
    struct Case {
        const char* what;
        std::string section;
        const char* script;
    };
    const Case cases[] = {
        {"no farm section", "[Farm]", nullptr},
        {"no storehouse section", "[Storehouse]", nullptr},
        {"no truck section", "[Truck]", nullptr},
        {"road script of too few waypoints", "", "Road.dat"},
        {"storehouse script without a section", "", "Storehouse.dat"},
    };
    for (const Case& c : cases) {
        FarmWorld world;
        std::string save = FarmWorld::defaultSave();
        // Renaming the header makes the section impossible to find while its entries stay in the
        // text. The script cases leave the save whole, so there only the script can make the load
        // fail.
        if (!c.section.empty())
            save.replace(save.find(c.section), c.section.size(), "[Other]");
        if (c.script != nullptr)
            world.writeScript(c.script, "no entries here\n");
        EXPECT_FALSE(world.load(save)) << c.what;
    }
}

}  // namespace
