/*
 * Turns a scene view and a list of 2D quads into one flat array of clip-space vertices, then
 * redraws that array each frame. The init call comes first, with a GL context current, since it
 * creates the buffer and stores the frame size that load needs. Each load rebuilds the vertices
 * and a list of draws, where a draw is a vertex range plus its blend, cull and depth choices.
 * After that, frame only replays the list in order, so sorting and transforming cost nothing per
 * frame.
 */
#include "Yardstick.h"

#include "scene/Math.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

const char* vertexSource = R"(
layout(location = 0) in vec4 aPos;
void main()
{
    gl_Position = aPos;
}
)";

const char* fragmentSource = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main()
{
    fragColor = uColor;
}
)";

} // namespace

// GL ignores the name 0, so this also works when init failed before creating the objects. The
// context must still be current.
Yardstick::~Yardstick()
{
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool Yardstick::init(int width, int height, std::string& error)
{
    if (!program_.build(vertexSource, fragmentSource, error))
        return false;
    color_ = program_.uniform("uColor");
    width_ = width;
    height_ = height;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this moment, so load can refill vbo_ without
    // setting up the attribute again.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return true;
}

void Yardstick::load(const tvscene::SceneView& view, const std::vector<Quad2D>& quads)
{
    clip_.clear();
    draws_.clear();
    triangles_ = 0;
    // In the renderer's order: near opaque objects first, then blended ones far to near.
    std::vector<const tvscene::DrawItem*> opaque;
    std::vector<const tvscene::DrawItem*> blended;
    for (const tvscene::DrawItem& item : view.items)
        if (item.model && item.inView)
            (item.blending == 1 ? blended : opaque).push_back(&item);
    // A stable sort keeps the view's order among items at equal distance.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](auto* a, auto* b) { return a->cameraDistance < b->cameraDistance; });
    std::stable_sort(blended.begin(), blended.end(),
                     [](auto* a, auto* b) { return a->cameraDistance > b->cameraDistance; });
    for (const auto* list : {&opaque, &blended})
        for (const tvscene::DrawItem* item : *list)
            addItem(view, *item);
    // Quads go last because they are drawn without a depth test and must cover the scene.
    add2D(quads);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(clip_.size() * sizeof(float)), clip_.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// One draw per material, as the renderer groups an object's triangles.
void Yardstick::addItem(const tvscene::SceneView& view, const tvscene::DrawItem& item)
{
    const TV_3DMATRIX objectToClip = tvscene::multiply(view.viewProjection, item.world);
    // Nodes can share one list per material because their vertices are already in clip space and
    // need no matrix of their own at draw time.
    std::map<std::pair<int, bool>, std::vector<float>> byMaterial;
    const tvscene::ModelData& model = *item.model;
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const int mesh = model.nodes[n].mesh;
        // A node beyond the end of nodeShown counts as shown.
        if (mesh < 0 || (n < item.nodeShown.size() && !item.nodeShown[n]))
            continue;
        const TV_3DMATRIX m = tvscene::multiply(objectToClip, item.nodeMatrices[n]);
        for (const tvscene::Primitive& p : model.meshes[static_cast<std::size_t>(mesh)].primitives) {
            std::vector<float>& out = byMaterial[{p.texture, p.doubleSided}];
            const std::size_t count = p.positions.size() / 3;
            for (const std::uint32_t index : p.indices) {
                if (index >= count)
                    continue;
                const tvscene::Clip c = tvscene::transformClip(
                    m, {p.positions[index * 3], p.positions[index * 3 + 1], p.positions[index * 3 + 2]});
                out.insert(out.end(), {c.x, c.y, c.z, c.w});
            }
        }
    }
    for (const auto& [material, vertices] : byMaterial) {
        // The lookup above creates an entry even for a primitive that adds no vertices.
        if (vertices.empty())
            continue;
        // Four floats make a vertex: with 144 floats stored, first is 36, and 72 new ones give
        // count 18, or 6 triangles.
        const auto first = static_cast<GLint>(clip_.size() / 4);
        const auto count = static_cast<GLsizei>(vertices.size() / 4);
        clip_.insert(clip_.end(), vertices.begin(), vertices.end());
        draws_.push_back({first, count, item.blending == 1, !material.second, false});
        triangles_ += count / 3;
    }
}

void Yardstick::add2D(const std::vector<Quad2D>& quads)
{
    const auto width = static_cast<float>(width_);
    const auto height = static_cast<float>(height_);
    int run = -1;
    for (const Quad2D& q : quads) {
        // Maps pixels to -1..1 with y flipped: in an 800 x 600 frame, x 200 becomes -0.5 and y 150
        // becomes 0.5.
        const float x0 = q.x / width * 2.0f - 1.0f;
        const float x1 = (q.x + q.width) / width * 2.0f - 1.0f;
        const float y0 = 1.0f - q.y / height * 2.0f;
        const float y1 = 1.0f - (q.y + q.height) / height * 2.0f;
        // Only neighbouring quads are merged; a run number that returns later opens a new draw,
        // which keeps the drawing order.
        if (q.run != run) {
            draws_.push_back({static_cast<GLint>(clip_.size() / 4), 0, true, false, true});
            run = q.run;
        }
        clip_.insert(clip_.end(), {x0, y0, 0, 1, x1, y0, 0, 1, x0, y1, 0, 1, x1, y0, 0, 1, x1, y1, 0, 1, x0, y1, 0, 1});
        draws_.back().count += 6;
        triangles_ += 2;
    }
}

void Yardstick::apply(const Draw& d)
{
    // Each state is set both ways, so nothing carries over from the previous draw.
    d.is2D ? glDisable(GL_DEPTH_TEST) : glEnable(GL_DEPTH_TEST);
    d.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    d.blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glUniform4f(color_, 0.6f, 0.6f, 0.6f, d.blended ? 0.5f : 1.0f);
}

void Yardstick::frame(SDL_Window* window)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // glClear obeys the depth mask, so depth writes must be on before the clear.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_.id());
    glBindVertexArray(vao_);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Draw& d : draws_) {
        apply(d);
        glDrawArrays(GL_TRIANGLES, d.first, d.count);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    SDL_GL_SwapWindow(window);
}
