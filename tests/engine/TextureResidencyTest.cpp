/*
 * Checks when large textures give up their device memory and how they return, on a clock the tests
 * control. Each call of frame draws the given textures, presents, and moves the clock by 100 ms;
 * resident then asks a texture's device object whether it is still loaded. Textures age by time in
 * which frames are drawn, and a finished fade-in releases unused ones early.
 */
#include "RenderFixture.h"

#include "engine/CTVGraphicEffect.h"
#include "engine/CTVImmediate2D.h"
#include "engine/CTVTextureManager.h"
#include "gl/GlDevice.h"
#include "gl/GlResources.h"
#include "scene/Globals.h"
#include "scene/SceneView.h"

#include <initializer_list>
#include <vector>

namespace {

// Frames of 100 ms on a clock that only the test moves, each texture drawn shrunk into its
// own column with the mipmapped filter.
class TextureResidencyTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // If the base fixture skipped the test, the engine must not be touched here.
        if (IsSkipped())
            return;
        tvscene::globals().clockMs = [this] { return now; };
        CTVImmediate2D().SetTextureFilter(2);
    }
    void TearDown() override { tvscene::globals().clockMs = nullptr; }

    // A 512 x 512 picture (a full-size level of 1 MiB) of colour ramps.
    static int picture(const std::string& name, std::uint32_t seed)
    {
        // The seed steepens the red ramp, so pictures with different seeds cannot be mistaken for
        // one another.
        std::vector<std::uint32_t> texels(512 * 512);
        for (std::uint32_t y = 0; y < 512; ++y)
            for (std::uint32_t x = 0; x < 512; ++x)
                texels[y * 512 + x] = 0xFF000000 | ((x * seed) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | ((x + y) & 0xFF);
        return CTVTextureManager().LoadTexture(writePng(name, 512, 512, texels.data()));
    }
    static int tiny()
    {
        const std::uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
        return CTVTextureManager().LoadTexture(writePng("tiny.png", 2, 2, texels));
    }

    void frame(std::initializer_list<int> textures)
    {
        engine->BeginFrame(false);
        CTVImmediate2D twoD;
        twoD.Begin2D();
        float x = 0.0f;
        for (const int texture : textures) {
            twoD.DrawTexture(texture, x, 0, 20, kHeight, 0, 0, 0, ~0u, ~0u, ~0u, ~0u, 0, 0, 1, 1);
            // Columns are 20 wide and start 21 apart, so three textures end at x 62 and fit the
            // frame.
            x += 21.0f;
        }
        twoD.End2D();
        engine->PresentFrame();
        now += 100;
    }
    static std::vector<std::uint8_t> shown() { return gl::GlDevice::current()->readPixels(0, 0, kWidth, kHeight); }
    static bool resident(int texture)
    {
        // The texture must not have been deleted, as its record is used directly. A texture
        // without a device object yet counts as not resident.
        const auto* made = static_cast<const gl::GlTexture*>(tvscene::findTexture(texture)->gpu.get());
        return made != nullptr && made->resident();
    }

    std::uint64_t now = 5000000;
};

TEST_F(TextureResidencyTest, LargeTexturesUndrawnForThreeSecondsLeaveTheDeviceAndComeBackAlike)
{
    const int steady = picture("steady.png", 1);
    const int idle = picture("idle.png", 2);
    const int small = tiny();
    frame({steady, idle, small});
    const std::vector<std::uint8_t> first = shown();

    // Drawn again within three seconds, a texture stays; after four undrawn it is gone.
    for (int ms = 100; ms <= 4000; ms += 100) {
        frame({steady});
        ASSERT_TRUE(resident(steady)) << ms;
        // The exact moment of release is left open between 3000 and 4000 ms: earlier the idle
        // texture must be there, and after the loop it must be gone.
        ASSERT_TRUE(ms >= 3000 || resident(idle)) << ms;
    }
    EXPECT_FALSE(resident(idle));
    // Undrawn for just as long, but far too small to be worth releasing.
    EXPECT_TRUE(resident(small));

    frame({steady, idle, small});
    EXPECT_TRUE(resident(idle));
    // Comparing the whole frame shows that the texture returned within the frame that needed it,
    // with the same contents.
    EXPECT_TRUE(first == shown());
}

TEST_F(TextureResidencyTest, AFadeInReleasesTheLargeTexturesItDidNotDrawAtItsEnd)
{
    const int kept = picture("kept.png", 4);
    const int left = picture("left.png", 5);
    const int small = tiny();
    frame({kept, left, small});
    CTVGraphicEffect().FadeIn(300);
    frame({kept});
    EXPECT_TRUE(resident(left));
    frame({kept});
    frame({kept});
    // This frame is drawn 300 ms after FadeIn, at the end of the fade. The undrawn texture goes
    // now, long before its three seconds are up.
    frame({kept});
    EXPECT_FALSE(resident(left));
    EXPECT_TRUE(resident(kept));
    EXPECT_TRUE(resident(small));
}

TEST_F(TextureResidencyTest, TimeWithoutDrawingAgesNoTexture)
{
    const int steady = picture("steady.png", 1);
    const int waiting = picture("waiting.png", 3);
    frame({steady, waiting});
    // A load, or a window in the background, draws nothing for a minute.
    now += 60000;
    // These frames add one second of drawing. Had the idle minute counted as well, the waiting
    // texture would be well past three seconds and released.
    for (int ms = 100; ms <= 1000; ms += 100)
        frame({steady});
    EXPECT_TRUE(resident(waiting));
}

} // namespace
