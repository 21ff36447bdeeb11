/*
 * Checks the scene side without looking at pixels: handles and their slots, transforms, projection
 * and culling, fades, and how textures are stored and read back. Scene objects are driven through
 * their CTV handles, then checked through getters or through the view that buildSceneView makes of
 * them. Time comes from a clock the tests move themselves, or from frame(), which advances the
 * scene by a given number of milliseconds. Models and pictures are generated and loaded as files
 * or from memory. Textures, the camera and the fade are shared by all handles, so a change through
 * one shows through another.
 */
#include <algorithm>
#include <chrono>
#include <fstream>

#include "GltfFixture.h"
#include "SceneTestSupport.h"
#include "scene/Math.h"

namespace {

constexpr float kPi = 3.14159265f;

// Every test here counts slots from 0, so it relies on no meshes or actors being left over from an
// earlier test.
class HandleTest : public SceneTest {
protected:
    CTVScene scene;
};

TEST_F(HandleTest, DestroySetsMinusOneAndTheLowestFreeIndexIsReused)
{
    CTVMesh* a = scene.CreateMesh();
    CTVMesh* b = scene.CreateMesh();
    CTVMesh* c = scene.CreateMesh();
    EXPECT_EQ(a->GetIndex(), 0);
    EXPECT_EQ(c->GetIndex(), 2);
    // b is freed before a, so handing out the slot that has been free longest would give 1 next.
    // The lowest free index gives 0.
    b->Destroy();
    a->Destroy();
    // The pointers are used throughout the rest of the test, so Destroy must empty the handle
    // without freeing the handle itself.
    EXPECT_EQ(a->GetIndex(), -1);
    EXPECT_EQ(b->GetIndex(), -1);

    CTVMesh* d = scene.CreateMesh();
    EXPECT_EQ(d->GetIndex(), 0);
    // A clone takes a slot like any new mesh, here the 1 that b left, while c keeps 2.
    EXPECT_EQ(c->Clone("", true)->GetIndex(), 1);

    // A destroyed handle stays harmless and does not reach the object now at its index.
    a->SetPosition(1, 2, 3);
    a->SetEnabled(false);
    a->Destroy();
    EXPECT_FALSE(a->LoadTVM(path("none.tvm"), true, true));
    EXPECT_EQ(a->Clone("", true), nullptr);
    // d now lives at a's former index 0. If a still acted by index, the calls above would have
    // moved and hidden d.
    EXPECT_EQ(d->GetPosition(), TV_3DVECTOR());
    EXPECT_TRUE(d->IsEnabled());
    // Filled with 9 beforehand, so the zeros found afterwards must have been written by the call.
    TV_3DVECTOR lo{9, 9, 9}, hi{9, 9, 9};
    a->GetBoundingBox(&lo, &hi);
    EXPECT_EQ(lo, TV_3DVECTOR());
}

TEST_F(HandleTest, MeshesAndActorsNumberTheirSlotsApart)
{
    CTVMesh* mesh = scene.CreateMesh();
    CTVActor* actor = scene.CreateActor();
    EXPECT_EQ(mesh->GetIndex(), 0);
    EXPECT_EQ(actor->GetIndex(), 0);
    actor->Destroy();
    // Mesh 0 is still in use, so the next mesh gets 1 although actor slot 0 has just come free.
    // After that the roles are swapped: the freed mesh slot 0 must not go to an actor.
    EXPECT_EQ(scene.CreateMesh()->GetIndex(), 1);
    EXPECT_EQ(scene.CreateActor()->GetIndex(), 0);
    mesh->Destroy();
    EXPECT_EQ(scene.CreateActor()->GetIndex(), 1);
    EXPECT_EQ(scene.CreateMesh()->GetIndex(), 0);
}

TEST_F(HandleTest, DestroyAllLeavesHandlesInertAndNodesAndPathsAlone)
{
    CTVActor* actor = scene.CreateActor();
    CTVMesh* mesh = scene.CreateMesh();
    CTVNode* node = scene.CreateNode();
    node->SetPosition(1, 2, 3);
    CTVPath path;
    path.AddNode(1, 0, 0);
    // The actor only uses the path, which belongs to the test. Destroying the actor must leave its
    // node in place.
    actor->SetPath(&path, true);
    scene.DestroyAllActors();
    scene.DestroyAllMeshes();
    EXPECT_EQ(actor->GetIndex(), -1);
    EXPECT_EQ(mesh->GetIndex(), -1);
    // Calls through a destroyed actor do nothing, and its path position reads as 0.
    actor->PlayAnimation(1.0f);
    EXPECT_FLOAT_EQ(actor->GetPathPosition(), 0.0f);
    frame(scene, 100);
    EXPECT_EQ(node->GetPosition(), TV_3DVECTOR(1, 2, 3));
    EXPECT_EQ(path.GetNodeCount(), 1);
    EXPECT_EQ(scene.CreateActor()->GetIndex(), 0);
}

TEST_F(HandleTest, GettersReturnExactlyWhatWasSet)
{
    CTVActor* actor = scene.CreateActor();
    CTVNode* node = scene.CreateNode();
    // Values that would not survive being taken back out of a matrix: angles beyond a full turn, a
    // zero and a negative scale, and a position too large for small fractions. The getters must
    // therefore return stored numbers and not recomputed ones.
    const TV_3DVECTOR p{0.1f, -123.456f, 1e7f}, r{7.0f, -3.5f, 100.0f}, s{0.3f, 0.0f, -2.0f};
    actor->SetPosition(p.x, p.y, p.z);
    actor->SetRotation(r);
    actor->SetScale(s);
    node->SetPosition(p);
    node->SetRotation(r.x, r.y, r.z);
    node->SetScale(s);
    actor->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, true, false);
    // A frame with the actor attached gives any update the chance to write a world position back
    // over the local one.
    frame(scene, 100);
    EXPECT_EQ(actor->GetPosition(), p);  // local, not node + own
    EXPECT_EQ(actor->GetRotation(), r);
    EXPECT_EQ(actor->GetScale(), s);
    EXPECT_EQ(node->GetPosition(), p);
    EXPECT_EQ(node->GetRotation(), r);
    EXPECT_EQ(node->GetScale(), s);
}

