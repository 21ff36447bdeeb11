/*
 * Tests how model files become tvscene::ModelData, both through loadModelFile and through the
 * CTVMesh and CTVActor calls that load by path. Each test builds a small glTF model with
 * GltfBuilder or from JSON text, writes it to the fixture's folder and loads it back. The first
 * three check geometry, textures, path lookup and animation; the last two give damaged files and
 * references that leave the model's folder, and expect a clean refusal. Files must be complete on
 * disk before the load, and one name is often rewritten from case to case.
 */
#include <fstream>
#include <functional>

#include "GltfFixture.h"
#include "SceneTestSupport.h"
#include "scene/ModelData.h"

namespace {

// Adds two ways to write a model and load it at once. The reason for a failure is dropped by load
// and handed to the caller by loadJson.
class ModelLoaderTest : public SceneTest {
protected:
    std::shared_ptr<const tvscene::ModelData> load(GltfBuilder& builder, const std::string& name)
    {
        // A failed write marks the test but does not stop it, so callers still check the returned
        // pointer.
        EXPECT_TRUE(builder.write(path(name)));
        std::string error;
        return tvscene::loadModelFile(path(name), error);
    }

    // Loads Models/model.tvm written from the JSON.
    std::shared_ptr<const tvscene::ModelData> loadJson(const std::string& json, std::string& error)
    {
        // The Models folder must already exist, since an ofstream does not create folders. The
        // stream is a temporary that closes at the end of its statement, so the file is complete
        // when the loader opens it. Each call replaces the previous model.
        const std::vector<unsigned char> bytes = binaryFromJson(json);
        std::ofstream(path("Models/model.tvm"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return tvscene::loadModelFile(path("Models/model.tvm"), error);
    }

    // GoogleTest makes a new fixture for each test, so objects created in one test do not show up
    // in another's scene.
    CTVScene scene;
};

TEST_F(ModelLoaderTest, ReadsGeometryColoursUvsAndEmbeddedTextures)
{
    GltfBuilder builder;
    const int material = builder.addMaterial(builder.addImage(4, 2, 0xFF0000FF), true);
    // Three vertices with four colour channels and two texture coordinates each. The last alpha is
    // 0.5, which is element 11 of the colours checked below.
    const int mesh = builder.addMesh({0, 0, 0, 1, 0, 0, 0, 2, 1}, {0, 1, 2},
                                     {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0.5f}, {0, 0, 1, 0, 0, 1},
                                     material);
    builder.addNode(mesh, {5, 0, 0});
    const auto model = load(builder, "tri.tvm");
    ASSERT_NE(model, nullptr);
    // No rate was set on the builder, so this is the loader's default; without animation the last
    // frame is 0.
    EXPECT_FLOAT_EQ(model->rate, 30.0f);
    EXPECT_EQ(model->lastFrame, 0);
    ASSERT_EQ(model->meshes.size(), 1u);
    const tvscene::Primitive& p = model->meshes[0].primitives.at(0);
    EXPECT_EQ(p.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(p.uvs.size(), 6u);
    EXPECT_FLOAT_EQ(p.colors[11], 0.5f);
    EXPECT_TRUE(p.doubleSided);
    const tvscene::TextureRecord* texture = tvscene::findTexture(p.texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 4);
    // Fills the record's pixels, which need not be there before this call.
    tvscene::decodePixels(*texture);
    EXPECT_EQ(texture->pixels[0], 0xFF);
    // The local box includes the node's translation.
    EXPECT_EQ(model->boxMin, TV_3DVECTOR(5, 0, 0));
    // The vertices reach 1, 2 and 1 along the axes; moved by 5 along x, the far corner is (6, 2,
    // 1).
    EXPECT_EQ(model->boxMax, TV_3DVECTOR(6, 2, 1));

    // The same model again reuses its texture.
    std::string error;
    const auto second = tvscene::loadModelFile(path("tri.tvm"), error);
    ASSERT_NE(second, nullptr);
    // Equal texture numbers show that the second load did not register the embedded image again.
    EXPECT_EQ(second->meshes[0].primitives[0].texture, p.texture);
}

// The file on disk is Textures/Grass.png while the model asks for textures/grass.PNG, so the image
// is found only if the lookup ignores case.
TEST_F(ModelLoaderTest, MissingVertexColoursAreWhiteAndExternalImagesResolveNextToTheModel)
{
    std::filesystem::create_directories(dir / "Models" / "Textures");
    const std::vector<unsigned char> png = pngBytes(2, 2, 0x00FF00FF);
    std::ofstream(dir / "Models" / "Textures" / "Grass.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    GltfBuilder builder;
    const int material = builder.addMaterial(builder.addExternalImage("textures/grass.PNG"));
    builder.addNode(builder.addMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}, {}, {}, material));
    ASSERT_TRUE(builder.write(path("Models/ground.tvm")));

    CTVMesh* mesh = scene.CreateMesh();
    // The model's own path also differs from the disk in case and uses backslashes.
    ASSERT_TRUE(mesh->LoadTVM(dir.string() + "\\models\\GROUND.tvm", true, true));
    const tvscene::SceneView& view = tvscene::buildSceneView(scene);
    // These are ASSERTs because the lines after them index into the lists.
    ASSERT_EQ(view.items.size(), 1u);
    ASSERT_EQ(view.items[0].model->meshes.size(), 1u);
    ASSERT_EQ(view.items[0].model->meshes[0].primitives.size(), 1u);
    const tvscene::Primitive& p = view.items[0].model->meshes[0].primitives[0];
    // Three vertices of four channels give twelve ones when the mesh has no colours.
    EXPECT_EQ(p.colors, std::vector<float>(12, 1.0f));
    ASSERT_NE(tvscene::findTexture(p.texture), nullptr);
    EXPECT_EQ(tvscene::findTexture(p.texture)->height, 2);
}

// Three nodes cover the cases: a moving root, a child that steps, and a box whose track holds one
// value. At 10 frames a second the two-second track ends on frame 20.
TEST_F(ModelLoaderTest, NodeAnimationIsSampledAtTheNativeRate)
{
    GltfBuilder builder;
    const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    // A node without a mesh, there to carry its child along.
    const int root = builder.addNode(-1);
    const int child = builder.addNode(builder.addMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}),
                                      {0, 1, 0}, root);
    builder.animateTranslation(root, {0.0f, 1.0f, 2.0f}, {0, 0, 0, 10, 0, 0, 10, 0, 20});
    builder.animateTranslation(child, {0.0f, 1.0f}, {0, 1, 0, 0, 5, 0}, "STEP");
    const int box = builder.addBox(lo, hi);
    builder.animateTranslation(box, {0.0f, 2.0f}, {0, 7, 0, 0, 7, 0});  // never changes
    builder.setRate(10);
    const auto model = load(builder, "anim.tva");
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->rate, 10.0f);
    EXPECT_EQ(model->lastFrame, 20);

