#pragma once

#include <string>

#include "framework/TEvent.h"

namespace kelc::tv3du {

// Base of every game state. The framework calls game code only through these operations;
// a false result from onEvent, update or render ends the main loop.
class TEventsListener {
public:
    virtual void onRegistered(TEventsListener* current) {}
    virtual void onUnregistered(TEventsListener* current) {}
    virtual void onLeave(TEventsListener* next) {}
    virtual void onEnter(TEventsListener* previous) {}
    virtual bool onEvent(const TEvent* event) = 0;
    virtual bool update(float dt, unsigned ms) = 0;
    virtual bool render() = 0;
    // These forward to the state manager of TWindow::instance.
    virtual void registerState(TEventsListener* state, const std::string& name);
    virtual void unregisterState(const std::string& name);
    virtual void changeState(const std::string& name);
    virtual ~TEventsListener() = default;
};

} // namespace kelc::tv3du