// Provides a loaded mesh whose box has a different extent along each axis, so swapped axes show up
// in the result.
class TransformTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        GltfBuilder builder;
        // Sizes are 2, 3 and 4, and y starts at 0, so a mix-up of height with depth or a flip of y
        // is visible as well.
        const float lo[3] = {-1, 0, -2}, hi[3] = {1, 3, 2};
        builder.addBox(lo, hi);
        ASSERT_TRUE(builder.write(path("box.tvm")));
        mesh = scene.CreateMesh();
        ASSERT_TRUE(mesh->LoadTVM(path("box.tvm"), true, true));
    }

    // The tolerance takes up the rounding of a quarter turn, since the sine and cosine of a float
    // angle are not exactly 1 and 0.
    static void expectBox(const CTVMesh& m, TV_3DVECTOR lo, TV_3DVECTOR hi)
    {
        TV_3DVECTOR a, b;
        m.GetBoundingBox(&a, &b);
        EXPECT_NEAR(a.x, lo.x, 1e-4);
        EXPECT_NEAR(a.y, lo.y, 1e-4);
        EXPECT_NEAR(a.z, lo.z, 1e-4);
        EXPECT_NEAR(b.x, hi.x, 1e-4);
        EXPECT_NEAR(b.y, hi.y, 1e-4);
        EXPECT_NEAR(b.z, hi.z, 1e-4);
    }

    CTVScene scene;
    CTVMesh* mesh = nullptr;
};

TEST_F(TransformTest, BoundingBoxIsWorldSpaceUnderTheCurrentTransform)
{
    expectBox(*mesh, {-1, 0, -2}, {1, 3, 2});
    mesh->SetScale(2, 1, 1);
    mesh->SetRotation(0, kPi / 2, 0);  // +Z turns to +X
    mesh->SetPosition(10, 0, 0);
    // Scaling comes first and makes x run from -2 to 2. The quarter turn then swaps the x and z
    // extents, both 4 long, and the shift puts x at 8 to 12. Turning before scaling would have
    // given 6 to 14.
    expectBox(*mesh, {8, 0, -2}, {12, 3, 2});
}

