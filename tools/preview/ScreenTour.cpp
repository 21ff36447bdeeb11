/*
 * Points the profile storage at an emptied scratch folder, opens the window and walks the game's
 * states once for each screen size. The states and the profile are set up once and shared by all
 * the walks, while each size has its own Tour and output folder. Failed steps are added up over
 * the sizes, and a failed set-up counts as one.
 */
#include "ScreenTour.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Image.h"
#include "ScreenWalk.h"
#include "engine/CTVEngine.h"
#include "engine/testing/FrameReadback.h"
#include "framework/TWindow.h"

namespace fs = std::filesystem;
using kelc::tv3du::TWindow;

namespace preview {

namespace {

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{800, 600}, {1280, 720}, {1920, 1200}};

// The walk through the application window, each screen read back into a PNG file.
class Tour : public ScreenWalk {
public:
    Tour(RegisteredStates& states, const fs::path& folder) : ScreenWalk(states), folder_(folder) {}

private:
    void draw() override
    {
        CTVEngine& engine = *TWindow::instance.engine;
        engine.BeginFrame(false);
        // Looked up on every draw, since the walk moves from one state to another.
        TWindow::instance.stateManager.current->render();
        engine.PresentFrame();
    }
    void shot(const std::string& name) override
    {
        Image image;
        image.width = tvscene::testing::frameWidth();
        image.height = tvscene::testing::frameHeight();
        image.pixels = tvscene::testing::readFrame(0, 0, image.width, image.height);
        // The frame's alpha is not shown on the screen: where nothing was drawn it is clear.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4)
            image.pixels[i] = 255;
        if (!writePng((folder_ / (name + ".png")).string(), image))
            fail("a screenshot cannot be written");
    }

    fs::path folder_;
};

int tourAllSizes(const fs::path& root, kelc::tv3du::TVideoMode mode)
{
    RegisteredStates states;
    offerEveryKnownSize();
    if (!addCurrentProfile("Farmer") || !states.load())
        return 1;
    int failed = 0;
    for (const Size& size : kSizes) {
        mode.width = size.width;
        mode.height = size.height;
        // The mode changes before the walk starts, so that all its screens are drawn at this size.
        TWindow::instance.setVideoMode(mode);
        const fs::path folder = root / (std::to_string(size.width) + "x" + std::to_string(size.height));
        std::error_code ec;
        fs::create_directories(folder, ec);
        Tour tour(states, folder);
        tour.run();
        failed += tour.failures();
    }
    return failed;
}

}  // namespace

int renderScreenTour(const std::string& outFolder)
{
    const fs::path root = fs::path(outFolder) / "Screens";
    std::error_code ec;
    // Profiles left by an earlier run would otherwise carry over into this one.
    fs::remove_all(root / "profiles", ec);
    fs::create_directories(root / "profiles", ec);
    // Has to be set before the window starts up and the profile is added; the 1 replaces a value
    // already in the environment.
    setenv("XDG_DATA_HOME", (root / "profiles").c_str(), 1);
    TWindow& window = TWindow::instance;
    kelc::tv3du::TVideoMode mode = window.currentMode;
    mode.width = kSizes[0].width;
    mode.height = kSizes[0].height;
    mode.fullscreen = false;
    window.setVideoMode(mode);
    const int failed = window.init() ? tourAllSizes(root, mode) : 1;
    if (failed != 0)
        std::fprintf(stderr, "screen tour: %d steps failed (see debug.txt)\n", failed);
    // Runs after a failed init too. The states are local to tourAllSizes, so they are already gone
    // by now.
    window.shutdown();
    return failed;
}

}  // namespace preview
