/*
 * Draws a scene view's items with OpenGL in two passes, opaque then blended. collect() turns the
 * items in view into sorted lists and one shared array of node matrices, which drawScene() uploads
 * once before drawing. For each material group draw() picks a shader variant from the texture,
 * alpha test and pass, and drawShown() joins the visible pieces into few draw calls. The program,
 * item and culling state last set are remembered to skip repeated GL calls, so they must match the
 * real GL state when a pass starts.
 */
#include "gl/GlSceneRenderer.h"

#include "gl/Batch2D.h"
#include "gl/GlDevice.h"
#include "gl/GlModel.h"
#include "gl/RendererLog.h"
#include "scene/Math.h"

#include <algorithm>

namespace gl {

namespace {

// Each matrix takes four RGBA texels, one per column. With uBase 10, a vertex of node 3 reads its
// matrix from texel (10 + 3) * 4 = 52 onwards.
const char* vertexSource = R"(
layout(location = 0) in vec4 aPosNode;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform samplerBuffer uMatrices;
uniform int uBase;
out vec2 vUv;
#ifdef RGB_SHADE
out vec3 vColor;
#else
out vec4 vColor;
#endif
void main()
{
    vec3 aPos = aPosNode.xyz;
    int i = (uBase + int(aPosNode.w)) * 4;
    mat4 m = mat4(texelFetch(uMatrices, i), texelFetch(uMatrices, i + 1),
                  texelFetch(uMatrices, i + 2), texelFetch(uMatrices, i + 3));
    vUv = aUv;
#ifdef RGB_SHADE
    vColor = aColor.rgb;
#else
    vColor = aColor;
#endif
    gl_Position = m * vec4(aPos, 1.0);
}
)";

const char* fragmentSource = R"(
in vec2 vUv;
#ifdef RGB_SHADE
in vec3 vColor;
#else
in vec4 vColor;
#endif
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uAlphaReference;
out vec4 fragColor;
void main()
{
#ifdef RGB_SHADE
    vec4 shade = vec4(vColor, 1.0);
#else
    vec4 shade = vColor;
#endif
#ifdef TEXTURED
    vec4 c = texture(uTexture, vUv) * uColor * shade;
#else
    vec4 c = uColor * shade;
#endif
#ifdef ALPHA_TEST
    if (c.a < uAlphaReference)
        discard;
#endif
#ifdef OPAQUE
    fragColor = vec4(c.rgb, 1.0);
#else
    fragColor = c;
#endif
}
)";

// The model's buffers live in the gpu slot of its first primitive, which goes with the model.
const tvscene::Primitive* anchorOf(const tvscene::ModelData& model)
{
    // Meshes without primitives are passed over; a model with none at all has no anchor and is not
    // drawn.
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

bool GlSceneRenderer::build(int key, std::string& error)
{
    // Untextured models skip the texture fetch, and only alpha-tested ones may discard, which
    // keeps the rasteriser's early depth test. The opaque pass writes alpha 1, so there the
    // vertex colour's alpha is not interpolated unless the alpha test reads it.
    Variant& v = variants_[key];
    std::string defines;
    if (key & kTextured)
        defines += "#define TEXTURED\n";
    if (key & kAlphaTested)
        defines += "#define ALPHA_TEST\n";
    if (key & kOpaque)
        defines += "#define OPAQUE\n";
    if ((key & kOpaque) && !(key & kAlphaTested))
        defines += "#define RGB_SHADE\n";
    // Set before compiling, so that a failed variant is not compiled and logged again at every
    // draw.
    v.tried = true;
    if (!v.program.build(vertexSource, fragmentSource, error, defines))
        return false;
    v.base = v.program.uniform("uBase");
    v.color = v.program.uniform("uColor");
    v.alpha = v.program.uniform("uAlphaReference");
    glUseProgram(v.program.id());
    // Uniform values stay with the program, so the texture units are set once: 0 for the
    // material's texture, 1 for the matrices, as drawScene() binds them.
    glUniform1i(v.program.uniform("uTexture"), 0);
    glUniform1i(v.program.uniform("uMatrices"), 1);
    return true;
}

GlSceneRenderer::Variant* GlSceneRenderer::variant(int key)
{
    Variant& v = variants_[key];
    if (v.program.id())
        return &v;
    if (v.tried)
        return nullptr;
    std::string error;
    if (!build(key, error)) {
        logLine("GL: model shader %d failed: %s", key, error.c_str());
        return nullptr;
    }
    return &v;
}

bool GlSceneRenderer::init(std::string& error)
{
    // Variants are built when first drawn with; the plain opaque one now, so that a driver
    // that cannot build the shaders fails the device at once.
    if (!build(kOpaque, error))
        return false;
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
    // Buffers made by an earlier device are unusable on this one, so such a model is uploaded
    // again and replaces the slot's content.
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
        // Tested before modelOf(), so a model is not uploaded until one of its items is in view.
        if (!item.inView)
            continue;
        const TV_3DMATRIX objectToClip = tvscene::multiply(view.viewProjection, item.world);
        const GlModel* model = modelOf(*item.model);
        if (!model || model->groups().empty())
            continue;
        // Counts matrices, not floats: after items with 3 and 5 nodes the next base is 8.
        const int base = static_cast<int>(matrices_.size() / 16);
        for (const TV_3DMATRIX& node : item.nodeMatrices) {
            // Combined here so that the shader applies a single matrix from node space to clip
            // space.
            const TV_3DMATRIX m = tvscene::multiply(objectToClip, node);
            matrices_.insert(matrices_.end(), m.m, m.m + 16);
        }
        (item.blending == 1 ? blended_ : opaque_).push_back({&item, model, base});
    }
    // Near opaque objects first, so that the depth test rejects what they hide early.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        return a.item->cameraDistance < b.item->cameraDistance;
    });
    // Blending needs what lies behind to be drawn already, so the farthest come first; equal
    // distances keep the view's order.
    std::stable_sort(blended_.begin(), blended_.end(), [](const Visible& a, const Visible& b) {
        return a.item->cameraDistance > b.item->cameraDistance;
    });
}