TEST_F(TransformTest, AttachedObjectsUseTheNodesFullTransform)
{
    CTVNode* node = scene.CreateNode();
    node->SetPosition(100, 0, 0);
    node->SetRotation(0, kPi / 2, 0);
    node->SetScale(2, 2, 2);
    // On its own the mesh spans z 3 to 7. The node doubles that to 6 to 14, turns it onto x and
    // shifts it by 100, giving 106 to 114. Its y of 0 to 3 becomes 0 to 6.
    mesh->SetPosition(0, 0, 5);
    mesh->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, true, false);
    // Local (0, 0, 5) scaled to 10 and turned onto +X; the box is doubled and turned too.
    expectBox(*mesh, {106, 0, -2}, {114, 6, 2});

    CTVMesh* clone = mesh->Clone("", true);  // copies the transform, not the attachment
    expectBox(*clone, {-1, 0, 3}, {1, 3, 7});

    mesh->AttachTo(TV_PARENT_NODE, 99, -1, true, false);  // unknown node: detached
    expectBox(*mesh, {-1, 0, 3}, {1, 3, 7});
}

TEST_F(TransformTest, ClonesShareGeometryAndCopySettings)
{
    mesh->SetBlendingMode(1, -1);
    mesh->SetAlphaTest(true, 200, true, -1);
    mesh->SetColor(0x80FF0000, false);
    CTVMesh* clone = mesh->Clone("", true);
    // Changed only after cloning: the clone must keep the colour it copied, so its settings are
    // its own.
    mesh->SetColor(0xFFFFFFFF, false);
    mesh->SetEnabled(false);

    const tvscene::SceneView& view = tvscene::buildSceneView(scene);
    ASSERT_EQ(view.items.size(), 1u);  // the hidden source is left out
    const tvscene::DrawItem& item = view.items[0];
    EXPECT_EQ(item.color, 0x80FF0000u);
    EXPECT_EQ(item.blending, 1);
    EXPECT_TRUE(item.alphaTest);
    EXPECT_EQ(item.alphaReference, 200);
    clone->SetEnabled(false);
    mesh->SetEnabled(true);
    const tvscene::SceneView& again = tvscene::buildSceneView(scene);
    ASSERT_EQ(again.items.size(), 1u);
    EXPECT_EQ(again.items[0].model, item.model);
}

TEST_F(TransformTest, HidingObjectsKeepsTheViewsItemStorage)
{
    CTVMesh* clone = mesh->Clone("", true);
    const tvscene::SceneView& view = tvscene::buildSceneView(scene);
    ASSERT_EQ(view.items.size(), 2u);
    // The address of the second item's matrices is kept to show later that the same allocation is
    // in use again.
    const TV_3DMATRIX* matrices = view.items[1].nodeMatrices.data();

    mesh->SetEnabled(false);
    clone->SetEnabled(false);
    EXPECT_TRUE(tvscene::buildSceneView(scene).items.empty());
    // size() counts the items of the latest build, while slots() counts those kept in storage.
    // Hidden objects lower the first and leave the second alone.
    EXPECT_EQ(view.items.slots(), 2u);
    EXPECT_EQ(view.items.begin(), view.items.end());

    mesh->SetEnabled(true);
    clone->SetEnabled(true);
    ASSERT_EQ(tvscene::buildSceneView(scene).items.size(), 2u);
    // The same address means that showing the objects again did not allocate new matrices.
    EXPECT_EQ(view.items[1].nodeMatrices.data(), matrices);
}

// The expected points assume a screen of 800 x 600 with its centre at (400, 300).
class ProjectionTest : public SceneTest {
protected:
    CTVMathLibrary math;
    CTVCamera camera;
};

