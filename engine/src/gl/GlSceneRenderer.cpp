#include "gl/GlSceneRenderer.h"

#include "gl/Batch2D.h"
#include "gl/GlDevice.h"
#include "gl/GlModel.h"
#include "scene/Math.h"

#include <algorithm>

namespace gl {

namespace {

const char* vertexSource = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aNode;
uniform samplerBuffer uMatrices;
uniform int uBase;
out vec2 vUv;
out vec4 vColor;
void main()
{
    int i = (uBase + int(aNode)) * 4;
    mat4 m = mat4(texelFetch(uMatrices, i), texelFetch(uMatrices, i + 1),
                  texelFetch(uMatrices, i + 2), texelFetch(uMatrices, i + 3));
    vUv = aUv;
    vColor = aColor;
    gl_Position = m * vec4(aPos, 1.0);
}
)";

const char* fragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uAlphaReference;
uniform bool uOpaque;
out vec4 fragColor;
void main()
{
#ifdef TEXTURED
    vec4 c = texture(uTexture, vUv) * uColor * vColor;
#else
    vec4 c = uColor * vColor;
#endif
#ifdef ALPHA_TEST
    if (c.a < uAlphaReference)
        discard;
#endif
    fragColor = uOpaque ? vec4(c.rgb, 1.0) : c;
}
)";

// True when the box under `m` lies wholly beyond one plane of the clip volume. Animation may
// carry parts outside the frame-0 box, so the box is widened by half its size first.
bool outsideView(const TV_3DMATRIX& m, const TV_3DVECTOR& lo, const TV_3DVECTOR& hi)
{
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z)
        return false;
    const TV_3DVECTOR pad((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, (hi.z - lo.z) * 0.5f);
    int outside[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const TV_3DVECTOR p(corner & 1 ? hi.x + pad.x : lo.x - pad.x, corner & 2 ? hi.y + pad.y : lo.y - pad.y,
                            corner & 4 ? hi.z + pad.z : lo.z - pad.z);
        const tvscene::Clip c = tvscene::transformClip(m, p);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// The model's buffers live in the gpu slot of its first primitive, which goes with the model.
const tvscene::Primitive* anchorOf(const tvscene::ModelData& model)
{
    for (const tvscene::ModelMesh& mesh : model.meshes)
        if (!mesh.primitives.empty())
            return &mesh.primitives.front();
    return nullptr;
}

} // namespace

GlSceneRenderer::GlSceneRenderer(GlDevice& device) : device_(device) {}

GlSceneRenderer::~GlSceneRenderer()
{
    tvscene::setSceneRenderer(nullptr);
    glDeleteTextures(1, &matrixTexture_);
    glDeleteBuffers(1, &matrixBuffer_);
}

bool GlSceneRenderer::init(std::string& error)
{
    // Untextured models skip the texture fetch, and only alpha-tested ones may discard, which
    // keeps the rasteriser's early depth test.
    for (int key = 0; key < 4; ++key) {
        Variant& v = variants_[key];
        std::string defines;
        if (key & kTextured)
            defines += "#define TEXTURED\n";
        if (key & kAlphaTested)
            defines += "#define ALPHA_TEST\n";
        if (!v.program.build(vertexSource, fragmentSource, error, defines))
            return false;
        v.base = v.program.uniform("uBase");
        v.color = v.program.uniform("uColor");
        v.alpha = v.program.uniform("uAlphaReference");
        v.opaque = v.program.uniform("uOpaque");
        glUseProgram(v.program.id());
        glUniform1i(v.program.uniform("uTexture"), 0);
        glUniform1i(v.program.uniform("uMatrices"), 1);
    }
    glGenBuffers(1, &matrixBuffer_);
    glGenTextures(1, &matrixTexture_);
    glBindBuffer(GL_TEXTURE_BUFFER, matrixBuffer_);
    glBindTexture(GL_TEXTURE_BUFFER, matrixTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, matrixBuffer_);
    tvscene::setSceneRenderer(this);
    return true;
}

const GlModel* GlSceneRenderer::modelOf(const tvscene::ModelData& model)
{
    const tvscene::Primitive* anchor = anchorOf(model);
    if (!anchor)
        return nullptr;
    auto* gpu = static_cast<GlModel*>(anchor->gpu.get());
    if (gpu && gpu->madeBy(device_.aliveToken().lock()))
        return gpu;
    auto made = std::make_shared<GlModel>(device_.aliveToken());
    made->upload(model);
    anchor->gpu = made;
    return made.get();
}

void GlSceneRenderer::collect(const tvscene::SceneView& view)
{
    matrices_.clear();
    opaque_.clear();
    blended_.clear();
    for (const tvscene::DrawItem& item : view.items) {
        if (!item.model)
            continue;
        const TV_3DMATRIX objectToClip = tvscene::multiply(view.viewProjection, item.world);
        if (outsideView(objectToClip, item.model->boxMin, item.model->boxMax))
            continue;
        const GlModel* model = modelOf(*item.model);
        if (!model || model->groups().empty())
            continue;
        const int base = static_cast<int>(matrices_.size() / 16);
        for (const TV_3DMATRIX& node : item.nodeMatrices) {
            const TV_3DMATRIX m = tvscene::multiply(objectToClip, node);
            matrices_.insert(matrices_.end(), m.m, m.m + 16);
        }
        (item.blending == 1 ? blended_ : opaque_).push_back({&item, model, base});
    }
    // Near opaque objects first, so that the depth test rejects what they hide early.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        return a.item->cameraDistance < b.item->cameraDistance;
    });
    std::stable_sort(blended_.begin(), blended_.end(), [](const Visible& a, const Visible& b) {
        return a.item->cameraDistance > b.item->cameraDistance;
    });
}