    std::vector<TV_3DMATRIX> pose;
    // Parents come first: root, the box (a second root), then the child.
    model->pose(15.0f, pose);  // 1.5 s
    ASSERT_EQ(pose.size(), 3u);
    // Frame 15 is 1.5 s, halfway between the root's second and third keys: x stays at 10 and z has
    // gone from 0 to 10.
    EXPECT_NEAR(pose[0].at(0, 3), 10.0f, 1e-4);
    EXPECT_NEAR(pose[0].at(2, 3), 10.0f, 1e-4);
    EXPECT_NEAR(pose[2].at(1, 3), 5.0f, 1e-4);  // child: parent's x, stepped y
    // The child's own track has x = 0, so the 10 comes from its parent.
    EXPECT_NEAR(pose[2].at(0, 3), 10.0f, 1e-4);
    // A track that never changes must still place its node at 7.
    EXPECT_NEAR(pose[1].at(1, 3), 7.0f, 1e-4);
    // Frame 9.5 is 0.95 s, before the step at 1 s: the root has slid to x = 9.5 and the child
    // keeps y = 1.
    model->pose(9.5f, pose);
    EXPECT_NEAR(pose[2].at(1, 3), 1.0f, 1e-4);  // step holds until 1 s
    EXPECT_NEAR(pose[1].at(1, 3), 7.0f, 1e-4);
    EXPECT_NEAR(pose[0].at(0, 3), 9.5f, 1e-4);
}

