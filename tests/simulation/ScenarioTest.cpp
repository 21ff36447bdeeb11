#include <gtest/gtest.h>

#include <cstdlib>

#include "DragHelpers.h"
#include "engine/CTVActor.h"
#include "game/common/CropType.h"
#include "game/common/ProductType.h"

namespace {

using namespace pens;

bool anySeedlingDead(game::Field& field)
{
    for (auto& grid : field.grids) {
        for (auto& cell : grid->cells) {
            if (cell.seedling->getState() == game::SeedlingDying || cell.seedling->getState() == game::SeedlingEmpty)
                return true;
        }
    }
    return false;
}

bool animalsStandStill(game::Field& field)
{
    for (auto& grid : field.grids) {
        for (auto& cell : grid->cells) {
            if (!cell.empty && cell.seedling->getActor()->GetAnimationID() != 1)
                return false;
        }
    }
    return true;
}

// A pen bought, left thirsty until a seedling dies, fed, its products dragged onto a palette
// and into the machine, one processed and stored, then saved and loaded back.
void runWholeCycle(int crop)
{
    std::srand(11);
    PenWorld world(PenWorld::sourceDirFromEnvironment());
    PenSave bought;
    bought.processing = "yes";
    auto pen = world.load(crop, bought);
    pen->setSelected(true);  // the pen in view: no boar raid during the cycle
    world.lookAt(*pen);
    game::Field& field = pen->getField();

    ASSERT_TRUE(pen->buySeedlings());
    EXPECT_TRUE(pen->hasSeedlings() || field.countOccupiedCells() == 0);
    world.run(*pen, 2000);
    ASSERT_GT(field.countOccupiedCells(), 0);

    // Thirst at its limit: seedlings die one by one until the pen is fed.
    field.thirstyValue = 100.0f;
    ASSERT_TRUE(runUntil(world, *pen, 60000, [&] { return anySeedlingDead(field); }));
    EXPECT_TRUE(pen->feed());
    EXPECT_EQ(pen->getThirstyValue(), 0.0f);
    if (field.countOccupiedCells() < 2) {
        ASSERT_TRUE(pen->buySeedlings());
    }

    // A product onto raw palette 1.
    game::Magazine& magazine = pen->getMagazine();
    ASSERT_TRUE(runUntil(world, *pen, 120000, [&] { return takeableProduct(*pen) >= 0; }));
    int index = takeableProduct(*pen);
    drag(*pen, field.products[static_cast<size_t>(index)], centreOf(magazine.palettes[0]));
    EXPECT_TRUE(field.products[static_cast<size_t>(index)].free);
    EXPECT_EQ(magazine.countFilledBoxes(), 1);
    EXPECT_EQ(world.effects.count(crop, 2), 1);

    // The next one into the machine, processed, then onto the processed palette.
    game::ProcessingMachine& machine = pen->getProcessingMachine();
    ASSERT_TRUE(runUntil(world, *pen, 120000, [&] { return takeableProduct(*pen) >= 0 && !machine.introPlaying; }));
    index = takeableProduct(*pen);
    drag(*pen, field.products[static_cast<size_t>(index)], machinePoint(machine));
    ASSERT_EQ(machine.queue.size(), 1u);
    EXPECT_EQ(world.effects.count(crop, 1), 1);
    ASSERT_TRUE(runUntil(world, *pen, 30000, [&] {
        return !machine.processedList.empty() && !machine.products[machine.processedList[0]].isFading();
    }));
    game::Product& processed = machine.products[static_cast<size_t>(machine.processedList[0])];
    EXPECT_EQ(processed.type, game::processedProductOf(crop));
    drag(*pen, processed, centreOf(magazine.processedPalette));
    EXPECT_TRUE(machine.processedList.empty());
    EXPECT_FALSE(magazine.processedPalette.boxes[0].empty);
    EXPECT_EQ(magazine.processedPalette.boxes[0].product.type, game::processedProductOf(crop));

    // A raw product in the machine again (its freed slot reused), saved while it is worked on;
    // a long processing time leaves room to wait for the animals to stand still.
    machine.processingTime = 600;
    ASSERT_TRUE(runUntil(world, *pen, 120000, [&] { return takeableProduct(*pen) >= 0; }));
    index = takeableProduct(*pen);
    drag(*pen, field.products[static_cast<size_t>(index)], machinePoint(machine));
    ASSERT_EQ(machine.queue.size(), 1u);
    EXPECT_EQ(machine.queue.front(), 0);
    world.run(*pen, 1000);
    if (field.kind == game::kAnimalKind) {
        ASSERT_TRUE(runUntil(world, *pen, 60000, [&] { return animalsStandStill(field); }));
    }
    ASSERT_GT(machine.processingElapsed, 0);

    std::string saved;
    pen->save(saved);
    auto restored = world.load(crop, saved);
    std::string again;
    restored->save(again);
    EXPECT_EQ(again, saved);
    EXPECT_EQ(restored->getField().countOccupiedCells() + restored->getField().grids[0]->freeCells,
              restored->getField().grids[0]->size());
}

TEST(PenScenario, PlantPenThroughItsWholeCycle)
{
    runWholeCycle(0);
}

TEST(PenScenario, AnimalPenThroughItsWholeCycle)
{
    runWholeCycle(2);
}

}  // namespace
