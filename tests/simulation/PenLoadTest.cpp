#include <gtest/gtest.h>

#include "PenWorld.h"
#include "game/common/CropType.h"

namespace {

using pens::PenSave;
using pens::PenWorld;

TEST(PenLoad, EveryPenLoadsFromTheGameScripts)
{
    PenWorld world(PenWorld::sourceDirFromEnvironment());
    for (int crop = 0; crop < game::cropCount; ++crop) {
        bool loaded = false;
        auto pen = world.load(crop, PenSave(), &loaded);
        EXPECT_TRUE(loaded) << game::cropNames[crop];
        EXPECT_TRUE(pen->isAvailable());
        EXPECT_GT(pen->getBuyPrice(), 0);
        EXPECT_GT(pen->getFeedPrice(), 0);
    }
}

}  // namespace