// Projection and visibility answer different questions. A point off to the side or outside the
// depth range still has a screen position, and only one behind the camera has none.
TEST_F(ProjectionTest, FailsOnlyBehindTheCamera)
{
    camera.SetPosition(0, 0, 0);
    camera.SetRotation(0, 0, 0);
    struct Case {
        TV_3DVECTOR point;
        bool ok;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 10}, true, true},          // centre
        {{100, 0, 10}, true, false},       // far right of the screen
        {{0, 0, 10000}, true, false},      // beyond the far plane
        {{0, 0, -10}, false, false},       // behind
        {{0, 0, 0.1f}, true, false},       // nearer than the near plane
    };
    for (const Case& c : cases) {
        float x = 0, y = 0;
        EXPECT_EQ(math.Project3DTo2D(c.point.x, c.point.y, c.point.z, &x, &y), c.ok)
            << c.point.x << "," << c.point.z;
        EXPECT_EQ(camera.IsPointVisible(c.point), c.visible) << c.point.x << "," << c.point.z;
        // On failure x is still written, far to the left, so something placed there without
        // checking the result stays off the screen.
        if (!c.ok) {
            EXPECT_LT(x, -1e5f);
        }
    }

    float x = 0, y = 0;
    ASSERT_TRUE(math.Project3DTo2D({0, 0, 10}, &x, &y));
    EXPECT_NEAR(x, 400.0f, 1e-3);
    EXPECT_NEAR(y, 300.0f, 1e-3);
    ASSERT_TRUE(math.Project3DTo2D({100, 0, 10}, &x, &y));
    EXPECT_GT(x, 800.0f);
    // 60 degree vertical field: a point at 30 degrees up lies on the top edge.
    ASSERT_TRUE(math.Project3DTo2D({-1, std::tan(kPi / 6) * 10, 10}, &x, &y));
    EXPECT_NEAR(y, 0.0f, 1e-2);
    EXPECT_LT(x, 400.0f);  // -X is on the left
}

TEST(ViewCullingTest, ABoxIsOutsideOnlyWhenWhollyBeyondOnePlaneOnceWidened)
{
    // From the origin looking along +Z with a square frame, the view reaches x and y up to
    // z tan 30 degrees = 0.577 z, and depth 0.5 to 5000. Each box spans its centre +-1, which
    // widened is +-2.
    const TV_3DMATRIX toClip =
        tvscene::multiply(tvscene::projectionMatrix(1.0f), tvscene::viewMatrix({0, 0, 0}, {0, 0, 0}));
    struct Case {
        TV_3DVECTOR centre;
        bool outside;
        const char* where;
    };
    // At depth z the side planes lie at 0.577 z. A widened box around z 10 reaches z 12, where the
    // edge is 6.93. The box at 8.5 widens to start at 6.5 and is kept; the one at 10.5 starts at
    // 8.5 and is culled.
    const Case cases[] = {
        {{0, 0, 10}, false, "ahead"},
        {{20, 0, 10}, true, "right"},
        {{-20, 0, 10}, true, "left"},
        {{0, 20, 10}, true, "above"},
        {{0, -20, 10}, true, "below"},
        {{20, 20, 10}, true, "beyond two planes"},
        {{0, 0, -10}, true, "behind"},
        {{0, 0, 6000}, true, "beyond the far plane"},
        {{0, 0, 0}, false, "around the eye"},
        // x 7.5..9.5 lies right of the view, x 6.5 at z 12 no longer does.
        {{8.5f, 0, 10}, false, "in view only widened"},
        {{10.5f, 0, 10}, true, "right even widened"},
    };
    for (const Case& c : cases) {
        // These corners are the plain box, one unit each way. The widening happens inside
        // outsideView, so it must not be added here.
        const TV_3DVECTOR lo(c.centre.x - 1, c.centre.y - 1, c.centre.z - 1);
        const TV_3DVECTOR hi(c.centre.x + 1, c.centre.y + 1, c.centre.z + 1);
        EXPECT_EQ(tvscene::outsideView(toClip, lo, hi), c.outside) << c.where;
    }
    // A model without triangles has an empty box, which is never culled.
    EXPECT_FALSE(tvscene::outsideView(toClip, {30, 0, 10}, {20, 0, 10}));
}

TEST_F(ProjectionTest, CameraIsOneForAllHandlesAndFollowsItsAngles)
{
    CTVCamera other;
    other.SetPosition(5, 10, -20);
    other.SetRotation(kPi / 2, 0, 0);  // positive pitch looks down
    EXPECT_EQ(camera.GetPosition(), TV_3DVECTOR(5, 10, -20));
    float x = 0, y = 0;
    // The point lies straight below the camera. Looking down by a quarter turn puts it in the
    // centre of the screen, so a reversed pitch would fail here.
    EXPECT_TRUE(math.Project3DTo2D({5, 0, -20}, &x, &y));
    EXPECT_NEAR(x, 400.0f, 1e-2);
    EXPECT_NEAR(y, 300.0f, 1e-2);

    camera.SetRotation(0, kPi / 2, 0);  // looking along +X
    // The arguments are forward, up and right. From (5, 10, -20), 2 forward adds to x, 1 up adds
    // to y and 3 right takes 3 from z, giving (7, 11, -23).
    camera.MoveRelative(2, 1, 3, true);
    const TV_3DVECTOR p = camera.GetPosition();
    EXPECT_NEAR(p.x, 7.0f, 1e-4);
    EXPECT_NEAR(p.y, 11.0f, 1e-4);
    EXPECT_NEAR(p.z, -23.0f, 1e-4);  // right of +X is -Z
    // Moving must leave the angles untouched, so they are compared exactly.
    EXPECT_EQ(camera.GetRotation(), TV_3DVECTOR(0, kPi / 2, 0));
}

