#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace gl {

// The mode-sized off-screen frame everything is drawn into: colour and depth, multisampled
// when samples > 0, with a single-sampled copy that is shown and read back.
class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // Re-allocates when the size or the sample count changed; false when incomplete.
    bool configure(int width, int height, int samples);
    void bindForDrawing() const;
    // Copies the multisampled frame into the shown one (nothing to do without samples).
    void resolve() const;
    // Scales the shown frame into the window's default framebuffer at (x, y, w, h).
    void blitToWindow(int x, int y, int w, int h) const;
    // RGBA bytes of the shown frame, rows top first.
    std::vector<std::uint8_t> readPixels(int x, int y, int w, int h) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void release();

    int width_ = 0;
    int height_ = 0;
    int samples_ = -1;
    GLuint drawFbo_ = 0;
    GLuint msColor_ = 0;
    GLuint depth_ = 0;
    GLuint shownFbo_ = 0;
    GLuint shownColor_ = 0;
};

} // namespace gl
