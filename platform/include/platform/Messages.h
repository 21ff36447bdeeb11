#pragma once

#include <cstdint>

namespace platform {

// Window message codes, with the numbers the game's window procedure expects.
enum : unsigned {
    WM_NULL = 0x0000,
    WM_SIZE = 0x0005,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
};

// One window message. Parameters as the codes define them:
// WM_CHAR: wParam a UTF-16 code unit. WM_KEYDOWN / WM_KEYUP (WM_SYS* while Alt is held):
// wParam a virtual-key code. Mouse messages: lParam = x | y << 16 in mode pixels.
// WM_MOUSEWHEEL: the high word of wParam is the signed distance, 120 per notch, positive
// away from the user. WM_SIZE: lParam = client width | height << 16.
struct Message {
    unsigned code = WM_NULL;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
};

constexpr std::uint32_t makeLParam(unsigned low, unsigned high)
{
    return (low & 0xFFFFu) | ((high & 0xFFFFu) << 16);
}
constexpr unsigned loWord(std::uint32_t v) { return v & 0xFFFFu; }
constexpr unsigned hiWord(std::uint32_t v) { return (v >> 16) & 0xFFFFu; }

// Takes the next pending message without waiting; false when there is none.
// A close of the last window, SIGINT and SIGTERM arrive as WM_QUIT.
bool peekMessage(Message& message);

// Queues WM_QUIT behind the pending messages.
void postQuitMessage();

// What happens to a message the game does not handle: a close request ends the program
// (WM_QUIT follows); everything else is dropped.
void defaultWindowProc(const Message& message);

// Cursor position over the window in mode pixels; 0, 0 without a window.
void cursorPosition(int& x, int& y);

} // namespace platform