void GlSceneRenderer::drawScene(const tvscene::SceneView& view)
{
    // 2D queued before the scene stays under it.
    device_.beginScene();
    // Comes before the state below is set, since uploading a new model binds buffers and vertex
    // arrays of its own.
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
    // Must agree with the enable above, because draw() switches culling only when this flag
    // differs.
    cullingOn_ = true;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, matrixTexture_);
    // Unit 0 stays active from here on, so draw() binds material textures there and leaves the
    // matrices on unit 1 alone.
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, device_.samplers().get(view.textureFilter, true));

    glDisable(GL_BLEND);
    // Forces use() to bind a program and set its uniforms afresh. Without it, an item of this view
    // at the address of an earlier one could pass for already set up.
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
    // The last item may have turned depth writes off, which would also keep a later clear from
    // touching the depth buffer.
    glDepthMask(GL_TRUE);
    // A bound sampler overrides the texture's own parameters for whatever is drawn next on unit 0.
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

bool GlSceneRenderer::use(int key, const Visible& v)
{
    Variant* variant = this->variant(key);
    if (!variant)
        return false;
    if (current_ != variant) {
        glUseProgram(variant->program.id());
        current_ = variant;
        // Uniforms belong to a program, so a switch means setting the item's values again, even
        // within one item whose groups alternate between textured and untextured.
        currentItem_ = nullptr;
    }
    if (currentItem_ == v.item)
        return true;
    const tvscene::DrawItem& item = *v.item;
    std::uint8_t c[4];
    unpackColor(item.color, c);
    glUniform4f(variant->color, c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    // A reference of 128 becomes about 0.502, so a fragment with alpha 0.5 is discarded.
    glUniform1f(variant->alpha, static_cast<float>(item.alphaReference) / 255.0f);
    glUniform1i(variant->base, v.base);
    currentItem_ = v.item;
    return true;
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
        // Looked up before use(), since 0 selects the untextured variant. The lookup may upload
        // the image, so the texture is bound only afterwards.
        const GLuint texture = device_.texture(tvscene::findTexture(group.texture));
        if (!use((texture ? kTextured : 0) | (item.alphaTest ? kAlphaTested : 0) | (opaquePass_ ? kOpaque : 0), v))
            continue;
        if (texture)
            glBindTexture(GL_TEXTURE_2D, texture);
        drawShown(group, item.nodeShown, stats);
    }
}

void GlSceneRenderer::drawShown(const GlModel::Group& group, const std::vector<bool>& shown, DrawStats& stats)
{
    // Neighbouring shown pieces join while the run stays within a piece's length.
    GlModel::NodeRange run;
    for (const GlModel::NodeRange& piece : group.pieces) {
        const auto node = static_cast<std::size_t>(piece.node);
        // A node beyond the end of the list counts as shown, so an empty list shows them all.
        if (node < shown.size() && !shown[node])
            continue;
        // A hidden piece leaves a gap in the indices, which ends the run. Adjacent pieces of 600,
        // 300 and 300 indices give a run of 900 and one of 300, as 1200 would exceed 1023.
        if (run.count > 0 && run.firstIndex + run.count == piece.firstIndex &&
            run.count + piece.count <= GlModel::kRunIndices) {
            run.count += piece.count;
            run.lastVertex = piece.lastVertex;
            continue;
        }
        // On the first shown piece the run is still empty, and drawRun() ignores it.
        drawRun(run, stats);
        run = piece;
    }
    drawRun(run, stats);
}

void GlSceneRenderer::drawRun(const GlModel::NodeRange& run, DrawStats& stats)
{
    if (run.count == 0)
        return;
    // The offset is in bytes: a first index of 900 starts at byte 3600 of the index buffer that
    // draw() bound with the model.
    glDrawRangeElements(GL_TRIANGLES, run.firstVertex, run.lastVertex, run.count, GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += run.count / 3;
}

} // namespace gl
