#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/TEvent.h"
#include "framework/TEventsListener.h"

namespace kelc::tv3du {

// Named game states and the queue of input events waiting for the next frame.
// The manager does not own the states.
class TStateManager {
public:
    TStateManager();

    void registerState(TEventsListener* state, const std::string& name);
    void unregisterState(const std::string& name);
    void changeState(const std::string& name);

    // Queues the event for a window message; true when the message is one that becomes an event.
    bool translateMessage(unsigned message, std::uint32_t wParam, std::uint32_t lParam);
    // Delivers the queued events to the current state, newest first; false when a state's
    // onEvent returned false (the older events stay queued).
    bool dispatchEvents();

    std::vector<TEventsListener*> states;
    std::vector<std::string> names;
    TEventsListener* current = nullptr;
    std::deque<TEvent> events;

private:
    int find(const std::string& name) const;
};

} // namespace kelc::tv3du
