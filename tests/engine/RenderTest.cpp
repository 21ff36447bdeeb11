/*
 * Renders tiny frames through the engine and compares pixels read back from them with colours
 * worked out by hand. Most tests follow one path: a PNG is written and loaded, its index is drawn
 * between BeginFrame and PresentFrame, and pixel() looks at the result. CTVImmediate2D,
 * CTVViewport and CTVTextureManager are made on the spot wherever they are needed, because their
 * settings and textures live behind the handles and not in them. Textures and draw state must be
 * set up before the draw that uses them, and pixels are read only after PresentFrame. The last
 * group asks the device and engine about sample counts, display modes, frame time and the log.
 */
#include "RenderFixture.h"
#include "ArgbColors.h"

#include "engine/CTVDeviceInfo.h"
#include "engine/CTVGraphicEffect.h"
#include "engine/CTVImmediate2D.h"
#include "engine/CTVScreen2DText.h"
#include "engine/CTVTextureManager.h"
#include "engine/CTVViewport.h"
#include "gl/GlDevice.h"
#include "scene/Globals.h"
#include "scene/SceneView.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class Render2DTest : public RenderFixture {
protected:
    // A 2 x 2 texture: red, green / blue, white.
    static int quadrants()
    {
        // Texels go row by row from the top, so index 1 is the upper right and index 2 the lower
        // left.
        const std::uint32_t texels[4] = {kRed, kGreen, kBlue, kWhite};
        return CTVTextureManager().LoadTexture(writePng("quadrants.png", 2, 2, texels));
    }

    // Gives all four corners one colour and shows the whole texture unless a u, v range is passed.
    // The angle is in radians.
    static void draw(int texture, float x, float y, float w, float h, std::uint32_t color = kWhite,
                     float angle = 0.0f, float u1 = 0.0f, float v1 = 0.0f, float u2 = 1.0f, float v2 = 1.0f)
    {
        CTVImmediate2D().DrawTexture(texture, x, y, w, h, angle, 0.0f, 0.0f, color, color, color, color,
                                     u1, v1, u2, v2);
    }
};

TEST_F(Render2DTest, ClearsToTheBackgroundColour)
{
    CTVViewport().SetBackgroundColor(0xFF203040);
    engine->BeginFrame(false);
    engine->PresentFrame();
    EXPECT_TRUE(colorNear(pixel(0, 0), 0x20, 0x30, 0x40));
    EXPECT_TRUE(colorNear(pixel(kWidth - 1, kHeight - 1), 0x20, 0x30, 0x40));
}

TEST_F(Render2DTest, TexturedQuadKeepsTexelOrientation)
{
    // Index 0 stands for a failed load, so the assertion stops the test before it draws nothing
    // and blames orientation.
    const int texture = quadrants();
    ASSERT_NE(texture, 0);
    engine->BeginFrame(false);
    CTVImmediate2D twoD;
    twoD.Begin2D();
    draw(texture, 0, 0, kWidth, kHeight);
    twoD.End2D();
    engine->PresentFrame();
    // Stretched over 64 x 48, the texel centres lie at x 16 and 48 and y 12 and 36. Each probe is
    // farther out than the nearest centre, so filtering towards the middle of the picture does not
    // mix a neighbour in.
    EXPECT_TRUE(colorNear(pixel(10, 10), 255, 0, 0));
    EXPECT_TRUE(colorNear(pixel(kWidth - 10, 10), 0, 255, 0));
    EXPECT_TRUE(colorNear(pixel(10, kHeight - 10), 0, 0, 255));
    EXPECT_TRUE(colorNear(pixel(kWidth - 10, kHeight - 10), 255, 255, 255));
}

TEST_F(Render2DTest, SourceRectangleAndCornerColours)
{
    const int texture = quadrants();
    engine->BeginFrame(false);
    // The white texel tinted by a colour, and the green texel alone.
    draw(texture, 0, 0, 32, 48, 0xFF8040C0, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f);
    // u 0.5 to 1 with v 0 to 0.5 is the upper right quarter. Both probes below sit in the middle
    // of their quad, which falls on the centre of the chosen texel, about (0.75, 0.75) and (0.75,
    // 0.25).
    draw(texture, 32, 0, 32, 48, kWhite, 0.0f, 0.5f, 0.0f, 1.0f, 0.5f);
    engine->PresentFrame();
    EXPECT_TRUE(colorNear(pixel(16, 24), 0x80, 0x40, 0xC0));
    EXPECT_TRUE(colorNear(pixel(48, 24), 0, 255, 0));
}

