#pragma once

#include <string>

#include "engine/TVTypes.h"
#include "engine/detail/SceneObject.h"

class CTVPath;

// An animated model (.tva). Made by CTVScene::CreateActor and owned by the scene: the game
// never deletes it. After Destroy the index is -1 and every call does nothing.
//
// Animation 0 is the file's whole timeline; AddAnimationRange appends animations 1, 2, ... in
// call order. Frames count from the current animation's start (0..length). PlayAnimation (s)
// advances s x the model's native rate frames per second. A new actor is stopped at frame 0 of
// animation 0 with looping on.
//
// While a path is attached, each engine tick (at the start of CTVScene::RenderAll) places the
// actor at its path position and, when orienting, turns its yaw along the path.
class CTVActor : private tvscene::SceneObject<CTVActor> {
public:
    CTVActor(const CTVActor&) = delete;
    CTVActor& operator=(const CTVActor&) = delete;

    bool LoadTVA(const std::string& path, bool loadTextures = true, bool loadMaterials = true);

    using SceneObject::SetBlendingMode;
    using SceneObject::SetAlphaTest;
    using SceneObject::SetColor;
    using SceneObject::SetEnabled;
    using SceneObject::IsEnabled;

    using SceneObject::SetPosition;
    using SceneObject::SetRotation;
    using SceneObject::SetScale;
    using SceneObject::GetPosition;
    using SceneObject::GetRotation;
    using SceneObject::GetScale;

    using SceneObject::AttachTo;

    // A new actor sharing geometry, textures and animation data; copies the colour, blending,
    // alpha test, enabled state, transform and the animation list with its current settings.
    // Not attached, no path.
    CTVActor* Clone(const std::string& name = "");

    // Appends frames start..end of animation `source` as a new animation; returns its id
    // (-1 when the source does not exist).
    int AddAnimationRange(int source, float startFrame, float endFrame,
                          const std::string& name = "");
    int GetAnimationCount() const;
    // Selects an animation and rewinds it to frame 0; playing or not stays as it was.
    // An id that does not exist is ignored.
    void SetAnimationID(int id);
    int GetAnimationID() const;
    // Length in frames (end - start); -1 means the current animation.
    float GetAnimationLength(int id = -1) const;
    float GetAnimationFrame() const;
    void SetAnimationFrame(float frame);
    void SetAnimationLoop(bool loop);
    // Plays on from the current frame; again while playing only changes the speed.
    void PlayAnimation(float speed = 1.0f);
    void PauseAnimation();
    // Stops and rewinds to the first frame.
    void StopAnimation();
    // True once a non-looping animation reached its end while playing.
    bool IsAnimationFinished() const;
    // Poses are computed from the current frame when drawn; kept for the call shape.
    void Update();

    // Attaches a path (null detaches, resets the path position to 0 and leaves the actor where
    // it stands). orient turns the actor's yaw along the path.
    void SetPath(CTVPath* path, bool orient = true);
    // constantSpeed true: speed world units per second; false: speed nodes per second (0 stops).
    void FollowPath(float speed, bool constantSpeed = true);
    // Path position in node units; never wrapped or clamped. 0 without a path.
    float GetPathPosition() const;
    // Only stores the position; the next tick places the actor.
    void SetPathPosition(float position);

    // The box is that of the frame 0 pose.
    using SceneObject::GetBoundingBox;

    using SceneObject::Destroy;
    using SceneObject::GetIndex;

private:
    friend class CTVScene;
    friend struct tvscene::HandleAccess;
    CTVActor(CTVScene* scene, int index) : SceneObject(scene, index) {}
};
