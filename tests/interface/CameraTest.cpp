/*
 * Drives TCamera through loading, panning, zooming and flying in simulated time, and checks its
 * own fields as well as the engine camera. A frame is update() followed by a scene tick: the tick
 * moves the engine camera, and the next update() takes up the result. load() takes no path, so the
 * tests write the script under a scratch folder that is the working directory of the process. The
 * last test reads the real camera and pen scripts from the run folder and is skipped without them.
 */
#include "game/interface/TCamera.h"

#include "RunFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/CTVScene.h"
#include "engine/testing/SceneClock.h"
#include "engine/testing/SceneProbe.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/CropType.h"

using game::TCamera;
namespace fs = std::filesystem;

namespace {

// Start (10, 30, -20), pitch 0.5, pan radius 5, flight speed 10, zoom speed 40, step 2.5, 2 levels.
const char* const kCameraScript = "[View]\nx=10\ny=30\nz=-20\npitch=0.5\nyaw=0\nroll=0\nradius=5\n"
                                  "flight=10\nzoom speed=40\nzoom step=2.5\nlevels=2\n";

std::string debugLog()
{
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Leaves out y, because the pan circle lies flat at the camera's height.
float horizontalDistance(const TV_3DVECTOR& a, const TV_3DVECTOR& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// One scratch working directory for the process, which also keeps its debug log.
class PrivateFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        previous = fs::current_path();
        fs::current_path(folder.path());
    }
    // Leaves the folder before its destructor runs, since some systems refuse to remove the
    // current directory.
    void TearDown() override { fs::current_path(previous); }

    TempFolder folder;

private:
    fs::path previous;
};

// gtest owns and deletes the environment; the pointer is kept for access to the folder.
// Registration happens during static initialisation, so it is in place before the tests run.
auto* const kPrivateFolder = static_cast<PrivateFolder*>(::testing::AddGlobalTestEnvironment(new PrivateFolder));

// A fresh engine camera and a scene whose tick moves it.
class CameraTest : public ::testing::Test {
protected:
    // The engine camera's state outlasts a single test, so without the reset a test would start
    // where the previous one stopped.
    void SetUp() override { tvscene::testing::resetCamera(); }
    void TearDown() override
    {
        // The order matters: the last test moves into the run folder, and "Data" is a relative
        // name. Removing it before going back would delete the run folder's real data.
        fs::current_path(kPrivateFolder->folder.path());
        fs::remove_all("Data");
    }

    static void writeScript(const std::string& text) { kPrivateFolder->folder.write("Data/Scripts/camera.dat", text); }

    TCamera& loaded(const std::string& text = kCameraScript)
    {
        writeScript(text);
        // EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns a reference.
        EXPECT_TRUE(camera.load());
        return camera;
    }

    // One frame as the play state runs it: its update, then the engine tick of the render.
    void frame(float ms)
    {
        camera.update();
        tvscene::tickScene(scene, ms);
    }
    // Frames until the camera rests again; the milliseconds that took.
    int untilRest(int frameMs = 10, int limitMs = 60000)
    {
        int elapsed = 0;
        // Runs at least one frame. Both flags are needed: a flight clears idle, while a zoom
        // clears only arrived. The limit stops the loop for a camera that does not come to rest.
        do {
            frame(static_cast<float>(frameMs));
            elapsed += frameMs;
        } while (!(camera.idle && camera.arrived) && elapsed < limitMs);
        // An update without a tick adds no time, so it is not part of the result.
        camera.update();
        return elapsed;
    }

