/*
 * Keeps the named states, switches between them and feeds input to the current one.
 * translateMessage turns window messages into queued events, and the main loop calls
 * dispatchEvents before each update to hand them over. states and names are parallel lists, so an
 * index found by name serves both. States are not deleted here; they belong to whoever registered
 * them.
 */
#include "framework/TStateManager.h"

#include "framework/TScreen2D.h"
#include "platform/Messages.h"

namespace kelc::tv3du {

TStateManager::TStateManager()
{
    states.reserve(32);
    names.reserve(32);
}

int TStateManager::find(const std::string& name) const
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

void TStateManager::registerState(TEventsListener* state, const std::string& name)
{
    // A null state or a name already taken is ignored silently, so the first registration of a
    // name stands.
    if (state == nullptr || find(name) >= 0)
        return;
    states.push_back(state);
    names.push_back(name);
    // Called once the state is in the lists, so it can already be found by name.
    state->onRegistered(current);
}

void TStateManager::unregisterState(const std::string& name)
{
    const int index = find(name);
    if (index < 0)
        return;
    // Fetched before the erase, after which the index means another state or none.
    TEventsListener* removed = states[index];
    states.erase(states.begin() + index);
    names.erase(names.begin() + index);
    removed->onUnregistered(current);
}

// During onLeave and onEnter, current still points to the old state. Switching to the state that
// is already current runs both callbacks on it; an unknown name changes nothing.
void TStateManager::changeState(const std::string& name)
{
    const int index = find(name);
    if (index < 0)
        return;
    TEventsListener* next = states[index];
    TEventsListener* previous = current;
    if (previous != nullptr)
        previous->onLeave(next);
    next->onEnter(previous);
    current = next;
}

bool TStateManager::translateMessage(unsigned message, std::uint32_t wParam, std::uint32_t lParam)
{
    using platform::hiWord;
    using platform::loWord;
    TEvent event;
    switch (message) {
    case platform::WM_CHAR: event = TEvent::withInts(EventChar, static_cast<int>(loWord(wParam))); break;
    case platform::WM_KEYDOWN: event = TEvent::withInts(EventKeyDown, static_cast<int>(wParam)); break;
    case platform::WM_KEYUP: event = TEvent::withInts(EventKeyUp, static_cast<int>(wParam)); break;
    case platform::WM_LBUTTONDOWN: event = TEvent::withInts(EventMouseDown, MouseLeft); break;
    case platform::WM_RBUTTONDOWN: event = TEvent::withInts(EventMouseDown, MouseRight); break;
    case platform::WM_MBUTTONDOWN: event = TEvent::withInts(EventMouseDown, MouseMiddle); break;
    case platform::WM_LBUTTONUP: event = TEvent::withInts(EventMouseUp, MouseLeft); break;
    case platform::WM_RBUTTONUP: event = TEvent::withInts(EventMouseUp, MouseRight); break;
    case platform::WM_MBUTTONUP: event = TEvent::withInts(EventMouseUp, MouseMiddle); break;
    case platform::WM_MOUSEWHEEL: {
        // The high word is signed: 0xFF88 is -120 and gives -1, one notch. Smaller movements give
        // 0.
        const auto delta = static_cast<std::int16_t>(hiWord(wParam));
        event = TEvent::withInts(EventMouseWheel, delta / 120);
        break;
    }
    case platform::WM_MOUSEMOVE: {
        const TScreen2D* screen = TScreen2D::instance;
        const float x = static_cast<float>(loWord(lParam));
        const float y = static_cast<float>(hiWord(lParam));
        // Pixels become percentages, the unit of TScreen2D positions: x 320 on a 1280-wide screen
        // gives 25. TScreen2D::instance must exist by now.
        event = TEvent::withFloats(EventMouseMove, x * 100.0f / screen->actualWidth,
                                   y * 100.0f / screen->actualHeight);
        break;
    }
    case platform::WM_CLOSE: event = TEvent::withInts(EventClose, 0); break;
    case platform::WM_SIZE:
        // The new size stays in pixels, unlike mouse positions.
        event = TEvent::withFloats(EventResize, static_cast<float>(loWord(lParam)),
                                   static_cast<float>(hiWord(lParam)));
        break;
    default: return false;
    }
    events.push_back(event);
    return true;
}

bool TStateManager::dispatchEvents()
{
    // Without a state the events stay queued until one is current.
    if (current == nullptr)
        return true;
    // Takes the newest event first. current is read again on each pass, so after onEvent switches
    // the state the remaining events go to the new one.
    while (!events.empty()) {
        // Taken off first: onEvent may queue further events.
        const TEvent event = events.back();
        events.pop_back();
        if (!current->onEvent(&event))
            return false;
    }
    return true;
}

} // namespace kelc::tv3du