TEST_F(SceneTest, FadeRunsOnTheWallClockAndAFinishedFadeOutHoldsBlack)
{
    CTVGraphicEffect menu, play;
    // With no fade started yet, the state counts as finished and fully clear. An alpha of 0 is
    // clear and 1 is black.
    EXPECT_TRUE(menu.IsFadeFinished());
    EXPECT_FLOAT_EQ(tvscene::fadeAlpha(), 0.0f);

    menu.FadeOut(300.0f);
    // There is one fade for all handles: started through menu, it is seen through play.
    EXPECT_FALSE(play.IsFadeFinished());
    clock += 150;
    // 150 of 300 ms gives an alpha of 0.5.
    EXPECT_NEAR(tvscene::fadeAlpha(), 0.5f, 1e-4);
    clock += 150;
    EXPECT_TRUE(play.IsFadeFinished());
    clock += 10000;  // a long load without frames
    EXPECT_FLOAT_EQ(tvscene::fadeAlpha(), 1.0f);

    play.FadeIn(300.0f);
    EXPECT_FALSE(menu.IsFadeFinished());
    // A fade-in begins at full black, so nothing jumps when it follows a finished fade-out.
    EXPECT_FLOAT_EQ(tvscene::fadeAlpha(), 1.0f);
    clock += 100;
    play.FadeIn(300.0f);  // a second fade-in restarts from black
    // Without the restart the alpha would be 1 - 100 / 300 = 0.67 here.
    EXPECT_FLOAT_EQ(tvscene::fadeAlpha(), 1.0f);
    clock += 300;
    EXPECT_TRUE(menu.IsFadeFinished());
    EXPECT_FLOAT_EQ(tvscene::fadeAlpha(), 0.0f);
}

