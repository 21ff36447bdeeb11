/*
 * Forwards an actor's animation and path calls to the ObjectState its handle owns. Destroying the
 * handle drops that state, so calls that need it test state_ first and otherwise do nothing or
 * return a neutral value. Speeds given to PlayAnimation and FollowPath take effect in the later
 * ticks of the clock and the follower.
 */
#include "engine/CTVActor.h"

#include "scene/SceneData.h"

using tvscene::HandleAccess;

bool CTVActor::LoadTVA(const std::string& path, bool, bool)
{
    return state_ && state_->load(path);
}

CTVActor* CTVActor::Clone(const std::string&)
{
    if (!state_)
        return nullptr;
    return HandleAccess::newActor(*scene_, state_->cloneState());
}

int CTVActor::AddAnimationRange(int source, float startFrame, float endFrame, const std::string&)
{
    return state_ ? state_->animation.addRange(source, startFrame, endFrame) : -1;
}

int CTVActor::GetAnimationCount() const
{
    return state_ ? state_->animation.count() : 0;
}

// Goes through ObjectState, not straight to the clock, because the once-per-object flag for
// unknown ids lives there.
void CTVActor::SetAnimationID(int id)
{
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
    // A negative id means the current animation: with 2 selected, -1 gives the length of 2.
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

void CTVActor::Update() {}

void CTVActor::SetPath(CTVPath* path, bool orient)
{
    if (!state_)
        return;
    if (!path) {
        state_->follower.detach();
        return;
    }
    // The follower gets its own shared pointer, so the nodes stay alive even if the path handle
    // goes first.
    state_->follower.attach(HandleAccess::path(*path), orient);
}

void CTVActor::FollowPath(float speed, bool constantSpeed)
{
    if (!state_)
        return;
    state_->follower.speed = speed;
    state_->follower.constantSpeed = constantSpeed;
}

// Reads 0 without a path, even after SetPathPosition has stored a value.
float CTVActor::GetPathPosition() const
{
    return state_ && state_->follower.attached() ? state_->follower.position : 0.0f;
}

void CTVActor::SetPathPosition(float position)
{
    if (state_)
        state_->follower.position = position;
}
