/*
 * Drives single seedlings inside loaded pens through growth, harvest and death. Each test loads a
 * pen, buys seedlings, then either steps the world or sets seedling fields directly to reach the
 * state it checks. The fixture gives every test its own world and the same random seed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "PenWorld.h"
#include "engine/CTVActor.h"

namespace {

using namespace pens;

constexpr int kApple = 0;
constexpr int kCow = 3;

class SeedlingTest : public ::testing::Test {
protected:
    void SetUp() override { std::srand(6); }
    PenWorld world{PenWorld::sourceDirFromEnvironment()};
};

TEST_F(SeedlingTest, PlantWithoutAnimationLengthNeverRipens)
{
    auto pen = world.load(kApple);
    game::Field& field = pen->getField();
    // Set before buying, so the seedlings join a field that already has no animation length. The
    // resulting product time of 0 must mean no product at all, not one that is ready at once.
    field.animationLength = 0;
    ASSERT_TRUE(pen->buySeedlings());
    EXPECT_EQ(field.grids[0]->cells[0].seedling->getProductTime(), 0.0f);
    world.run(*pen, 120000, 200);
    EXPECT_FALSE(pen->hasProducts());
}

TEST_F(SeedlingTest, HarvestStacksProductsOfOneCellNumber)
{
    auto pen = world.load(kApple);
    ASSERT_TRUE(pen->buySeedlings());
    game::Seedling& seedling = *pen->getField().grids[0]->cells[0].seedling;
    const TV_3DVECTOR base = seedling.getActor()->GetPosition();
    const float step = seedling.productStackOffset.y;
    // With a step of 0 the height checks below would pass even if nothing were stacked.
    ASSERT_GT(step, 0.0f);
    std::vector<game::Product> products;
    products.emplace_back(0, 5, nullptr, seedling.cellNumber, false);  // already lying there
    seedling.readyProducts = 3;
    seedling.harvest(products);
    ASSERT_EQ(products.size(), 4u);
    // The product already lying there counts as the first layer, so the three harvested ones sit
    // 1, 2 and 3 steps above the base.
    for (int i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(products[static_cast<size_t>(i)].position.y, base.y + step * static_cast<float>(i));
    EXPECT_TRUE(products[1].isFading());  // fading in

    // A free slot in front of the others takes the next product, counting only those before it.
    products[0].free = true;
    seedling.readyProducts = 1;
    seedling.harvest(products);
    // Still four entries: the freed slot was reused instead of the list growing.
    ASSERT_EQ(products.size(), 4u);
    EXPECT_FALSE(products[0].free);
    EXPECT_FLOAT_EQ(products[0].position.y, base.y);
}

TEST_F(SeedlingTest, DeadAnimalShowsItsDeathModelUntilItsAnimationEnds)
{
    auto pen = world.load(kCow);
    ASSERT_TRUE(pen->buySeedlings());
    world.run(*pen, 2000);
    game::CellRef cell;
    ASSERT_TRUE(pen->getField().findRandomOccupiedCell(cell));
    // The unchecked cast relies on this pen's seedlings being Animal objects.
    auto& animal = static_cast<game::Animal&>(*pen->getField().seedlingAt(cell));
    ASSERT_EQ(animal.getState(), game::SeedlingAlive);
    animal.kill(0);
    EXPECT_FALSE(animal.getActor()->IsEnabled());
    ASSERT_NE(animal.deathModel.actor, nullptr);
    EXPECT_TRUE(animal.deathModel.actor->IsEnabled());
    pen->setSelected(false);  // a dying animal's death model stays
    EXPECT_TRUE(animal.deathModel.actor->IsEnabled());
    EXPECT_FALSE(animal.getActor()->IsEnabled());
    world.run(*pen, 3000);
    EXPECT_EQ(animal.getState(), game::SeedlingEmpty);
    EXPECT_FALSE(animal.deathModel.actor->IsEnabled());
    // Zero holds only because the purchase filled a single cell, the one killed here.
    EXPECT_EQ(pen->getField().countOccupiedCells(), 0);
}

}  // namespace