TEST_F(SceneTest, TexturesAreCachedByResolvedPathAndZeroMeansFailure)
{
    CTVTextureManager textures;
    const std::vector<unsigned char> png = pngBytes(3, 2, 0x11223344);
    std::filesystem::create_directories(dir / "Pics");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded below.
    std::ofstream(dir / "Pics" / "Logo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    const int index = textures.LoadTexture(path("Pics/Logo.png"), "", -1, -1, TV_COLORKEY_NONE, true);
    ASSERT_GT(index, 0);
    EXPECT_EQ(textures.GetTextureInfo(index).Width, 3);
    EXPECT_EQ(textures.GetTextureInfo(index).Height, 2);
    const tvscene::TextureRecord* record = tvscene::findTexture(index);
    ASSERT_NE(record, nullptr);
    // Pixels are decoded for the upload only.
    EXPECT_TRUE(record->pixels.empty());
    // Decoding fills the pixels again from what the record keeps, without the caller passing a
    // file or path: 3 x 2 texels of four bytes make 24.
    tvscene::decodePixels(*record);
    EXPECT_EQ(record->pixels.size(), 24u);
    EXPECT_EQ(record->pixels[0], 0x11);
    EXPECT_EQ(record->pixels[3], 0x44);

    // Backslashes and different letter case must resolve to the same file, and so to the same
    // index, even where the file system distinguishes case.
    const std::string windowsStyle = dir.string() + "\\pics\\LOGO.PNG";
    EXPECT_EQ(textures.LoadTexture(windowsStyle), index);
    // Index 0 belongs to no texture, and its information reads as zero.
    EXPECT_EQ(textures.GetTextureInfo(0).Width, 0);

    textures.DeleteTexture(index);
    textures.DeleteTexture(index);  // already freed: nothing happens
    EXPECT_EQ(tvscene::findTexture(index), nullptr);
    const int again = textures.LoadTexture(path("Pics/Logo.png"));
    // Since indices are not reused, an old index held after a deletion cannot end up showing a
    // different picture.
    EXPECT_GT(again, index);  // deleted indices are not handed out again
    textures.DeleteAllTextures(true);
    EXPECT_EQ(textures.GetTextureInfo(again).Width, 0);
}

TEST_F(SceneTest, PicturesThatDoNotDecodeInFullLoadAsZero)
{
    // Signature and header take the first 33 bytes; the image data follows, its deflate
    // stream after a two-byte header.
    const std::vector<unsigned char> png = pngBytes(64, 64, 0x11223344);
    // Makes sure that the bytes overwritten below lie inside the file.
    ASSERT_GT(png.size(), 60u);
    std::vector<unsigned char> damaged = png;
    // After the 33 bytes come 8 of chunk length and type and 2 of stream header, so 43 is where
    // the deflate data starts. Its low bits are then all ones, which names a block type deflate
    // does not define.
    std::fill_n(damaged.begin() + 43, 4, 0xFF);
    const std::string text = "not a picture";
    // The cut file keeps its whole header, so the size can still be read and only the image data
    // falls short. Such a picture must be refused and not loaded half filled.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"missing.png", {}},
        {"text.png", {text.begin(), text.end()}},
        {"cut.png", {png.begin(), png.begin() + 33 + (png.size() - 33) / 2}},
        {"damaged.png", damaged},
    };
    std::filesystem::create_directories(dir / "Pics");
    for (const Case& c : cases) {
        // No bytes means that no file is written at all, which is the missing case.
        if (!c.bytes.empty())
            std::ofstream(dir / "Pics" / c.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        EXPECT_EQ(CTVTextureManager().LoadTexture(path(std::string("Pics/") + c.name)), 0) << c.name;
    }
}

// An atlas like the game's: a band of detail, then pictures of flat colour on a clear ground.
std::vector<unsigned char> atlasPixels(int size)
{
    // The vector starts zeroed, so texels that neither branch below fills stay transparent black.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            // The top quarter changes from texel to texel and hardly forms runs, while the
            // 64-texel squares below form long ones. Both kinds of data pass through the stored
            // levels. The product x * y is cut to its low byte.
            if (y < size / 4) {
                const unsigned char detail[4] = {static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                                                 static_cast<unsigned char>(x * y), 255};
                std::copy_n(detail, 4, p);
            } else if ((x / 64 + y / 64) % 3 == 0) {
                const unsigned char flat[4] = {200, 120, 40, 255};
                std::copy_n(flat, 4, p);
            }
        }
    return pixels;
}

