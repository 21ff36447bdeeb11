/*
 * Drives actor playback through simulated ticks and compares the reported frame with the pose that
 * would be drawn. Each test starts with one actor loaded from a model built on the spot; it
 * selects a range and plays it, advances time with frame(scene, ms), then reads the getters.
 * posedFrame() goes the other way round, taking the root node's x out of the scene view, so that
 * the frame counter and the drawing are checked separately. At the default 30 frames per second
 * and speed 1, one 100 ms tick moves 3 frames, and most expected numbers follow from that.
 */
#include "GltfFixture.h"
#include "SceneTestSupport.h"

#include <limits>

namespace {

// An actor whose root node slides x from 0 to 90 over 3 s: at 30 fps the node's x equals the
// timeline frame, so a pose shows which frame is drawn.
class AnimationTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        GltfBuilder builder;
        const float lo[3] = {-1, 0, -1}, hi[3] = {1, 1, 1};
        const int node = builder.addBox(lo, hi);
        builder.animateTranslation(node, {0.0f, 3.0f}, {0, 0, 0, 90, 0, 0});
        ASSERT_TRUE(builder.write(path("walker.tva")));
        actor = scene.CreateActor();
        ASSERT_TRUE(actor->LoadTVA(path("walker.tva"), true, true));
    }

    // x of the drawn pose, i.e. the timeline frame.
    float posedFrame()
    {
        const tvscene::SceneView& view = tvscene::buildSceneView(scene);
        // The first actor item decides, so the result is meaningful only while a single actor is
        // drawn.
        for (const tvscene::DrawItem& item : view.items)
            if (item.isActor)
                return item.nodeMatrices.at(0).at(0, 3);
        // The slide covers 0 to 90, so -1 cannot be mistaken for a frame when no actor is drawn.
        return -1.0f;
    }

    CTVScene scene;
    CTVActor* actor = nullptr;
};

TEST_F(AnimationTest, NewActorStandsOnFrameZeroWithLoopOn)
{
    EXPECT_EQ(actor->GetAnimationID(), 0);
    EXPECT_EQ(actor->GetAnimationCount(), 1);
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(0), 90.0f);
    frame(scene, 100);
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 0.0f);  // stopped until played

    actor->PlayAnimation(1.0f);
    for (int i = 0; i < 40; ++i)  // 4 s: past the end of the 3 s timeline
        frame(scene, 100);
    // 40 ticks of 3 frames make 120, and 120 - 90 leaves 30.
    EXPECT_NEAR(actor->GetAnimationFrame(), 30.0f, 1e-3);  // wrapped, not finished
    EXPECT_FALSE(actor->IsAnimationFinished());
}

TEST_F(AnimationTest, RangesAreNumberedInCallOrderAndFramesCountFromTheirStart)
{
    // Number 0 is already taken by the whole timeline, so the first added range is 1.
    EXPECT_EQ(actor->AddAnimationRange(0, 30.0f, 60.0f, ""), 1);
    EXPECT_EQ(actor->AddAnimationRange(0, 60.0f, 90.0f, ""), 2);
    EXPECT_EQ(actor->GetAnimationCount(), 3);
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(2), 30.0f);

    actor->SetAnimationID(2);
    actor->SetAnimationFrame(10.0f);
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 10.0f);
    EXPECT_NEAR(posedFrame(), 70.0f, 1e-3);  // range start 60 + 10

    // The range is 30 frames long, so this asks for frame 35 and must get 30, timeline frame 90.
    actor->SetAnimationFrame(actor->GetAnimationLength(2) + 5.0f);  // clamped to the end
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 30.0f);
    EXPECT_NEAR(posedFrame(), 90.0f, 1e-3);
}

