#pragma once

#include <algorithm>

// The tutorial's hint notes: their picture sizes and where their pointers point, in picture
// pixels. The layout test follows each pointer onto the sprite its hint names.
namespace art::hints {

struct Note {
    const char* name;
    const char* text;
    float width, height;
    char pointer; // side of the note that points at its target, 0 for none
    float at;     // where along that side the pointer's base sits, as a fraction
    float lean;   // how far the tip leans from straight out, along the side, picture pixels
};

// The note's paper inside the picture: room for the pointer on every side.
struct Paper {
    float x, y, w, h;
};
inline constexpr float kMargin = 44;
constexpr Paper paperOf(const Note& n) { return {kMargin, kMargin * 0.8f, n.width - 2 * kMargin, n.height - 1.6f * kMargin}; }

struct Pointer {
    float baseX, baseY, tipX, tipY;
};
inline constexpr float kPointerHalfWidth = 26;
inline constexpr float kPointerLength = kPointerHalfWidth * 1.4f;
// The base keeps to the straight part of its side, clear of the corners of this radius.
constexpr Pointer pointerOf(const Note& n, float cornerRadius)
{
    const Paper p = paperOf(n);
    const float inset = cornerRadius + kPointerHalfWidth;
    if (n.pointer == 'u' || n.pointer == 'd') {
        const float x = std::clamp(p.x + p.w * n.at, p.x + inset, p.x + p.w - inset);
        const float y = n.pointer == 'u' ? p.y : p.y + p.h;
        const float out = n.pointer == 'u' ? -kPointerLength : kPointerLength;
        return {x, y, x + n.lean, y + out};
    }
    const float y = std::clamp(p.y + p.h * n.at, p.y + inset, p.y + p.h - inset);
    const float x = n.pointer == 'l' ? p.x : p.x + p.w;
    const float out = n.pointer == 'l' ? -kPointerLength : kPointerLength;
    return {x, y, x + out, y + n.lean};
}

// Placed by the tutorial next to what each step is about. Buy and Thirst stand left of the pen's
// buttons, Thirst right above Buy, both narrow enough to leave the truck and the palettes free;
// their pointers lean down onto the Buy and the Water or Feed button. Orders leans left onto the
// first card, which starts left of the note's paper; Carrot pen points up at the second icon.
inline constexpr Note kNotes[11] = {
    {"Welcome", "Grow crops, raise animals and fill the town's orders. Click to continue.", 700, 300, 0, 0, 0},
    {"Menu button", "This button opens the game menu.", 500, 200, 'r', 0.3f, 0},
    {"Pen icons", "Click a pen icon to fly there.", 500, 200, 'u', 0.16f, 0},
    {"Carrot pen", "Your carrot field. New and upgraded pens get a mark.", 500, 200, 'u', 0.43f, 0},
    {"Buy", "Click Buy to plant seedlings.", 370, 180, 'r', 1.0f, 24},
    {"Orders", "Town orders appear here. Fill them in time!", 500, 200, 'd', 0, -38},
    {"Products", "Drag the products onto the pallets.", 500, 200, 'd', 0.5f, 0},
    {"Truck", "The truck collects full orders and brings the money.", 500, 200, 0, 0, 0},
    {"Boar", "A wild boar! Click it to catch it.", 500, 200, 0, 0, 0},
    {"Thirst", "Your pen is thirsty: water or feed it!", 350, 200, 'd', 1.0f, 60},
    {"Machine", "Drop raw products into the machine to make goods.", 500, 200, 'd', 0.5f, 0},
};

} // namespace art::hints
