#include "GltfFixture.h"
#include "RenderFixture.h"

#include "engine/CTVActor.h"
#include "engine/CTVCamera.h"
#include "engine/CTVImmediate2D.h"
#include "engine/CTVMesh.h"
#include "engine/CTVScene.h"
#include "engine/CTVTextureManager.h"
#include "gl/GlDevice.h"
#include "scene/SceneView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A camera 5 units in front of the origin looking along +Z: with the 60 degree field of view
// and a 64 x 48 frame, one world unit at z = 0 spans about 8.3 pixels.
class RenderSceneTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        CTVCamera camera;
        camera.SetPosition(0, 0, -5);
        camera.SetRotation(0, 0, 0);
    }

    // A square facing the camera from x0..x1, y -1..1 at depth z, one colour per vertex.
    static int addSquare(GltfBuilder& b, float x0, float x1, float z, const float rgba[4],
                         int material = -1, bool reversed = false, std::vector<double> at = {})
    {
        const std::vector<float> positions = {x0, -1, z, x1, -1, z, x0, 1, z, x1, 1, z};
        std::vector<float> colors;
        for (int i = 0; i < 4; ++i)
            colors.insert(colors.end(), rgba, rgba + 4);
        // Counter-clockwise seen from -Z in glTF's right-handed sense.
        std::vector<std::uint32_t> indices = {0, 2, 1, 1, 2, 3};
        if (reversed)
            indices = {0, 1, 2, 1, 3, 2};
        return b.addNode(b.addMesh(positions, indices, colors, {0, 1, 1, 1, 0, 0, 1, 0}, material), at);
    }

    std::string save(GltfBuilder& b, const std::string& name)
    {
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(b.write(path));
        return path;
    }

    void render()
    {
        engine->BeginFrame(false);
        scene.RenderAll(true, true);
        engine->PresentFrame();
    }

    CTVScene scene;
};

const float kRed[4] = {1, 0, 0, 1};
const float kGreen[4] = {0, 1, 0, 1};
const float kWhite[4] = {1, 1, 1, 1};

TEST_F(RenderSceneTest, VertexColouredModelUnderThePerspectiveCamera)
{
    GltfBuilder b;
    addSquare(b, -2, 0, 0, kRed);
    addSquare(b, 0, 2, 0, kGreen);
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(save(b, "squares.tvm")));
    render();
    // x = -2..2 covers pixels 15..48, y = -1..1 pixels 16..31.
    EXPECT_TRUE(colorNear(pixel(20, 24), 255, 0, 0));
    EXPECT_TRUE(colorNear(pixel(44, 24), 0, 255, 0));
    EXPECT_TRUE(colorNear(pixel(10, 24), 0, 0, 0));
    EXPECT_TRUE(colorNear(pixel(32, 12), 0, 0, 0));
    EXPECT_TRUE(colorNear(pixel(20, 17), 255, 0, 0));

    // One unit up, they cover rows 8..24.
    mesh->SetPosition(0, 1, 0);
    render();
    EXPECT_TRUE(colorNear(pixel(20, 10), 255, 0, 0));
    EXPECT_TRUE(colorNear(pixel(20, 28), 0, 0, 0));

    mesh->SetEnabled(false);
    render();
    EXPECT_TRUE(colorNear(pixel(20, 12), 0, 0, 0));
}

TEST_F(RenderSceneTest, TextureObjectColourAndVertexColourMultiply)
{
    GltfBuilder b;
    const int material = b.addMaterial(b.addImage(2, 2, 0xFF8000FF));
    const float tint[4] = {1, 0.5f, 1, 1};
    addSquare(b, -2, 2, 0, tint, material);
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(save(b, "textured.tvm")));
    mesh->SetColor(0xFF80FFFF);
    render();
    EXPECT_TRUE(colorNear(pixel(32, 24), 128, 64, 0));

    // Without blending the colour's alpha changes nothing.
    mesh->SetColor(0x20FFFFFF);
    render();
    EXPECT_TRUE(colorNear(pixel(32, 24), 255, 64, 0));
}

TEST_F(RenderSceneTest, BackFacesAreCulledUnlessDoubleSided)
{
    const struct {
        bool reversed;
        bool doubleSided;
        bool drawn;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        GltfBuilder b;
        addSquare(b, -2, 2, 0, kWhite, b.addMaterial(-1, c.doubleSided), c.reversed);
        CTVScene local;
        CTVMesh* mesh = local.CreateMesh();
        ASSERT_TRUE(mesh->LoadTVM(save(b, "face.tvm")));
        engine->BeginFrame(false);
        local.RenderAll(true, true);
        engine->PresentFrame();
        const int v = c.drawn ? 255 : 0;
        EXPECT_TRUE(colorNear(pixel(32, 24), v, v, v)) << c.reversed << c.doubleSided;
    }
}

