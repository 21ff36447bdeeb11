#include "game/states/IntroState.h"

#include "StatesFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using game::IntroMotion;
using game::IntroState;
using kelc::tv3du::TEvent;

namespace {

// The pointer exists only so that registration happens during static initialisation, before the
// tests run; GoogleTest owns and deletes the environment.
[[maybe_unused]] auto* const kPrivateFolder = ::testing::AddGlobalTestEnvironment(new fixture::PrivateFolder);

class IntroStateTest : public fixture::StateTest {
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        // The logos' rectangles are not checked against the picture, so a small one will do.
        fixture::writePicture("Data/Images/Intro.png", 16, 16);
        enroll(intro, "Intro state");
        enroll(next, "Story state");
    }

    // Frames of frameMs, each after the given input, until "Story state" is entered; the
    // phase at every frame start, by elapsed time.
    std::map<int, int> run(int frameMs, const std::vector<TEvent>& input = {})
    {
        // The phase is sampled before update, so a change made in one frame appears at the next
        // frame's start. The 60000 ms cap keeps a stuck intro from hanging the test; -1 is then
        // recorded at the cap, which no expected timeline matches.
        std::map<int, int> phases;
        int elapsed = 0;
        while (next.entered == 0 && elapsed < 60000) {
            phases[elapsed] = intro.phase;
            for (const TEvent& event : input)
                EXPECT_TRUE(intro.onEvent(&event));
            intro.update(static_cast<float>(frameMs) * 0.001f, static_cast<unsigned>(frameMs));
            elapsed += frameMs;
        }
        phases[elapsed] = -1;
        return phases;
    }

    // The time each phase was first seen and the time the intro ended (-1).
    static std::map<int, int> starts(const std::map<int, int>& phases)
    {
        // The map iterates in ascending time and try_emplace keeps the existing entry, so the
        // earliest time of each phase survives.
        std::map<int, int> first;
        for (const auto& [time, phase] : phases)
            first.try_emplace(phase, time);
        return first;
    }

    IntroState intro;
};

TEST(IntroMotionStep, ApproachesItsTargetWithoutPassingIt)
{
    // Each step covers rate times seconds of the remaining distance: 8 * 0.1 = 0.8, so 100 goes to
    // 100 - 0.8 * 80 = 36, then to 36 - 0.8 * 16 = 23.2. At 0.5 s the factor would be 4, far past
    // the target, so the step has to be limited.
    IntroMotion motion{100.0f, 20.0f, 8.0f};
    EXPECT_FLOAT_EQ(motion.step(0.1f), 36.0f);
    EXPECT_FLOAT_EQ(motion.step(0.1f), 23.2f);
    IntroMotion slow{100.0f, 20.0f, 8.0f};
    EXPECT_FLOAT_EQ(slow.step(0.5f), 20.0f); // a long frame lands on the target
    EXPECT_FLOAT_EQ(slow.step(0.5f), 20.0f);
}

TEST_F(IntroStateTest, ThreeLogosTakeNineAndAHalfSecondsWhateverTheInput)
{
    const std::vector<TEvent> input = {
        TEvent::withInts(kelc::tv3du::EventKeyDown, 27), TEvent::withInts(kelc::tv3du::EventMouseUp, 1),
        TEvent::withInts(kelc::tv3du::EventMouseDown, 2), TEvent::withInts(kelc::tv3du::EventClose, 0),
        TEvent::withFloats(kelc::tv3du::EventMouseMove, 50.0f, 50.0f)};
    for (const bool withInput : {false, true}) {
        // The same intro object is played twice. With the count left above zero, run would return
        // at once without a single frame.
        next.entered = 0;
        intro.phase = 0;
        intro.timer = 0;
        ASSERT_TRUE(intro.load());
        enter("Intro state");
        const std::map<int, int> first = starts(run(20, withInput ? input : std::vector<TEvent>{}));
        // Pairs of phase and first time in ms: three seconds for each logo, then a last half
        // second. Every boundary is a multiple of the 20 ms frame, so the times are exact.
        EXPECT_EQ(first, (std::map<int, int>{{0, 0}, {3, 3000}, {6, 6000}, {8, 9000}, {-1, 9500}}))
            << (withInput ? "with input" : "without input");
        EXPECT_EQ(current(), &next);
        EXPECT_FALSE(intro.logoFirst);
        EXPECT_FALSE(intro.logoSecond);
        EXPECT_FALSE(intro.logoThird);
    }
}

