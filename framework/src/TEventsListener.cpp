/*
 * Passes state registration and switching on to the window's one state manager, so listeners share
 * a single set of states and need no pointer to it.
 */
#include "framework/TEventsListener.h"

#include "framework/TWindow.h"

namespace kelc::tv3du {

void TEventsListener::registerState(TEventsListener* state, const std::string& name)
{
    TWindow::instance.stateManager.registerState(state, name);
}

void TEventsListener::unregisterState(const std::string& name)
{
    TWindow::instance.stateManager.unregisterState(name);
}

void TEventsListener::changeState(const std::string& name)
{
    TWindow::instance.stateManager.changeState(name);
}

} // namespace kelc::tv3du
