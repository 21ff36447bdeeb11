#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PenWorld.h"
#include "engine/CTVCamera.h"
#include "game/common/CropType.h"

namespace {

using pens::PenSave;
using pens::PenWorld;

TEST(PenLoad, EveryPenLoadsFromTheGameScripts)
{
    PenWorld world(PenWorld::sourceDirFromEnvironment());
    for (int crop = 0; crop < game::kCropCount; ++crop) {
        bool loaded = false;
        auto pen = world.load(crop, PenSave(), &loaded);
        EXPECT_TRUE(loaded) << game::cropNames[crop];
        EXPECT_TRUE(pen->isAvailable());
        EXPECT_GT(pen->getBuyPrice(), 0);
        EXPECT_GT(pen->getFeedPrice(), 0);
    }
}

// From each pen's camera target, looking down at it, that pen and no other is in view, so the
// pen in view is the one chosen.
TEST(PenLoad, EachCameraTargetSeesOnlyItsOwnPen)
{
    PenWorld world(PenWorld::sourceDirFromEnvironment());
    std::vector<std::unique_ptr<game::Crop>> all;
    for (int crop = 0; crop < game::kCropCount; ++crop)
        all.push_back(world.load(crop));
    CTVCamera camera;
    for (int crop = 0; crop < game::kCropCount; ++crop) {
        world.lookAt(*all[static_cast<size_t>(crop)]);
        for (int other = 0; other < game::kCropCount; ++other) {
            EXPECT_EQ(camera.IsPointVisible(all[static_cast<size_t>(other)]->getPosition()), other == crop)
                << game::cropNames[crop] << " sees " << game::cropNames[other];
        }
    }
}

}  // namespace
