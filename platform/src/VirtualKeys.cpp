/*
 * Translates SDL keycodes to virtual-key codes: letters, digits and F1-F12 by their offset within
 * a contiguous range, other keys by a linear search through a table.
 */
#include "platform/VirtualKeys.h"

#include <SDL2/SDL.h>

namespace platform {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Left and right Shift or Control share one code, as do the two Enter keys. Keypad digits are
// listed singly because SDL numbers keypad 0 after 9, which rules out an offset.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},         {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},  {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},    {SDLK_RCTRL, VK_CONTROL},   {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_ESCAPE, VK_ESCAPE},   {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},        {SDLK_LEFT, VK_LEFT},       {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},      {SDLK_DOWN, VK_DOWN},       {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},    {SDLK_KP_0, VK_NUMPAD0},    {SDLK_KP_1, VK_NUMPAD0 + 1},
    {SDLK_KP_2, VK_NUMPAD0 + 2}, {SDLK_KP_3, VK_NUMPAD0 + 3}, {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5}, {SDLK_KP_6, VK_NUMPAD0 + 6}, {SDLK_KP_7, VK_NUMPAD0 + 7},
    {SDLK_KP_8, VK_NUMPAD0 + 8}, {SDLK_KP_9, VK_NUMPAD0 + 9},
};

} // namespace

int virtualKeyFromSdl(int sdlKeycode)
{
    // SDL's letter keycodes are lower-case ASCII: SDLK_c gives 'A' + 2 = 67.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return 'A' + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return '0' + (sdlKeycode - SDLK_0);
    // F5 gives 112 + 4 = 116.
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return VK_F1 + (sdlKeycode - SDLK_F1);
    for (const KeyPair& k : kNamedKeys)
        if (k.sdl == sdlKeycode)
            return k.vk;
    return 0;
}

} // namespace platform
