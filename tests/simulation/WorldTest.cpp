/*
 * Checks the reading of scenery records, in which a world section lists meshes and actors one
 * after the other as plain entries. The reader goes by position, so the size of one record decides
 * where the next begins. The tests feed it text built here and look at the result, the debug log
 * and the actors in the scene, and at the end load the game's own scenery.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DebugLog.h"
#include "FarmWorld.h"
#include "engine/CTVActor.h"
#include "engine/CTVScene.h"
#include "engine/testing/SceneProbe.h"
#include "framework/TCfgFile.h"
#include "game/simulation/World.h"

namespace {

using farm::FarmWorld;

std::string worldText(const std::string& records)
{
    return "[World]\n" + records;
}

std::string meshRecord(const char* kind = "mesh")
{
    return std::string("Kind=") + kind + "\nModel=Data\\Models\\World\\Rock.tvm\nX=1\nY=2\nZ=3\nRx=0\nRy=0\nRz=0\n"
                                         "Sx=1\nSy=1\nSz=1\n";
}

bool loadWorld(FarmWorld& world, const std::string& text)
{
    kelc::file::TCfgFile file;
    kelc::file::TCfgFile::parse(text, file);
    game::World scenery(&world.pens.scene());
    // A text without sections counts as not loaded, and the check comes first so that sections[0]
    // is not used on an empty list.
    return !file.sections.empty() && scenery.read(file.sections[0]);
}

TEST(World, RecordsAndTheirSizes)
{
    struct Case {
        const char* what;
        std::string records;
        bool loads;
        const char* logLine;
    };
    const std::string actor =
        "Kind=actor\nModel=Data\\Models\\World\\Windmill.tva\nBlend=yes\nY=2\nZ=3\nRx=0\nRy=0\nRz=0\nSx=1\nSy=1\nSz=1\n"
        "Speed=1.5\n";
    // A mesh record has 11 entries, so a bad kind right after one is reported at 1 + 11 = 12,
    // counted from 1. Kinds are case-sensitive. A record that ends early still loads, but a model
    // that cannot be found fails the whole world.
    const Case cases[] = {
        {"one mesh", meshRecord(), true, nullptr},
        {"actor then mesh", actor + meshRecord(), true, nullptr},
        {"kind in capitals first", meshRecord("Mesh"), false, "Unknown object type at 1"},
        {"wrong kind after a mesh", meshRecord() + meshRecord("tree"), false, "Unknown object type at 12"},
        {"missing model", "Kind=mesh\nModel=Data\\Models\\World\\None.tvm\n", false, "Loading object"},
        {"record cut short", actor.substr(0, actor.find("Z=")), true, nullptr},
    };
    for (const Case& c : cases) {
        FarmWorld world;
        debuglog::restart();  // reopens in the world's folder
        EXPECT_EQ(loadWorld(world, worldText(c.records)), c.loads) << c.what;
        if (c.logLine != nullptr) {
            EXPECT_NE(debuglog::text().find(c.logLine), std::string::npos) << c.what;
        }
    }
}

TEST(World, ActorBlendingEntryIsAlsoItsX)
{
    FarmWorld world;
    const std::string actor =
        "Kind=actor\nModel=Data\\Models\\World\\Windmill.tva\nBlend=yes\nY=2\nZ=3\nRx=0\nRy=0\nRz=0\nSx=1\nSy=1\nSz=1\n"
        "Speed=1.5\n";
    kelc::file::TCfgFile file;
    kelc::file::TCfgFile::parse(worldText(actor), file);
    game::World scenery(&world.pens.scene());
    ASSERT_TRUE(scenery.read(file.sections[0]));
    const auto& actors = tvscene::testing::actors(world.pens.scene());
    ASSERT_FALSE(actors.empty());
    // The scene can hold other actors, so the one just read is taken from the end of the list.
    const CTVActor& placed = *actors.back();
    // The third entry, Blend=yes, is read twice: as text it turns blending on, and as the number
    // for x it gives 0.
    EXPECT_EQ(placed.GetPosition(), TV_3DVECTOR(0, 2, 3));
    EXPECT_EQ(placed.GetScale(), TV_3DVECTOR(1, 1, 1));
    EXPECT_EQ(tvscene::testing::settingsOf(placed).blending, 1);
    EXPECT_TRUE(tvscene::testing::animationPlays(placed));
}

TEST(World, GameSceneryLoads)
{
    FarmWorld world;
    game::World scenery(&world.pens.scene());
    // Unlike the tests above, this goes through load, which finds its own data instead of taking a
    // parsed section.
    EXPECT_TRUE(scenery.load());
    EXPECT_NE(scenery.node, nullptr);
}

}  // namespace
