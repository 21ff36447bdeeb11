#pragma once

namespace platform {

// Virtual-key codes of the keys the game compares; letters and digits use their upper-case
// ASCII code, keypad digits 96-105, F1-F12 112-123.
enum : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_NUMPAD0 = 96,
    VK_F1 = 112,
};

// The virtual-key code of an SDL keycode; 0 for keys without one.
int virtualKeyFromSdl(int sdlKeycode);

} // namespace platform
