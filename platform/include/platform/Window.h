#pragma once

#include <memory>

struct SDL_Window;

namespace platform {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of the source's aspect that fits the target, centred in it.
Rect fitRect(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// The one application window. Drawing happens at the mode size, which may differ from the
// window's own size (full screen on a screen of another size); mouse positions are mapped to
// the mode size through the same fitted rectangle the picture is shown in.
class Window {
public:
    // Client area width x height, centred on the screen, empty title, not resizable, shown,
    // ready for an OpenGL 3.3 core context. Borderless for a window that goes full screen.
    // Null on failure. Only one window exists at a time.
    static std::unique_ptr<Window> create(int width, int height, bool borderless);

    // The window messages come from; null when there is none.
    static Window* current();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }

    void clientSize(int& width, int& height) const;
    void drawableSize(int& width, int& height) const;
    // Resizes the client area, position kept; a full-screen window takes the size when it
    // returns to a window.
    void setClientSize(int width, int height);
    // The client size last asked for, which the window has whenever it is not full screen.
    int windowedWidth() const { return windowedWidth_; }
    int windowedHeight() const { return windowedHeight_; }

    // A real mode change to the closest mode, else full screen at the desktop size.
    bool enterFullscreen(int width, int height);
    void leaveFullscreen();
    bool isFullscreen() const;
    void setGamma(float gamma);
    // Refresh rate in Hz of the display mode the window is shown in; 0 when unknown.
    int refreshRate() const;

    void setModeSize(int width, int height);
    int modeWidth() const { return modeWidth_; }
    int modeHeight() const { return modeHeight_; }
    // Window pixels to mode pixels, clamped to the mode.
    void mapToMode(int x, int y, int& modeX, int& modeY) const;

    // Counts the times the window system may have lost what the window shows (exposed,
    // shown, restored, resized): a picture kept on screen must be shown again after each.
    unsigned long long exposures() const { return exposures_; }
    void noteExposed() { ++exposures_; }

private:
    explicit Window(SDL_Window* window, int width, int height);

    SDL_Window* window_;
    int windowedWidth_;
    int windowedHeight_;
    int modeWidth_;
    int modeHeight_;
    int createdWidth_;
    int createdHeight_;
    bool offscreen_ = false;
    unsigned long long exposures_ = 0;
};

} // namespace platform
