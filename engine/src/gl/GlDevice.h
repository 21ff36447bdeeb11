#pragma once

#include "engine/TVTypes.h"
#include "gl/Batch2D.h"
#include "gl/FramePacer.h"
#include "gl/GlSamplers.h"
#include "gl/GlTarget.h"
#include "gl/TextureResidency.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Window;
}
namespace tvscene {
struct TextureRecord;
}

namespace gl {

class GlSceneRenderer;

// Settings that hold with or without a device; a device starts from them.
struct DeviceSettings {
    TV_COLOR clearColor = 0;
    int samples = 0;
    bool vsync = false;
    // 2D drawing
    int filter2D = 1;
    bool blending2D = true;
    bool alphaTest2D = false;
    int alphaReference2D = 128;
};

DeviceSettings& deviceSettings();

// The one OpenGL context on the application window and what lives in it. Created by the
// first engine initialisation and kept across every mode change, so nothing loaded is lost.
class GlDevice {
public:
    // The device, or null while no context exists (headless scene use).
    static GlDevice* current();
    // Creates the context on the window, or returns the existing device; null on failure.
    static GlDevice* attach(platform::Window* window, std::string& error);
    static void release();

    ~GlDevice() = default;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    platform::Window* window() const { return window_; }
    // The size everything is drawn at; the window maps mouse positions into it.
    bool setModeSize(int width, int height);
    int modeWidth() const { return modeWidth_; }
    int modeHeight() const { return modeHeight_; }
    // Applies DeviceSettings::samples (capped to what the driver offers) and ::vsync; with
    // vsync on, presents are also held to the display's refresh rate.
    void applySamples();
    void applyVSync();
    int maxSamples() const { return maxSamples_; }

    // A frame is drawn late: the clear and the 2D quads wait until a scene is drawn or the
    // frame is presented. With presents paced, a frame of 2D alone that equals the one the
    // window shows is neither drawn nor swapped again.
    void beginFrame();
    // Draws the 2D quads queued so far once the frame is being drawn; before that they wait.
    void flush2D();
    // A 3D scene follows: the frame is drawn from here on, the queued 2D quads under it.
    void beginScene();
    // Draws the fade (alpha 0..1) over the frame, then shows it in the window.
    void present(float fadeAlpha);
    // The next present draws and swaps even an unchanged frame: for anything that changes
    // what the same quads show, or what the window still shows.
    void invalidateShownFrame() { shownValid_ = false; }
    // Frames drawn and swapped so far.
    unsigned long long framesShown() const { return framesShown_; }
    // True while frames go straight into the window's back buffer rather than the target.
    bool drawsIntoWindow() const { return direct_; }
    // With grabs on, each present keeps a copy of the finished frame before the swap, which
    // may leave the window's back buffer undefined; a readback costs a pipeline drain, so it
    // is off by default.
    void setFrameGrabs(bool on);
    // Pixels of the last presented frame, rows top first, RGBA: from the grab (zeros outside
    // the frame), or without grabs read back from the target or the window after the swap.
    std::vector<std::uint8_t> readPixels(int x, int y, int width, int height) const;

    Batch2D& batch() { return batch_; }
    // Quad state of a 2D draw with `texture` under the current 2D settings.
    QuadState quadState2D(GLuint texture) const;
    const GlSamplers& samplers() const { return samplers_; }
    GlSceneRenderer& scene() { return *scene_; }
    DrawStats& stats() { return stats_; }
    // Draw calls and triangles of the last presented frame.
    const DrawStats& lastFrameStats() const { return lastStats_; }

    // The GL texture of a texture-list record, uploaded when it is drawn and not on the
    // device (on first use, or after a while undrawn); 0 for null.
    GLuint texture(const tvscene::TextureRecord* record);
    // Expires when the device goes; GL objects made on it check it before deleting.
    std::weak_ptr<const int> aliveToken() const { return alive_; }

private:
    GlDevice(platform::Window* window, SDL_GLContext context);
    bool init(std::string& error);
    int effectiveSamples() const;
    // Chooses between the window and the target for the next frame; false when the target
    // is needed and cannot be made.
    bool prepareFrame();
    void bindFrame() const;
    // Binds and clears the frame the first time something is drawn into it.
    void startDrawing();
    void queueFade(float fadeAlpha);
    void showTarget();
    void grabFrame();
    // Makes `texture` anew from the record's levels, a band of rows at a time.
    void upload(const tvscene::TextureRecord& record, GlTexture& texture);
    void uploadLevel(const tvscene::TextureRecord& record, int level, GlTexture& texture);

    // Besides its quads, what decides the pixels of a frame of 2D alone and whether the
    // window still shows them.
    struct FrameKey {
        TV_COLOR clearColor = 0;
        int modeWidth = 0;
        int modeHeight = 0;
        int drawableWidth = 0;
        int drawableHeight = 0;
        int samples = 0;
        unsigned long long exposures = 0;
        unsigned long long textureChanges = 0;

        friend bool operator==(const FrameKey&, const FrameKey&) = default;
    };
    FrameKey frameKey() const;
    bool showsSameFrame() const;
    void rememberShownFrame();
    std::vector<std::uint8_t> readFrame(int x, int y, int width, int height) const;

    // Declared first so that it goes last, after every GL object it holds.
    struct Context {
        SDL_GLContext handle;
        ~Context() { SDL_GL_DeleteContext(handle); }
    };

    Context context_;
    platform::Window* window_;
    GlTarget target_;
    Batch2D batch_;
    GlSamplers samplers_;
    FramePacer pacer_;
    std::unique_ptr<GlSceneRenderer> scene_;
    TextureResidency residency_;
    std::uint64_t drawingTime_ = 0;  // the residency's drawing time at the frame's start
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    DrawStats stats_;
    DrawStats lastStats_;
    int modeWidth_ = 0;
    int modeHeight_ = 0;
    int maxSamples_ = 0;
    bool direct_ = false;
    bool grabs_ = false;
    std::vector<std::uint8_t> grab_;  // mode-sized, rows top first
    std::vector<std::uint8_t> uploadBand_;
    TV_COLOR frameClear_ = 0;         // the clear colour when the frame began
    bool drawing_ = false;            // the frame is cleared
    bool sceneDrawn_ = false;
    bool shownValid_ = false;         // shownKey_ and the batch's last flush are on screen
    FrameKey shownKey_;
    double shownAt_ = 0.0;
    unsigned long long framesShown_ = 0;
};

} // namespace gl