// The first logo (1024 x 768) takes 1 + (W - w) / W - 0.02 and 1 + (H - h) / H - 0.02, and
// the client size itself where that would be 0 or less.
TEST_F(IntroStateTest, FirstLogoScaleAtEveryClientSize)
{
    struct Case {
        int width, height;
        float scaleX, scaleY;
        float centreX; // x where the logo comes to rest, percent
    };
    // At 1920 wide the scale is 1 + 896 / 1920 - 0.02 = 1.446667; the logo then spans 1024 *
    // 1.446667 / 19.2 = 77.16 percent and rests at 50 - 38.58 = 11.42. At 520 the rule still gives
    // just above zero; at 512 it does not, so the scale is 512 / 1024 and the logo fills the width
    // from x = 0.
    const std::vector<Case> cases = {
        {1920, 1200, 1.446667f, 1.34f, 50.0f - 1024.0f * 1.446667f / 19.2f / 2.0f},
        {1024, 768, 0.98f, 0.98f, 1.0f},
        {800, 600, 0.70f, 0.70f, 50.0f - 1024.0f * 0.70f / 8.0f / 2.0f},
        {520, 390, 0.0107692f, 0.0107692f, 50.0f - 1024.0f * 0.0107692f / 5.2f / 2.0f},
        {512, 384, 0.5f, 0.5f, 0.0f}, // the rule gives -0.02 here
        {300, 200, 0.292969f, 0.260417f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        useScreen(c.width, c.height);
        IntroState fresh;
        ASSERT_TRUE(fresh.load());
        EXPECT_NEAR(fresh.logoFirst->scaleX, c.scaleX, 1e-5f);
        EXPECT_NEAR(fresh.logoFirst->scaleY, c.scaleY, 1e-5f);
        // The looser tolerance allows for the rounded scales above, whose error is multiplied by
        // up to about 27 at 1920 wide.
        EXPECT_NEAR(fresh.motionFirst.target, c.centreX, 1e-3f);
        fresh.unload();
    }
}

TEST_F(IntroStateTest, FirstLogoIsDrawnWithoutTheLayerScaleAndTheOthersKeepIt)
{
    ASSERT_TRUE(intro.load());
    // The flag belongs to the shared screen, so load, update and render must each leave it on for
    // whatever is drawn next.
    EXPECT_TRUE(screen->applyScale);
    EXPECT_NEAR(intro.logoFirst->scaleX, 1.447f, 5e-4f);
    EXPECT_NEAR(intro.logoFirst->scaleY, 1.0f + 432.0f / 1200.0f - 0.02f, 1e-5f);

    // The second logo waits just above the screen, at its layer-scaled size (scale 1 here).
    EXPECT_FLOAT_EQ(intro.logoSecond->y, -633.0f / 12.0f);
    EXPECT_FLOAT_EQ(intro.motionSecond.value, -633.0f / 12.0f);
    EXPECT_FLOAT_EQ(intro.motionSecond.target, 50.0f - 633.0f / 24.0f);
    // The sprite is parked farther out than its motion starts: the motion begins at -41.67, where
    // an 800 px logo just touches the left edge.
    EXPECT_FLOAT_EQ(intro.logoThird->x, -100.0f);
    EXPECT_FLOAT_EQ(intro.motionThird.value, -800.0f / 19.2f);
    EXPECT_EQ(intro.logoFirst->fadeDirection, 1);
    EXPECT_EQ(intro.logoFirst->fadeSpeed, 200.0f);

    intro.update(0.016f, 16);
    EXPECT_GT(intro.logoFirst->x, intro.motionFirst.target); // slides in from the right
    EXPECT_TRUE(screen->applyScale);
    EXPECT_TRUE(intro.render());
    EXPECT_TRUE(screen->applyScale);
}

TEST_F(IntroStateTest, AtALowFrameRateTheFirstLogoRestsAtTheCentreUntilThePhaseEnds)
{
    ASSERT_TRUE(intro.load());
    enter("Intro state");
    const float centre = intro.motionFirst.target;
    for (int ms = 0; ms < 2000; ms += 100)
        intro.update(0.1f, 100);
    EXPECT_FLOAT_EQ(intro.logoFirst->x, centre);
    EXPECT_EQ(intro.phase, 0);
    for (int ms = 2000; ms < 3000; ms += 100)
        intro.update(0.1f, 100);
    EXPECT_FLOAT_EQ(intro.logoFirst->x, centre);
    // The thirtieth 100 ms update reaches 3000 ms and switches the phase itself. The first logo
    // then fades out five times as fast as it faded in, while the second fades in.
    EXPECT_EQ(intro.phase, 3);
    EXPECT_EQ(intro.logoFirst->fadeDirection, -1);
    EXPECT_EQ(intro.logoFirst->fadeSpeed, 1000.0f);
    EXPECT_EQ(intro.logoSecond->fadeDirection, 1);
}

TEST_F(IntroStateTest, EachLogoMovesOnlyInItsPhases)
{
    ASSERT_TRUE(intro.load());
    enter("Intro state");
    for (int ms = 0; ms < 3000; ms += 20)
        intro.update(0.02f, 20);
    // Asserted rather than expected, because the positions compared below mean nothing in another
    // phase.
    ASSERT_EQ(intro.phase, 3);
    const float firstY = intro.logoFirst->y;
    for (int ms = 0; ms < 3000; ms += 20)
        intro.update(0.02f, 20);
    ASSERT_EQ(intro.phase, 6);
    EXPECT_GT(intro.logoFirst->y, firstY); // sank away
    EXPECT_NEAR(intro.logoSecond->y, 50.0f - 633.0f / 24.0f, 1e-3f); // dropped in to the centre
    EXPECT_EQ(intro.logoThird->fadeDirection, 1);
    const float secondX = intro.logoSecond->x;
    for (int ms = 0; ms < 3000; ms += 20)
        intro.update(0.02f, 20);
    ASSERT_EQ(intro.phase, 8);
    EXPECT_GT(intro.logoSecond->x, secondX); // left to the right
    EXPECT_NEAR(intro.logoThird->x, 50.0f - 800.0f / 38.4f, 1e-3f); // slid in to the centre
    EXPECT_EQ(intro.logoThird->fadeDirection, -1);
}

TEST_F(IntroStateTest, LeavingReleasesThePictureOnceAndUnloadingAgainDoesNothing)
{
    // A second, unrelated texture shows whether a repeated unload releases more than the intro's
    // own picture.
    fixture::writePicture("Data/Images/Other.tga", 4, 4);
    CTVTextureManager textures;
    ASSERT_TRUE(intro.load());
    const int picture = intro.logoFirst->texture;
    EXPECT_EQ(intro.logoSecond->texture, picture);
    EXPECT_EQ(intro.logoThird->texture, picture);
    const int other = textures.LoadTexture("Data/Images/Other.tga");
    ASSERT_NE(other, 0);

    enter("Intro state");
    enter("Story state");
    EXPECT_FALSE(intro.logoFirst);
    // A width of 0 marks the handle as released; one release must do for all three logos, which
    // share it.
    EXPECT_EQ(textures.GetTextureInfo(picture).Width, 0);
    intro.unload();
    EXPECT_EQ(textures.GetTextureInfo(other).Width, 4);
}

TEST_F(IntroStateTest, AMissingPictureFailsTheLoadAtTheFirstLogo)
{
    std::filesystem::remove("Data/Images/Intro.png");
    EXPECT_FALSE(intro.load());
    EXPECT_NE(fixture::debugLog().find("<IntroState: load()> Publisher logo loading FAILED"), std::string::npos);
    // A failed load leaves the first logo in place and never reaches the third, so unload has to
    // cope with a partly loaded state.
    EXPECT_TRUE(intro.logoFirst);
    EXPECT_FALSE(intro.logoThird);
    intro.unload();
    EXPECT_FALSE(intro.logoFirst);
}

} // namespace
