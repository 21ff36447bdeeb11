/*
 * Checks when a presented frame that matches the shown one is left undrawn, and when it has to be
 * drawn after all. The cases first present a known picture, then change a setting, a quad, the
 * window or a texture, and present once more. The growth of the device's framesShown() counter
 * tells whether that last frame was drawn, and a pixel read back tells whether the picture is
 * right either way. Blending, filter, clear colour, fade and vsync are state of the shared engine,
 * so restore() puts them back before the cases start.
 */
#include "RenderFixture.h"
#include "ArgbColors.h"

#include "engine/CTVGraphicEffect.h"
#include "engine/CTVImmediate2D.h"
#include "engine/CTVScene.h"
#include "engine/CTVTextureManager.h"
#include "engine/CTVViewport.h"
#include "gl/GlDevice.h"
#include "platform/Messages.h"
#include "scene/Globals.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// With vsync on, as the game runs its menus: presents are paced, so a frame that repeats the
// shown one may be left undrawn.
class UnchangedFrameTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // the engine is used.
        if (IsSkipped())
            return;
        // Also ends any fade an earlier test left running.
        restore();
        // A 2 x 2 texture: red, green / blue, white.
        const std::uint32_t texels[4] = {kRed, kGreen, kBlue, kWhite};
        quadrants = CTVTextureManager().LoadTexture(writePng("quadrants.png", 2, 2, texels));
        white = CTVTextureManager().LoadTexture(writePng("white.png", 1, 1, &kWhite));
    }

    void TearDown() override
    {
        // Google Test runs TearDown after a skipped SetUp too, hence the null check.
        if (engine)
            engine->SetVSync(false);
    }

    static void draw(int texture, float x, float y, float w, float h, std::uint32_t color = kWhite)
    {
        CTVImmediate2D().DrawTexture(texture, x, y, w, h, 0, 0, 0, color, color, color, color, 0, 0, 1, 1);
    }

    // The texture over the left half: red at the top left, the background on the right.
    void base() const { draw(quadrants, 0, 0, 32, 48); }

    // Frames drawn and swapped by one frame of these quads.
    static unsigned long long present(const std::function<void()>& quads)
    {
        // The counter runs on from frame to frame, so only its difference tells what this frame
        // did: 1 when it was drawn and swapped, 0 when it was left out.
        const unsigned long long before = gl::GlDevice::current()->framesShown();
        engine->BeginFrame(false);
        quads();
        CTVImmediate2D().End2D();
        engine->PresentFrame();
        return gl::GlDevice::current()->framesShown() - before;
    }

    // The settings every case starts from.
    static void restore()
    {
        CTVImmediate2D twoD;
        twoD.SetBlendingMode(true, 1);
        twoD.SetAlphaTest(false, 128);
        twoD.SetTextureFilter(0);
        CTVViewport().SetBackgroundColor(0);
        CTVGraphicEffect().FadeIn(0);
        // Without vsync even an exact repeat is drawn, as the "vsync off" case shows, so no test
        // here could see a skipped frame.
        engine->SetVSync(true);
    }

    // Queues a window event and then empties the message queue, so that the event has been taken
    // in before the next frame is presented.
    static void push(Uint8 windowEvent)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.data1 = kWidth;
        e.window.data2 = kHeight;
        SDL_PushEvent(&e);
        platform::Message m;
        while (platform::peekMessage(m)) {
        }
    }

    int quadrants = 0;
    int white = 0;
};