    CTVScene scene;
    TCamera camera;
};

TEST_F(CameraTest, LoadTakesElevenValuesByPositionAndPlacesTheCamera)
{
    loaded();
    ASSERT_TRUE(camera.camera);
    EXPECT_EQ(camera.camera->GetPosition(), TV_3DVECTOR(10, 30, -20));
    EXPECT_EQ(camera.camera->GetRotation(), TV_3DVECTOR(0.5f, 0, 0));
    EXPECT_EQ(camera.startPosition, TV_3DVECTOR(10, 30, -20));
    EXPECT_EQ(camera.position, TV_3DVECTOR(10, 30, -20));
    EXPECT_FLOAT_EQ(camera.panRadius, 5.0f);
    EXPECT_FLOAT_EQ(camera.flightSpeed, 10.0f);
    EXPECT_FLOAT_EQ(camera.zoomSpeed, 40.0f);
    EXPECT_FLOAT_EQ(camera.zoomStep, 2.5f);
    EXPECT_EQ(camera.zoomLevelCount, 2);
    ASSERT_TRUE(camera.path);
    // The path is ready after loading, although the camera is at rest and no flight has begun.
    EXPECT_EQ(camera.path->GetNodeCount(), 3);
    EXPECT_TRUE(camera.idle);
    EXPECT_TRUE(camera.arrived);
    EXPECT_NE(debugLog().find("TCamera: load(): Loading camera info SUCCEED\n\n"), std::string::npos);
}

TEST_F(CameraTest, MissingOrShortScriptFailsWithoutTouchingTheCamera)
{
    const std::string line = "TCamera: load(): Loading camera info file \"data\\scripts\\camera.dat\" FAILED";
    EXPECT_FALSE(camera.load());
    EXPECT_NE(debugLog().find(line), std::string::npos);

    // The second script stops at the zoom step, so it has ten of the eleven values.
    for (const char* text : {"", "[Camera]\nx=1\ny=2\nz=3\npitch=0\nyaw=0\nroll=0\nradius=5\nflight=10\n"
                                 "zoom speed=40\nzoom step=2.5\n"}) {
        writeScript(text);
        EXPECT_FALSE(camera.load()) << text;
    }
    // A failed load creates no camera object, and the engine camera stays where the reset put it,
    // at the origin.
    EXPECT_FALSE(camera.camera);
    EXPECT_EQ(tvscene::testing::cameraPosition(), TV_3DVECTOR());
}

TEST_F(CameraTest, ValuesThatAreNotNumbersReadAsZero)
{
    // A word in place of a number still counts as a value, so the load succeeds, unlike with a
    // value too few. The section is called [Camera] here and [View] in the default script; its
    // name plays no part.
    loaded("[Camera]\nx=left\ny=30\nz=-20\npitch=0.5\nyaw=0\nroll=0\nradius=wide\nflight=10\n"
           "zoom speed=40\nzoom step=2.5\nlevels=many\n");
    EXPECT_EQ(camera.startPosition, TV_3DVECTOR(0, 30, -20));
    EXPECT_FLOAT_EQ(camera.panRadius, 0.0f);
    EXPECT_EQ(camera.zoomLevelCount, 0);
}

TEST_F(CameraTest, AFlightAtSpeedTenLastsThreeSecondsAndRecentresThePanCircle)
{
    loaded();
    camera.zoomStep = 2.5f;
    // Zooms out first, so that the flight has a zoom level to reset.
    camera.zoomOut();
    untilRest();
    ASSERT_EQ(camera.zoomLevel, 1);

    const TV_3DVECTOR target(50, 24, 10);
    camera.moveTo(target);
    EXPECT_FALSE(camera.idle);
    EXPECT_EQ(camera.zoomLevel, 0);
    camera.moveTo({-100, 0, 0}); // ignored while flying

    for (int ms = 0; ms < 1500; ms += 10)
        frame(10.0f);
    EXPECT_EQ(camera.camera->GetPosition(), target); // at the target after one node
    // The way is about 50.7 units long, so a speed of 10 does not mean units per second. Two equal
    // legs of 1500 ms make 3000, and the camera is at the target after the first. The tolerance
    // allows for three frames of 10 ms.
    EXPECT_NEAR(1500 + untilRest(), 3000, 30);
    EXPECT_TRUE(camera.idle);
    EXPECT_TRUE(camera.arrived);
    // The target becomes the new start position, and later pans and zooms are measured from there.
    EXPECT_EQ(camera.startPosition, target);
    EXPECT_EQ(camera.position, target);
    EXPECT_FLOAT_EQ(camera.camera->GetPathPosition(), 0.0f);
    EXPECT_EQ(camera.rotation, TV_3DVECTOR(0.5f, 0, 0));

    // The camera stays where the flight ended once the path is detached.
    frame(100.0f);
    EXPECT_EQ(camera.camera->GetPosition(), target);
}

TEST_F(CameraTest, ZoomLevelsRiseAndSinkByOneStepBackToTheStartColumn)
{
    loaded();
    camera.pan(0, 0, 3); // off the start column, inside the circle
    ASSERT_FLOAT_EQ(camera.position.x, 13.0f);

    camera.zoomIn(); // level 0: nothing
    EXPECT_TRUE(camera.arrived);

    camera.zoomOut();
    EXPECT_FALSE(camera.arrived);
    // A zoom leaves idle true and clears only arrived. That tells it apart from a flight, which
    // clears idle and ignores a further moveTo().
    EXPECT_TRUE(camera.idle);
    EXPECT_EQ(camera.zoomLevel, 1);
    camera.zoomOut(); // a wheel turn during a zoom
    EXPECT_EQ(camera.zoomLevel, 1);
    // A speed of 40 takes a quarter of the 3000 ms that a flight takes at 10.
    EXPECT_NEAR(untilRest(), 750, 30);
    // The zoom goes to the start position raised by level * step, 30 + 1 * 2.5, and not to a point
    // above the panned position. That is why x is 10 again and not 13.
    EXPECT_EQ(camera.position, TV_3DVECTOR(10, 32.5f, -20));

    camera.zoomOut();
    untilRest();
    camera.zoomOut(); // at the last level: nothing
    EXPECT_EQ(camera.zoomLevel, 2);
    EXPECT_TRUE(camera.arrived);
    EXPECT_FLOAT_EQ(camera.position.y, 35.0f);

    camera.zoomIn();
    untilRest();
    EXPECT_EQ(camera.zoomLevel, 1);
    EXPECT_FLOAT_EQ(camera.position.y, 32.5f);
}

TEST_F(CameraTest, AFlightMayTakeOverARunningZoom)
{
    loaded();
    camera.zoomOut();
    frame(10.0f);
    // Comes 10 ms into a zoom of about 750 ms. The level drops to 0 at once, and the flight ends
    // at the target's own height with no zoom step added.
    camera.moveTo({40, 24, 0});
    EXPECT_FALSE(camera.idle);
    EXPECT_EQ(camera.zoomLevel, 0);
    untilRest();
    EXPECT_EQ(camera.position, TV_3DVECTOR(40, 24, 0));
    EXPECT_TRUE(camera.arrived);
}

TEST_F(CameraTest, PanningStaysInsideTheCircleAtTheSameHeight)
{
    loaded();
    camera.pan(4, 0, 0); // forward along a pitched view: it would sink without the height rule
    EXPECT_FLOAT_EQ(camera.position.y, 30.0f);
    // A forward pan of 4 under a pitch of 0.5 covers 4 * cos(0.5), about 3.51, on the ground. The
    // vertical part is dropped.
    EXPECT_NEAR(horizontalDistance(camera.position, camera.startPosition), 4.0f * std::cos(0.5f), 1e-4f);

    const TV_3DVECTOR inside = camera.position;
    // 3.51 forward and 4 sideways lie about 5.32 from the centre, outside the radius of 5. The
    // camera does not slide along the edge but stays where it was.
    camera.pan(0, 0, 4); // would leave the circle: undone as a whole
    EXPECT_EQ(camera.position, inside);
    EXPECT_EQ(camera.previousPosition, inside);

    camera.pan(-2, 0, 0); // back towards the centre
    EXPECT_LT(horizontalDistance(camera.position, camera.startPosition),
              horizontalDistance(inside, camera.startPosition));
    EXPECT_FLOAT_EQ(camera.position.y, 30.0f);
    EXPECT_EQ(camera.rotation, TV_3DVECTOR(0.5f, 0, 0));
}

// The run folder's camera.dat, opened by the name the game uses, agrees with the pens: the
// start view takes in every pen, and after a flight to a pen's camera target that pen alone
// is in view.
TEST_F(CameraTest, RunFolderCameraSeesEveryPenFromTheStartAndOnePenAfterAFlight)
{
    const std::string run = runFolder();
    if (!fs::exists(fs::path(run) / "Data/Scripts/camera.dat"))
        GTEST_SKIP() << "no run folder";
    kelc::tv3du::TLog::getInstance()->write("%s", "Camera test"); // keeps the log out of the run folder
    fs::current_path(run);

    // A 4:3 and a 16:9 screen, because the width of the view depends on the ratio. The size is set
    // before the camera is created.
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        tvscene::setModeSize(width, height);
        tvscene::testing::resetCamera();
        TCamera game;
        ASSERT_TRUE(game.load());
        ASSERT_EQ(game.rotation, TV_3DVECTOR(0.92f, 0, 0)) << "the pens' targets assume this view";

        TV_3DVECTOR targets[game::kCropCount];
        TV_3DVECTOR pens[game::kCropCount];
        for (int c = 0; c < game::kCropCount; ++c) {
            const std::string name = game::cropNames[c];
            kelc::file::TCfgFile script;
            ASSERT_TRUE(kelc::file::TCfgFile::loadFile("Data\\Scripts\\Pens\\" + name + "\\Pen " + name + ".dat",
                                                       script, false, ""));
            // Values are taken in file order, first the camera target and then the pen. The braces
            // matter: they evaluate the calls from left to right, which the arguments of a
            // function call would not guarantee.
            kelc::file::SectionCursor in(script.sections.at(0));
            targets[c] = {in.nextFloat(), in.nextFloat(), in.nextFloat()};
            pens[c] = {in.nextFloat(), in.nextFloat(), in.nextFloat()};
            EXPECT_TRUE(game.camera->IsPointVisible(pens[c])) << name << " at " << width << "x" << height;
        }
        for (int c = 0; c < game::kCropCount; ++c) {
            // The first flight leaves from the start view and each later one from the previous
            // pen, so the result must not depend on where a flight began.
            game.moveTo(targets[c]);
            for (int ms = 0; ms < 60000 && !game.idle; ms += 20) {
                game.update();
                tvscene::tickScene(scene, 20.0f);
            }
            game.update();
            // Stops here if the flight ran into the 60 s limit, since the visibility checks would
            // mean nothing in mid-flight.
            ASSERT_TRUE(game.idle);
            for (int other = 0; other < game::kCropCount; ++other)
                EXPECT_EQ(game.camera->IsPointVisible(pens[other]), other == c)
                    << game::cropNames[c] << " sees " << game::cropNames[other];
        }
    }
}

} // namespace