TEST_F(AnimationTest, LoopOffRunsToTheEndAndFinishes)
{
    const int id = actor->AddAnimationRange(0, 30.0f, 60.0f, "");
    actor->SetAnimationID(id);
    actor->SetAnimationLoop(false);
    actor->PlayAnimation(1.0f);
    // Nine ticks give 27 of the range's 30 frames, just short of finishing.
    for (int i = 0; i < 9; ++i)
        frame(scene, 100);
    EXPECT_NEAR(actor->GetAnimationFrame(), 27.0f, 1e-3);
    EXPECT_FALSE(actor->IsAnimationFinished());
    // The tenth tick lands on the end only up to rounding; the eleventh makes sure the end is
    // passed, so the clamp and the finished flag are both certain.
    frame(scene, 100);
    frame(scene, 100);
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 30.0f);
    EXPECT_TRUE(actor->IsAnimationFinished());

    // Loop back on and play: goes on from the end frame without finishing again.
    actor->SetAnimationLoop(true);
    EXPECT_FALSE(actor->IsAnimationFinished());
    actor->PlayAnimation(1.0f);
    frame(scene, 100);
    // From the end frame 30 one tick leads to 33, which wraps to 3.
    EXPECT_NEAR(actor->GetAnimationFrame(), 3.0f, 1e-3);
}

TEST_F(AnimationTest, StopRewindsPauseHoldsSelectRewindsWithoutStarting)
{
    actor->SetAnimationLoop(false);
    actor->PlayAnimation(1.0f);
    frame(scene, 100);
    actor->PauseAnimation();
    frame(scene, 100);
    // The tick during the pause adds nothing; the later play resumes from 3 instead of starting
    // over.
    EXPECT_NEAR(actor->GetAnimationFrame(), 3.0f, 1e-3);
    actor->PlayAnimation(1.0f);
    frame(scene, 100);
    EXPECT_NEAR(actor->GetAnimationFrame(), 6.0f, 1e-3);

    actor->StopAnimation();
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 0.0f);
    frame(scene, 100);
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 0.0f);
    EXPECT_FALSE(actor->IsAnimationFinished());

    // Selecting rewinds and clears finished but leaves playback as it was.
    const int id = actor->AddAnimationRange(0, 0.0f, 3.0f, "");
    // The range is 3 frames long, exactly one tick, and looping is still off, so a single tick
    // finishes it.
    actor->SetAnimationID(id);
    actor->PlayAnimation(1.0f);
    frame(scene, 100);
    EXPECT_TRUE(actor->IsAnimationFinished());
    actor->SetAnimationID(0);
    EXPECT_FALSE(actor->IsAnimationFinished());
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 0.0f);
    frame(scene, 100);
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 0.0f);  // the range had stopped at its end

    actor->SetAnimationID(7);  // no such animation: ignored
    EXPECT_EQ(actor->GetAnimationID(), 0);
}

TEST_F(AnimationTest, SpeedMultipliesTheNativeRate)
{
    struct Case {
        double fps;  // 0: no rate in the file
        float speed;
        float expectedFrame;  // after one 100 ms tick
    };
    // Expected frames are rate x speed x 0.1 s, with rate 30 when the file has none: 60 x 0.5 x
    // 0.1 = 3.
    const Case cases[] = {{0, 1.0f, 3.0f}, {0, 2.0f, 6.0f}, {0, 0.0f, 0.0f}, {10, 1.0f, 1.0f},
                          {60, 0.5f, 3.0f}};
    for (const Case& c : cases) {
        GltfBuilder builder;
        const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
        // The 100 s timeline is far longer than one tick, so no case can reach its end and report
        // finished.
        builder.animateTranslation(builder.addBox(lo, hi), {0.0f, 100.0f}, {0, 0, 0, 1, 0, 0});
        if (c.fps > 0)
            builder.setRate(c.fps);
        // The same file name is rewritten for each case, so a load must see the new rate and not
        // one kept from an earlier case.
        ASSERT_TRUE(builder.write(path("rate.tva")));
        CTVActor* a = scene.CreateActor();
        ASSERT_TRUE(a->LoadTVA(path("rate.tva"), true, true));
        a->SetAnimationLoop(false);
        a->PlayAnimation(c.speed);
        frame(scene, 100);
        EXPECT_NEAR(a->GetAnimationFrame(), c.expectedFrame, 1e-3) << "fps " << c.fps << " speed " << c.speed;
        EXPECT_FALSE(a->IsAnimationFinished());
        a->Destroy();
    }
}

