/*
 * Checks how the town places orders, lets them expire, takes payment for them and restores them
 * from a save. An order lives as copies in the town, the storehouse and the truck and on a card,
 * tied together by uid, and the tests change one copy and look at the others after an update.
 * Which products can be ordered depends on the owned pens, so the tests first load a save with
 * chosen pens and plant them. Tests that draw many orders empty the lists between draws, since a
 * product group with an open order takes no second one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "FarmSaves.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"

namespace {

using namespace farm;

pens::PenSave ownedPen(int palettes, bool processing)
{
    pens::PenSave pen;
    pen.palettes = palettes;
    pen.processing = processing ? "yes" : "no";
    return pen;
}

pens::PenSave unownedPen()
{
    pens::PenSave pen;
    pen.available = "no";
    pen.palettes = 0;
    return pen;
}

// Apple with its machine and Cow owned, Carrot not; both owned pens planted.
std::string appleAndCowSave()
{
    std::string save = saveWithPen(0, ownedPen(1, true));
    FarmWorld::defaultSave();
    // Swaps one crop's section for another pen's text. The section ends at the next line that
    // starts with a bracket; the search starts one past the header so that it cannot find the
    // header itself, and the text from that bracket on is kept.
    const auto replace = [&save](int crop, const pens::PenSave& pen) {
        const std::string header = std::string("[") + game::cropNames[crop] + "]\n";
        const size_t start = save.find(header);
        const size_t end = save.find("\n[", start + 1);
        save = save.substr(0, start) + pen.text(game::cropNames[crop]) + "\n" + save.substr(end + 1);
    };
    replace(3, ownedPen(1, false));
    replace(1, unownedPen());
    return save;
}

class TownTest : public ::testing::Test {
protected:
    void load(const std::string& save)
    {
        // Loading is left to the tests because they need different saves. The town pointer is
        // taken afterwards, as it must point to the town of the loaded world.
        ASSERT_TRUE(world.load(save));
        town = world.town.get();
    }
    // Forgets the orders placed so far, as if they had been withdrawn and their cards had left.
    void forgetOrders()
    {
        // All three lists and the removed count are reset together; a leftover card would still
        // count as being on screen and could block the next order.
        town->orders.clear();
        world.storehouse().orders.clear();
        world.cards.cards.clear();
        world.cards.removed = 0;
    }
    game::Town* town = nullptr;
    FarmWorld world;
};

TEST_F(TownTest, OrderAttemptComesInTheFrameAfterTheInterval)
{
    load(FarmWorld::defaultSave());
    ASSERT_TRUE(world.plant(1));
    town->orderInterval = 5;
    // 250 frames of 20 ms make 5000 ms, exactly the interval of 5 seconds. Reaching it is not
    // enough: the order comes with the update after that, which also sets the timer back to 0.
    for (int frame = 0; frame < 250; ++frame)
        town->update(20);
    EXPECT_EQ(town->generateTimer, 5000);
    EXPECT_TRUE(town->orders.empty());
    town->update(20);
    ASSERT_EQ(town->orders.size(), 1u);
    EXPECT_EQ(town->generateTimer, 0);
    // Every copy and the card start alike.
    EXPECT_EQ(world.storehouse().orders.size(), 1u);
    ASSERT_EQ(world.cards.cards.size(), 1u);
    EXPECT_EQ(world.cards.cards[0].order.uid, town->orders[0].uid);

    // Expiry restarts the timer.
    town->orders[0].availabilityTime = 0;
    // A timer part of the way along shows that expiry sets it to 0 instead of letting it run on to
    // 3020.
    town->generateTimer = 3000;
    town->update(20);
    EXPECT_TRUE(town->orders.empty());
    EXPECT_TRUE(world.storehouse().orders.empty());
    EXPECT_EQ(town->generateTimer, 0);
    EXPECT_EQ(town->ordersFailed, 1);
    // An expired order's card gets the delivered state as well; what tells it from a real delivery
    // is the payment of 0.
    EXPECT_EQ(world.cards.cards[0].order.state, game::kOrderDelivered);
    EXPECT_EQ(world.cards.cards[0].paid, 0);
}

TEST_F(TownTest, GroupsFollowOwnedPensAndTakeOneOrderEach)
{
    load(appleAndCowSave());
    ASSERT_TRUE(world.plant(0));
    ASSERT_TRUE(world.plant(3));
    using Groups = std::vector<std::vector<int>>;
    // Apple has a machine, so its raw type 0 and processed type 1 share a group. Cow has none and
    // gives just its raw type 6, and the unowned Carrot gives no group.
    EXPECT_EQ(town->productGroups, (Groups{{0, 1}, {6}}));

    // An open order for type 1 occupies the whole Apple group, type 0 included, so the next order
    // can be nothing but type 6. After that both groups are taken and the call returns false.
    town->orders = {order(0, 0, 1, 2)};
    ASSERT_TRUE(town->generateOrder());
    EXPECT_EQ(town->orders.back().productType, 6);
    EXPECT_FALSE(town->generateOrder());

    // Two groups and two cards on screen, one of them leaving: nothing placed.
    town->orders.clear();
    world.cards.cards.resize(2);
    // A delivered card with removed at 0 has not left the screen yet, so it still takes up a place
    // although the town has no open orders.
    world.cards.cards[0].order.state = game::kOrderDelivered;
    world.cards.removed = 0;
    EXPECT_FALSE(town->generateOrder());
}

TEST_F(TownTest, QuantityLiesBetweenHalfTheRoomAndTheRoomAndCoversFilledBoxes)
{
    pens::PenSave carrot = ownedPen(2, false);
    load(saveWithPen(1, carrot));
    ASSERT_TRUE(world.plant(1));
    // A minimum of 1 keeps the configured lower limit from hiding the one under test, which comes
    // from the room and the filled boxes.
    town->minimumQuantity = 1;
    game::Magazine& magazine = world.crop(1).getMagazine();

    struct Case {
        const char* what;
        int filled;
        int low, high;
    };
    // Two palettes of 4 boxes give room for 8, so the quantity lies between 4 and 8. With 7 boxes
    // filled the lower end rises to 7, and 7 or 8 can be drawn.
    for (const Case c : {Case{"empty boxes", 0, 4, 8}, Case{"7 filled", 7, 7, 8}}) {
        for (auto& palette : magazine.palettes)
            for (auto& box : palette.boxes)
                box.clear();
        // Seven boxes are split as 4 in the first palette and 3 in the second; with none filled
        // both counts are 0.
        fill(magazine.palettes[0], 2, std::min(c.filled, 4));
        fill(magazine.palettes[1], 2, std::max(c.filled - 4, 0));
        // A fixed seed makes the drawn quantities repeat from run to run.
        std::srand(11);
        for (int draw = 0; draw < 200; ++draw) {
            forgetOrders();
            ASSERT_TRUE(town->generateOrder());
            const int q = town->orders[0].productsToCollect;
            EXPECT_GE(q, c.low) << c.what;
            EXPECT_LE(q, c.high) << c.what;
        }
    }
}

TEST_F(TownTest, ProcessedOrdersNeedTheProcessedPalette)
{
    // No raw palette but a machine: type 2 can still be drawn and then fails, while type 3 has the
    // processed palette's 4 boxes and so asks for 2 to 4.
    load(saveWithPen(1, ownedPen(0, true)));
    ASSERT_TRUE(world.plant(1));
    game::Magazine& magazine = world.crop(1).getMagazine();
    std::srand(3);
    for (int draw = 0; draw < 100; ++draw) {
        forgetOrders();
        if (!town->generateOrder())
            continue;  // the raw type was drawn: no raw palette
        EXPECT_EQ(town->orders[0].productType, 3);
        EXPECT_GE(town->orders[0].productsToCollect, 2);
        EXPECT_LE(town->orders[0].productsToCollect, 4);
    }
    magazine.processedPalette.available = false;
    // The last draw may have left an order; without clearing it the refusals below could come from
    // the occupied group instead of the blocked palette.
    forgetOrders();
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_FALSE(town->generateOrder());
}

TEST_F(TownTest, AvailabilityDrawsAndUids)
{
    load(FarmWorld::defaultSave());
    ASSERT_TRUE(world.plant(1));
    struct Case {
        int min, max, low, high;
    };
    // The upper bound is exclusive: 5 and 10 give 5 to 9. Equal bounds leave an empty range, and
    // the result is then the bound itself.
    for (const Case c : {Case{5, 10, 5, 9}, Case{7, 7, 7, 7}}) {
        town->availabilityMin = c.min;
        town->availabilityMax = c.max;
        for (int draw = 0; draw < 100; ++draw) {
            forgetOrders();
            ASSERT_TRUE(town->generateOrder());
            EXPECT_GE(town->orders[0].availabilityTime, c.low);
            EXPECT_LE(town->orders[0].availabilityTime, c.high);
        }
    }
    // A new uid is the smallest one not in use, here 2, so uids of finished orders come back.
    // findOrder returns a position in the list, not a uid: uid 3 is at index 2.
    town->orders = {order(0, 0, 0, 1), order(1, 0, 0, 1), order(3, 0, 0, 1)};
    EXPECT_EQ(town->nextUID(), 2);
    EXPECT_EQ(town->findOrder(3), 2);
    EXPECT_EQ(town->findOrder(2), -1);
    town->orders.clear();
    EXPECT_EQ(town->nextUID(), 0);
}

TEST_F(TownTest, DeliveredOrderIsPaidOnceAndWithdrawnEverywhere)
{
    load(FarmWorld::defaultSave());
    const game::Order delivered = [] {
        game::Order o = order(0, game::kOrderDelivered, 16, 9);
        o.productsCollected = 9;
        return o;
    }();
    town->unitPrices[16] = 12;
    // The town's own copy is still at picked up. It learns of the delivery from the storehouse's
    // copy with the same uid during update.
    town->orders = {order(0, game::kOrderPickedUp, 16, 9)};
    world.cards.addOrderCard(town->orders[0]);
    world.storehouse().orders = {delivered};
    world.truck().orders = {delivered};
    town->update(20);
    // 9 boxes at a unit price of 12 make 108. Since all copies are withdrawn in the same update,
    // the next one finds nothing to pay again.
    EXPECT_EQ(town->toPay, 108);
    EXPECT_EQ(world.cards.cards[0].paid, 108);
    EXPECT_TRUE(town->orders.empty());
    EXPECT_TRUE(world.storehouse().orders.empty());
    EXPECT_TRUE(world.truck().orders.empty());
    EXPECT_EQ(town->ordersCompleted, 1);
    town->update(20);
    EXPECT_EQ(town->toPay, 108);

    // Money owed stops at the largest int instead of wrapping round.
    town->unitPrices[16] = INT_MAX;
    // 9 times the largest int on top of the 108 already owed is far out of range, so neither the
    // product nor the sum may be formed in plain int.
    town->orders = {order(1, game::kOrderPickedUp, 16, 9)};
    game::Order big = delivered;
    big.uid = 1;
    world.storehouse().orders = {big};
    town->update(20);
    EXPECT_EQ(town->toPay, INT_MAX);
}

TEST_F(TownTest, TimeBarOfWaitingAndPickedUpOrders)
{
    load(FarmWorld::defaultSave());
    // Both orders are available for 10 seconds, that is 10000 ms. 500 ms gone are 5 percent and
    // 2500 ms are 25 percent, so the bar measures time used, not time left.
    town->orders = {order(0, 0, 2, 1, 10), order(1, game::kOrderPickedUp, 2, 1, 10)};
    town->orders[1].elapsedTime = 2500;
    world.storehouse().orders = town->orders;
    world.cards.addOrderCard(town->orders[0]);
    world.cards.addOrderCard(town->orders[1]);
    town->update(500);
    EXPECT_EQ(town->orders[0].elapsedTime, 500);
    EXPECT_FLOAT_EQ(world.cards.cards[0].timePercent, 5.0f);
    EXPECT_EQ(world.cards.cards[0].order.elapsedTime, 500);
    // A picked-up order's own time stands still; its card keeps counting.
    EXPECT_EQ(town->orders[1].elapsedTime, 2500);
    EXPECT_FLOAT_EQ(world.cards.cards[1].timePercent, 25.0f);
    // The card shows 500 and not 3000: its count is separate from the 2500 in the town's copy,
    // which is what the 25 percent come from.
    EXPECT_EQ(world.cards.cards[1].order.elapsedTime, 500);

    // With no time available there is nothing to divide by, and the order counts as fully used up.
    game::Order none = order(2, 0, 2, 1, 0);
    EXPECT_FLOAT_EQ(game::orderTimePercent(none), 100.0f);
    // Seconds against milliseconds: equal numbers give 1/1000, or 0.1 percent. Turning this limit
    // into milliseconds in int would overflow.
    none.availabilityTime = INT_MAX;
    none.elapsedTime = INT_MAX;
    EXPECT_NEAR(game::orderTimePercent(none), 0.1f, 0.001f);
}

TEST(TownLoad, SaveSectionBackAndGuardedValues)
{
    FarmWorld world;
    std::string save = FarmWorld::defaultSave();
    const std::string town =
        "[Town]\nPlayer goal=99\nOrder generate time elapsed=1200\nTo pay=15\nOrders completed=3\nOrders failed=1\n\n"
        "Orders num=2\nState=0\nAvailability time=90\nElapsed time=4000\nProduct type=2\nProducts to collect=3\n"
        "Products collected=0\nUID=4\nState=0\nAvailability time=90\nElapsed time=0\nProduct type=-3\n"
        "Products to collect=3\nProducts collected=0\nUID=5\n";
    const size_t start = save.find("[Town]");
    save = save.substr(0, start) + town + save.substr(save.find("[Tutorial]"));
    ASSERT_TRUE(world.load(save));
    // Goal 99 is beyond the list, so the level is set to the last goal's index and not rejected.
    EXPECT_EQ(world.town->level, static_cast<int>(world.town->goals.size()) - 1);
    ASSERT_EQ(world.town->orders.size(), 1u);
    EXPECT_EQ(world.town->orders[0].uid, 4);
    ASSERT_EQ(world.cards.cards.size(), 1u);
    std::string text;
    world.town->save(text);
    std::string expected = town;
    expected.replace(expected.find("99"), 2, std::to_string(world.town->level));
    // Both records begin alike, so the search text runs on to the product type to hit the second
    // one. Cutting there leaves the record with uid 4, and the count is then lowered from 2 to 1.
    expected = expected.substr(0, expected.find("State=0\nAvailability time=90\nElapsed time=0\nProduct type=-3"));
    expected.replace(expected.find("Orders num=2"), 12, "Orders num=1");
    EXPECT_EQ(text, expected);
}

TEST(TownLoad, FailsWithoutGoalsOrSection)
{
    struct Case {
        const char* what;
        std::string townScript;
        bool dropSection;
    };
    const std::string script = FarmWorld::script("Town.dat");
    // The last case keeps the normal script, so the renamed save section is the sole reason for
    // its failure.
    const Case cases[] = {
        {"no levels", "[Town]\nLevels num=0\nInterval=5\n", false},
        {"negative level count", "[Town]\nLevels num=-2\nInterval=5\n", false},
        {"no save section", script, true},
    };
    for (const Case& c : cases) {
        FarmWorld world;
        world.writeScript("Town.dat", c.townScript);
        std::string save = FarmWorld::defaultSave();
        if (c.dropSection)
            save.replace(save.find("[Town]"), 6, "[Towns]");
        EXPECT_FALSE(world.load(save)) << c.what;
    }
}

}  // namespace
