#pragma once

// What the renderer reads from the scene logic. Everything here is read-only for the
// renderer except the `gpu` slots of primitives and textures, which are the renderer's own.
//
// Frame flow: CTVScene::RenderAll runs one engine tick of min(frame time, 100) ms, builds a
// SceneView of that scene and hands it to the registered SceneRenderer (none: nothing is
// drawn, the tick still runs). The device side reports the frame time and the mode size.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/TVTypes.h"
#include "engine/testing/SceneClock.h"
#include "engine/testing/SceneProbe.h"
#include "scene/ModelData.h"
#include "scene/TextureList.h"

class CTVScene;

namespace tvscene {

// One enabled mesh or actor. Hidden objects are left out of the view.
struct DrawItem {
    const ModelData* model = nullptr;
    TV_3DMATRIX world;  // the object's world matrix (node TRS x own TRS)
    // False when the object's box lies wholly outside camera 0's view.
    bool inView = true;
    // Model-space matrix of every model node at the current animation frame; empty when the
    // object is not in view.
    std::vector<TV_3DMATRIX> nodeMatrices;
    // Per node: false where the pose scales the node to nothing (a part not grown yet), so
    // its triangles are not submitted.
    std::vector<bool> nodeShown;
    TV_COLOR color = 0xFFFFFFFF;  // multiplies texture and vertex colour; alpha counts when blended
    int blending = 0;             // 1: src-alpha / one-minus-src-alpha, drawn after opaque
    bool alphaTest = false;       // discard alpha below alphaReference / 255
    int alphaReference = 128;
    bool depthWrite = true;
    bool isActor = false;
    float cameraDistance = 0.0f;  // from camera 0 to the world origin of the object
};

// The drawn items of a view. Slots are kept from frame to frame, with their node-matrix
// buffers, so that showing fewer objects for a while frees and reallocates nothing.
class DrawItems {
public:
    using const_iterator = std::vector<DrawItem>::const_iterator;

    // The next slot, reusing its storage from earlier frames.
    DrawItem& next()
    {
        if (used_ == slots_.size())
            slots_.emplace_back();
        return slots_[used_++];
    }
    void clear() { used_ = 0; }

    std::size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }
    std::size_t slots() const { return slots_.size(); }
    const DrawItem& operator[](std::size_t i) const { return slots_[i]; }
    const_iterator begin() const { return slots_.begin(); }
    const_iterator end() const { return slots_.begin() + static_cast<std::ptrdiff_t>(used_); }

private:
    std::vector<DrawItem> slots_;
    std::size_t used_ = 0;
};

struct SceneView {
    int modeWidth = 0;
    int modeHeight = 0;
    TV_3DMATRIX view;        // camera 0, world to view (x right, y up, z forward)
    TV_3DMATRIX projection;  // view to GL clip space for the mode size
    TV_3DMATRIX viewProjection;
    int textureFilter = 1;  // the scene's model texture filter, 0..3
    DrawItems items;
};

// Implemented by the GL side; RenderAll calls it once per call with the scene's view.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void drawScene(const SceneView& view) = 0;
};

// Null unregisters.
void setSceneRenderer(SceneRenderer* renderer);

// Camera 0's matrices for a mode size.
TV_3DMATRIX cameraView();
TV_3DMATRIX cameraProjection(int width, int height);

// The texture of a list index; null for 0, unknown or deleted indices (draw nothing).
const TextureRecord* findTexture(int index);

// Opacity of the black fade overlay now, 0..1 (1 holds black after a finished fade-out).
float fadeAlpha();

// True when the box (lo, hi) under objectToClip lies wholly beyond one plane of the clip
// volume. Animation may carry parts outside the frame-0 box, so the box is widened by half
// its size first.
bool outsideView(const TV_3DMATRIX& objectToClip, const TV_3DVECTOR& lo, const TV_3DVECTOR& hi);
// True when m maps everything onto one point: its linear part is all zero.
bool collapses(const TV_3DMATRIX& m);

// The second half of RenderAll (tickScene is the first), for benchmarks and tests.
const SceneView& buildSceneView(CTVScene& scene);

}  // namespace tvscene