TEST_F(Render2DTest, SpriteAlphaBlendsOverTheFrame)
{
    // Alpha 0x80 is 128 / 255 = 0.502, which is why the results below are 127 and 128 and not
    // equal halves.
    const std::uint32_t half[1] = {0x80FFFFFF};
    const int texture = CTVTextureManager().LoadTexture(writePng("half.png", 1, 1, half));
    CTVViewport().SetBackgroundColor(kRed);
    engine->BeginFrame(false);
    draw(texture, 0, 0, 32, 48, kBlue);
    // Corner alpha multiplies texture alpha: 0.5 x 0.5.
    draw(texture, 32, 0, 32, 48, 0x80FFFFFF);
    engine->PresentFrame();
    // Blue covers 0.502 of the red: 255 x 0.498 = 127 red is left and 128 blue is added.
    EXPECT_TRUE(colorNear(pixel(16, 24), 127, 0, 128));
    // The combined alpha is 0.502 x 0.502 = 0.252. White over red leaves red at 255 and lifts
    // green and blue to 255 x 0.252 = 64.
    EXPECT_TRUE(colorNear(pixel(48, 24), 255, 64, 64));
}

TEST_F(Render2DTest, AlphaTestDiscardsBelowTheReference)
{
    // Alphas of 64 and 192 lie on either side of the reference of 128 set below.
    const std::uint32_t texels[2] = {0x40FFFFFF, 0xC0FFFFFF};
    const int texture = CTVTextureManager().LoadTexture(writePng("ramp.png", 2, 1, texels));
    CTVImmediate2D twoD;
    // With blending on, the texel that passes would come out at about three quarters green, so it
    // is switched off to show the test alone. These settings also govern draw(), which uses a
    // CTVImmediate2D of its own.
    twoD.SetBlendingMode(false, 0);
    twoD.SetAlphaTest(true, 128);
    engine->BeginFrame(false);
    draw(texture, 0, 0, kWidth, kHeight, kGreen);
    engine->PresentFrame();
    // The left texel was discarded, so the cleared black background shows through.
    EXPECT_TRUE(colorNear(pixel(10, 24), 0, 0, 0));
    EXPECT_TRUE(colorNear(pixel(50, 24), 0, 255, 0));
}

TEST_F(Render2DTest, PositiveAngleTurnsClockwiseAboutTheCentre)
{
    const std::uint32_t white[1] = {kWhite};
    const int texture = CTVTextureManager().LoadTexture(writePng("white.png", 1, 1, white));
    engine->BeginFrame(false);
    // A 24 x 4 bar from (20, 10), turned a quarter about its corner: it now points down.
    CTVImmediate2D().DrawTexture(texture, 20, 10, 24, 4, static_cast<float>(M_PI / 2), 0, 0, kWhite,
                                 kWhite, kWhite, kWhite, 0, 0, 1, 1);
    engine->PresentFrame();
    // A clockwise quarter turn takes an offset (dx, dy) from the corner to (-dy, dx) with y
    // pointing down. The bar then covers x 16 to 20 and y 10 to 34, so (18, 30) is lit, while (35,
    // 12), inside the unturned bar, stays dark.
    EXPECT_TRUE(colorNear(pixel(18, 30), 255, 255, 255));
    EXPECT_TRUE(colorNear(pixel(35, 12), 0, 0, 0));
}

TEST_F(Render2DTest, MissingTexturesDrawNothing)
{
    const int texture = quadrants();
    const std::uint32_t white[1] = {kWhite};
    const int doomed = CTVTextureManager().LoadTexture(writePng("doomed.png", 1, 1, white));
    CTVTextureManager().DeleteTexture(doomed);
    // Deleting the same index twice must do no harm.
    CTVTextureManager().DeleteTexture(doomed);
    engine->BeginFrame(false);
    const float nan = std::nanf("");
    // The NaN coordinates must not spoil the batch: a quad without a texture has to be dropped
    // before they count.
    draw(0, 0, 0, kWidth, kHeight, kWhite, 0.0f, nan, nan, nan, nan);
    draw(doomed, 0, 0, kWidth, kHeight);
    draw(9999, 0, 0, kWidth, kHeight);
    // Drawn last, this valid quad proves that the refused ones before it leave later drawing
    // intact.
    draw(texture, 0, 0, 8, 8);
    engine->PresentFrame();
    EXPECT_TRUE(colorNear(pixel(1, 1), 255, 0, 0));
    // The three refused quads would all have covered this point, while the 8 x 8 one does not
    // reach it.
    EXPECT_TRUE(colorNear(pixel(32, 24), 0, 0, 0));
}

