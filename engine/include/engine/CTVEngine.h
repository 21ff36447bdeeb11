#pragma once

#include <string>

#include "engine/TVTypes.h"

class CTVViewport;
namespace platform {
class Window;
}

// The rendering device on the application window.
class CTVEngine {
public:
    CTVEngine();
    ~CTVEngine();
    CTVEngine(const CTVEngine&) = delete;
    CTVEngine& operator=(const CTVEngine&) = delete;

    void SetLogOptions(bool enabled, bool verbose, bool timestamps, bool console);
    void SetLogFile(const std::string& path);

    bool InitFullscreen(int width, int height, int colorDepth, bool hardwareVertexProcessing,
                        bool vsync, int depthBufferFormat, float gamma, platform::Window* window);
    bool InitWindowed(platform::Window* window, bool hardwareVertexProcessing);
    bool SwitchToFullscreen(int width, int height, int colorDepth, int depthBufferFormat,
                            platform::Window* window);
    bool SwitchToWindowed();

    CTVViewport* GetViewport();
    void SetAngleUnits(int units);
    void SetFrameTimeSmoothing(bool enabled, int frames);
    void SetAntialiasing(bool enabled, int samples);
    void SetVSync(bool enabled);
    void ShowFPS(bool show, int style);
    void SetProfiling(bool enabled, bool logging);

    void BeginFrame(bool clearOnly = false);
    // Draws a running fade over the frame, presents it and measures the frame time.
    void PresentFrame();
    // Milliseconds, the mean of the last frames; 0 before the first frame was measured.
    float GetFrameTime() const;
};
