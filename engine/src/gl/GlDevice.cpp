#include "gl/GlDevice.h"

#include "gl/GlResources.h"
#include "gl/RendererLog.h"
#include "gl/GlSceneRenderer.h"
#include "platform/Window.h"
#include "scene/TextureList.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace gl {

namespace {

std::unique_ptr<GlDevice> theDevice;

double secondsNow()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void sleepFor(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// However still the frame, it is drawn again this often, in case the window lost it unseen.
constexpr double kLongestReuseSeconds = 1.0;

// A band of an upload stays in the processor's cache on its way into the texture.
constexpr std::size_t kUploadBandTexels = 64 * 1024;

} // namespace

DeviceSettings& deviceSettings()
{
    static DeviceSettings settings;
    return settings;
}

GlDevice* GlDevice::current()
{
    return theDevice.get();
}

GlDevice* GlDevice::attach(platform::Window* window, std::string& error)
{
    if (theDevice)
        return theDevice.get();
    if (!window || !window->sdlWindow()) {
        error = "no window";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window->sdlWindow());
    if (!context) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlDevice> device(new GlDevice(window, context));
    if (!device->init(error))
        return nullptr;
    theDevice = std::move(device);
    return theDevice.get();
}

void GlDevice::release()
{
    theDevice.reset();
}

GlDevice::GlDevice(platform::Window* window, SDL_GLContext context)
    : context_{context}, window_(window), pacer_(secondsNow, sleepFor)
{
}

bool GlDevice::init(std::string& error)
{
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        return false;
    }
    logLine("GL: %s, %s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    samplers_.init();
    if (!batch_.init(error))
        return false;
    scene_ = std::make_unique<GlSceneRenderer>(*this);
    if (!scene_->init(error))
        return false;
    return setModeSize(window_->windowedWidth(), window_->windowedHeight());
}

bool GlDevice::setModeSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    modeWidth_ = width;
    modeHeight_ = height;
    window_->setModeSize(width, height);
    invalidateShownFrame();
    // A new mode may come with another refresh rate.
    applyVSync();
    return prepareFrame();
}

int GlDevice::effectiveSamples() const
{
    const int samples = std::clamp(deviceSettings().samples, 0, maxSamples_);
    return samples == 1 ? 0 : samples;
}

bool GlDevice::prepareFrame()
{
    int dw = 0;
    int dh = 0;
    window_->drawableSize(dw, dh);
    const int samples = effectiveSamples();
    // Copying a target into the window makes the main thread wait for the whole frame, so
    // the target is kept only for what the window cannot do itself.
    direct_ = samples == 0 && dw == modeWidth_ && dh == modeHeight_;
    if (direct_) {
        target_.release();
        return true;
    }
    return target_.configure(modeWidth_, modeHeight_, samples);
}

void GlDevice::bindFrame() const
{
    if (!direct_) {
        target_.bindForDrawing();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, modeWidth_, modeHeight_);
}

void GlDevice::applySamples()
{
    prepareFrame();
}

void GlDevice::applyVSync()
{
    const bool vsync = deviceSettings().vsync;
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    pacer_.setInterval(FramePacer::intervalFor(vsync, window_->refreshRate()));
}

void GlDevice::setFrameGrabs(bool on)
{
    grabs_ = on;
    // The next present is drawn, so a grab holds it.
    invalidateShownFrame();
    if (!on)
        grab_ = {};
}

void GlDevice::beginFrame()
{
    stats_ = {};
    // The drawable may change size with a mode switch that the window system finishes late.
    prepareFrame();
    frameClear_ = deviceSettings().clearColor;
    drawing_ = false;
    sceneDrawn_ = false;
    // One reading per frame: the textures a frame draws are all drawn at its time.
    drawingTime_ = residency_.drawingTime();
}

