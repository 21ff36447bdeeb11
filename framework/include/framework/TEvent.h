#pragma once

#include <cstdint>

namespace kelc::tv3du {

enum TEventType : int {
    EventChar = 3,
    EventKeyDown = 4,
    EventKeyUp = 5,
    EventMouseDown = 6,
    EventMouseUp = 7,
    EventMouseWheel = 8,
    EventMouseMove = 9,
    EventClose = 10,
    EventResize = 11,
};

enum TMouseButton : int {
    MouseLeft = 1,
    MouseRight = 2,
    MouseMiddle = 4,
};

// One 32-bit word of an event: an int or a float according to the event type.
union TEventWord {
    std::int32_t i;
    float f;
};

// Input event queued by the window procedure and delivered to the current state.
// Words the event type does not use are 0.
struct TEvent {
    int type = 0;
    TEventWord a{0};
    TEventWord b{0};

    static TEvent withInts(int type, int a, int b = 0)
    {
        TEvent event;
        event.type = type;
        event.a.i = a;
        event.b.i = b;
        return event;
    }

    static TEvent withFloats(int type, float a, float b)
    {
        TEvent event;
        event.type = type;
        event.a.f = a;
        event.b.f = b;
        return event;
    }
};

static_assert(sizeof(TEvent) == 12);

} // namespace kelc::tv3du
