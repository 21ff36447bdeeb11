#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace gl {

// Base of the GL objects kept in the scene's `gpu` slots. They may outlive the device that
// made them; its context then took them along, and a new device makes its own.
class GlResource {
public:
    explicit GlResource(std::weak_ptr<const int> device) : device_(std::move(device)) {}
    GlResource(const GlResource&) = delete;
    GlResource& operator=(const GlResource&) = delete;

    bool madeBy(const std::shared_ptr<const int>& device) const
    {
        return !device_.expired() && device_.lock() == device;
    }

protected:
    bool deviceAlive() const { return !device_.expired(); }

private:
    std::weak_ptr<const int> device_;
};

// An RGBA8 texture with its mipmaps, which the device may release while it is not drawn.
class GlTexture : public GlResource {
public:
    explicit GlTexture(std::weak_ptr<const int> device);
    ~GlTexture();
    // Makes the texture anew with room for `levels` levels, each half the one before; their
    // texels are undefined until written.
    void allocate(int width, int height, int levels);
    // Writes `rows` full rows of a level from row `y` on.
    void write(int level, int y, int width, int rows, const std::uint8_t* rgba);
    // Frees the device's copy; the next upload makes it again.
    void release();
    bool resident() const { return id_ != 0; }
    GLuint id() const { return id_; }
    // Uploads and deletions so far. GL names are reused, so a frame that samples the same
    // names may show other pixels after either.
    static unsigned long long changes() { return changes_; }
    // Bytes of the full-size level.
    std::size_t levelBytes() const { return levelBytes_; }
    void markDrawn(std::uint64_t drawingMs) { drawnAt_ = drawingMs; }
    std::uint64_t drawnAt() const { return drawnAt_; }

private:
    static inline unsigned long long changes_ = 0;
    GLuint id_ = 0;
    std::size_t levelBytes_ = 0;
    std::uint64_t drawnAt_ = 0;
};

} // namespace gl
