/*
 * Wraps one SDL window set up for OpenGL 3.3 core and maps positions in it to the coordinates of
 * the picture mode. create sets the GL attributes, makes the window and records it in
 * currentWindow; while that pointer is set a further create returns null, and the destructor
 * clears it. The size at creation, the windowed size last asked for and the mode size are kept
 * apart, and mapToMode fits the last of these into the client area with fitRect.
 */
#include "platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// Not an owner: the unique_ptr from create holds the window, and this pointer goes back to null
// when that window is destroyed.
Window* currentWindow = nullptr;

// SDL reads these attributes when a window or context is made, so they have to be set before
// SDL_CreateWindow.
void requestGlContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The engine draws straight into the window when the frame needs neither multisampling
    // nor scaling; otherwise its off-screen target carries its own depth and samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

} // namespace

// Finds the largest centred rectangle of the source's aspect inside the target. For 800x600 in
// 1920x1080, wide is 1152000 and tall 864000, so the width becomes 864000 / 600 = 1440 and x is
// (1920 - 1440) / 2 = 240, leaving bars at the sides.
Rect fitRect(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    // A size of zero or less has no aspect and would lead to a division by zero, so the target
    // comes back unchanged.
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return {0, 0, targetWidth, targetHeight};
    // Compare aspects in integers so that equal sizes map exactly.
    const long long wide = static_cast<long long>(targetWidth) * sourceHeight;
    const long long tall = static_cast<long long>(targetHeight) * sourceWidth;
    Rect r{0, 0, targetWidth, targetHeight};
    if (wide > tall) {
        r.width = static_cast<int>(tall / sourceHeight);
        r.x = (targetWidth - r.width) / 2;
    } else if (tall > wide) {
        r.height = static_cast<int>(wide / sourceWidth);
        r.y = (targetHeight - r.height) / 2;
    }
    return r;
}

std::unique_ptr<Window> Window::create(int width, int height, bool borderless)
{
    if (currentWindow || width <= 0 || height <= 0)
        return nullptr;
    requestGlContext();
    SDL_DisplayMode desktop{};
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    // If the desktop mode can't be read, SDL's own centring constants stay in x and y.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // The client area, not the frame, is centred, with integer halves.
        x = desktop.w / 2 - width / 2;
        y = desktop.h / 2 - height / 2;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow("", x, y, width, height, flags);
    if (!window)
        return nullptr;
    std::unique_ptr<Window> result(new Window(window, width, height));
    currentWindow = result.get();
    return result;
}

Window* Window::current()
{
    return currentWindow;
}

Window::Window(SDL_Window* window, int width, int height)
    : window_(window), windowedWidth_(width), windowedHeight_(height), modeWidth_(width),
      modeHeight_(height), createdWidth_(width), createdHeight_(height)
{
    // SDL gives null when no video driver is running, and a string_view can't be built from null.
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::string_view(driver) == "offscreen";
}

Window::~Window()
{
    if (currentWindow == this)
        currentWindow = nullptr;
    SDL_DestroyWindow(window_);
}

void Window::clientSize(int& width, int& height) const
{
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::drawableSize(int& width, int& height) const
{
    // The offscreen driver's surface keeps the size the window was made with, whatever SDL
    // reports after a resize.
    if (offscreen_) {
        width = createdWidth_;
        height = createdHeight_;
        return;
    }
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::setClientSize(int width, int height)
{
    windowedWidth_ = width;
    windowedHeight_ = height;
    SDL_SetWindowSize(window_, width, height);
}

// Tries a switch to the display mode closest to the wanted size first. If any step of that fails,
// it falls back to a desktop-sized fullscreen window, and the result is false when that fails too.
bool Window::enterFullscreen(int width, int height)
{
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    // SDL gives a negative index on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest) &&
        SDL_SetWindowDisplayMode(window_, &closest) == 0 &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0)
        return true;
    return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void Window::leaveFullscreen()
{
    SDL_SetWindowFullscreen(window_, 0);
}

bool Window::isFullscreen() const
{
    // SDL's desktop fullscreen flag includes this bit, so both kinds of fullscreen count.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setGamma(float gamma)
{
    Uint16 ramp[256];
    SDL_CalculateGammaRamp(gamma, ramp);
    SDL_SetWindowGammaRamp(window_, ramp, ramp, ramp);
}

// In fullscreen the window's own mode counts, otherwise the current mode of the display it is on.
// Zero means the rate is unknown.
int Window::refreshRate() const
{
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int result = isFullscreen() ? SDL_GetWindowDisplayMode(window_, &mode) : SDL_GetCurrentDisplayMode(display, &mode);
    return result == 0 ? mode.refresh_rate : 0;
}

void Window::setModeSize(int width, int height)
{
    modeWidth_ = width;
    modeHeight_ = height;
}

// Turns a client position into one in the mode's picture, undoing the scale and bars that fitRect
// gives.
void Window::mapToMode(int x, int y, int& modeX, int& modeY) const
{
    int w = 0;
    int h = 0;
    clientSize(w, h);
    const Rect r = fitRect(modeWidth_, modeHeight_, w, h);
    // An empty rectangle would be divided by below, so the position is passed through as it is.
    if (r.width <= 0 || r.height <= 0) {
        modeX = x;
        modeY = y;
        return;
    }
    // With an 800x600 mode in a 1920x1080 client area, x = 960 gives (960 - 240) * 800 / 1440 =
    // 400.
    const long long mx = static_cast<long long>(x - r.x) * modeWidth_ / r.width;
    const long long my = static_cast<long long>(y - r.y) * modeHeight_ / r.height;
    // A position in a bar lands on the nearest edge of the picture: x = 100 gives -77 before the
    // clamp and 0 after. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow.
    modeX = static_cast<int>(std::clamp<long long>(mx, 0, std::max(0, modeWidth_ - 1)));
    modeY = static_cast<int>(std::clamp<long long>(my, 0, std::max(0, modeHeight_ - 1)));
}

} // namespace platform