TEST_F(Render2DTest, FilledBoxCornerColoursRunTopToBottom)
{
    CTVViewport().SetBackgroundColor(kBlue);
    engine->BeginFrame(false);
    // Opaque yellow on top, transparent at the bottom: the pause menu's panel.
    CTVImmediate2D().DrawFilledBox(0, 0, kWidth, kHeight, 0xFFFFFF00, 0xFFFFFF00, 0x00000000, 0x00000000);
    engine->PresentFrame();
    // Pixel centres lie half a row inside the box, so even the first and last rows are about one
    // percent mixed, hence the tolerance of 8. Row 24 is 24.5 / 48 = 0.51 of the way down: yellow
    // gives 255 x 0.49 x 0.49 = 61 and the blue behind keeps 255 x 0.51 = 130.
    EXPECT_TRUE(colorNear(pixel(32, 0), 255, 255, 0, 8));
    EXPECT_TRUE(colorNear(pixel(32, kHeight - 1), 0, 0, 255, 8));
    // Half way both the colour and its alpha are about half: 0.5 x 0.5 yellow over blue.
    EXPECT_TRUE(colorNear(pixel(32, 24), 61, 61, 130, 8));
}

TEST_F(Render2DTest, ConsecutiveQuadsOfOneTextureShareADrawCall)
{
    const int a = quadrants();
    const std::uint32_t white[1] = {kWhite};
    const int b = CTVTextureManager().LoadTexture(writePng("white.png", 1, 1, white));
    // A change of texture ends a batch. Six quads of one texture need one call, a single change
    // makes two, and strict alternation makes six, since quads are not reordered to group them.
    const struct {
        int textures[6];
        int drawCalls;
    } cases[] = {
        {{a, a, a, a, a, a}, 1},
        {{a, a, a, b, b, b}, 2},
        {{a, b, a, b, a, b}, 6},
    };
    for (const auto& c : cases) {
        engine->BeginFrame(false);
        for (int i = 0; i < 6; ++i)
            draw(c.textures[i], static_cast<float>(i * 10), 0, 10, 10);
        // Draws are gathered until the batch is flushed, and End2D closes the last one before the
        // frame is presented.
        CTVImmediate2D().End2D();
        engine->PresentFrame();
        EXPECT_EQ(gl::GlDevice::current()->lastFrameStats().drawCalls, c.drawCalls);
        // Two triangles for each of six quads, however they are batched. The figures cover one
        // frame and do not add up across cases.
        EXPECT_EQ(gl::GlDevice::current()->lastFrameStats().triangles, 12);
    }
}

TEST_F(Render2DTest, SystemFontDrawsInsideItsLine)
{
    CTVScreen2DText text;
    // The first font gets index 0, so unlike with textures 0 is a usable index here.
    EXPECT_EQ(text.NormalFont_Create("", "Arial", 24, false, false, false), 0);
    engine->BeginFrame(false);
    // The byte 0xFF never occurs in valid UTF-8. It must neither break the call nor light pixels
    // beyond the H. The second call passes 1, an index no font was created for, and must draw
    // nothing at x 40.
    text.NormalFont_DrawText("H\xff", 10, 10, kGreen, 0);
    text.NormalFont_DrawText("H", 40, 10, kGreen, 1);
    CTVImmediate2D().End2D();
    engine->PresentFrame();
    // The left stroke of the H runs down from the top of the line.
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (pixel(x, y)[1] > 128) {
                ++lit;
                // The bounds allow 20 pixels across and the 24 of the font's height down, so a
                // glyph placed above or below its line fails too.
                EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 34) << x << ", " << y;
            }
    // Without a lower limit the loop would also pass on an entirely black frame.
    EXPECT_GT(lit, 20);
}

