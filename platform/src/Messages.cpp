/*
 * Turns SDL events into window messages. peekMessage polls SDL, translate picks a handler by event
 * type, and the handlers append to the pending queue, from which peekMessage takes the oldest. One
 * event may give no message, one, or several, which is why the queue sits between the two sides.
 * postQuitMessage adds to the same queue, and mouse positions are converted to mode pixels through
 * the current window when they are queued.
 */
#include "platform/Messages.h"

#include "platform/VirtualKeys.h"
#include "platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

namespace platform {

namespace {

// Messages translated or posted but not yet taken, oldest first.
std::deque<Message> pending;

void post(unsigned code, std::uint32_t wParam = 0, std::uint32_t lParam = 0)
{
    pending.push_back({code, wParam, lParam});
}

std::uint32_t modePosition(int x, int y)
{
    const Window* window = Window::current();
    if (window)
        window->mapToMode(x, y, x, y);
    // Each coordinate takes 16 bits: x 300 and y 200 give 0x00C8012C. Without a window the
    // position is packed unmapped.
    return makeLParam(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

// Drivers without a window system never report keyboard focus; a shown window has it.
bool driverLacksFocus()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Decodes UTF-8 into UTF-16 code units, one WM_CHAR each; malformed bytes are skipped.
void postText(const char* text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        const unsigned lead = *s++;
        int extra = 0;
        char32_t cp = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0x80) {
            // A continuation byte with no lead before it; only this byte is skipped.
            continue;
        }
        // Leads from 0xF8 up landed in the 0xE0 branch but start no sequence; this drops the lead
        // alone.
        bool valid = lead < 0xF8;
        for (int i = 0; i < extra && valid; ++i) {
            // The offending byte is not consumed, so it is decoded next as a lead. The closing
            // zero fails this test too, which keeps a cut-off sequence from reading past the end.
            if ((*s & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (*s++ & 0x3F);
        }
        if (!valid || cp > 0x10FFFF)
            continue;
        if (cp < 0x10000) {
            post(WM_CHAR, static_cast<std::uint32_t>(cp));
            continue;
        }
        // Above 0xFFFF a character needs a surrogate pair, high half first: U+1F600 leaves 0xF600,
        // which gives 0xD83D and 0xDE00.
        cp -= 0x10000;
        post(WM_CHAR, 0xD800u + static_cast<std::uint32_t>(cp >> 10));
        post(WM_CHAR, 0xDC00u + static_cast<std::uint32_t>(cp & 0x3FF));
    }
}

bool losesPicture(Uint8 event)
{
    return event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SHOWN ||
           event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

void translateWindowEvent(const SDL_WindowEvent& e)
{
    // Counted apart from the switch, because exposed and restored events produce no message of
    // their own.
    if (Window* window = Window::current(); window && losesPicture(e.event))
        window->noteExposed();
    switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN:
        if (driverLacksFocus())
            post(WM_SETFOCUS);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        post(WM_SETFOCUS);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        post(WM_KILLFOCUS);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        post(WM_CLOSE);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The new window size as SDL reports it, not mapped to the mode size.
        post(WM_SIZE, 0, makeLParam(static_cast<unsigned>(e.data1), static_cast<unsigned>(e.data2)));
        break;
    default:
        break;
    }
}

void translateKey(const SDL_KeyboardEvent& e)
{
    const int vk = virtualKeyFromSdl(e.keysym.sym);
    if (vk == 0)
        return;
    // Alt is judged at each event, so a key pressed with Alt held and let go after it gives
    // WM_SYSKEYDOWN, then WM_KEYUP.
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    const bool down = e.type == SDL_KEYDOWN;
    const unsigned code = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    post(code, static_cast<std::uint32_t>(vk));
}

void translateButton(const SDL_MouseButtonEvent& e)
{
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    unsigned code = 0;
    switch (e.button) {
    case SDL_BUTTON_LEFT:
        code = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        code = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        code = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    default:
        // Other buttons have no code here and queue nothing.
        return;
    }
    post(code, 0, modePosition(e.x, e.y));
}

void translateWheel(const SDL_MouseWheelEvent& e)
{
    // preciseY may be a fraction of a notch: 0.25 becomes 30. A movement that rounds to 0 is
    // dropped below.
    long delta = std::lround(e.preciseY * 120.0f);
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED)
        delta = -delta;
    if (delta == 0)
        return;
    // The distance has to fit a signed 16-bit word, or a large one would change sign.
    delta = std::clamp(delta, -32768L, 32767L);
    // Going through 16 bits keeps the sign in the high word alone: -120 becomes 0xFF88, and wParam
    // 0xFF880000.
    const auto high = static_cast<std::uint16_t>(static_cast<std::int16_t>(delta));
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    post(WM_MOUSEWHEEL, static_cast<std::uint32_t>(high) << 16, modePosition(x, y));
}

void translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        post(WM_QUIT);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(e.key);
        break;
    case SDL_TEXTINPUT:
        postText(e.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        translateButton(e.button);
        break;
    case SDL_MOUSEWHEEL:
        translateWheel(e.wheel);
        break;
    case SDL_MOUSEMOTION:
        post(WM_MOUSEMOVE, 0, modePosition(e.motion.x, e.motion.y));
        break;
    default:
        break;
    }
}

} // namespace

bool peekMessage(Message& message)
{
    SDL_Event e;
    // SDL is polled only when the queue is empty, and polling goes on past events that give no
    // message, so false means both are drained.
    while (pending.empty() && SDL_PollEvent(&e))
        translate(e);
    if (pending.empty())
        return false;
    message = pending.front();
    pending.pop_front();
    return true;
}

void postQuitMessage()
{
    // Comes after messages already queued but ahead of SDL events not yet polled.
    post(WM_QUIT);
}

void defaultWindowProc(const Message& message)
{
    if (message.code == WM_CLOSE)
        postQuitMessage();
}

void cursorPosition(int& x, int& y)
{
    // Set first, so the early return without a window leaves 0, 0.
    x = y = 0;
    const Window* window = Window::current();
    if (!window)
        return;
    SDL_GetMouseState(&x, &y);
    window->mapToMode(x, y, x, y);
}

} // namespace platform