// Each case spoils one thing in a triangle that would otherwise load, so a refusal can be traced
// to that change.
TEST_F(ModelLoaderTest, BadFilesFailWithoutTouchingMemoryOutsideThem)
{
    using Corrupt = std::function<void(tinygltf::Model&)>;
    // The text is printed with a failed check to tell which case it was.
    struct Case {
        const char* what;
        Corrupt corrupt;
    };
    // Accessor and view 0 hold the positions and number 1 the indices. Three positions take 36
    // bytes, so 1000 of them, or a stride of 248, run far past the view, and index 200 has just
    // three vertices to choose from.
    const Case cases[] = {
        {"index beyond the vertices",
         [](tinygltf::Model& m) { m.buffers[0].data[m.bufferViews[1].byteOffset] = 200; }},
        {"accessor past its view", [](tinygltf::Model& m) { m.accessors[0].count = 1000; }},
        {"stride past its view", [](tinygltf::Model& m) { m.bufferViews[0].byteStride = 248; }},
        {"accessor offset past its view",
         [](tinygltf::Model& m) { m.accessors[0].byteOffset = 1u << 30; }},
        {"view past its buffer", [](tinygltf::Model& m) { m.bufferViews[0].byteLength = 1u << 20; }},
        {"view of no buffer", [](tinygltf::Model& m) { m.bufferViews[0].buffer = 7; }},
        {"accessor of no view", [](tinygltf::Model& m) { m.accessors[0].bufferView = 9; }},
        {"indices not a triangle list", [](tinygltf::Model& m) { m.accessors[1].count = 2; }},
        {"float indices",
         [](tinygltf::Model& m) { m.accessors[1].componentType = TINYGLTF_COMPONENT_TYPE_FLOAT; }},
        {"material out of range",
         [](tinygltf::Model& m) { m.meshes[0].primitives[0].material = 3; }},
        {"position of matrices", [](tinygltf::Model& m) { m.accessors[0].type = TINYGLTF_TYPE_MAT4; }},
        {"node mesh out of range", [](tinygltf::Model& m) { m.nodes[0].mesh = 4; }},
        {"scene node out of range", [](tinygltf::Model& m) { m.scenes[0].nodes.push_back(12); }},
        {"missing texture file",
         [](tinygltf::Model& m) {
             // The triangle has no material, so the whole chain from image to texture, material
             // and primitive is added, each at index 0.
             tinygltf::Image image;
             image.uri = "nowhere.png";
             m.images.push_back(image);
             m.textures.push_back(tinygltf::Texture{});
             m.textures.back().source = 0;
             m.materials.emplace_back();
             m.materials.back().pbrMetallicRoughness.baseColorTexture.index = 0;
             m.meshes[0].primitives[0].material = 0;
         }},
    };
    for (const Case& c : cases) {
        // A new builder for each case keeps one corruption from carrying over into the next.
        GltfBuilder builder;
        builder.addNode(builder.addMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}));
        c.corrupt(builder.model());
        // Without a written file the load would fail for the wrong reason, so this stops the test.
        ASSERT_TRUE(builder.write(path("bad.tvm")));
        CTVMesh* mesh = scene.CreateMesh();
        EXPECT_FALSE(mesh->LoadTVM(path("bad.tvm"), true, true)) << c.what;
        TV_3DVECTOR lo, hi;
        mesh->GetBoundingBox(&lo, &hi);
        // A failed load must leave no geometry behind in the mesh.
        EXPECT_EQ(hi, TV_3DVECTOR()) << c.what;
        mesh->Destroy();
    }

    GltfBuilder good;
    good.addNode(good.addMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}));
    std::vector<unsigned char> bytes = good.bytes();
    // Half a file: it begins like a good one but ends before its contents do.
    bytes.resize(bytes.size() / 2);
    std::ofstream(path("short.tvm"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Plain JSON text in a file where the binary form is expected.
    std::ofstream(path("text.tvm")) << "{\"asset\": {\"version\": \"2.0\"}}";
    for (const char* name : {"short.tvm", "text.tvm", "missing.tvm"}) {
        CTVActor* actor = scene.CreateActor();
        EXPECT_FALSE(actor->LoadTVA(path(name), true, true)) << name;
        // An actor that failed to load still reports one animation, of length zero.
        EXPECT_EQ(actor->GetAnimationCount(), 1) << name;
        EXPECT_FLOAT_EQ(actor->GetAnimationLength(0), 0.0f) << name;
    }
    // The three actors above are not destroyed, so this shows that objects with failed loads add
    // nothing to draw.
    EXPECT_TRUE(tvscene::buildSceneView(scene).items.empty());
}

// A triangle whose positions come from a buffer file and whose texture is an image file.
std::string externalFilesJson(const std::string& bufferUri, const std::string& imageUri)
{
    // Both names are pasted into the JSON as they are, so the caller must escape them for JSON.
    // The 36 bytes are three vertices of three 4-byte floats, and there is no index accessor.
    return R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":36,"uri":")" + bufferUri +
           R"("}],"bufferViews":[{"buffer":0,"byteLength":36}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],)"
           R"("images":[{"uri":")" + imageUri + R"("}],"textures":[{"source":0}],)"
           R"("materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],)"
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}],)"
           R"("nodes":[{"mesh":0}],"scenes":[{"nodes":[0]}]})";
}