void GlDevice::startDrawing()
{
    if (drawing_)
        return;
    drawing_ = true;
    bindFrame();
    glDepthMask(GL_TRUE);
    std::uint8_t c[4];
    unpackColor(frameClear_, c);
    glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

QuadState GlDevice::quadState2D(GLuint texture) const
{
    const DeviceSettings& s = deviceSettings();
    const float reference = s.alphaTest2D ? static_cast<float>(s.alphaReference2D) / 255.0f : -1.0f;
    return {texture, samplers_.get(s.filter2D, false), s.blending2D, reference};
}

void GlDevice::flush2D()
{
    if (!drawing_)
        return;
    bindFrame();
    batch_.flush(modeWidth_, modeHeight_, stats_);
}

void GlDevice::beginScene()
{
    sceneDrawn_ = true;
    startDrawing();
    flush2D();
}

void GlDevice::queueFade(float fadeAlpha)
{
    if (fadeAlpha <= 0.0f)
        return;
    const auto a = static_cast<std::uint8_t>(std::clamp(fadeAlpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    const float w = static_cast<float>(modeWidth_);
    const float h = static_cast<float>(modeHeight_);
    const Vertex2D quad[4] = {{0, 0, 0, 0, {0, 0, 0, a}}, {w, 0, 1, 0, {0, 0, 0, a}},
                              {0, h, 0, 1, {0, 0, 0, a}}, {w, h, 1, 1, {0, 0, 0, a}}};
    batch_.quad({batch_.whiteTexture(), samplers_.get(0, false), true, -1.0f}, quad);
}

void GlDevice::showTarget()
{
    int dw = 0;
    int dh = 0;
    window_->drawableSize(dw, dh);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const platform::Rect r = platform::fitRect(modeWidth_, modeHeight_, dw, dh);
    target_.blitToWindow(r.x, dh - r.y - r.height, r.width, r.height);
}

void GlDevice::present(float fadeAlpha)
{
    queueFade(fadeAlpha);
    residency_.sweep(drawingTime_);
    if (!drawing_ && showsSameFrame()) {
        // The window still shows this very frame; only the pace is kept.
        batch_.discard();
        pacer_.frameDone();
        return;
    }
    startDrawing();
    flush2D();
    if (!direct_)
        target_.resolve();
    if (grabs_)
        grabFrame();
    if (!direct_)
        showTarget();
    SDL_GL_SwapWindow(window_->sdlWindow());
    ++framesShown_;
    pacer_.frameDone();
    lastStats_ = stats_;
    rememberShownFrame();
}

GlDevice::FrameKey GlDevice::frameKey() const
{
    FrameKey key{frameClear_, modeWidth_, modeHeight_};
    window_->drawableSize(key.drawableWidth, key.drawableHeight);
    key.samples = effectiveSamples();
    key.exposures = window_->exposures();
    key.textureChanges = GlTexture::changes();
    return key;
}

bool GlDevice::showsSameFrame() const
{
    // Without pacing an undrawn frame would only make the loop spin faster, in frames too
    // short for the game's millisecond timers.
    return shownValid_ && pacer_.paces() && secondsNow() - shownAt_ < kLongestReuseSeconds &&
           frameKey() == shownKey_ && batch_.repeatsLastFlush();
}

void GlDevice::rememberShownFrame()
{
    // The quads alone do not say what a frame with a scene showed.
    shownValid_ = !sceneDrawn_;
    shownKey_ = frameKey();
    shownAt_ = secondsNow();
}

void GlDevice::grabFrame()
{
    grab_ = readFrame(0, 0, modeWidth_, modeHeight_);
}

std::vector<std::uint8_t> GlDevice::readFrame(int x, int y, int width, int height) const
{
    std::vector<std::uint8_t> rows(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (rows.empty())
        return rows;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, direct_ ? 0 : target_.shownFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows run bottom up; callers count from the top.
    glReadPixels(x, modeHeight_ - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> flipped(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int r = 0; r < height; ++r)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(r * stride), stride,
                    flipped.begin() + static_cast<std::ptrdiff_t>((height - 1 - r) * stride));
    return flipped;
}

std::vector<std::uint8_t> GlDevice::readPixels(int x, int y, int width, int height) const
{
    if (grab_.size() != static_cast<size_t>(modeWidth_) * modeHeight_ * 4) {
        // Without a grab only a target, or a window whose swap keeps its buffer, still holds
        // the frame; llvmpipe can hand back an older frame right after a swap unless drained.
        glFinish();
        return readFrame(x, y, width, height);
    }
    std::vector<std::uint8_t> out(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const int gx = x + c;
            const int gy = y + r;
            if (gx < 0 || gy < 0 || gx >= modeWidth_ || gy >= modeHeight_)
                continue;
            const auto from = (static_cast<size_t>(gy) * modeWidth_ + gx) * 4;
            std::copy_n(grab_.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        out.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(r) * width + c) * 4));
        }
    return out;
}

GLuint GlDevice::texture(const tvscene::TextureRecord* record)
{
    if (!record)
        return 0;
    auto* owned = static_cast<GlTexture*>(record->gpu.get());
    if (!owned || !owned->madeBy(alive_)) {
        auto made = std::make_shared<GlTexture>(alive_);
        residency_.track(made);
        owned = made.get();
        record->gpu = std::move(made);
    }
    if (!owned->resident())
        upload(*record, *owned);
    owned->markDrawn(drawingTime_);
    return owned->id();
}

void GlDevice::upload(const tvscene::TextureRecord& record, GlTexture& texture)
{
    const int levels = static_cast<int>(record.levels.size());
    texture.allocate(record.width, record.height, levels);
    for (int level = 0; level < levels; ++level)
        uploadLevel(record, level, texture);
    residency_.uploaded();
}

void GlDevice::uploadLevel(const tvscene::TextureRecord& record, int level, GlTexture& texture)
{
    const int width = tvscene::levelWidth(record, level);
    const int height = tvscene::levelHeight(record, level);
    const int bandRows = std::max(1, static_cast<int>(kUploadBandTexels) / width);
    uploadBand_.resize(static_cast<std::size_t>(bandRows) * width * 4);
    tvscene::RunReader reader(record.levels[static_cast<std::size_t>(level)]);
    for (int y = 0; y < height; y += bandRows) {
        const int rows = std::min(bandRows, height - y);
        reader.read(static_cast<std::size_t>(rows) * width, uploadBand_.data());
        texture.write(level, y, width, rows, uploadBand_.data());
    }
}

} // namespace gl
