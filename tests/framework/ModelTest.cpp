#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

void append(std::string& out, std::uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }

// A binary glTF holding one triangle from (0,0,0) to (1,2,0), with texture coordinates.
std::string triangleModel()
{
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 2, 0};
    const float uvs[] = {0, 0, 1, 0, 0, 1};
    std::string bin(reinterpret_cast<const char*>(positions), sizeof positions);
    bin.append(reinterpret_cast<const char*>(uvs), sizeof uvs);
    std::string json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
                       R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1}}]}],)"
                       R"("buffers":[{"byteLength":60}],)"
                       R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":24}],)"
                       R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
                       R"("min":[0,0,0],"max":[1,2,0]},{"bufferView":1,"componentType":5126,"count":3,"type":"VEC2"}]})";
    while (json.size() % 4 != 0)
        json += ' ';
    std::string glb;
    append(glb, 0x46546C67); // "glTF"
    append(glb, 2);
    append(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    append(glb, static_cast<std::uint32_t>(json.size()));
    append(glb, 0x4E4F534A); // JSON
    glb += json;
    append(glb, static_cast<std::uint32_t>(bin.size()));
    append(glb, 0x004E4942); // BIN
    glb += bin;
    return glb;
}

Section modelSection(const std::string& path, const std::string& blending = "yes", const std::string& reference = "0",
                     const std::string& colour = "-1")
{
    return Section{"Death model", {{"Model", path}, {"Alpha blending", blending}, {"Alpha test", reference},
                                   {"Color", colour}}};
}

struct ModelTest : ::testing::Test {
    TempFolder folder;
    CTVScene scene;
    TModel model;
    std::string meshPath;
    std::string actorPath;

    ModelTest()
    {
        meshPath = folder.write("Thing.tvm", triangleModel());
        actorPath = folder.write("Thing.tva", triangleModel());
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

    const std::string upper = folder.write("Thing.TVA", triangleModel());
    EXPECT_FALSE(model.load(modelSection(upper)));
    EXPECT_EQ(model.mesh, nullptr);
    EXPECT_EQ(model.actor, nullptr);
}

TEST_F(ModelTest, LoadingAgainReplacesTheEngineObject)
{
    ASSERT_TRUE(model.load(modelSection(meshPath)));
    CTVMesh* first = model.mesh;
    ASSERT_TRUE(model.load(modelSection(meshPath)));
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
    ASSERT_TRUE(model.load(modelSection(meshPath, "maybe")));
    TV_3DVECTOR low, high;
    model.mesh->GetBoundingBox(&low, &high);
    EXPECT_FLOAT_EQ(low.x, 10.0f);
    EXPECT_FLOAT_EQ(high.y, 2.0f);
    EXPECT_FLOAT_EQ(low.z, 5.0f);
}

TEST_F(ModelTest, ShortSectionsFailWithoutReadingPastTheEnd)
{
    Section twoEntries = modelSection(meshPath);
    twoEntries.entries.resize(2);
    EXPECT_FALSE(model.load(twoEntries));
    EXPECT_FALSE(model.load(Section{"Empty", {}}));
    EXPECT_FALSE(model.load(modelSection("ab")));
    EXPECT_EQ(model.mesh, nullptr);
    EXPECT_EQ(model.actor, nullptr);
}