void GlSceneRenderer::drawScene(const tvscene::SceneView& view)
{
    // 2D queued before the scene stays under it.
    device_.flush2D();
    collect(view);
    if (opaque_.empty() && blended_.empty())
        return;
    glBindBuffer(GL_TEXTURE_BUFFER, matrixBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(matrices_.size() * sizeof(float)),
                 matrices_.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Model files keep glTF's counter-clockwise fronts; the left-handed world mirrors them.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    cullingOn_ = true;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, matrixTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, device_.samplers().get(view.textureFilter, true));

    glDisable(GL_BLEND);
    current_ = nullptr;
    opaquePass_ = true;
    for (const Visible& v : opaque_)
        draw(v);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    current_ = nullptr;
    opaquePass_ = false;
    for (const Visible& v : blended_)
        draw(v);

    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

void GlSceneRenderer::use(int key, const Visible& v)
{
    Variant& variant = variants_[key];
    if (current_ != &variant) {
        glUseProgram(variant.program.id());
        glUniform1i(variant.opaque, opaquePass_ ? 1 : 0);
        current_ = &variant;
        currentItem_ = nullptr;
    }
    if (currentItem_ == v.item)
        return;
    const tvscene::DrawItem& item = *v.item;
    std::uint8_t c[4];
    unpackColor(item.color, c);
    glUniform4f(variant.color, c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    glUniform1f(variant.alpha, static_cast<float>(item.alphaReference) / 255.0f);
    glUniform1i(variant.base, v.base);
    currentItem_ = v.item;
}

void GlSceneRenderer::draw(const Visible& v)
{
    const tvscene::DrawItem& item = *v.item;
    glDepthMask(item.depthWrite ? GL_TRUE : GL_FALSE);
    v.model->bind();
    DrawStats& stats = device_.stats();
    for (const GlModel::Group& group : v.model->groups()) {
        const bool cull = !group.doubleSided;
        if (cull != cullingOn_) {
            cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            cullingOn_ = cull;
        }
        const GLuint texture = device_.texture(tvscene::findTexture(group.texture));
        use((texture ? kTextured : 0) | (item.alphaTest ? kAlphaTested : 0), v);
        if (texture)
            glBindTexture(GL_TEXTURE_2D, texture);
        const auto offset = static_cast<std::size_t>(group.firstIndex) * sizeof(std::uint32_t);
        glDrawElements(GL_TRIANGLES, group.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
        ++stats.drawCalls;
        stats.triangles += group.count / 3;
    }
}

} // namespace gl
