#include <gtest/gtest.h>


#include "DragHelpers.h"
#include "RunFolderPens.h"
#include "engine/CTVActor.h"
#include "game/common/CropType.h"
#include "game/common/ProductType.h"

namespace {

using namespace pens;

// The pens as the game finds them: its scripts with the generated models and pictures.
TEST_F(RunFolder, EveryPenLoadsWithTheGeneratedModels)
{
    for (int crop = 0; crop < game::kCropCount; ++crop) {
        bool loaded = false;
        auto pen = world->load(crop, PenSave(), &loaded);
        ASSERT_TRUE(loaded) << game::cropNames[crop];
        // The boar's ranges lie inside its animation and the seedlings carry the field's ranges.
        EXPECT_GT(pen->getBoar().actor->GetAnimationLength(pen->getBoar().runAnimation), 0.0f);
        const auto* seedling = pen->getField().grids[0]->cells[0].seedling.get();
        if (game::cropKinds[crop] == game::kAnimalKind && crop != 5) {
            EXPECT_EQ(seedling->getActor()->GetAnimationCount(), 4) << game::cropNames[crop];
        }
        EXPECT_TRUE(pen->buySeedlings());
    }
}

// Seen from its camera target, every pen's raw palette and processing machine take a product
// dropped on them.
TEST_F(RunFolder, DropsReachThePalettesAndTheMachine)
{
    for (int crop = 0; crop < game::kCropCount; ++crop) {
        PenSave save;
        save.processing = "yes";
        auto pen = world->load(crop, save);
        world->lookAt(*pen);
        runUntil(*world, *pen, 10000, [&] { return !pen->getProcessingMachine().introPlaying; });
        auto& products = pen->getField().products;
        for (int i = 0; i < 2; ++i) {
            products.emplace_back(game::rawProductOf(crop), 60, pen->getField().prototype->getSprite(), i, false);
            products.back().position = pen->getPosition();
        }
        world->step(*pen, 10);
        // Lying one over the other, the later product is taken first.
        drag(*pen, products[1], centreOf(pen->getMagazine().palettes[0]));
        EXPECT_TRUE(products[1].free) << game::cropNames[crop];
        drag(*pen, products[0], machinePoint(pen->getProcessingMachine()));
        EXPECT_TRUE(products[0].free) << game::cropNames[crop];
    }
}

}  // namespace
