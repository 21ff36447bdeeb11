/*
 * Keeps the list of animation ranges and moves the current one's frame forward. The frame counts
 * from the start of its range, and timelineFrame adds that start to give the absolute position.
 * Range 0 exists from construction, so current_ can index the list without a check.
 */
#include "scene/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace tvscene {

void AnimationState::reset(float timelineLength)
{
    *this = AnimationState{};
    ranges_[0].end = std::max(0.0f, timelineLength);
}

int AnimationState::addRange(int source, float start, float end)
{
    if (source < 0 || source >= count())
        return -1;
    const float base = ranges_[source].start;
    // Frames are relative to the source: 5 to 15 within a range starting at 10 becomes 15 to 25.
    // An end before the start gives an empty range.
    ranges_.push_back(Range{base + start, base + std::max(start, end)});
    return count() - 1;
}

float AnimationState::length(int id) const
{
    if (id < 0 || id >= count())
        return 0.0f;
    return ranges_[id].end - ranges_[id].start;
}

bool AnimationState::select(int id)
{
    if (id < 0 || id >= count())
        return false;
    // Speed, looping and the playing flag carry over to the new animation.
    current_ = id;
    frame_ = 0.0f;
    finished_ = false;
    return true;
}

void AnimationState::setFrame(float frame)
{
    // A non-finite frame (e.g. from a damaged save) would later index outside the samples.
    if (!std::isfinite(frame))
        return;
    frame_ = std::clamp(frame, 0.0f, length(current_));
    finished_ = false;
}

void AnimationState::setLoop(bool loop)
{
    loop_ = loop;
    if (loop)
        finished_ = false;
}

void AnimationState::play(float speed)
{
    if (std::isfinite(speed))
        speed_ = speed;
    playing_ = true;
}

void AnimationState::stop()
{
    playing_ = false;
    frame_ = 0.0f;
    finished_ = false;
}

void AnimationState::tick(float seconds, float rate)
{
    // At speed 0 nothing moves, so not even an empty animation finishes.
    if (!playing_ || speed_ == 0.0f)
        return;
    const float total = length(current_);
    const float next = frame_ + speed_ * rate * seconds;
    if (!std::isfinite(next))
        return;
    frame_ = next;
    if (loop_ && total > 0.0f) {
        // fmod keeps the sign, so playing backwards needs the step below: with 40 frames, -5
        // becomes 35.
        frame_ = std::fmod(frame_, total);
        if (frame_ < 0.0f)
            frame_ += total;
        return;
    }
    if (frame_ >= total) {
        frame_ = total;
        playing_ = false;
        // A looping animation gets here only when it is empty, and then it does not count as
        // finished.
        finished_ = !loop_;
    }
    frame_ = std::max(frame_, 0.0f);
}

float AnimationState::timelineFrame() const
{
    return ranges_[current_].start + frame_;
}

}  // namespace tvscene
