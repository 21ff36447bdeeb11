/*
 * Drains window messages one at a time and, when none is waiting and the window is active, runs a
 * frame: events, update, render, present. A quit message or a false from the current state ends
 * the loop.
 */
#include "framework/TMainLoop.h"

namespace kelc::tv3du {

namespace {

bool runFrame(TMainLoopHost& host, TStateManager& states, unsigned ms)
{
    float dt = host.frameTime() * 0.001f;
    // A long stall is cut for the update: 250 ms gives 0.1, not 0.25. ms stays uncut.
    if (dt >= 0.1f)
        dt = 0.1f;
    if (!states.dispatchEvents())
        return false;
    if (dt == 0.0f)
        dt = 0.001f;
    if (states.current != nullptr && !states.current->update(dt, ms))
        return false;
    host.beginFrame();
    // update may have changed the current state: the new one draws this frame.
    if (states.current != nullptr && !states.current->render())
        return false;
    host.presentFrame();
    return true;
}

} // namespace

void runMainLoop(TMainLoopHost& host, TStateManager& states)
{
    unsigned previous = host.timeGetTime();
    unsigned latest = host.timeGetTime();
    for (;;) {
        const TMainLoopHost::Pump pumped = host.pumpMessage();
        if (pumped == TMainLoopHost::Pump::Quit)
            return;
        if (pumped == TMainLoopHost::Pump::Handled)
            continue;
        if (host.isActive() && !runFrame(host, states, latest - previous))
            return;
        // Also moves on while inactive, so regaining focus brings no large ms.
        previous = latest;
        latest = host.timeGetTime();
    }
}

} // namespace kelc::tv3du
