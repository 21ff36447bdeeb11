/*
 * Checks path following at two levels. The PathEvaluation tests call the tvscene functions
 * directly on hand-built PathData, while the PathFollowTest ones drive the same behaviour through
 * an actor or camera that is moved by frame ticks. A path parameter counts nodes: its whole part
 * picks a segment and its fraction the place along it. Setting a path or parameter moves nothing
 * until the next tick, so the fixture tests set up state, run frames and only then compare
 * positions.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "SceneTestSupport.h"
#include "scene/PathData.h"

namespace {

constexpr float kPi = 3.14159265f;

TEST(PathEvaluation, ClosedPathsWrapAndOpenPathsClamp)
{
    tvscene::PathData square;
    square.nodes = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        bool closed;
        double t;
        TV_3DVECTOR expected;
    };
    // The four nodes make segments 0 to 3 when closed, the last leading back to node 0, so 3.5
    // lands halfway at (0, 0, 5). Closed parameters wrap by 4: 4.25 becomes 0.25 and -0.5 becomes
    // 3.5. Open ones clamp to 0..3, which is why 3.5 and 9.0 both give the last node.
    const Case cases[] = {
        {true, 0.5, {5, 0, 0}},   {true, 3.5, {0, 0, 5}},   {true, 4.25, {2.5f, 0, 0}},
        {true, -0.5, {0, 0, 5}},  {false, 3.5, {0, 0, 10}}, {false, -2.0, {0, 0, 0}},
        {false, 1.5, {10, 0, 5}}, {false, 9.0, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        square.closed = c.closed;
        const TV_3DVECTOR p = tvscene::evaluatePath(square, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << "closed " << c.closed << " t " << c.t;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4) << "closed " << c.closed << " t " << c.t;
    }
}

TEST(PathEvaluation, AdvanceStepsOverZeroLengthSegmentsAndNeverHangs)
{
    tvscene::PathData path;
    path.closed = false;
    path.nodes = {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    // Half of the first segment uses 2 of the 4 units, the doubled node uses none, and the other 2
    // reach the middle of segment 2, hence 2.5.
    EXPECT_NEAR(tvscene::advanceByDistance(path, 0.5, 4.0), 2.5, 1e-9);

    tvscene::PathData point;
    point.nodes = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
    // No segment here can use up the distance. The parameter is expected to stay put at first, and
    // to run on to the last node, index 2, once the path is open.
    EXPECT_DOUBLE_EQ(tvscene::advanceByDistance(point, 0.0, 5.0), 0.0);
    point.closed = false;
    EXPECT_DOUBLE_EQ(tvscene::advanceByDistance(point, 0.0, 5.0), 2.0);
}

TEST(PathEvaluation, HugeAndNonFiniteParametersNeitherHangNorLeaveThePath)
{
    tvscene::PathData square;
    square.nodes = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const double inf = std::numeric_limits<double>::infinity();
    for (const bool closed : {true, false}) {
        square.closed = closed;
        // Doubles near 1e16 are 2 apart, so half a node added for 5 units is rounded away and the
        // parameter must come back exactly equal.
        for (const double t : {1e16, -1e16, 1e300, inf, -inf}) {
            EXPECT_EQ(tvscene::advanceByDistance(square, t, 5.0), t) << "closed " << closed << " t " << t;
            const TV_3DVECTOR p = tvscene::evaluatePath(square, t);
            // Comparisons with NaN are false, so a NaN coordinate fails this as well as one
            // outside the square.
            EXPECT_TRUE(p.x >= 0.0f && p.x <= 10.0f && p.z >= 0.0f && p.z <= 10.0f)
                << "closed " << closed << " t " << t;
            TV_3DVECTOR direction;
            EXPECT_TRUE(tvscene::pathDirection(square, t, direction));
        }
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // NaN does not equal itself, so it needs isnan instead of the equality check in the loop
        // above.
        EXPECT_TRUE(std::isnan(tvscene::advanceByDistance(square, nan, 5.0)));
        TV_3DVECTOR direction;
        EXPECT_TRUE(tvscene::pathDirection(square, nan, direction));  // falls back to segment 0
    }
    // 2^51 + 0.5 still has room for a half step.
    square.closed = true;
    // Between 2^51 and 2^52 doubles are 0.5 apart, so 5 units on a 10 unit side still fit exactly.
    EXPECT_EQ(tvscene::advanceByDistance(square, 2251799813685248.5, 5.0), 2251799813685249.0);
}

class PathFollowTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        actor = scene.CreateActor();
        path = std::make_unique<CTVPath>();
        // Two legs of 10 units, first along +X and then along +Z, so one unit of distance is 0.1
        // of the parameter.
        path->AddNode(0, 0, 0);
        path->AddNode(10, 0, 0);
        path->AddNode(10, 0, 10);
    }

    CTVScene scene;
    CTVActor* actor = nullptr;
    std::unique_ptr<CTVPath> path;
};

TEST_F(PathFollowTest, ActorMovesWorldUnitsPerSecondAndFacesAlongThePath)
{
    actor->SetPath(path.get(), true);
    // With true the speed is in world units: 4 per second for ten 100 ms ticks is 4 units, or 0.4
    // of the first leg.
    actor->FollowPath(4.0f, true);
    for (int i = 0; i < 10; ++i)
        frame(scene, 100);
    EXPECT_NEAR(actor->GetPathPosition(), 0.4f, 1e-4);
    EXPECT_NEAR(actor->GetPosition().x, 4.0f, 1e-4);
    // A yaw of 0 faces +Z, so heading along +X is a quarter turn.
    EXPECT_NEAR(actor->GetRotation().y, kPi / 2, 1e-4);

    for (int i = 0; i < 20; ++i)  // 8 more units: 6 to the corner, 2 along +Z
        frame(scene, 100);
    EXPECT_NEAR(actor->GetPathPosition(), 1.2f, 1e-4);
    EXPECT_NEAR(actor->GetPosition().x, 10.0f, 1e-4);
    EXPECT_NEAR(actor->GetPosition().z, 2.0f, 1e-4);
    EXPECT_NEAR(actor->GetRotation().y, 0.0f, 1e-4);

    actor->FollowPath(0.0f, false);
    frame(scene, 100);
    EXPECT_NEAR(actor->GetPathPosition(), 1.2f, 1e-4);
}

TEST_F(PathFollowTest, PastTheEndOfAnOpenPathTheParameterGrowsAtMostHalfANodePerTick)
{
    path->SetClosed(false);
    actor->SetPath(path.get(), true);
    actor->SetPathPosition(1.95f);
    // Only 0.5 units remain before the last node, so most of this step falls beyond the end, where
    // distance no longer maps to a segment and the growth is capped.
    actor->FollowPath(100.0f, true);  // 10 units per 100 ms tick
    frame(scene, 100);
    const float crossed = actor->GetPathPosition();
    EXPECT_GT(crossed, 2.0f);
    EXPECT_LE(crossed, 2.5f);
    EXPECT_NEAR(actor->GetPosition().z, 10.0f, 1e-4);  // stands on the last node
    frame(scene, 100);
    // This tick starts past the end, so it adds the whole half node while the actor stays where it
    // is.
    EXPECT_NEAR(actor->GetPathPosition(), crossed + 0.5f, 1e-4);
    EXPECT_NEAR(actor->GetPosition().x, 10.0f, 1e-4);
    EXPECT_NEAR(actor->GetPosition().z, 10.0f, 1e-4);

    // Nodes appended at the end are followed on from where the parameter stands.
    path->AddNode(10, 0, 20);
    actor->SetPathPosition(2.0f);
    actor->FollowPath(10.0f, true);
    frame(scene, 100);
    EXPECT_NEAR(actor->GetPathPosition(), 2.1f, 1e-4);
    EXPECT_NEAR(actor->GetPosition().z, 11.0f, 1e-4);
}

TEST_F(PathFollowTest, ClosedPathParameterKeepsGrowing)
{
    actor->SetPath(path.get(), false);
    actor->SetPathPosition(2.5f);
    actor->FollowPath(10.0f, false);  // nodes per second
    for (int i = 0; i < 10; ++i)
        frame(scene, 100);
    // 2.5 plus 10 nodes in one second; the stored value is not wrapped, only the position derived
    // from it (12.5 - 4 * 3 = 0.5).
    EXPECT_NEAR(actor->GetPathPosition(), 12.5f, 1e-3);
    const TV_3DVECTOR p = actor->GetPosition();  // 12.5 wraps to segment 0
    EXPECT_NEAR(p.x, 5.0f, 1e-3);
    EXPECT_NEAR(p.z, 0.0f, 1e-3);
}

TEST_F(PathFollowTest, SetPathPositionOnlyStoresUntilTheNextTick)
{
    actor->SetPosition(3, 4, 5);
    actor->SetPath(path.get(), true);
    actor->SetPathPosition(1.5f);
    EXPECT_EQ(actor->GetPosition(), TV_3DVECTOR(3, 4, 5));
    EXPECT_FLOAT_EQ(actor->GetPathPosition(), 1.5f);
    frame(scene, 100);  // placed although not following
    EXPECT_NEAR(actor->GetPosition().x, 10.0f, 1e-4);
    EXPECT_NEAR(actor->GetPosition().z, 5.0f, 1e-4);
    EXPECT_FLOAT_EQ(actor->GetPathPosition(), 1.5f);
}

TEST_F(PathFollowTest, DetachingKeepsThePlaceAndReadsZero)
{
    actor->SetPath(path.get(), true);
    actor->SetPathPosition(0.5f);
    frame(scene, 100);
    actor->SetPath(nullptr, true);
    EXPECT_FLOAT_EQ(actor->GetPathPosition(), 0.0f);
    frame(scene, 100);
    EXPECT_NEAR(actor->GetPosition().x, 5.0f, 1e-4);

    // The path storage outlives the CTVPath object while an actor still holds it.
    actor->SetPath(path.get(), true);
    path.reset();
    // Attaching again starts from parameter 0: one 100 ms tick at 1 unit per second gives x = 0.1.
    actor->FollowPath(1.0f, true);
    frame(scene, 100);
    EXPECT_NEAR(actor->GetPosition().x, 0.1f, 1e-4);
}

TEST_F(PathFollowTest, CameraParameterGrowsBySpeedTimesMillisecondsTimesATenThousandth)
{
    CTVCamera camera;
    camera.SetRotation(0.3f, 0.2f, 0.0f);
    path->SetClosed(false);
    camera.SetPath(path.get(), false);
    camera.SetPathPosition(0.0f);
    // Each 100 ms tick adds 10 * 100 * 0.0001 = 0.1, so 15 ticks reach 1.5, halfway along the
    // second leg.
    camera.FollowPath(10.0f, 1.0f, true);
    for (int i = 0; i < 15; ++i)
        frame(scene, 100);
    EXPECT_NEAR(camera.GetPathPosition(), 1.5f, 1e-4);
    EXPECT_NEAR(camera.GetPosition().x, 10.0f, 1e-4);
    EXPECT_NEAR(camera.GetPosition().z, 5.0f, 1e-4);
    EXPECT_EQ(camera.GetRotation(), TV_3DVECTOR(0.3f, 0.2f, 0.0f));

    for (int i = 0; i < 15; ++i)  // 3 s in all: the flight's end on a 3-node path
        frame(scene, 100);
    // Thirty float additions of 0.1 may end just under 3, and floor would then give 2; the small
    // offset absorbs that.
    EXPECT_GE(std::floor(camera.GetPathPosition() + 1e-4f), 3.0f);

    // The game resets the parameter and detaches: the camera stays at the end.
    camera.SetPathPosition(0.0f);
    // No frame runs between the reset and the detach, so parameter 0 is never turned into a
    // position.
    camera.SetPath(nullptr, true);
    frame(scene, 100);
    EXPECT_NEAR(camera.GetPosition().z, 10.0f, 1e-4);
    EXPECT_FLOAT_EQ(camera.GetPathPosition(), 0.0f);
}

}  // namespace
