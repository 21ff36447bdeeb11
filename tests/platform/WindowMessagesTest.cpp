/*
 * Checks the layer that gives the game Windows-style messages on top of SDL. The message tests
 * push hand-made SDL events into SDL's queue, then read them back through peekMessage as codes
 * with packed wParam and lParam values. The window, the SDL queue and the message queue are shared
 * state, so the fixture empties what is pending before a test starts, and each test drains before
 * it compares. Rectangle fitting and the message box's fallback to stderr are checked without the
 * fixture.
 */
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace platform;

TEST(FitRectTest, KeepsAspectAndCentres)
{
    // The smaller of the two scale factors wins, and the spare space is split evenly. For 800x600
    // in 1920x1080 the factors are 2.4 and 1.8, so the width becomes 800 * 1.8 = 1440 and x is
    // (1920 - 1440) / 2 = 240.
    const struct {
        int sw, sh, tw, th;
        Rect expected;
    } cases[] = {
        {800, 600, 800, 600, {0, 0, 800, 600}},
        {800, 600, 1600, 1200, {0, 0, 1600, 1200}},
        {800, 600, 1920, 1080, {240, 0, 1440, 1080}},
        {1280, 720, 1280, 1024, {0, 152, 1280, 720}},
    };
    for (const auto& c : cases) {
        const Rect r = fitRect(c.sw, c.sh, c.tw, c.th);
        EXPECT_EQ(r.x, c.expected.x) << c.tw << "x" << c.th;
        EXPECT_EQ(r.y, c.expected.y) << c.tw << "x" << c.th;
        EXPECT_EQ(r.width, c.expected.width) << c.tw << "x" << c.th;
        EXPECT_EQ(r.height, c.expected.height) << c.tw << "x" << c.th;
    }
}

class WindowMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL must be running before a window can be created. The final drain discards the
        // messages caused by opening it, such as the focus change, because the tests count
        // messages exactly.
        ASSERT_TRUE(initialize()) << SDL_GetError();
        window = Window::create(400, 300, false);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        drain();
    }
    // Runs even when an assertion in SetUp failed, so window may still be null here. The window
    // has to go before shutdown ends SDL, and the drain between them keeps its closing messages
    // out of the next test.
    void TearDown() override
    {
        window.reset();
        drain();
        shutdown();
    }

    // Pumps first, so that events SDL itself has pending are collected together with the pushed
    // ones, then polls until the queue is empty. The order of arrival is kept, and the tests rely
    // on it when they compare by index.
    std::vector<Message> drain()
    {
        SDL_PumpEvents();
        std::vector<Message> out;
        Message m;
        while (peekMessage(m))
            out.push_back(m);
        return out;
    }

    static void pushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    static void pushWheel(float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = preciseY;
        // The whole-number field is filled by truncation, as for a real event: -0.5 becomes 0
        // here, so a half step can be seen only in preciseY.
        e.wheel.y = static_cast<Sint32>(preciseY);
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowMessagesTest, OneWindowAtATimeAndClientSize)
{
    EXPECT_EQ(Window::current(), window.get());
    // A second window is refused with null while the first one lives; the first stays current.
    EXPECT_EQ(Window::create(100, 100, false), nullptr);
    int w = 0, h = 0;
    window->clientSize(w, h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    window->setClientSize(640, 480);
    window->clientSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

TEST_F(WindowMessagesTest, KeysBecomeVirtualKeyCodes)
{
    pushKey(SDL_KEYDOWN, SDLK_a);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_KP_ENTER);
    pushKey(SDL_KEYDOWN, SDLK_F4, KMOD_LALT);
    pushKey(SDL_KEYDOWN, SDLK_APPLICATION);
    const auto got = drain();
    // Six events go in and five messages come out: the application key has no translation and is
    // dropped. F4 arrives as a system key because Alt is held, and its code is VK_F1 + 3.
    ASSERT_EQ(got.size(), 5u);
    const struct {
        unsigned code;
        unsigned vk;
    } expected[] = {
        {WM_KEYDOWN, 'A'}, {WM_KEYUP, VK_ESCAPE}, {WM_KEYUP, VK_BACK}, {WM_KEYUP, VK_RETURN},
        {WM_SYSKEYDOWN, VK_F1 + 3},
    };
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].code, expected[i].code) << i;
        EXPECT_EQ(got[i].wParam, expected[i].vk) << i;
    }
}

TEST_F(WindowMessagesTest, TextBecomesUtf16CodeUnits)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The bytes are UTF-8: a, then two bytes for U+00E9, four for U+1F600, one byte that is never
    // valid, and z. U+1F600 lies beyond 16 bits and becomes the surrogate pair D83D DE00. The
    // invalid byte yields no message, and the z after it still arrives.
    std::strcpy(e.text.text, "a\xC3\xA9\xF0\x9F\x98\x80\xFFz");
    SDL_PushEvent(&e);
    const auto got = drain();
    const std::vector<unsigned> expected = {'a', 0xE9, 0xD83D, 0xDE00, 'z'};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].code, WM_CHAR);
        EXPECT_EQ(got[i].wParam, expected[i]) << i;
    }
}

