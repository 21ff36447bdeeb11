#pragma once

#include <epoxy/gl.h>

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

// An RGBA8 texture with its mipmaps.
class GlTexture : public GlResource {
public:
    explicit GlTexture(std::weak_ptr<const int> device);
    ~GlTexture();
    void upload(int width, int height, const std::uint8_t* rgba);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

// Interleaved vertices (position, uv, colour) and 32-bit indices of one primitive.
class GlPrimitive : public GlResource {
public:
    explicit GlPrimitive(std::weak_ptr<const int> device);
    ~GlPrimitive();
    // Counts: vertices of 3 position, 2 uv and 4 colour floats.
    void upload(const float* positions, const float* uvs, const float* colors, std::size_t vertices,
                const std::uint32_t* indices, std::size_t indexCount);
    void bind() const { glBindVertexArray(vao_); }
    GLsizei indexCount() const { return count_; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei count_ = 0;
};

} // namespace gl