TEST_F(Render2DTest, FadeDarkensEverythingDrawn)
{
    std::uint64_t now = 1000;
    // The fade reads this clock, so the test moves time by changing now and does not have to wait.
    tvscene::globals().clockMs = [&now] { return now; };
    const struct {
        bool out;
        std::uint64_t elapsed;
        int expected;
    } cases[] = {
        {true, 0, 255}, {true, 500, 128}, {true, 1000, 0}, {true, 5000, 0},
        {false, 0, 0},  {false, 250, 64}, {false, 1000, 255},
    };
    // Each case starts a new fade at 1000 and then jumps ahead. Fading out for 500 of 1000 ms
    // leaves half of white, 128; fading in for 250 gives a quarter, 64. Past the end the final
    // value holds.
    for (const auto& c : cases) {
        now = 1000;
        c.out ? CTVGraphicEffect().FadeOut(1000) : CTVGraphicEffect().FadeIn(1000);
        now += c.elapsed;
        // On a white background the pixel equals the brightness the fade lets through. Nothing
        // else is drawn, so the fade must cover the cleared ground as well.
        CTVViewport().SetBackgroundColor(kWhite);
        engine->BeginFrame(false);
        engine->PresentFrame();
        EXPECT_TRUE(colorNear(pixel(32, 24), c.expected, c.expected, c.expected)) << c.elapsed;
    }
    // The lambda refers to the local variable now, so it must be taken out before the test
    // returns.
    tvscene::globals().clockMs = nullptr;
}

TEST_F(Render2DTest, APictureShrunkWithTheMipmappedFilterShowsTheMeanOfItsTexels)
{
    // Columns of red and blue, 48 x 48 (halving to 24, 12, 6, 3, 1), drawn at an eighth.
    std::vector<std::uint32_t> texels(48 * 48);
    // The width is even, so the parity of the running index is the parity of the column, and every
    // row repeats the same stripes.
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = i % 2 ? kRed : kBlue;
    const int texture = CTVTextureManager().LoadTexture(writePng("columns.png", 48, 48, texels.data()));
    ASSERT_NE(texture, 0);
    CTVImmediate2D().SetTextureFilter(2);
    engine->BeginFrame(false);
    draw(texture, 0, 0, 6, 6);
    engine->PresentFrame();
    // An eighth of the size is the 6 x 6 level, where a texel averages 8 x 8 originals: four red
    // and four blue columns give 127.5 of each.
    for (const int at : {1, 3, 5})
        EXPECT_TRUE(colorNear(pixel(at, at), 128, 0, 128, 3)) << describe(pixel(at, at));
}

TEST_F(Render2DTest, APictureTallerThanAnUploadBandKeepsEveryRowInPlace)
{
    // 16 x 8192: row y is (y / 256, y % 256, 0), sent to the device in bands of 4096 rows.
    std::vector<std::uint32_t> texels(16 * 8192);
    // Red and green together spell the row number. Row 4100, for example, is 16 x 256 + 4 and gets
    // red 16, green 4.
    for (std::uint32_t y = 0; y < 8192; ++y)
        std::fill_n(texels.begin() + y * 16, 16, 0xFF000000 | (y / 256) << 16 | (y % 256) << 8);
    const int texture = CTVTextureManager().LoadTexture(writePng("tall.png", 16, 8192, texels.data()));
    ASSERT_NE(texture, 0);
    // The three windows show the first rows, rows 4072 to 4119 across the seam between the bands,
    // and the last rows.
    for (const int first : {0, 4096 - kHeight / 2, 8192 - kHeight}) {
        engine->BeginFrame(false);
        // The quad is as tall in pixels as the slice is in texels, so every pixel row shows
        // exactly one texel row and the check below can use a tolerance of 0.
        draw(texture, 0, 0, 16, kHeight, kWhite, 0.0f, 0.0f, first / 8192.0f, 1.0f, (first + kHeight) / 8192.0f);
        engine->PresentFrame();
        for (int row = 0; row < kHeight; ++row) {
            const int y = first + row;
            ASSERT_TRUE(colorNear(pixel(8, row), y / 256, y % 256, 0, 0)) << y << " " << describe(pixel(8, row));
        }
    }
}