TEST_F(AnimationTest, TickIsCappedAtOneHundredMilliseconds)
{
    actor->PlayAnimation(1.0f);
    frame(scene, 250);
    // 250 ms would be 7.5 frames; the cap leaves 3.
    EXPECT_NEAR(actor->GetAnimationFrame(), 3.0f, 1e-3);
}

TEST_F(AnimationTest, ClonesCopyRangesAndSettingsThenRunOnTheirOwn)
{
    actor->AddAnimationRange(0, 10.0f, 20.0f, "");
    actor->AddAnimationRange(0, 40.0f, 80.0f, "");
    // Number 2 is the range from 40 to 80, so frame 5 stands for timeline frame 45.
    actor->SetAnimationID(2);
    actor->SetAnimationFrame(5.0f);
    actor->SetEnabled(false);
    actor->SetColor(0x88FFFFFF, false);

    CTVActor* clone = actor->Clone("");
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->GetIndex(), actor->GetIndex());
    EXPECT_EQ(clone->GetAnimationCount(), 3);
    EXPECT_FLOAT_EQ(clone->GetAnimationLength(1), 10.0f);
    EXPECT_EQ(clone->GetAnimationID(), 2);
    EXPECT_FLOAT_EQ(clone->GetAnimationFrame(), 5.0f);
    EXPECT_FALSE(clone->IsEnabled());

    clone->SetAnimationLoop(false);
    clone->SetEnabled(true);
    clone->PlayAnimation(1.0f);
    frame(scene, 100);
    // The copied frame 5 plus one tick of 3; the source was not played and stays at 5.
    EXPECT_NEAR(clone->GetAnimationFrame(), 8.0f, 1e-3);
    EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 5.0f);
    // A range added to the source after cloning must not appear in the clone, which shows that the
    // lists are separate.
    EXPECT_EQ(actor->AddAnimationRange(0, 0.0f, 1.0f, ""), 3);
    EXPECT_EQ(clone->GetAnimationCount(), 3);

    // The drawn clone shares the source's model and carries the copied colour.
    const tvscene::SceneView& view = tvscene::buildSceneView(scene);
    // The source is still disabled, so the clone is the only item.
    ASSERT_EQ(view.items.size(), 1u);
    EXPECT_EQ(view.items[0].color, 0x88FFFFFFu);
    // Range start 40 + frame 8.
    EXPECT_NEAR(view.items[0].nodeMatrices[0].at(0, 3), 48.0f, 1e-3);
}

TEST_F(AnimationTest, NonFiniteFramesAndSpeedsKeepTheLastGoodValue)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    actor->SetAnimationFrame(12.0f);
    for (const float bad : {nan, inf, -inf}) {
        actor->SetAnimationFrame(bad);
        EXPECT_FLOAT_EQ(actor->GetAnimationFrame(), 12.0f) << bad;
        EXPECT_NEAR(posedFrame(), 12.0f, 1e-3) << bad;
    }

    actor->PlayAnimation(1.0f);
    actor->PlayAnimation(nan);  // keeps speed 1
    frame(scene, 100);
    EXPECT_NEAR(actor->GetAnimationFrame(), 15.0f, 1e-3);

    // 3e38 is itself a finite float, so it is not refused like NaN; only multiplying it by the
    // tick's 3 frames leaves the float range.
    actor->PlayAnimation(3e38f);  // the step overflows to infinity: the frame stays
    frame(scene, 100);
    EXPECT_NEAR(actor->GetAnimationFrame(), 15.0f, 1e-3);
    EXPECT_NEAR(posedFrame(), 15.0f, 1e-3);
}

}  // namespace
