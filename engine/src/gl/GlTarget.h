#pragma once

#include <epoxy/gl.h>

namespace gl {

// The mode-sized off-screen frame for frames the window cannot take as they are drawn
// (multisampled, or scaled into a window of another size): colour and depth, multisampled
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
    GLuint shownFramebuffer() const { return shownFbo_; }
    // Frees the frame; the next configure makes it again.
    void release();

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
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