TEST_F(Render2DTest, ModeChangesAndAntialiasingKeepLoadedTextures)
{
    const int texture = quadrants();
    const struct {
        int samples;
        int width, height;
    } cases[] = {{4, kWidth, kHeight}, {2, 128, 96}, {0, kWidth, kHeight}};
    for (const auto& c : cases) {
        // The texture is loaded once, before any change, so each case proves that it survived all
        // changes up to that point. The cases go to a multisampled window, to a larger full screen
        // and back to a plain window.
        engine->SetAntialiasing(c.samples != 0, c.samples);
        if (c.width != kWidth)
            ASSERT_TRUE(engine->SwitchToFullscreen(c.width, c.height, 32, 0, window.get()));
        else
            ASSERT_TRUE(engine->SwitchToWindowed());
        EXPECT_EQ(tvscene::modeWidth(), c.width);
        EXPECT_EQ(tvscene::modeHeight(), c.height);
        engine->BeginFrame(false);
        draw(texture, 0, 0, static_cast<float>(c.width), static_cast<float>(c.height));
        engine->PresentFrame();
        EXPECT_TRUE(colorNear(pixel(2, 2), 255, 0, 0)) << c.samples;
        EXPECT_TRUE(colorNear(pixel(c.width - 2, c.height - 2), 255, 255, 255)) << c.samples;
    }
}

} // namespace

namespace {

using RenderDeviceTest = RenderFixture;

TEST_F(RenderDeviceTest, MultisamplingUpToTheDriversLimit)
{
    const int limit = gl::GlDevice::current()->maxSamples();
    CTVDeviceInfo info;
    for (const int samples : {2, 4, 8, 16})
        EXPECT_EQ(info.IsMultiSampleSupported(samples, false), samples <= limit) << samples;
    // Zero is below any limit, so the comparison in the loop could not express that it is refused.
    EXPECT_FALSE(info.IsMultiSampleSupported(0, false));
}

TEST_F(RenderDeviceTest, DisplayModesAscendWithFourByteFormatsAs32Bits)
{
    CTVDeviceInfo info;
    const int count = info.GetDisplayModeCount();
    for (int i = 1; i < count; ++i) {
        const TV_MODEFORMAT a = info.GetDisplayMode(i - 1);
        const TV_MODEFORMAT b = info.GetDisplayMode(i);
        // Modes sort by width and then height. Equal neighbours are allowed, since one size may be
        // listed more than once.
        EXPECT_TRUE(a.Width < b.Width || (a.Width == b.Width && a.Height <= b.Height)) << i;
    }
    // SDL counts 24 bits for formats such as XRGB8888 that fill four bytes, and those must be
    // reported as 32.
    for (int i = 0; i < count; ++i)
        EXPECT_NE(info.GetDisplayMode(i).Format, 24) << i;
    // An index one past the end or below zero gives an empty mode. This also holds when the list
    // itself is empty.
    EXPECT_EQ(info.GetDisplayMode(count).Width, 0);
    EXPECT_EQ(info.GetDisplayMode(-1).Width, 0);
}

TEST_F(RenderDeviceTest, FrameTimeIsMeasuredFromPresentToPresent)
{
    engine->SetFrameTimeSmoothing(true, 10);
    // The first present only sets the mark from which the next one is measured.
    engine->PresentFrame();
    SDL_Delay(20);
    engine->PresentFrame();
    // SDL_Delay waits for at least the time asked, so 15 ms leaves some slack below 20. The upper
    // limit catches a time counted from some much earlier moment or in another unit.
    EXPECT_GE(engine->GetFrameTime(), 15.0f);
    EXPECT_LT(engine->GetFrameTime(), 1000.0f);
}

TEST_F(RenderDeviceTest, EngineLogGoesToTheNamedFile)
{
    const std::string log = folder + "/renderer_debug.log";
    // Options and file name have to be set before InitWindowed, which writes the line looked for.
    engine->SetLogOptions(true, true, false, false);
    engine->SetLogFile(log);
    ASSERT_TRUE(engine->InitWindowed(window.get(), false));
    // The file is read while the engine is still running, so the line must have reached it by now
    // and not only at shutdown.
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("windowed 64x48"), std::string::npos) << text;
}

} // namespace