TEST_F(RenderSceneTest, BlendedObjectsDrawBackToFrontAfterOpaqueOnes)
{
    GltfBuilder near;
    addSquare(near, -2, 2, 0, kRed);
    GltfBuilder far;
    addSquare(far, -2, 2, 0, kGreen);
    GltfBuilder wall;
    addSquare(wall, -2, 0, 0, kWhite);
    // Created near first, so that drawing in creation order would be wrong.
    CTVMesh* front = scene.CreateMesh();
    ASSERT_TRUE(front->LoadTVM(save(near, "near.tvm")));
    CTVMesh* back = scene.CreateMesh();
    ASSERT_TRUE(back->LoadTVM(save(far, "far.tvm")));
    CTVMesh* opaque = scene.CreateMesh();
    ASSERT_TRUE(opaque->LoadTVM(save(wall, "wall.tvm")));
    back->SetPosition(0, 0, 2);
    opaque->SetPosition(0, 0, 4);
    for (CTVMesh* m : {front, back}) {
        m->SetBlendingMode(1);
        m->SetColor(0x80FFFFFF);
    }
    render();
    // Right half: green at half over black, then red at half over that.
    EXPECT_TRUE(colorNear(pixel(40, 24), 128, 64, 0));
    // Left half: the opaque white wall behind both.
    EXPECT_TRUE(colorNear(pixel(28, 24), 192, 128, 64));
}

TEST_F(RenderSceneTest, AlphaTestDiscardsFaintTexels)
{
    GltfBuilder b;
    addSquare(b, -2, 2, 0, kWhite, b.addMaterial(b.addImage(1, 1, 0xFFFFFF40)));
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(save(b, "faint.tvm")));
    render();
    EXPECT_TRUE(colorNear(pixel(32, 24), 255, 255, 255));
    mesh->SetAlphaTest(true, 128, true);
    render();
    EXPECT_TRUE(colorNear(pixel(32, 24), 0, 0, 0));
}

TEST_F(RenderSceneTest, ClonesShareGeometryAndKeepTheirOwnAnimationFrame)
{
    // One node sliding from x = -2 at frame 0 to x = 2 at frame 30 (one second at 30 fps).
    GltfBuilder b;
    const int node = addSquare(b, -0.5f, 0.5f, 0, kGreen);
    b.animateTranslation(node, {0.0f, 1.0f}, {-2, 0, 0, 2, 0, 0});
    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(save(b, "slide.tva")));
    CTVActor* clone = actor->Clone();
    actor->SetAnimationFrame(0);
    clone->SetAnimationFrame(30);
    render();
    // Left at x = -2 (pixel 15), right at x = 2 (pixel 48), nothing in the middle.
    EXPECT_TRUE(colorNear(pixel(16, 24), 0, 255, 0));
    EXPECT_TRUE(colorNear(pixel(48, 24), 0, 255, 0));
    EXPECT_TRUE(colorNear(pixel(32, 24), 0, 0, 0));
    EXPECT_EQ(gl::GlDevice::current()->lastFrameStats().drawCalls, 2);
}

TEST_F(RenderSceneTest, NodesScaledToNothingAreNotSubmitted)
{
    // Three squares of one material; the middle one grows from scale 0 at frame 0 to 1 at
    // frame 30, with a child of its own that shrinks with it.
    GltfBuilder b;
    addSquare(b, -2.5f, -1.5f, 0, kGreen);
    const int growing = addSquare(b, -0.5f, 0.5f, 0, kGreen);
    b.addNode(b.addMesh({-0.2f, 0.2f, -0.5f, 0.2f, 0.2f, -0.5f, -0.2f, 0.6f, -0.5f}, {0, 2, 1}), {}, growing);
    addSquare(b, 1.5f, 2.5f, 0, kGreen);
    b.animateScale(growing, {0.0f, 1.0f}, {0, 0, 0, 1, 1, 1});
    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(save(b, "grow.tva")));

    struct Case {
        float frame;
        bool middleShown;
        long nodesHidden;
        int triangles;
    };
    const Case cases[] = {{0, false, 2, 4}, {30, true, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        actor->SetAnimationFrame(c.frame);
        render();
        const std::vector<bool>& shown = tvscene::buildSceneView(scene).items[0].nodeShown;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), false), c.nodesHidden);
        // x = -2 near pixel 15, x = 0 at 32, x = 2 near 48.
        EXPECT_TRUE(colorNear(pixel(16, 24), 0, 255, 0));
        EXPECT_TRUE(colorNear(pixel(48, 24), 0, 255, 0));
        EXPECT_EQ(colorNear(pixel(32, 28), 0, 255, 0), c.middleShown);
        // Nodes are laid out by the frame they first show at, so the squares either side of
        // the hidden one still go in one call.
        EXPECT_EQ(gl::GlDevice::current()->lastFrameStats().drawCalls, 1);
        EXPECT_EQ(gl::GlDevice::current()->lastFrameStats().triangles, c.triangles);
    }
}

