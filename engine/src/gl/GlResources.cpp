#include "gl/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gl {

namespace {

struct Vertex3D {
    float position[3];
    float uv[2];
    std::uint8_t color[4];
};

std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

GlTexture::GlTexture(std::weak_ptr<const int> device) : GlResource(std::move(device)) {}

GlTexture::~GlTexture()
{
    if (id_ && deviceAlive())
        glDeleteTextures(1, &id_);
}

void GlTexture::upload(int width, int height, const std::uint8_t* rgba)
{
    if (!id_)
        glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
}

GlPrimitive::GlPrimitive(std::weak_ptr<const int> device) : GlResource(std::move(device)) {}

GlPrimitive::~GlPrimitive()
{
    if (!deviceAlive())
        return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void GlPrimitive::upload(const float* positions, const float* uvs, const float* colors,
                         std::size_t vertices, const std::uint32_t* indices, std::size_t indexCount)
{
    std::vector<Vertex3D> packed(vertices);
    for (std::size_t i = 0; i < vertices; ++i) {
        Vertex3D& v = packed[i];
        std::copy_n(positions + i * 3, 3, v.position);
        std::copy_n(uvs + i * 2, 2, v.uv);
        for (int c = 0; c < 4; ++c)
            v.color[c] = toByte(colors[i * 4 + c]);
    }
    // An index past the vertices would make the driver read outside the buffer.
    std::vector<std::uint32_t> kept;
    kept.reserve(indexCount);
    for (std::size_t i = 0; i + 2 < indexCount; i += 3)
        if (indices[i] < vertices && indices[i + 1] < vertices && indices[i + 2] < vertices)
            kept.insert(kept.end(), indices + i, indices + i + 3);
    count_ = static_cast<GLsizei>(kept.size());

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(Vertex3D)),
                 packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kept.size() * sizeof(std::uint32_t)),
                 kept.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex3D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, color)));
    glBindVertexArray(0);
}

} // namespace gl
