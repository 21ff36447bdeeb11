#pragma once

#include <memory>
#include <vector>

#include "framework/TStateManager.h"
#include "framework/TVideoMode.h"
#include "platform/Messages.h"
#include "platform/Window.h"

#include "engine/CTVDeviceInfo.h"
#include "engine/CTVEngine.h"

namespace kelc::tv3du {

// The one application window: the window, the engine inside it, the video modes and the
// state manager; runs the main loop.
class TWindow {
public:
    static TWindow instance;

    TWindow();
    ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Window, engine and 2D layer; false at the first step that fails.
    bool init();
    void run();
    void shutdown();
    // Before init only stores the mode.
    bool setVideoMode(const TVideoMode& mode);
    void enumerateVideoModes();

    bool registerWindowClass();
    bool createWindow();
    bool initializeTV3D();
    // Focus changes, input events for the state manager while focused, the default handling
    // for the rest (an unfocused close request ends the program).
    void windowProc(const platform::Message& msg);

    std::unique_ptr<platform::Window> window;
    platform::Message message;
    std::unique_ptr<CTVEngine> engine;
    std::unique_ptr<CTVDeviceInfo> deviceInfo;
    TVideoMode currentMode;
    bool active = false;
    // Every focus loss: a state that waits for a button release can tell it will not come.
    unsigned focusLosses = 0;
    TStateManager stateManager;
    std::vector<TVideoMode> videoModes;
    TVideoMode desktopMode;
    int maxAntialiasing = 0;
};

} // namespace kelc::tv3du
