/*
 * Collects 2D quads on the CPU and draws them with one vertex array and two shader variants, with
 * and without alpha test. quad() appends corners and extends or starts a run; flush() uploads all
 * corners at once, issues one draw call per run and then keeps what it drew. repeatsLastFlush()
 * compares the new queue with that copy, so a caller can drop the queue with discard() instead of
 * drawing it again. init() must succeed first, with a GL context current.
 */
#include "gl/Batch2D.h"

#include <algorithm>
#include <cstddef>

namespace gl {

namespace {

// Pixels count from the top left with y down, while clip space has y up: in an 800x600 frame,
// (400, 0) becomes (0, 1).
const char* vertexSource = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x * 2.0 / uSize.x - 1.0, 1.0 - aPos.y * 2.0 / uSize.y, 0.0, 1.0);
}
)";

const char* fragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaReference;
out vec4 fragColor;
void main()
{
    vec4 c = texture(uTexture, vUv) * vColor;
#ifdef ALPHA_TEST
    if (c.a < uAlphaReference)
        discard;
#endif
    fragColor = c;
}
)";

} // namespace

void unpackColor(std::uint32_t argb, std::uint8_t rgba[4])
{
    // The casts keep the low byte: 0x80FF4000 gives 255, 64, 0, 128.
    rgba[0] = static_cast<std::uint8_t>(argb >> 16);
    rgba[1] = static_cast<std::uint8_t>(argb >> 8);
    rgba[2] = static_cast<std::uint8_t>(argb);
    rgba[3] = static_cast<std::uint8_t>(argb >> 24);
}

Batch2D::~Batch2D()
{
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_)
        glDeleteBuffers(1, &vbo_);
    if (ibo_)
        glDeleteBuffers(1, &ibo_);
    if (white_)
        glDeleteTextures(1, &white_);
}

bool Batch2D::init(std::string& error)
{
    // Without alpha test the shader has no discard, which keeps the rasteriser's fast path.
    for (int alphaTest = 0; alphaTest < 2; ++alphaTest) {
        Variant& v = variants_[alphaTest];
        if (!v.program.build(vertexSource, fragmentSource, error, alphaTest ? "#define ALPHA_TEST\n" : ""))
            return false;
        v.size = v.program.uniform("uSize");
        v.alpha = v.program.uniform("uAlphaReference");
        // glUniform calls act on the program in use, so it must be bound before its sampler is
        // pointed at unit 0.
        glUseProgram(v.program.id());
        glUniform1i(v.program.uniform("uTexture"), 0);
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so binding vao_ later brings the index buffer along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, rgba)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void Batch2D::quad(const QuadState& state, const Vertex2D corners[4])
{
    const auto index = static_cast<GLsizei>(vertices_.size() / 4);
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // Only the last run may grow, or overlapping quads would change order: states A, A, B, A give
    // runs of 2, 1 and 1 quads starting at 0, 2 and 3.
    if (!runs_.empty() && runs_.back().state == state) {
        ++runs_.back().quads;
        return;
    }
    runs_.push_back({state, index, 1});
}

void Batch2D::ensureIndices(size_t quads)
{
    if (quads <= indexedQuads_)
        return;
    // Doubling keeps rebuilds rare: going from 100 quads to 101 makes room for 200.
    indexedQuads_ = std::max<size_t>(quads, indexedQuads_ * 2);
    std::vector<GLuint> indices;
    indices.reserve(indexedQuads_ * 6);
    for (GLuint q = 0; q < indexedQuads_; ++q) {
        const GLuint b = q * 4;
        for (GLuint i : {b, b + 1, b + 2, b + 2, b + 1, b + 3})
            indices.push_back(i);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
}

void Batch2D::flush(int width, int height, DrawStats& stats)
{
    if (!runs_.empty())
        draw(width, height, stats);
    vertices_.swap(flushedVertices_);
    runs_.swap(flushedRuns_);
    discard();
}

void Batch2D::draw(int width, int height, DrawStats& stats)
{
    for (Variant& v : variants_) {
        glUseProgram(v.program.id());
        glUniform2f(v.size, static_cast<float>(width), static_cast<float>(height));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex2D)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Fills the element buffer of the bound vertex array, so vao_ must be bound by now.
    ensureIndices(vertices_.size() / 4);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        run.state.blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        // A reference of 0 or more picks the variant with the test; the other has no active
        // uAlphaReference, and GL ignores a write to location -1.
        const Variant& v = variants_[run.state.alphaReference >= 0.0f ? 1 : 0];
        glUseProgram(v.program.id());
        glUniform1f(v.alpha, run.state.alphaReference);
        glBindTexture(GL_TEXTURE_2D, run.state.texture);
        glBindSampler(0, run.state.sampler);
        // In bytes, with six indices of four bytes to a quad: firstQuad 3 starts at 72.
        const auto offset = static_cast<size_t>(run.firstQuad) * 6 * sizeof(GLuint);
        glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
        ++stats.drawCalls;
        stats.triangles += run.quads * 2;
    }
    // A sampler left on unit 0 would override the filter settings of textures drawn there later.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

bool Batch2D::repeatsLastFlush() const
{
    return runs_ == flushedRuns_ && vertices_ == flushedVertices_;
}

void Batch2D::discard()
{
    vertices_.clear();
    runs_.clear();
}

} // namespace gl
