/*
 * Forwards an actor's calls to the object state behind it. Most setters just store a value there;
 * animation calls go to its animation clock and path calls to its follower. Attaching and
 * measuring also need the object's own data, which HandleAccess supplies. Without a state, setters
 * do nothing and getters return neutral values, so each method tests state_ before using it.
 */
#include "engine/CTVActor.h"

#include "scene/SceneData.h"

using tvscene::HandleAccess;
using tvscene::ObjectState;

CTVActor::CTVActor(CTVScene* scene, int index) : scene_(scene), index_(index) {}

CTVActor::~CTVActor() = default;

bool CTVActor::LoadTVA(const std::string& path, bool, bool)
{
    // Without a state this reports failure, just as a failed load does. Both flags are ignored.
    return state_ && state_->load(path);
}

void CTVActor::SetBlendingMode(int mode, int)
{
    if (state_)
        state_->blending = mode;
}

void CTVActor::SetAlphaTest(bool enable, int reference, bool depthWrite, int)
{
    if (!state_)
        return;
    state_->alphaTest = enable;
    state_->alphaReference = reference;
    state_->depthWrite = depthWrite;
}

void CTVActor::SetColor(TV_COLOR color, bool)
{
    if (state_)
        state_->color = color;
}

void CTVActor::SetEnabled(bool enabled)
{
    if (state_)
        state_->enabled = enabled;
}

bool CTVActor::IsEnabled() const
{
    return state_ && state_->enabled;
}

void CTVActor::SetPosition(float x, float y, float z)
{
    // Goes through the vector overload, which holds the state check.
    SetPosition(TV_3DVECTOR{x, y, z});
}

void CTVActor::SetPosition(const TV_3DVECTOR& position)
{
    if (state_)
        state_->position = position;
}

void CTVActor::SetRotation(float x, float y, float z)
{
    SetRotation(TV_3DVECTOR{x, y, z});
}

void CTVActor::SetRotation(const TV_3DVECTOR& rotation)
{
    if (state_)
        state_->rotation = rotation;
}

void CTVActor::SetScale(float x, float y, float z)
{
    SetScale(TV_3DVECTOR{x, y, z});
}

void CTVActor::SetScale(const TV_3DVECTOR& scale)
{
    if (state_)
        state_->scale = scale;
}

TV_3DVECTOR CTVActor::GetPosition() const
{
    return state_ ? state_->position : TV_3DVECTOR{};
}

TV_3DVECTOR CTVActor::GetRotation() const
{
    return state_ ? state_->rotation : TV_3DVECTOR{};
}

TV_3DVECTOR CTVActor::GetScale() const
{
    // The fallback is 1 on each axis, the scale that changes nothing, where position and rotation
    // fall back to zero.
    return state_ ? state_->scale : TV_3DVECTOR{1.0f, 1.0f, 1.0f};
}

void CTVActor::AttachTo(int parentType, int parentIndex, int, bool, bool)
{
    if (state_)
        state_->attach(*HandleAccess::data(*this), parentType, parentIndex);
}

CTVActor* CTVActor::Clone(const std::string&)
{
    if (!state_)
        return nullptr;
    // The copy is made in the same scene from a cloned state, so scene_ must not be null. The name
    // passed in is ignored.
    return HandleAccess::newActor(*scene_, state_->cloneState());
}

void CTVActor::GetBoundingBox(TV_3DVECTOR* boxMin, TV_3DVECTOR* boxMax) const
{
    if (state_) {
        state_->boundingBox(*HandleAccess::data(*this), boxMin, boxMax);
        return;
    }
    // Without a state the box is all zeros, and either pointer may be null.
    if (boxMin)
        *boxMin = {};
    if (boxMax)
        *boxMax = {};
}

void CTVActor::Destroy()
{
    HandleAccess::destroy(*this);
}

int CTVActor::GetIndex() const
{
    return index_;
}

int CTVActor::AddAnimationRange(int source, float startFrame, float endFrame, const std::string&)
{
    // addRange also returns -1 for an unknown source, so callers have one failure value to test.
    // The name is not kept.
    return state_ ? state_->animation.addRange(source, startFrame, endFrame) : -1;
}

int CTVActor::GetAnimationCount() const
{
    return state_ ? state_->animation.count() : 0;
}

void CTVActor::SetAnimationID(int id)
{
    // Unlike the other animation calls, this goes through the object state instead of straight to
    // the clock.
    if (state_)
        state_->selectAnimation(id);
}

int CTVActor::GetAnimationID() const
{
    return state_ ? state_->animation.current() : 0;
}

float CTVActor::GetAnimationLength(int id) const
{
    if (!state_)
        return 0.0f;
    const tvscene::AnimationState& a = state_->animation;
    // A negative id means the current animation; passed on as it is, it would give length 0.
    return a.length(id < 0 ? a.current() : id);
}

float CTVActor::GetAnimationFrame() const
{
    return state_ ? state_->animation.frame() : 0.0f;
}

void CTVActor::SetAnimationFrame(float frame)
{
    if (state_)
        state_->animation.setFrame(frame);
}

void CTVActor::SetAnimationLoop(bool loop)
{
    if (state_)
        state_->animation.setLoop(loop);
}

void CTVActor::PlayAnimation(float speed)
{
    // Does not rewind: after a run without looping has ended, the next forward tick ends it again
    // unless the frame is set back first.
    if (state_)
        state_->animation.play(speed);
}

void CTVActor::PauseAnimation()
{
    if (state_)
        state_->animation.pause();
}

void CTVActor::StopAnimation()
{
    if (state_)
        state_->animation.stop();
}

bool CTVActor::IsAnimationFinished() const
{
    return state_ && state_->animation.finished();
}

// Advances nothing; the animation moves through AnimationState::tick.
void CTVActor::Update() {}

void CTVActor::SetPath(CTVPath* path, bool orient)
{
    if (!state_)
        return;
    // A null path is the way to leave the current one.
    if (!path) {
        state_->follower.detach();
        return;
    }
    state_->follower.attach(HandleAccess::path(*path), orient);
}

void CTVActor::FollowPath(float speed, bool constantSpeed)
{
    if (!state_)
        return;
    state_->follower.speed = speed;
    state_->follower.constantSpeed = constantSpeed;
}

float CTVActor::GetPathPosition() const
{
    // The follower's position is reported only while a path is attached, although SetPathPosition
    // stores it either way.
    return state_ && state_->follower.attached() ? state_->follower.position : 0.0f;
}

void CTVActor::SetPathPosition(float position)
{
    if (state_)
        state_->follower.position = position;
}
