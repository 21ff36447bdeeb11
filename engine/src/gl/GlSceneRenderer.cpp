#include "gl/GlSceneRenderer.h"

#include "gl/Batch2D.h"
#include "gl/GlDevice.h"
#include "gl/GlResources.h"
#include "scene/Math.h"

#include <algorithm>

namespace gl {

namespace {

const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* fragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uAlphaReference;
uniform bool uOpaque;
out vec4 fragColor;
void main()
{
    vec4 c = texture(uTexture, vUv) * uColor * vColor;
    if (c.a < uAlphaReference)
        discard;
    fragColor = uOpaque ? vec4(c.rgb, 1.0) : c;
}
)";

bool validPrimitive(const tvscene::Primitive& p)
{
    const size_t vertices = p.positions.size() / 3;
    return vertices > 0 && p.uvs.size() == vertices * 2 && p.colors.size() == vertices * 4 &&
           !p.indices.empty();
}

} // namespace

GlSceneRenderer::GlSceneRenderer(GlDevice& device) : device_(device) {}

GlSceneRenderer::~GlSceneRenderer()
{
    tvscene::setSceneRenderer(nullptr);
}

bool GlSceneRenderer::init(std::string& error)
{
    if (!program_.build(vertexSource, fragmentSource, error))
        return false;
    mvpLocation_ = program_.uniform("uMvp");
    colorLocation_ = program_.uniform("uColor");
    alphaLocation_ = program_.uniform("uAlphaReference");
    opaqueLocation_ = program_.uniform("uOpaque");
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("uTexture"), 0);
    tvscene::setSceneRenderer(this);
    return true;
}

void GlSceneRenderer::drawScene(const tvscene::SceneView& view)
{
    // 2D queued before the scene stays under it.
    device_.flush2D();
    glUseProgram(program_.id());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Model files keep glTF's counter-clockwise fronts; the left-handed world mirrors them.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    cullingOn_ = true;
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, device_.samplers().get(view.textureFilter, true));

    glDisable(GL_BLEND);
    glUniform1i(opaqueLocation_, 1);
    blended_.clear();
    for (const tvscene::DrawItem& item : view.items) {
        if (item.blending == 1) {
            blended_.push_back(&item);
            continue;
        }
        drawItem(view, item);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(opaqueLocation_, 0);
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const auto* a, const auto* b) { return a->cameraDistance > b->cameraDistance; });
    for (const tvscene::DrawItem* item : blended_)
        drawItem(view, *item);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

void GlSceneRenderer::drawItem(const tvscene::SceneView& view, const tvscene::DrawItem& item)
{
    std::uint8_t c[4];
    unpackColor(item.color, c);
    glUniform4f(colorLocation_, c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    glUniform1f(alphaLocation_, item.alphaTest ? static_cast<float>(item.alphaReference) / 255.0f : -1.0f);
    glDepthMask(item.depthWrite ? GL_TRUE : GL_FALSE);
    const int end = std::min<int>(item.firstPart + item.partCount, static_cast<int>(view.parts.size()));
    for (int i = std::max(0, item.firstPart); i < end; ++i)
        drawPart(view, view.parts[static_cast<size_t>(i)]);
}

void GlSceneRenderer::drawPart(const tvscene::SceneView& view, const tvscene::DrawPart& part)
{
    const tvscene::Primitive* p = part.primitive;
    if (!p || !validPrimitive(*p))
        return;
    auto* gpu = static_cast<GlPrimitive*>(p->gpu.get());
    if (!gpu || !gpu->madeBy(device_.aliveToken().lock())) {
        auto made = std::make_shared<GlPrimitive>(device_.aliveToken());
        made->upload(p->positions.data(), p->uvs.data(), p->colors.data(), p->positions.size() / 3,
                     p->indices.data(), p->indices.size());
        p->gpu = made;
        gpu = made.get();
    }
    if (gpu->indexCount() == 0)
        return;

    const bool cull = !p->doubleSided;
    if (cull != cullingOn_) {
        cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        cullingOn_ = cull;
    }
    const GLuint texture = device_.texture(tvscene::findTexture(p->texture));
    glBindTexture(GL_TEXTURE_2D, texture ? texture : device_.batch().whiteTexture());
    const TV_3DMATRIX mvp = tvscene::multiply(view.viewProjection, part.world);
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp.m);
    gpu->bind();
    glDrawElements(GL_TRIANGLES, gpu->indexCount(), GL_UNSIGNED_INT, nullptr);
    DrawStats& stats = device_.stats();
    ++stats.drawCalls;
    stats.triangles += gpu->indexCount() / 3;
}

} // namespace gl
