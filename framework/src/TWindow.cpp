/*
 * Brings up the window, the engine and the 2D layer in that order, drives the main loop and
 * releases everything in reverse. Messages flow from the platform queue through the loop host into
 * windowProc, which tracks focus and hands input to the state manager. The current mode is shared
 * by start-up, which reads it, and by mode changes, which replace it once they have succeeded.
 */
#include "framework/TWindow.h"

#include <new>

#include "framework/TLog.h"
#include "framework/TMainLoop.h"
#include "framework/TScreen2D.h"
#include "platform/Platform.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include "engine/CTVDeviceInfo.h"
#include "engine/CTVEngine.h"
#include "engine/CTVImmediate2D.h"
#include "engine/CTVViewport.h"

namespace kelc::tv3du {

TWindow TWindow::instance;

namespace {

// Values used until setVideoMode stores others; enumerateVideoModes also takes from here the
// fields that a display mode does not report.
TVideoMode startMode()
{
    TVideoMode mode;
    mode.width = 640;
    mode.height = 480;
    mode.colorDepth = 32;
    mode.fullscreen = false;
    mode.vsync = true;
    mode.antialiasing = 0;
    mode.gamma = 1.0f;
    mode.textureFilter = 0;
    return mode;
}

// Lets runMainLoop work on a TWindow through the TMainLoopHost interface. Holds only a reference
// and uses the engine unchecked, so the loop may run only after a successful init.
class WindowLoopHost final : public TMainLoopHost {
public:
    explicit WindowLoopHost(TWindow& window) : window_(window) {}

