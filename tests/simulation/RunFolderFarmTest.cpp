/*
 * Plays one order through in an existing run folder: a saved game is loaded, a crop planted, and
 * simulated frames pass until the town orders something and the truck has delivered it. The test
 * is skipped when the folder lacks its generated files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FarmWorld.h"
#include "RunFolder.h"
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "game/simulation/World.h"

namespace {

using farm::FarmWorld;

// The farm as the game finds it: the run folder's scripts, scrambled files and generated models.
TEST(RunFolderFarm, NewGamePlaysAnOrderEndToEnd)
{
    const std::string run = runFolder();
    if (!std::filesystem::exists(run + "/Data/Models/Truck/Truck 0.tva") ||
        !std::filesystem::exists(run + "/Data/Scripts/Default.dat") ||
        !std::filesystem::exists(run + "/Data/Images/Products.png"))
        GTEST_SKIP() << "no generated data in " << run;
    FarmWorld world(pens::PenWorld::RunFolder{run});
    kelc::file::TCfgFile save;
    ASSERT_TRUE(kelc::file::TCfgFile::loadFile("Data\\Scripts\\Default.dat", save, false, kelc::file::scrambleKey()));
    ASSERT_TRUE(world.load(save));
    game::World scenery(&world.pens.scene());
    ASSERT_TRUE(scenery.load());

    ASSERT_TRUE(world.plant(1));
    // The limit is simulated time, 1000 frames of 20 ms; stopping at the first order makes the
    // count below exactly one.
    for (int t = 0; t < 20000 && world.town->orders.empty(); t += 20)
        world.frame(20);
    ASSERT_EQ(world.town->orders.size(), 1u);
    // A copy, so type and amount remain at hand for the payment check after delivery.
    const game::Order placed = world.town->orders[0];
    EXPECT_GE(placed.availabilityTime, world.town->availabilityMin);
    // Stock goes straight onto the palette, so delivery need not wait for a harvest.
    farm::fill(world.crop(1).getMagazine().palettes[0], placed.productType, placed.productsToCollect);
    for (int t = 0; t < 120000 && world.town->ordersCompleted == 0; t += 20)
        world.frame(20);
    EXPECT_EQ(world.town->ordersCompleted, 1);
    EXPECT_EQ(world.town->toPay, world.town->unitPrices[placed.productType] * placed.productsToCollect);
    // Stop 9 is the storehouse, so the truck has also come home.
    EXPECT_EQ(world.truck().currentStop, 9);
}

}  // namespace