TEST_F(RenderSceneTest, ANodeOfManyTrianglesDrawsWholeInPieces)
{
    // A grid of 24 x 17 cells over x -2..2, y -1..1 with shared corners: 816 triangles, so
    // 2,448 indices, more than two pieces hold. Red rises and green falls along x.
    constexpr int kColumns = 24;
    constexpr int kRows = 17;
    std::vector<float> positions;
    std::vector<float> colors;
    std::vector<float> uvs;
    for (int row = 0; row <= kRows; ++row)
        for (int column = 0; column <= kColumns; ++column) {
            const float u = static_cast<float>(column) / kColumns;
            positions.insert(positions.end(), {-2 + 4 * u, -1 + 2.0f * static_cast<float>(row) / kRows, 0});
            colors.insert(colors.end(), {u, 1 - u, 0, 1});
            uvs.insert(uvs.end(), {u, 0});
        }
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const auto corner = static_cast<std::uint32_t>(row * (kColumns + 1) + column);
            const std::uint32_t above = corner + kColumns + 1;
            indices.insert(indices.end(), {corner, above, corner + 1, corner + 1, above, above + 1});
        }
    GltfBuilder b;
    b.addNode(b.addMesh(positions, indices, colors, uvs));
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(save(b, "grid.tvm")));
    render();
    EXPECT_EQ(gl::GlDevice::current()->lastFrameStats().triangles, 816);
    EXPECT_EQ(gl::GlDevice::current()->lastFrameStats().drawCalls, 3);
    // Every pixel inside the grid (x 15..48, y 16..31) carries the colour of its x: a piece
    // naming a wrong vertex leaves a hole or a stripe of the wrong shade.
    for (int y = 17; y <= 30; ++y)
        for (int x = 16; x <= 47; ++x) {
            const float u = ((static_cast<float>(x) + 0.5f - 32.0f) / 8.31f + 2.0f) / 4.0f;
            const int red = static_cast<int>(std::lround(255.0f * u));
            ASSERT_TRUE(colorNear(pixel(x, y), red, 255 - red, 0, 10)) << x << "," << y;
        }
}

TEST_F(RenderSceneTest, TexturesAreDecodedAgainForADeviceMadeAnew)
{
    GltfBuilder b;
    addSquare(b, -2, 2, 0, kWhite, b.addMaterial(b.addImage(2, 2, 0xFF8000FF)));
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(save(b, "orange.tvm")));
    const std::uint32_t blue = 0xFF0000FF;
    const int file = CTVTextureManager().LoadTexture(writePng("blue.png", 1, 1, &blue));
    const int embedded = tvscene::buildSceneView(scene).items[0].model->meshes[0].primitives[0].texture;
    for (int device = 0; device < 2; ++device) {
        SCOPED_TRACE(device);
        engine->BeginFrame(false);
        scene.RenderAll(true, true);
        CTVImmediate2D().DrawTexture(file, 0, 0, 8, 8, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 1, 1);
        engine->PresentFrame();
        EXPECT_TRUE(colorNear(pixel(32, 24), 255, 128, 0));
        EXPECT_TRUE(colorNear(pixel(2, 2), 0, 0, 255));
        // Uploaded textures keep no decoded copy.
        EXPECT_TRUE(tvscene::findTexture(embedded)->pixels.empty());
        EXPECT_TRUE(tvscene::findTexture(file)->pixels.empty());
        delete engine;
        engine = new CTVEngine;
        ASSERT_TRUE(engine->InitWindowed(window.get(), true));
        gl::GlDevice::current()->setFrameGrabs(true);
    }
}

} // namespace
