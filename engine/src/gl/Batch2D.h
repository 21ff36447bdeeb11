#pragma once

#include "gl/GlProgram.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gl {

struct Vertex2D {
    float x, y;
    float u, v;
    std::uint8_t rgba[4];

    friend bool operator==(const Vertex2D&, const Vertex2D&) = default;
};

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

struct QuadState {
    GLuint texture = 0;
    GLuint sampler = 0;
    bool blending = true;
    float alphaReference = -1.0f;

    friend bool operator==(const QuadState&, const QuadState&) = default;
};

// Quads of one 2D pass, drawn in call order at end(); consecutive quads with the same
// texture and state share one draw call.
class Batch2D {
public:
    Batch2D() = default;
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    bool init(std::string& error);

    // Corners top-left, top-right, bottom-left, bottom-right; alphaReference < 0: no test.
    void quad(const QuadState& state, const Vertex2D corners[4]);
    // Draws the queued quads into the bound framebuffer of width x height pixels.
    void flush(int width, int height, DrawStats& stats);
    // True when the queued quads and their states are exactly those the last flush drew.
    bool repeatsLastFlush() const;
    // Drops the queued quads undrawn.
    void discard();

    GLuint whiteTexture() const { return white_; }

private:
    struct Run {
        QuadState state;
        GLsizei firstQuad;
        GLsizei quads;

        friend bool operator==(const Run&, const Run&) = default;
    };

    void ensureIndices(size_t quads);
    void draw(int width, int height, DrawStats& stats);

    struct Variant {
        GlProgram program;
        GLint size = -1;
        GLint alpha = -1;
    };

    Variant variants_[2];  // without, with alpha test
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLuint white_ = 0;
    size_t indexedQuads_ = 0;
    std::vector<Vertex2D> vertices_;
    std::vector<Run> runs_;
    // What the last flush drew; swapped with the queue so neither allocates once warm.
    std::vector<Vertex2D> flushedVertices_;
    std::vector<Run> flushedRuns_;
};

// Bytes of an ARGB colour in RGBA order.
void unpackColor(std::uint32_t argb, std::uint8_t rgba[4]);

} // namespace gl
