/*
 * Reads scene and actor state through HandleAccess, and runs the view building and pixel decoding
 * that a test needs.
 */
#include "engine/testing/SceneProbe.h"

#include "scene/ObjectState.h"
#include "scene/SceneData.h"
#include "scene/SceneView.h"
#include "scene/TextureList.h"

namespace tvscene::testing {

void poseScene(CTVScene& scene)
{
    buildSceneView(scene);
}

const std::vector<CTVActor*>& actors(CTVScene& scene)
{
    return HandleAccess::data(scene).actors;
}

ActorSettings settingsOf(const CTVActor& actor)
{
    const ObjectState& s = *HandleAccess::state(actor);
    // Filled by position, so the order must match the fields of ActorSettings.
    return {s.parentNode, s.position, s.rotation, s.scale, s.color, s.blending, s.enabled};
}

bool animationPlays(const CTVActor& actor)
{
    return HandleAccess::state(actor)->animation.playing();
}

TexturePixels texturePixels(int index)
{
    const TextureRecord* t = findTexture(index);
    if (t == nullptr)
        return {};
    // Must come before data() is taken; the returned pointer refers to the record's own buffer,
    // not a copy.
    decodePixels(*t);
    return {t->width, t->height, t->pixels.data()};
}

}  // namespace tvscene::testing