template <typename Work>
double millisecondsOf(Work&& work)
{
    // steady_clock never runs backwards, so an adjustment of the system time cannot distort the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(SceneTest, APictureComesBackForAnUploadInAFractionOfTheTimeItsFileTakesToLoad)
{
    const std::vector<unsigned char> pixels = atlasPixels(1024);
    const std::vector<unsigned char> png = pngBytes(1024, 1024, pixels);
    std::vector<double> loads;
    std::vector<double> returns;
    for (int turn = 0; turn < 5; ++turn) {
        int index = 0;
        // Each turn uses a new name, so a picture loaded in an earlier turn cannot be returned
        // from the cache and make the load look fast.
        loads.push_back(millisecondsOf([&] {
            index = tvscene::globals().textures.loadMemory("atlas" + std::to_string(turn), png.data(), png.size());
        }));
        const tvscene::TextureRecord* record = tvscene::findTexture(index);
        ASSERT_NE(record, nullptr);
        returns.push_back(millisecondsOf([&] { tvscene::decodePixels(*record); }));
        // Speed alone proves nothing, so the returned pixels must also match the original byte for
        // byte.
        EXPECT_TRUE(record->pixels == pixels);
        tvscene::dropPixels(*record);
    }
    // Sorted, element 2 of five is the median, so one turn slowed down by other work does not
    // decide the outcome.
    std::sort(loads.begin(), loads.end());
    std::sort(returns.begin(), returns.end());
    // Decoding the file again took as long as its load.
    EXPECT_LT(returns[2], loads[2] / 3) << "load " << loads[2] << " ms";
}

TEST_F(SceneTest, ALevelReadInStretchesOfAnyLengthComesBackWhole)
{
    const std::vector<unsigned char> pixels = atlasPixels(256);
    const std::vector<unsigned char> png = pngBytes(256, 256, pixels);
    const tvscene::TextureRecord* record = tvscene::findTexture(
        tvscene::globals().textures.loadMemory("stretches", png.data(), png.size()));
    ASSERT_NE(record, nullptr);
    // Stretches that end inside runs and inside spans of differing texels alike.
    const std::size_t stretches[] = {1, 2, 7, 64, 1000, 4093};
    const std::size_t texels = pixels.size() / 4;
    std::vector<unsigned char> read(pixels.size());
    // The reader keeps its place between calls, so each read carries on where the one before it
    // stopped. The first level is the picture at full size.
    tvscene::RunReader reader(record->levels.front());
    std::size_t at = 0;
    // The step adds the stretch just read and only then moves on to the next length. One cycle
    // covers 5167 texels. After twelve cycles and five more stretches 63078 of 65536 are read, and
    // the next 4093 no longer fit.
    for (std::size_t i = 0; at + stretches[i % 6] <= texels; at += stretches[i++ % 6])
        reader.read(stretches[i % 6], read.data() + at * 4);
    // The remaining 2458 texels are read in one go and end exactly at the end of the level.
    reader.read(texels - at, read.data() + at * 4);
    EXPECT_TRUE(read == pixels);
}

TEST_F(SceneTest, MipmapsHalveDownToOneTexelEachTheMeanOfTwoByTwo)
{
    // 5 x 3, texel (x, y) = (40x, 100y, x + y, 255): level 1 is 2 x 1 (the last row and column
    // left out), level 2 is 1 x 1.
    std::vector<unsigned char> pixels;
    // The largest values are 160, 200 and 6, so none is cut off by the conversion to a byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            pixels.insert(pixels.end(), {static_cast<unsigned char>(40 * x), static_cast<unsigned char>(100 * y),
                                         static_cast<unsigned char>(x + y), 255});
    const std::vector<unsigned char> png = pngBytes(5, 3, pixels);
    const tvscene::TextureRecord* record = tvscene::findTexture(
        tvscene::globals().textures.loadMemory("odd", png.data(), png.size()));
    ASSERT_NE(record, nullptr);
    // Sizes halve rounding down but not below 1: 5 x 3, 2 x 1, 1 x 1.
    ASSERT_EQ(record->levels.size(), 3u);
    EXPECT_EQ(tvscene::levelWidth(*record, 1), 2);
    EXPECT_EQ(tvscene::levelHeight(*record, 1), 1);
    EXPECT_EQ(tvscene::levelWidth(*record, 2), 1);
    EXPECT_EQ(tvscene::levelHeight(*record, 2), 1);
    const struct {
        int level;
        std::vector<unsigned char> texels;
    } cases[] = {
        // Blocks x 0-1 and 2-3 of rows 0-1: red (0+40+0+40)/4 = 20 and (80+120)/2 = 100,
        // green 50, blue (0+1+1+2)/4 = 1 and (2+3+3+4)/4 = 3.
        {1, {20, 50, 1, 255, 100, 50, 3, 255}},
        {2, {60, 50, 2, 255}},
    };
    // Level 2 averages the two texels of level 1: red (20 + 100) / 2 = 60, green 50 and blue (1 +
    // 3) / 2 = 2. With only one row left there is nothing to average downwards.
    for (const auto& c : cases) {
        std::vector<unsigned char> read(c.texels.size());
        tvscene::RunReader(record->levels[static_cast<std::size_t>(c.level)]).read(read.size() / 4, read.data());
        EXPECT_EQ(read, c.texels) << c.level;
    }
}

TEST_F(SceneTest, HiddenActorsAreTickedButNotDrawn)
{
    CTVScene scene;
    GltfBuilder builder;
    const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    // The two keys are ten seconds apart, so the animation is still far from its end when the
    // frame below is checked.
    builder.animateTranslation(builder.addBox(lo, hi), {0.0f, 10.0f}, {0, 0, 0, 1, 0, 0});
    ASSERT_TRUE(builder.write(path("a.tva")));
    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(path("a.tva"), true, true));
    actor->SetEnabled(false);
    actor->PlayAnimation(1.0f);
    frame(scene, 100);
    // 100 ms at normal speed and 30 frames a second is frame 3. Time therefore goes on while the
    // actor is hidden, and it reappears at the right pose.
    EXPECT_NEAR(actor->GetAnimationFrame(), 3.0f, 1e-3);
    EXPECT_TRUE(tvscene::buildSceneView(scene).items.empty());
}

}  // namespace