TEST_F(WindowMessagesTest, WheelCarriesSignedDistanceInHighWord)
{
    pushWheel(-1.0f);
    pushWheel(-0.5f);
    pushWheel(2.0f);
    pushWheel(1.0f, SDL_MOUSEWHEEL_FLIPPED);
    const auto got = drain();
    // One notch is 120 units, so -0.5 gives -60 and 2 gives 240. A flipped wheel reports the
    // opposite sign, which turns +1 into -120.
    const int expected[] = {-120, -60, 240, -120};
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].code, WM_MOUSEWHEEL);
        // The high word is unsigned; without the cast to 16 signed bits, -120 would read as 65416.
        EXPECT_EQ(static_cast<std::int16_t>(hiWord(got[i].wParam)), expected[i]) << i;
    }
}

TEST_F(WindowMessagesTest, MouseButtonsAndMotionInModePixels)
{
    // The mode is twice the 400x300 window in both directions, so event positions are doubled:
    // (100, 50) becomes (200, 100) and (399, 299) becomes (798, 598).
    window->setModeSize(800, 600);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 100;
    e.button.y = 50;
    SDL_PushEvent(&e);
    // The extra button has no message here, which is why four events give three messages.
    e.button.button = SDL_BUTTON_X1;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_MIDDLE;
    SDL_PushEvent(&e);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 399;
    m.motion.y = 299;
    SDL_PushEvent(&m);
    const auto got = drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].code, WM_RBUTTONDOWN);
    EXPECT_EQ(loWord(got[0].lParam), 200u);
    EXPECT_EQ(hiWord(got[0].lParam), 100u);
    EXPECT_EQ(got[1].code, WM_MBUTTONUP);
    EXPECT_EQ(got[2].code, WM_MOUSEMOVE);
    EXPECT_EQ(loWord(got[2].lParam), 798u);
    EXPECT_EQ(hiWord(got[2].lParam), 598u);
}

TEST_F(WindowMessagesTest, WindowEventsAndQuit)
{
    const struct {
        Uint8 event;
        unsigned code;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, WM_SETFOCUS},
        {SDL_WINDOWEVENT_FOCUS_LOST, WM_KILLFOCUS},
        {SDL_WINDOWEVENT_CLOSE, WM_CLOSE},
        {SDL_WINDOWEVENT_SIZE_CHANGED, WM_SIZE},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        e.window.data1 = 1024;
        e.window.data2 = 768;
        SDL_PushEvent(&e);
        const auto got = drain();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].code, c.code);
    }
    // For a resize, lParam carries the new width in the low word and the height in the high word.
    // Pushing quit behind it also shows that the two keep their order.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 1024;
    e.window.data2 = 768;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    const auto got = drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(loWord(got[0].lParam), 1024u);
    EXPECT_EQ(hiWord(got[0].lParam), 768u);
    EXPECT_EQ(got[1].code, WM_QUIT);
}

TEST_F(WindowMessagesTest, EventsThatMayLoseThePictureAreCounted)
{
    const struct {
        Uint8 event;
        bool counted;
    } cases[] = {
        {SDL_WINDOWEVENT_EXPOSED, true},      {SDL_WINDOWEVENT_SHOWN, true},
        {SDL_WINDOWEVENT_RESTORED, true},     {SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {SDL_WINDOWEVENT_MOVED, false},       {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, false},
    };
    for (const auto& c : cases) {
        // The counter runs for the life of the window, so each case measures the difference across
        // a single event.
        const unsigned long long before = window->exposures();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        SDL_PushEvent(&e);
        drain();
        EXPECT_EQ(window->exposures() - before, c.counted ? 1u : 0u) << int(c.event);
    }
}

TEST_F(WindowMessagesTest, UnhandledCloseEndsTheProgram)
{
    // A key press handed to the default handler leaves nothing behind, while a close request puts
    // a quit message in the queue.
    defaultWindowProc({WM_KEYDOWN, 'A', 0});
    EXPECT_TRUE(drain().empty());
    defaultWindowProc({WM_CLOSE, 0, 0});
    const auto got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, WM_QUIT);
}

// Opens its own window because the fixture's SetUp drains the queue and would throw away the focus
// message looked for here.
TEST(WindowFocusTest, HeadlessDriverGivesFocusWhenShown)
{
    ASSERT_TRUE(initialize()) << SDL_GetError();
    auto window = Window::create(64, 64, false);
    ASSERT_NE(window, nullptr);
    SDL_PumpEvents();
    bool focused = false;
    Message m;
    while (peekMessage(m))
        focused = focused || m.code == WM_SETFOCUS;
    EXPECT_TRUE(focused);
    window.reset();
    shutdown();
}

} // namespace

namespace {

TEST(MessageBoxTest, TextGoesToStderrWithoutADisplay)
{
    // Without a display server no box can open, whatever the video driver.
    unsetenv("DISPLAY");
    // Removing the variables lasts for the rest of the process, so later tests in the same run see
    // no display either.
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    platform::messageBox("<Game: WinMain()> Can't initialize kel_tv3du lib", platform::MessageBoxIcon::Error);
    const std::string err = testing::internal::GetCapturedStderr();
    // Looks for the text together with its line end, so a prefix before it is accepted but
    // anything between the text and the newline is not.
    EXPECT_NE(err.find("<Game: WinMain()> Can't initialize kel_tv3du lib\n"), std::string::npos) << err;
}

} // namespace
