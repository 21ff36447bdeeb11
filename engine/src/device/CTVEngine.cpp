/*
 * Starts, switches and shuts down the renderer and drives its frames, mostly by passing calls on
 * to the one GL device. An Init call has to attach that device first; until then the Switch calls
 * fail and the frame calls draw nothing. Antialiasing and vsync go into the shared device settings
 * and are applied at once only if a device exists. BeginFrame resets the frame, and PresentFrame
 * shows it and publishes the frame time that GetFrameTime reads.
 */
#include "engine/CTVEngine.h"

#include "engine/CTVViewport.h"
#include "gl/FrameTimer.h"
#include "gl/GlDevice.h"
#include "gl/RendererLog.h"
#include "platform/Window.h"
#include "scene/SceneView.h"

#include <SDL2/SDL.h>

namespace {

// There is one engine object at a time; its frame clock lives here.
gl::FrameTimer frameTimer;

double secondsNow()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

gl::GlDevice* attach(platform::Window* window)
{
    std::string error;
    // An already attached device is returned as it is, so a second Init reuses it.
    gl::GlDevice* device = gl::GlDevice::attach(window, error);
    if (!device)
        gl::logLine("CTVEngine: can't create the OpenGL device: %s", error.c_str());
    return device;
}

bool useModeSize(gl::GlDevice& device, int width, int height)
{
    // The scene learns the new size only after the device has accepted it; a zero or negative
    // size, or a target that can't be set up, leaves the scene's size as it was.
    if (!device.setModeSize(width, height)) {
        gl::logLine("CTVEngine: can't make a %dx%d frame", width, height);
        return false;
    }
    tvscene::setModeSize(width, height);
    return true;
}

} // namespace

CTVEngine::CTVEngine()
{
    // frameTimer outlives the engine object, so a new engine must clear the samples and smoothing
    // of the one before.
    frameTimer = {};
}

CTVEngine::~CTVEngine()
{
    gl::GlDevice::release();
    gl::closeLog();
}

void CTVEngine::SetLogOptions(bool enabled, bool, bool, bool)
{
    gl::setLogEnabled(enabled);
}

void CTVEngine::SetLogFile(const std::string& path)
{
    gl::setLogFile(path);
}

bool CTVEngine::InitFullscreen(int width, int height, int colorDepth, bool, bool vsync, int,
                               float gamma, platform::Window* window)
{
    gl::GlDevice* device = attach(window);
    if (!device)
        return false;
    if (!window->enterFullscreen(width, height)) {
        gl::logLine("CTVEngine: full screen %dx%d refused: %s", width, height, SDL_GetError());
        return false;
    }
    if (gamma != 1.0f)
        window->setGamma(gamma);
    // applyVSync reads the stored setting, so the value has to be in place before the call.
    gl::deviceSettings().vsync = vsync;
    device->applyVSync();
    gl::logLine("CTVEngine: full screen %dx%dx%d", width, height, colorDepth);
    return useModeSize(*device, width, height);
}

bool CTVEngine::InitWindowed(platform::Window* window, bool)
{
    gl::GlDevice* device = attach(window);
    if (!device)
        return false;
    if (window->isFullscreen())
        window->leaveFullscreen();
    gl::logLine("CTVEngine: windowed %dx%d", window->windowedWidth(), window->windowedHeight());
    return useModeSize(*device, window->windowedWidth(), window->windowedHeight());
}

bool CTVEngine::SwitchToFullscreen(int width, int height, int colorDepth, int,
                                   platform::Window* window)
{
    gl::GlDevice* device = gl::GlDevice::current();
    // The device stays tied to the window it was attached to, so no other window is accepted here.
    if (!device || !window || window != device->window())
        return false;
    if (!window->enterFullscreen(width, height)) {
        gl::logLine("CTVEngine: full screen %dx%d refused: %s", width, height, SDL_GetError());
        return false;
    }
    gl::logLine("CTVEngine: switched to full screen %dx%dx%d", width, height, colorDepth);
    return useModeSize(*device, width, height);
}

bool CTVEngine::SwitchToWindowed()
{
    gl::GlDevice* device = gl::GlDevice::current();
    if (!device)
        return false;
    platform::Window* window = device->window();
    if (window->isFullscreen())
        window->leaveFullscreen();
    return useModeSize(*device, window->windowedWidth(), window->windowedHeight());
}

CTVViewport* CTVEngine::GetViewport()
{
    static CTVViewport viewport;
    return &viewport;
}

// Angles are always radians.
void CTVEngine::SetAngleUnits(int) {}

void CTVEngine::SetFrameTimeSmoothing(bool enabled, int frames)
{
    frameTimer.setSmoothing(enabled, frames);
}

void CTVEngine::SetAntialiasing(bool enabled, int samples)
{
    // 0 means no multisampling; the device caps larger counts at its limit and treats 1 like 0.
    gl::deviceSettings().samples = enabled ? samples : 0;
    if (gl::GlDevice* device = gl::GlDevice::current())
        device->applySamples();
}

void CTVEngine::SetVSync(bool enabled)
{
    gl::deviceSettings().vsync = enabled;
    if (gl::GlDevice* device = gl::GlDevice::current())
        device->applyVSync();
}

void CTVEngine::ShowFPS(bool, int) {}
void CTVEngine::SetProfiling(bool, bool) {}

void CTVEngine::BeginFrame(bool)
{
    if (gl::GlDevice* device = gl::GlDevice::current())
        device->beginFrame();
}

void CTVEngine::PresentFrame()
{
    if (gl::GlDevice* device = gl::GlDevice::current())
        device->present(tvscene::fadeAlpha());
    // Marked after present returns, so the measured time includes the swap and the pacing wait.
    frameTimer.markPresent(secondsNow());
    tvscene::setFrameTime(frameTimer.milliseconds());
}

float CTVEngine::GetFrameTime() const
{
    return tvscene::frameTime();
}
