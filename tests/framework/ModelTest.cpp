/*
 * Loads small generated models through TModel from a config section and checks which engine object
 * results, how a second load replaces it and how a parent node places it. Both files of the
 * fixture hold the same triangle, so only the extension can decide between actor and mesh. After a
 * failed load both pointers must be null, even if an earlier load had succeeded.
 */
#include <gtest/gtest.h>

#include <string>

#include "GlbBuilder.h"
#include "TempFolder.h"
#include "framework/TCfgFile.h"
#include "framework/TModel.h"

#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "engine/CTVNode.h"
#include "engine/CTVScene.h"

using kelc::file::Section;
using kelc::tv3du::TModel;

namespace {

Section modelSection(const std::string& path, const std::string& blending = "yes", const std::string& reference = "0",
                     const std::string& colour = "-1")
{
    return Section{"Death model", {{"Model", path}, {"Alpha blending", blending}, {"Alpha test", reference},
                                   {"Color", colour}}};
}

struct ModelTest : ::testing::Test {
    TempFolder folder;
    CTVScene scene;
    // Declared after scene, which it points to, so it is destroyed first.
    TModel model;
    std::string meshPath;
    std::string actorPath;

    ModelTest()
    {
        meshPath = folder.write("Thing.tvm", fixture::triangleModel());
        actorPath = folder.write("Thing.tva", fixture::triangleModel());
        model.scene = &scene;
    }
};

} // namespace

TEST_F(ModelTest, KindComesFromTheCaseSensitiveExtension)
{
    ASSERT_TRUE(model.load(modelSection(actorPath)));
    EXPECT_TRUE(model.isActor);
    EXPECT_NE(model.actor, nullptr);
    EXPECT_EQ(model.mesh, nullptr);

    ASSERT_TRUE(model.load(modelSection(meshPath, "no", "128")));
    EXPECT_FALSE(model.isActor);
    EXPECT_NE(model.mesh, nullptr);
    EXPECT_EQ(model.actor, nullptr);

    const std::string upper = folder.write("Thing.TVA", fixture::triangleModel());
    EXPECT_FALSE(model.load(modelSection(upper)));
    EXPECT_EQ(model.mesh, nullptr);
    EXPECT_EQ(model.actor, nullptr);
}

TEST_F(ModelTest, LoadingAgainReplacesTheEngineObject)
{
    ASSERT_TRUE(model.load(modelSection(meshPath)));
    CTVMesh* first = model.mesh;
    ASSERT_TRUE(model.load(modelSection(meshPath)));
    // The old pointer shows the replacement: an object that has been let go reports index -1.
    EXPECT_EQ(first->GetIndex(), -1);
    ASSERT_NE(model.mesh, nullptr);
    EXPECT_NE(model.mesh->GetIndex(), -1);

    ASSERT_TRUE(model.load(modelSection(actorPath)));
    CTVActor* actor = model.actor;
    EXPECT_FALSE(model.load(modelSection(folder / "missing.tva")));
    EXPECT_EQ(actor->GetIndex(), -1);
    EXPECT_EQ(model.actor, nullptr);
}

TEST_F(ModelTest, AttachesToTheParentNode)
{
    CTVNode* node = scene.CreateNode();
    node->SetPosition(10.0f, 0.0f, 5.0f);
    model.parent = node;
    // A blending value that is neither yes nor no does not make the load fail.
    ASSERT_TRUE(model.load(modelSection(meshPath, "maybe")));
    TV_3DVECTOR low, high;
    model.mesh->GetBoundingBox(&low, &high);
    // The triangle spans (0, 0, 0) to (1, 2, 0), so with the node at (10, 0, 5) its box starts at
    // x 10 and z 5 and still reaches up to y 2.
    EXPECT_FLOAT_EQ(low.x, 10.0f);
    EXPECT_FLOAT_EQ(high.y, 2.0f);
    EXPECT_FLOAT_EQ(low.z, 5.0f);
}

TEST_F(ModelTest, ShortSectionsFailWithoutReadingPastTheEnd)
{
    Section twoEntries = modelSection(meshPath);
    // Leaves the path and the blending entry, so the alpha test and the colour are missing.
    twoEntries.entries.resize(2);
    EXPECT_FALSE(model.load(twoEntries));
    EXPECT_FALSE(model.load(Section{"Empty", {}}));
    // This path is shorter than an extension with its dot.
    EXPECT_FALSE(model.load(modelSection("ab")));
    EXPECT_EQ(model.mesh, nullptr);
    EXPECT_EQ(model.actor, nullptr);
}
