/*
 * Advances a scene by one frame and turns it into a list of items to draw. tickScene moves the
 * camera and the actors, and buildSceneView then derives the camera matrices and adds an item for
 * each enabled object with a model, so ticking must come first for a frame to show the new
 * positions. Camera, mode size and frame time are globals shared by all scenes, while the finished
 * view lives in the scene's own data and is overwritten by the next build.
 */
#include "scene/SceneView.h"

#include <cmath>

#include "scene/Globals.h"
#include "scene/Math.h"
#include "scene/SceneData.h"

namespace tvscene {
namespace {

// Fills the next item slot.
void addItem(const SceneData& data, const ObjectState& state, bool isActor, SceneView& view,
             const TV_3DVECTOR& eye)
{
    if (!state.enabled || !state.model)
        return;
    const ModelData& model = *state.model;
    DrawItem& item = view.items.next();
    // A borrowed pointer: the item does not keep the model alive, so the object must hold on to it
    // until the view has been used.
    item.model = &model;
    item.world = state.worldMatrix(data);
    // The box stays in model space and the matrix carries it to clip space, so one test covers
    // position, scale, parent node and camera.
    item.inView = !outsideView(multiply(view.viewProjection, item.world), model.boxMin, model.boxMax);
    // Nothing reads the pose of an object that is not drawn.
    item.nodeMatrices.clear();
    item.nodeShown.clear();
    if (item.inView) {
        if (isActor)
            model.pose(state.animation.timelineFrame(), item.nodeMatrices);
        else
            item.nodeMatrices = model.restPose;
        // Sized to match the matrices, one flag per node. A node whose matrix flattens everything
        // to a point is marked as not shown.
        item.nodeShown.resize(item.nodeMatrices.size());
        for (std::size_t n = 0; n < item.nodeMatrices.size(); ++n)
            item.nodeShown[n] = !collapses(item.nodeMatrices[n]);
    }
    item.color = state.color;
    item.blending = state.blending;
    item.alphaTest = state.alphaTest;
    item.alphaReference = state.alphaReference;
    item.depthWrite = state.depthWrite;
    item.isActor = isActor;
    // Column 3 holds the translation, so the distance is measured to the object's origin, not to
    // the centre of its box.
    const float dx = item.world.at(0, 3) - eye.x;
    const float dy = item.world.at(1, 3) - eye.y;
    const float dz = item.world.at(2, 3) - eye.z;
    item.cameraDistance = std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

bool outsideView(const TV_3DMATRIX& objectToClip, const TV_3DVECTOR& lo, const TV_3DVECTOR& hi)
{
    // A box with its corners the wrong way round bounds nothing, so the object counts as in view.
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z)
        return false;
    // Widened by half its size on each side, the box reaches its whole size from its centre.
    // Every corner lies beyond a clip plane when the corner reaching farthest in does: the
    // centre's distance plus each reach times the plane's slope along that axis.
    const TV_3DVECTOR centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f);
    // For x from 0 to 2 the centre is 1 and the reach 2, so the range tested is -1 to 3.
    const float reach[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    const Clip c = transformClip(objectToClip, centre);
    const float along[3] = {c.x, c.y, c.z};
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {1.0f, -1.0f}) {
            // The plane w + side * axis = 0, inside where positive.
            float farthest = c.w + side * along[axis];
            // With an identity matrix and x from -4 to -3, the plane w + x starts at 1 - 3.5 =
            // -2.5. The reach of 1 raises it to -1.5, still negative, so the box is outside.
            for (int k = 0; k < 3; ++k)
                farthest += std::fabs(objectToClip.at(3, k) + side * objectToClip.at(axis, k)) * reach[k];
            if (farthest < 0.0f)
                return true;
        }
    // A box can miss the view without lying wholly beyond one plane; it is then kept, which costs
    // a draw but loses nothing visible.
    return false;
}

bool collapses(const TV_3DMATRIX& m)
{
    // The comparison is exact, so a tiny scale still counts as shown. The translation column is
    // ignored.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (m.at(row, column) != 0.0f)
                return false;
    return true;
}

void setSceneRenderer(SceneRenderer* renderer)
{
    // The pointer is stored without taking ownership, so the renderer must outlive its use here.
    globals().renderer = renderer;
}

void setFrameTime(float milliseconds)
{
    globals().frameTimeMs = milliseconds;
}

float frameTime()
{
    return globals().frameTimeMs;
}

void setModeSize(int width, int height)
{
    globals().modeWidth = width;
    globals().modeHeight = height;
}

int modeWidth()
{
    return globals().modeWidth;
}

int modeHeight()
{
    return globals().modeHeight;
}

TV_3DMATRIX cameraView()
{
    const CameraState& c = globals().camera;
    return viewMatrix(c.position, c.rotation);
}

TV_3DMATRIX cameraProjection(int width, int height)
{
    // 800 by 600 gives about 1.33. A size that is not positive falls back to a square view,
    // avoiding a division by zero.
    const float aspect =
        width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    return projectionMatrix(aspect);
}

const TextureRecord* findTexture(int index)
{
    return globals().textures.find(index);
}

void tickScene(CTVScene& scene, float milliseconds)
{
    Globals& g = globals();
    // The camera follower takes milliseconds and the actors take seconds. The camera is global, so
    // each call moves it on, whichever scene is passed.
    g.camera.follower.tickCamera(milliseconds, g.camera.position);
    const float seconds = milliseconds * 0.001f;
    for (CTVActor* actor : HandleAccess::data(scene).actors) {
        // Free slots are null, and a handle may have no state; both are skipped.
        ObjectState* state = actor ? HandleAccess::state(*actor) : nullptr;
        if (!state)
            continue;
        state->follower.tickActor(seconds, state->position, state->rotation);
        // An actor without a model still runs its clock, at the default rate.
        state->animation.tick(seconds, state->model ? state->model->rate : kDefaultRate);
    }
}

const SceneView& buildSceneView(CTVScene& scene)
{
    SceneData& data = HandleAccess::data(scene);
    SceneView& view = data.view;
    const Globals& g = globals();
    view.modeWidth = g.modeWidth;
    view.modeHeight = g.modeHeight;
    view.view = cameraView();
    view.projection = cameraProjection(g.modeWidth, g.modeHeight);
    // Must be ready before the items are added, because addItem culls with it.
    view.viewProjection = multiply(view.projection, view.view);
    view.textureFilter = data.textureFilter;
    view.items.clear();
    // Meshes come before actors, each group in slot order.
    for (const CTVMesh* mesh : data.meshes)
        if (const ObjectState* state = mesh ? HandleAccess::state(*mesh) : nullptr)
            addItem(data, *state, false, view, g.camera.position);
    for (const CTVActor* actor : data.actors)
        if (const ObjectState* state = actor ? HandleAccess::state(*actor) : nullptr)
            addItem(data, *state, true, view, g.camera.position);
    return view;
}

}  // namespace tvscene
