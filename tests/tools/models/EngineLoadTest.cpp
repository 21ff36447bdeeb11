// The generated models through the game engine's own loaders, as the pens and the world load them.
#include <gtest/gtest.h>

#include "ModelList.h"
#include "engine/Engine.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace models_test;

std::string fullPath(const std::string& path) { return (modelsFolder() / path).string(); }

TEST(EngineLoad, EveryModelLoadsWithItsFrameRange)
{
    CTVScene scene;
    for (const Expected& e : expectedModels()) {
        SCOPED_TRACE(e.path);
        if (e.lastFrame < 0) {
            EXPECT_TRUE(scene.CreateMesh()->LoadTVM(fullPath(e.path), true, true));
            continue;
        }
        CTVActor* actor = scene.CreateActor();
        ASSERT_TRUE(actor->LoadTVA(fullPath(e.path), true, true));
        EXPECT_EQ(actor->GetAnimationCount(), 1);
        EXPECT_GE(actor->GetAnimationLength(0), static_cast<float>(e.lastFrame) - 1e-3f);
    }
}

// The boar's two ranges and the boxes' layout on their palette, read the way the game reads them.
TEST(EngineLoad, BoarRangesAndBoxesOnPalettes)
{
    CTVScene scene;
    CTVActor* boar = scene.CreateActor();
    ASSERT_TRUE(boar->LoadTVA(fullPath("Boar/Boar.tva"), true, true));
    const int eat = boar->AddAnimationRange(0, 1, 285);
    const int run = boar->AddAnimationRange(0, 286, 329);
    EXPECT_GT(eat, 0);
    EXPECT_GT(run, eat);
    EXPECT_FLOAT_EQ(boar->GetAnimationLength(run), 43.0f);

    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string crop : kCrops) {
        pairs.emplace_back("Storage/Raw palette.tvm", "Pens/" + crop + "/Raw box.tva");
        pairs.emplace_back("Storage/Processed palette.tvm", "Pens/" + crop + "/Processed box.tva");
    }
    for (const auto& [palettePath, boxPath] : pairs) {
        SCOPED_TRACE(boxPath);
        CTVMesh* palette = scene.CreateMesh();
        CTVActor* box = scene.CreateActor();
        ASSERT_TRUE(palette->LoadTVM(fullPath(palettePath), true, true));
        ASSERT_TRUE(box->LoadTVA(fullPath(boxPath), true, true));
        TV_3DVECTOR pMin, pMax, bMin, bMax;
        palette->GetBoundingBox(&pMin, &pMax);
        box->GetBoundingBox(&bMin, &bMax);
        // Four boxes at +-0.6 box sizes from the centre stay on the stand's top.
        EXPECT_LE(2 * 1.1f * (bMax.x - bMin.x), (pMax.x - pMin.x) * 1.05f);
        EXPECT_LE(2 * 1.1f * (bMax.z - bMin.z), (pMax.z - pMin.z) * 1.05f);
        EXPECT_NEAR(bMin.y, 0.0f, 1e-3f);
    }
}

}  // namespace