TEST_F(UnchangedFrameTest, OnlyAnExactRepeatIsLeftUndrawn)
{
    std::uint64_t now = 1000;
    // The lambda reads now by reference, so a case moves the time by assigning to it.
    tvscene::globals().clockMs = [&now] { return now; };
    const auto base = [this] { this->base(); };
    // The fade row starts a 1000 ms fade-out at 1000 and sets the clock to 1500, so red 255 is
    // halved to 128. The blending, alpha test and vsync rows expect the same red as before and
    // still a drawn frame: a changed setting counts even where the pixel does not change.
    const struct {
        const char* what;
        std::function<void()> settings;
        std::function<void()> quads;
        int x, y, r, g, b;
        bool drawn;
    } cases[] = {
        {"the same quads", [] {}, base, 4, 4, 255, 0, 0, false},
        {"a moved quad", [] {}, [this] { draw(quadrants, 8, 0, 32, 48); }, 4, 4, 0, 0, 0, true},
        {"another texture", [] {}, [this] { draw(white, 0, 0, 32, 48); }, 4, 4, 255, 255, 255, true},
        {"another colour", [] {}, [this] { draw(quadrants, 0, 0, 32, 48, 0xFF808080); }, 4, 4, 128, 0, 0, true},
        {"one more quad", [] {}, [&] { base(); draw(white, 32, 0, 32, 48); }, 48, 24, 255, 255, 255, true},
        {"no quads", [] {}, [] {}, 4, 4, 0, 0, 0, true},
        {"another clear colour", [] { CTVViewport().SetBackgroundColor(kGreen); }, base, 48, 24, 0, 255, 0, true},
        {"blending off", [] { CTVImmediate2D().SetBlendingMode(false, 0); }, base, 4, 4, 255, 0, 0, true},
        {"an alpha test", [] { CTVImmediate2D().SetAlphaTest(true, 64); }, base, 4, 4, 255, 0, 0, true},
        {"another filter", [] { CTVImmediate2D().SetTextureFilter(1); }, base, 48, 24, 0, 0, 0, true},
        {"a running fade", [&] { now = 1000; CTVGraphicEffect().FadeOut(1000); now = 1500; }, base, 4, 4, 128, 0, 0, true},
        {"vsync off", [] { engine->SetVSync(false); }, base, 4, 4, 255, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        present(base);
        c.settings();
        EXPECT_EQ(present(c.quads), c.drawn ? 1u : 0u);
        // Read even when nothing was drawn, because a skipped frame must leave the earlier picture
        // in place.
        EXPECT_TRUE(colorNear(pixel(c.x, c.y), c.r, c.g, c.b));
        restore();
    }
    // The clock refers to a local variable, so it must be gone before this function returns.
    tvscene::globals().clockMs = nullptr;
}

TEST_F(UnchangedFrameTest, ScenesLostPicturesAndTextureChangesDrawAgain)
{
    CTVScene scene;
    // The deleted texture is shown once and then replaced by the base frame, so deleting a texture
    // that the shown frame does not use still forces a draw. The last row sleeps 1050 ms, just
    // past the second after which an unchanged frame is drawn again.
    const struct {
        const char* what;
        std::function<void()> between;
        bool drawn;
    } cases[] = {
        {"nothing", [] {}, false},
        {"an exposed window", [] { push(SDL_WINDOWEVENT_EXPOSED); }, true},
        {"a restored window", [] { push(SDL_WINDOWEVENT_RESTORED); }, true},
        {"a moved window", [] { push(SDL_WINDOWEVENT_MOVED); }, false},
        {"the device's own hook", [] { gl::GlDevice::current()->invalidateShownFrame(); }, true},
        {"a deleted texture",
         [this] {
             const int spare = CTVTextureManager().LoadTexture(writePng("spare.png", 1, 1, &kBlue));
             present([&] { draw(spare, 0, 0, 8, 8); });
             present([this] { base(); });
             CTVTextureManager().DeleteTexture(spare);
         },
         true},
        {"a second without change", [] { std::this_thread::sleep_for(std::chrono::milliseconds(1050)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        present([this] { base(); });
        // The first present may be drawn because of the case before. This one repeats it, so a
        // draw after between() is due to between() alone.
        present([this] { base(); });
        c.between();
        EXPECT_EQ(present([this] { base(); }), c.drawn ? 1u : 0u);
        EXPECT_TRUE(colorNear(pixel(4, 4), 255, 0, 0));
    }
    // A frame with a scene is drawn every time, and the 2D after it once more.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(present([&] { scene.RenderAll(true, true); base(); }), 1u) << i;
    EXPECT_EQ(present([this] { base(); }), 1u);
    EXPECT_EQ(present([this] { base(); }), 0u);
}

TEST_F(UnchangedFrameTest, GrabsHoldTheShownFrame)
{
    const struct {
        const char* what;
        int samples;
    } cases[] = {{"into the window", 0}, {"through the target", 4}};
    gl::GlDevice& device = *gl::GlDevice::current();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine->SetAntialiasing(c.samples != 0, c.samples);
        present([this] { base(); });
        present([this] { draw(white, 0, 0, kWidth, kHeight, kGreen); });
        // The first green frame differs from the base and is drawn; this one repeats it and is
        // skipped, so the pixel below has to come from the earlier frame.
        EXPECT_EQ(present([this] { draw(white, 0, 0, kWidth, kHeight, kGreen); }), 0u);
        EXPECT_TRUE(colorNear(pixel(4, 4), 0, 255, 0));
        // Grabs switched on again grab the next frame, however unchanged.
        device.setFrameGrabs(false);
        device.setFrameGrabs(true);
        EXPECT_EQ(present([this] { draw(white, 0, 0, kWidth, kHeight, kGreen); }), 1u);
        EXPECT_TRUE(colorNear(pixel(4, 4), 0, 255, 0));
    }
    // Neither restore() nor this fixture's TearDown resets antialiasing, so it is switched off
    // here.
    engine->SetAntialiasing(false, 0);
}

} // namespace
