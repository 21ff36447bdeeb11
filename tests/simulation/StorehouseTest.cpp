/*
 * Checks how the storehouse turns waiting orders into ready ones, hands them to the truck and
 * writes both to the save text. The tests set order lists and palette boxes directly, call update
 * with milliseconds and then compare the storehouse's list with the truck's. An update of the
 * storehouse also runs the truck, so one call can take an order from waiting to a truck on its
 * way. Removal by uid acts on both lists.
 */
#include <gtest/gtest.h>

#include "FarmSaves.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"

namespace {

using namespace farm;

constexpr int kCarrot = 1;

class StorehouseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.load(fullCarrotSave())); }
    game::Storehouse& storehouse() { return world.storehouse(); }
    game::Magazine& magazine() { return world.crop(kCarrot).getMagazine(); }
    FarmWorld world;
};

TEST_F(StorehouseTest, ReadinessCountsOnlyAvailableFilledBoxesOfTheRightPalette)
{
    struct Case {
        const char* what;
        int type;
        int toCollect;
        bool blockOne;
        bool ready;
    };
    // The raw order needs 5 boxes: 2 in the first palette and 3 in the third make it ready, while
    // one blocked box leaves 4 and it keeps waiting. In the last case the boxes hold type 2, so an
    // order for type 3 finds none.
    const Case cases[] = {
        {"raw order of 5, 2 + 3 filled", 2, 5, false, true},
        {"one of them not available", 2, 5, true, false},
        {"processed order with full raw palettes only", 3, 3, false, false},
    };
    for (const Case& c : cases) {
        // A new world per case, so that boxes and truck orders of one case cannot affect the next.
        FarmWorld fresh;
        ASSERT_TRUE(fresh.load(fullCarrotSave()));
        game::Magazine& m = fresh.crop(kCarrot).getMagazine();
        if (c.type == 3) {
            for (auto& palette : m.palettes)
                fill(palette, 2, 4);
        } else {
            fill(m.palettes[0], 2, 2);
            fill(m.palettes[2], 2, 3);
        }
        if (c.blockOne)
            m.palettes[2].boxes[0].available = false;
        fresh.storehouse().orders = {order(0, 0, c.type, c.toCollect)};
        fresh.storehouse().update(20);
        EXPECT_EQ(fresh.storehouse().orders[0].state != game::kOrderWaiting, c.ready) << c.what;
    }
}

TEST_F(StorehouseTest, ReadyOrderReachesTheTruckInTheSameFrame)
{
    fill(magazine().processedPalette, 3, 2);
    storehouse().orders = {order(3, 0, 3, 2)};
    storehouse().update(20);
    ASSERT_EQ(world.truck().orders.size(), 1u);
    EXPECT_EQ(world.truck().orderIndex, 0);
    EXPECT_EQ(world.truck().state, game::kTruckDrivingToCrop);
    // The storehouse's copy follows the truck's.
    EXPECT_EQ(storehouse().orders[0].state, game::kOrderReady);
}

TEST_F(StorehouseTest, WithdrawingAnUnknownUidChangesNothing)
{
    storehouse().orders = {order(1, 1, 2, 1)};
    world.truck().orders = {order(1, 1, 2, 1)};
    storehouse().removeOrder(2);
    EXPECT_EQ(storehouse().orders.size(), 1u);
    EXPECT_EQ(world.truck().orders.size(), 1u);
    storehouse().removeOrder(1);
    EXPECT_TRUE(storehouse().orders.empty());
    EXPECT_TRUE(world.truck().orders.empty());
}

TEST_F(StorehouseTest, SectionsAsWritten)
{
    std::string text;
    storehouse().save(text);
    // With position 0, rfind can match just at the start of the text, so this is a starts-with
    // check and leaves the truck's later entries open.
    EXPECT_EQ(text.rfind("[Storehouse]\nOrders num=0\n\n[Truck]\nUpgrade=0\n", 0), 0u) << text;

    storehouse().orders = {order(5, 1, 2, 3, 80)};
    storehouse().orders[0].elapsedTime = 1200;
    text.clear();
    storehouse().save(text);
    EXPECT_NE(text.find("Orders num=1\nOrder UID=5\nOrder state=1\nOrder avail time=80\nOrder elapsed time=1200\n"
                        "Order product type=2\nOrder products to collect=3\nOrder products collected=0\n\n[Truck]"),
              std::string::npos)
        << text;
}

TEST(StorehouseSave, OrdersWithAProductTypeOutsideTheTableAreDropped)
{
    FarmWorld world;
    std::string save = FarmWorld::defaultSave();
    const std::string orders =
        "Orders num=2\nOrder UID=0\nOrder state=0\nOrder avail time=90\nOrder elapsed time=0\nOrder product type=18\n"
        "Order products to collect=2\nOrder products collected=0\nOrder UID=1\nOrder state=0\nOrder avail time=90\n"
        "Order elapsed time=0\nOrder product type=2\nOrder products to collect=2\nOrder products collected=0\n";
    // The search begins at the storehouse section because the town section has an Orders num entry
    // too. The 13 characters replaced are the whole line with its newline.
    const size_t at = save.find("Orders num=0\n", save.find("[Storehouse]"));
    save.replace(at, 13, orders);
    ASSERT_TRUE(world.load(save));
    // Type 18 is dropped, but its record is still read to the end, so the next one starts at its
    // own first entry.
    ASSERT_EQ(world.storehouse().orders.size(), 1u);
    EXPECT_EQ(world.storehouse().orders[0].uid, 1);
}

}  // namespace