    Pump pumpMessage() override
    {
        // Takes one message per call and overwrites the window's message member, whose code then
        // decides the result; a quit message still passes through windowProc first.
        if (!platform::peekMessage(window_.message))
            return Pump::None;
        window_.windowProc(window_.message);
        return window_.message.code == platform::WM_QUIT ? Pump::Quit : Pump::Handled;
    }
    bool isActive() const override { return window_.active; }
    float frameTime() override { return window_.engine->GetFrameTime(); }
    void beginFrame() override { window_.engine->BeginFrame(false); }
    void presentFrame() override { window_.engine->PresentFrame(); }
    unsigned timeGetTime() override { return platform::timeGetTime(); }

private:
    TWindow& window_;
};

// Video-mode texture-filter settings 0, 1, 2 select the 2D filters 1, 2, 3; any other
// setting leaves the filter as it is.
void applyTextureFilter(int setting)
{
    if (setting < 0 || setting > 2)
        return;
    // The 2D settings are engine-wide, so this holds before the layer has its own object.
    CTVImmediate2D().SetTextureFilter(setting + 1);
}

} // namespace

TWindow::TWindow() : currentMode(startMode()), desktopMode(startMode()) { message.code = 0; }

// Members are destroyed in reverse order of declaration, so the device info and the engine go
// before the window the engine draws into. Keep that order in the class.
TWindow::~TWindow() = default;

// The 2D layer object is created first but initialised last, once the engine runs. The || chain
// stops at the first failing step, so no step runs without the ones before it.
bool TWindow::init()
{
    if (TScreen2D::instance == nullptr)
        TScreen2D::instance = new TScreen2D();
    if (!registerWindowClass() || !createWindow() || !initializeTV3D())
        return false;
    TScreen2D::instance->init();
    return true;
}

bool TWindow::registerWindowClass() { return platform::initialize(); }

bool TWindow::createWindow()
{
    window = platform::Window::create(currentMode.width, currentMode.height, currentMode.fullscreen);
    return window != nullptr;
}

// Needs the window from createWindow. When the engine cannot be allocated or started, shutdown
// releases the window as well, so a new attempt has to begin at init.
bool TWindow::initializeTV3D()
{
    if (!engine) {
        // The nothrow form returns null when memory runs out, which makes the check below
        // meaningful; plain new would throw.
        engine.reset(new (std::nothrow) CTVEngine());
        if (!engine) {
            shutdown();
            return false;
        }
    }
    engine->SetLogOptions(true, true, false, false);
    engine->SetLogFile("renderer_debug.log");
    const TVideoMode& mode = currentMode;
    const bool started = mode.fullscreen
                             ? engine->InitFullscreen(mode.width, mode.height, mode.colorDepth, true, mode.vsync, 0,
                                                      mode.gamma, window.get())
                             : engine->InitWindowed(window.get(), true);
    if (!started) {
        shutdown();
        return false;
    }
    engine->GetViewport()->SetAutoResize(true);
    CTVViewport background;
    background.SetBackgroundColor(0);
    engine->SetAngleUnits(0);
    engine->SetFrameTimeSmoothing(true, 10);
    // A window follows the vsync setting too, so that VSync=1 caps the frame rate there.
    engine->SetVSync(mode.vsync);
    if (mode.antialiasing != 0)
        engine->SetAntialiasing(true, mode.antialiasing);
    applyTextureFilter(mode.textureFilter);
    // enumerateVideoModes uses deviceInfo without a check, so it has to exist before that call.
    if (!deviceInfo) {
        deviceInfo.reset(new (std::nothrow) CTVDeviceInfo());
        if (!deviceInfo) {
            TLog::getInstance()->write("<TWindow: initializeTV3D> Unable to allocate memory for CTVDeviceInfo object");
            return false;
        }
    }
    enumerateVideoModes();
    return true;
}

void TWindow::windowProc(const platform::Message& msg)
{
    // Focus messages end here and never reach the state manager or the default handling. As active
    // starts out false, no input is queued before the first WM_SETFOCUS.
    if (msg.code == platform::WM_SETFOCUS || msg.code == platform::WM_KILLFOCUS) {
        active = msg.code == platform::WM_SETFOCUS;
        if (!active)
            ++focusLosses;
        return;
    }
    if (active && stateManager.translateMessage(msg.code, msg.wParam, msg.lParam))
        return;
    // A close request without focus ends the program through the quit message, so the
    // orderly release runs and the window is destroyed once, at shutdown.
    platform::defaultWindowProc(msg);
}

void TWindow::run()
{
    message.code = 0;
    WindowLoopHost host(*this);
    runMainLoop(host, stateManager);
}

// The order matters: the 2D layer and the device info depend on the engine, and the engine draws
// into the window, so each goes before what it relies on.
void TWindow::shutdown()
{
    TScreen2D::destroy();
    deviceInfo.reset();
    engine.reset();
    window.reset();
    platform::shutdown();
}

void TWindow::enumerateVideoModes()
{
    videoModes.clear();
    // Counts rise, so the last supported one is the largest: with 2 and 4 supported the result is
    // 4. When none is supported, maxAntialiasing keeps its earlier value.
    for (const int samples : {2, 4, 8, 16}) {
        if (deviceInfo->IsMultiSampleSupported(samples, false))
            maxAntialiasing = samples;
    }
    const int count = deviceInfo->GetDisplayModeCount();
    for (int i = 0; i < count; ++i) {
        const TV_MODEFORMAT format = deviceInfo->GetDisplayMode(i);
        TVideoMode mode = startMode();
        mode.width = format.Width;
        mode.height = format.Height;
        mode.colorDepth = format.Format;
        mode.fullscreen = true;
        videoModes.push_back(mode);
    }
}

// With a window open, picks one of three paths: to full screen, from full screen to a window, or a
// resize within windowed mode. If the engine refuses a switch, the function returns before
// currentMode changes, so that still names the last mode that worked.
bool TWindow::setVideoMode(const TVideoMode& mode)
{
    if (window) {
        const bool wasFullscreen = currentMode.fullscreen;
        if (mode.fullscreen) {
            if (!engine->SwitchToFullscreen(mode.width, mode.height, mode.colorDepth, 0, window.get()))
                return false;
            engine->SetVSync(mode.vsync);
        } else if (wasFullscreen) {
            // The window gets its new client size before the engine is started in it again; if
            // that start fails, the size stays changed.
            window->setClientSize(mode.width, mode.height);
            if (!engine->InitWindowed(window.get(), false))
                return false;
            engine->SetVSync(mode.vsync);
        } else {
            window->setClientSize(mode.width, mode.height);
            engine->SwitchToWindowed();
            engine->SetVSync(mode.vsync);
        }
        // Called for 0 as well, unlike at start-up, because an earlier mode may have switched
        // multisampling on.
        engine->SetAntialiasing(mode.antialiasing != 0, mode.antialiasing);
        applyTextureFilter(mode.textureFilter);
        // Text and sprites are placed in percent of the layer's resolution, so the layer has to
        // learn the new size.
        if (TScreen2D::instance != nullptr)
            TScreen2D::instance->setActualResolution(static_cast<unsigned>(mode.width),
                                                     static_cast<unsigned>(mode.height));
    }
    // Reached without a window too: the mode is then only stored, and init creates the window from
    // it.
    currentMode = mode;
    TLog::getInstance()->write("<TWindow: setVideoMode()> %dx%dx%d>", mode.width, mode.height, mode.colorDepth);
    return true;
}

} // namespace kelc::tv3du
