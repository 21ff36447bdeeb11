/*
 * Pins the numbers that crops, products, orders, waypoints and script folders go by, so that
 * reordering a name table or an enumeration shows up as a failed test.
 */
#include "game/common/CropType.h"
#include "game/common/Order.h"
#include "game/common/ProductType.h"
#include "game/common/ScriptFolders.h"
#include "game/common/WaypointType.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

TEST(NumberingTest, CropsAndTheirProducts)
{
    // The position in this table is the crop number. A smaller kCropCount fails to compile; a
    // larger one leaves null names that the loop reports.
    const struct {
        const char* name;
        game::CropKind kind;
    } crops[game::kCropCount] = {
        {"Apple", 0}, {"Carrot", 0}, {"Chicken", 1}, {"Cow", 1}, {"Currant", 0},
        {"Fish", 1},  {"Sheep", 1},  {"Tomato", 0},  {"Wheat", 0},
    };
    for (game::CropType crop = 0; crop < game::kCropCount; ++crop) {
        EXPECT_STREQ(game::cropNames[crop], crops[crop].name);
        EXPECT_EQ(game::cropKinds[crop], crops[crop].kind) << crop;
        const game::ProductType raw = game::rawProductOf(crop);
        const game::ProductType processed = game::processedProductOf(crop);
        // Each crop owns two neighbouring products, raw then processed: crop 5 has 10 and 11.
        EXPECT_EQ(raw, 2 * crop);
        EXPECT_EQ(processed, raw + 1);
        EXPECT_FALSE(game::isProcessed(raw));
        EXPECT_TRUE(game::isProcessed(processed));
        EXPECT_EQ(game::cropOf(raw), crop);
        EXPECT_EQ(game::cropOf(processed), crop);
    }
    // The last crop is 8, so the last product is 2 * 8 + 1 = 17.
    EXPECT_EQ(game::processedProductOf(game::kCropCount - 1), game::kProductTypeCount - 1);
    EXPECT_EQ(game::cropOf(17), 8);
}

TEST(NumberingTest, OrdersWaypointsAndFolders)
{
    // Seven four-byte fields without padding.
    static_assert(std::is_standard_layout_v<game::Order> && sizeof(game::Order) == 7 * 4);
    // Filled by position, so the check on productType fails if the fields before it are reordered.
    const game::Order order {3, game::kOrderReady, 60, 1500, 11, 4, 2};
    EXPECT_EQ(order.productType, 11);
    EXPECT_EQ(game::kOrderDelivered, 5);
    EXPECT_EQ(game::kOrderCardFree, 6);

    EXPECT_STREQ(game::waypointTypeNames[game::kWaypointCrop], "Crop");
    EXPECT_STREQ(game::waypointTypeNames[game::kWaypointCrossroad], "Crossroad");
    EXPECT_STREQ(game::waypointTypeNames[game::kWaypointStorehouse], "Storehouse");
    // The folder entry must bring its own trailing backslash, as none is added before the crop
    // name.
    EXPECT_EQ(std::string(game::scriptFolders[1]) + game::cropNames[5] + "\\Pen " +
                  game::cropNames[5] + ".dat",
              "Data\\Scripts\\Pens\\Fish\\Pen Fish.dat");
}

}  // namespace
