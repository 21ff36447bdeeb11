/*
 * Passes messages straight to the window procedure and a mode to setVideoMode(), without calling
 * init(). Both tests work on the shared TWindow::instance, so they empty the event queue or put
 * the old mode back before they end.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/TWindow.h"
#include "platform/Messages.h"

using namespace kelc::tv3du;

TEST(WindowProc, QueuesEventsOnlyWithFocusAndAnUnfocusedCloseQuits)
{
    TWindow& window = TWindow::instance;
    TStateManager& manager = window.stateManager;
    manager.events.clear();

    window.windowProc({platform::WM_KEYDOWN, 65, 0});
    EXPECT_TRUE(manager.events.empty()) << "queued without focus";

    window.windowProc({platform::WM_SETFOCUS, 0, 0});
    EXPECT_TRUE(window.active);
    window.windowProc({platform::WM_KEYDOWN, 65, 0});
    // With focus, the close is queued behind the key event as EventClose, and no quit message is
    // posted.
    window.windowProc({platform::WM_CLOSE, 0, 0});
    ASSERT_EQ(manager.events.size(), 2u);
    EXPECT_EQ(manager.events.back().type, EventClose);
    platform::Message pending;
    EXPECT_FALSE(platform::peekMessage(pending)) << "a focused close must leave the window open";

    // Compared with its earlier value, because the shared instance may have counted losses before
    // this test.
    const unsigned losses = window.focusLosses;
    window.windowProc({platform::WM_KILLFOCUS, 0, 0});
    EXPECT_FALSE(window.active);
    EXPECT_EQ(window.focusLosses, losses + 1);
    // Without focus the close skips the queue, which stays at two events, and posts WM_QUIT
    // instead.
    window.windowProc({platform::WM_CLOSE, 0, 0});
    EXPECT_EQ(manager.events.size(), 2u);
    ASSERT_TRUE(platform::peekMessage(pending));
    EXPECT_EQ(pending.code, platform::WM_QUIT);
    manager.events.clear();
}

TEST(SetVideoMode, WithoutAWindowOnlyStoresTheMode)
{
    fixture::Screen screen(1024, 768);
    TWindow& window = TWindow::instance;
    const TVideoMode saved = window.currentMode;
    TVideoMode mode = saved;
    mode.width = 1920;
    mode.height = 1080;
    mode.fullscreen = true;
    mode.antialiasing = 4;
    // Storing alone counts as success, so a caller can choose the mode before init().
    EXPECT_TRUE(window.setVideoMode(mode));
    EXPECT_EQ(window.currentMode.width, 1920);
    EXPECT_TRUE(window.currentMode.fullscreen);
    EXPECT_EQ(window.currentMode.antialiasing, 4);
    EXPECT_FLOAT_EQ(screen->actualWidth, 1024.0f) << "the 2D layer follows only a mode that was applied";
    EXPECT_FLOAT_EQ(screen->scaleX, 0.64f);
    window.currentMode = saved;
}