// An image in a view of a four-byte buffer.
std::string imageViewJson(const std::string& offset, const std::string& length)
{
    // Offset and length are passed as text, so values too large for a signed 64-bit number can be
    // written into the file.
    return R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":4,)"
           R"("uri":"data:application/octet-stream;base64,AAAAAA=="}],)"
           R"("bufferViews":[{"buffer":0,"byteOffset":)" + offset + R"(,"byteLength":)" + length +
           R"(}],"images":[{"bufferView":0,"mimeType":"image/png"}]})";
}

TEST_F(ModelLoaderTest, ImageViewsMustFitTheirBufferAndFilesMustLieInTheModelsFolder)
{
    const float triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The raw bytes of nine floats, the 36 that externalFilesJson declares as its buffer.
    const std::string floats(reinterpret_cast<const char*>(triangle), sizeof triangle);
    const std::vector<unsigned char> png = pngBytes(2, 2, 0x00FF00FF);
    const std::string image(png.begin(), png.end());
    std::filesystem::create_directories(dir / "Models");
    // The same contents go inside the model's folder and outside it, so a refusal depends on the
    // place and not on the data.
    for (const char* name : {"Models/inside.bin", "outside.bin", "work.bin"})
        std::ofstream(path(name), std::ios::binary) << floats;
    for (const char* name : {"Models/inside.png", "outside.png"})
        std::ofstream(path(name), std::ios::binary) << image;
    // The reader also looks in the working folder; nothing may come from there.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it must be set back before the test
    // ends.
    std::filesystem::current_path(dir);

    struct Case {
        const char* what;
        std::string json;
        const char* failure;  // part of the reason; null: the model loads
    };
    const std::string outside = path("outside.bin");
    // In the wrapping case 2 + 18446744073709551614 is 2^64, which becomes 0 in 64 bits, so a
    // check on the plain sum would let it pass. Four bytes are too few for a PNG, so the first
    // case also shows that an unused image's contents do not fail the load.
    const Case cases[] = {
        {"image view of the whole buffer", imageViewJson("0", "4"), nullptr},
        {"image view offset past the buffer", imageViewJson("8", "1"), "buffer view outside"},
        {"image view length past the buffer", imageViewJson("0", "2000000000"), "buffer view outside"},
        {"image view offset plus length wraps", imageViewJson("2", "18446744073709551614"),
         "buffer view outside"},
        {"files inside the folder", externalFilesJson("inside.bin", "inside.png"), nullptr},
        {"buffer in the parent folder", externalFilesJson("../outside.bin", "inside.png"), "not found"},
        {"buffer up and back down",
         externalFilesJson("../Models/../outside.bin", "inside.png"), "not found"},
        {"buffer with backslashes", externalFilesJson("..\\\\outside.bin", "inside.png"), "not found"},
        {"buffer by absolute path", externalFilesJson(outside, "inside.png"), "not found"},
        {"buffer only in the working folder", externalFilesJson("work.bin", "inside.png"), "not found"},
        {"image in the parent folder", externalFilesJson("inside.bin", "../outside.png"),
         "outside the model's folder"},
        {"image by absolute path", externalFilesJson("inside.bin", path("outside.png")),
         "outside the model's folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto model = loadJson(c.json, error);
        if (c.failure == nullptr) {
            EXPECT_NE(model, nullptr) << error;
            continue;
        }
        EXPECT_EQ(model, nullptr);
        // The reason is compared too, so a load that fails for some other cause does not count as
        // a pass.
        EXPECT_NE(error.find(c.failure), std::string::npos) << error;
    }
    // The loop uses EXPECT alone; an ASSERT there would return from the test before this line.
    std::filesystem::current_path(previous);

    // The model that read both files has their triangle and texture.
    std::string error;
    // Loaded again with the old working folder back, so the files are found from the model's
    // place.
    const auto model = loadJson(externalFilesJson("inside.bin", "inside.png"), error);
    ASSERT_NE(model, nullptr) << error;
    const tvscene::Primitive& p = model->meshes.at(0).primitives.at(0);
    // Without indices the positions must come back in the order of the buffer file.
    EXPECT_EQ(p.positions, std::vector<float>(triangle, triangle + 9));
    ASSERT_NE(tvscene::findTexture(p.texture), nullptr);
    EXPECT_EQ(tvscene::findTexture(p.texture)->width, 2);
}

}  // namespace
