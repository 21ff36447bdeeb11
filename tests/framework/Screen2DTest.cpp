/*
 * Checks how TScreen2D turns a resolution into a scale, applies it to quads, and manages its
 * queued text and textures. The constructor reads TWindow::instance.currentMode, so the tests that
 * depend on the starting scale call setMode first, and the fixture restores the shared mode
 * afterwards. From beginFrame on, the scale follows fitMode: height / 1200 for 1 and width / 1920
 * for 0. Before that, a size outside the table can have a scale that doesn't match its fitMode,
 * which two of the tests pin down.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"

using kelc::tv3du::TQuad;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TWindow;

namespace {

void setMode(int width, int height)
{
    TWindow::instance.currentMode.width = width;
    TWindow::instance.currentMode.height = height;
}

// The mode is copied before the test body runs and restored in the destructor, which still runs
// when a failed ASSERT ends the body early.
struct Screen2DTest : ::testing::Test {
    kelc::tv3du::TVideoMode saved = TWindow::instance.currentMode;
    ~Screen2DTest() override { TWindow::instance.currentMode = saved; }
};

} // namespace

TEST_F(Screen2DTest, FitTableChoosesTheScale)
{
    struct Case {
        unsigned width, height;
        int fitMode;
        float scale;
    };
    const Case cases[] = {
        {800, 600, 1, 0.5f},         {1024, 768, 1, 0.64f},        {1280, 720, 0, 1280.0f / 1920},
        {1280, 960, 1, 0.8f},        {1366, 768, 0, 1366.0f / 1920}, {1440, 900, 0, 0.75f},
        {1600, 1200, 1, 1.0f},       {1920, 1080, 0, 1.0f},        {1920, 1200, 0, 1.0f},
    };
    for (const Case& c : cases) {
        // 640x480 differs from the row's size, so the expected scale has to come from the
        // arguments of setActualResolution, e.g. 768 / 1200 = 0.64.
        setMode(640, 480);
        TScreen2D screen;
        screen.fitMode = 1 - c.fitMode; // the row must set it
        screen.setActualResolution(c.width, c.height);
        EXPECT_EQ(screen.fitMode, c.fitMode) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(screen.scaleX, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(screen.scaleY, screen.scaleX);
    }
}

TEST_F(Screen2DTest, UnlistedStartScalesByHeightUntilTheFirstFrame)
{
    setMode(1280, 1024);
    TScreen2D screen;
    EXPECT_EQ(screen.fitMode, 0);
    // The constructor scales by height, 1024 / 1200 = 0.853, although fitMode is 0; beginFrame
    // then goes by fitMode and gives 0.667.
    EXPECT_FLOAT_EQ(screen.scaleX, 1024.0f / 1200);
    screen.beginFrame();
    EXPECT_FLOAT_EQ(screen.scaleX, 1280.0f / 1920);
}

TEST_F(Screen2DTest, UnlistedSwitchKeepsThePreviousFitMode)
{
    setMode(1024, 768);
    TScreen2D screen;
    screen.setActualResolution(1024, 768);
    setMode(1280, 1024);
    screen.setActualResolution(1280, 1024);
    // The switch itself scales by width, 0.667, while fitMode is still 1 from 1024x768. beginFrame
    // follows that older value and moves the scale to 0.853.
    EXPECT_FLOAT_EQ(screen.scaleX, 1280.0f / 1920);
    EXPECT_EQ(screen.fitMode, 1);
    screen.beginFrame();
    EXPECT_FLOAT_EQ(screen.scaleX, 1024.0f / 1200);
}

TEST_F(Screen2DTest, QuadFromPercentPositionAndDesignPixels)
{
    TempFolder folder;
    fixture::writePicture(folder / "sheet.tga", 512, 256);
    fixture::Screen screen(1024, 768); // scale 0.64
    const int texture = screen->textureManager->LoadTexture(folder / "sheet.tga");
    ASSERT_NE(texture, 0);

    const TQuad whole = screen->quadFor(texture, 0x80FFFFFF, 50, 25, 0, 0, 512, 256, 1, 1, 0, 0);
    EXPECT_FLOAT_EQ(whole.u1, 0.0f);
    EXPECT_FLOAT_EQ(whole.v1, 0.0f);
    EXPECT_FLOAT_EQ(whole.u2, 1.0f);
    EXPECT_FLOAT_EQ(whole.v2, 1.0f);
    // The position is a percentage of the screen, 50% of 1024 and 25% of 768, and isn't multiplied
    // by the scale. The size is: 512 * 0.64 = 327.68.
    EXPECT_FLOAT_EQ(whole.x, 512.0f);
    EXPECT_FLOAT_EQ(whole.y, 192.0f);
    EXPECT_FLOAT_EQ(whole.width, 512 * 0.64f);
    EXPECT_FLOAT_EQ(whole.height, 256 * 0.64f);
    EXPECT_EQ(whole.colour, 0x80FFFFFFu);

    // The source rectangle starts at 128,64, so u runs from 128 / 512 = 0.25 to (128 + 128) / 512
    // = 0.5. The last two arguments are the angle and the centre as a fraction of the drawn size,
    // here half of 163.84 by 122.88.
    const TQuad part = screen->quadFor(texture, 0xFFFFFFFF, 0, 0, 128, 64, 128, 64, 2, 3, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(part.u1, 0.25f);
    EXPECT_FLOAT_EQ(part.v1, 0.25f);
    EXPECT_FLOAT_EQ(part.u2, 0.5f);
    EXPECT_FLOAT_EQ(part.v2, 0.5f);
    EXPECT_FLOAT_EQ(part.width, 128 * 2 * 0.64f);
    EXPECT_FLOAT_EQ(part.height, 64 * 3 * 0.64f);
    EXPECT_FLOAT_EQ(part.centreX, 128 * 0.64f * 2 * 0.5f);
    EXPECT_FLOAT_EQ(part.centreY, 64 * 0.64f * 3 * 0.5f);
    EXPECT_FLOAT_EQ(part.angle, 0.5f);
}

TEST_F(Screen2DTest, WithoutApplyScaleSizesArePixelsButTheCentreStillScales)
{
    TempFolder folder;
    fixture::writePicture(folder / "full.tga", 1920, 1200);
    fixture::Screen screen(800, 600); // scale 0.5
    const int texture = screen->textureManager->LoadTexture(folder / "full.tga");
    ASSERT_NE(texture, 0);
    screen->applyScale = false;
    const TQuad quad = screen->quadFor(texture, 0xFFFFFFFF, 0, 0, 0, 0, 1920, 1200, 1, 1, 0, 0.5f);
    EXPECT_FLOAT_EQ(quad.width, 1920.0f);
    EXPECT_FLOAT_EQ(quad.height, 1200.0f);
    // 1920 * 0.5 * 0.5 = 480: one factor is the layer scale, the other the centre fraction.
    EXPECT_FLOAT_EQ(quad.centreX, 1920 * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(quad.centreY, 1200 * 0.5f * 0.5f);
}

TEST_F(Screen2DTest, QueuedTextReusesSlots)
{
    TScreen2D screen;
    for (int i = 0; i < 5; ++i)
        screen.queueText("old " + std::to_string(i), 1, 2, 0xFF000000);
    screen.textCount = 0; // what flushText leaves behind
    for (int i = 0; i < 3; ++i)
        screen.queueText("new " + std::to_string(i), 3, 4, 0xFFFFFFFF);
    EXPECT_EQ(screen.textCount, 3);
    // The vector doesn't shrink; textCount says how many slots are in use, so slots 3 and 4 still
    // hold stale text.
    ASSERT_EQ(screen.texts.size(), 5u);
    EXPECT_EQ(screen.texts[0].text, "new 0");
    EXPECT_EQ(screen.texts[2].text, "new 2");
    EXPECT_FLOAT_EQ(screen.texts[2].x, 3.0f);
    EXPECT_EQ(screen.texts[3].text, "old 3");
}

TEST_F(Screen2DTest, DestroyReleasesEveryTexture)
{
    TempFolder folder;
    fixture::writePicture(folder / "a.tga", 4, 4);
    fixture::writePicture(folder / "b.tga", 8, 8);
    TScreen2D::instance = new TScreen2D();
    TScreen2D::instance->textureManager = std::make_unique<CTVTextureManager>();
    const int a = TScreen2D::instance->textureManager->LoadTexture(folder / "a.tga");
    const int b = TScreen2D::instance->textureManager->LoadTexture(folder / "b.tga");
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    TScreen2D::destroy();
    EXPECT_EQ(TScreen2D::instance, nullptr);
    // The layer is gone together with its manager, so the old ids are looked up through a new one.
    const CTVTextureManager textures;
    EXPECT_EQ(textures.GetTextureInfo(a).Width, 0);
    EXPECT_EQ(textures.GetTextureInfo(b).Width, 0);
}
