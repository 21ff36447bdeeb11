/*
 * Builds and frees an off-screen frame: a colour texture, a depth buffer and, with samples, a
 * multisampled colour buffer in a framebuffer of its own. Drawing goes to drawFbo_, resolve copies
 * that into shownFbo_, and blitToWindow scales the result into the window. Without samples both
 * members hold the same framebuffer, so the copy falls away. A frame therefore runs configure,
 * bindForDrawing, the draw calls, resolve, then blitToWindow.
 */
#include "gl/GlTarget.h"

namespace gl {

GlTarget::~GlTarget()
{
    release();
}

void GlTarget::release()
{
    // Without samples both members name one framebuffer, which is deleted once, below.
    if (drawFbo_ && drawFbo_ != shownFbo_)
        glDeleteFramebuffers(1, &drawFbo_);
    if (shownFbo_)
        glDeleteFramebuffers(1, &shownFbo_);
    if (msColor_)
        glDeleteRenderbuffers(1, &msColor_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    if (shownColor_)
        glDeleteTextures(1, &shownColor_);
    drawFbo_ = msColor_ = depth_ = shownFbo_ = shownColor_ = 0;
    width_ = height_ = 0;
    // Not 0, because 0 is a real request meaning no multisampling.
    samples_ = -1;
}

bool GlTarget::configure(int width, int height, int samples)
{
    if (width == width_ && height == height_ && samples == samples_)
        return true;
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;

    glGenTextures(1, &shownColor_);
    glBindTexture(GL_TEXTURE_2D, shownColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with one level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &shownFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shownFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shownColor_, 0);

    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        drawFbo_ = shownFbo_;
    }
    // Goes to whichever framebuffer the branch above left bound: drawFbo_ with samples, shownFbo_
    // without.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, shownFbo_);
    const bool shownComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete && shownComplete)
        return true;
    // Also clears the stored size, so the same request is tried again next time instead of
    // returning true early.
    release();
    return false;
}

void GlTarget::bindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void GlTarget::resolve() const
{
    if (drawFbo_ == shownFbo_)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shownFbo_);
    // Resolving samples requires source and destination rectangles of equal size; scaling waits
    // for blitToWindow.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlTarget::blitToWindow(int x, int y, int w, int h) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shownFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLenum filter = (w == width_ && h == height_) ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, filter);
}

} // namespace gl
