#pragma once

#include "framework/TStateManager.h"

namespace kelc::tv3du {

// What the main loop needs from the window system, the clock and the engine. TWindow
// provides the real one; tests drive the loop with a scripted one.
class TMainLoopHost {
public:
    enum class Pump { None, Handled, Quit };

    virtual ~TMainLoopHost() = default;
    // Takes one pending message and dispatches it; Quit when the message taken is the quit
    // message.
    virtual Pump pumpMessage() = 0;
    virtual bool isActive() const = 0;
    virtual float frameTime() = 0; // milliseconds
    virtual void beginFrame() = 0;
    virtual void presentFrame() = 0;
    virtual unsigned timeGetTime() = 0;
};

// Runs until the quit message or a false result from a state's onEvent, update or render.
// One frame per pass without a pending message while the host is active; ms is the time
// between the ends of the two previous passes that handled no message.
void runMainLoop(TMainLoopHost& host, TStateManager& states);

} // namespace kelc::tv3du
