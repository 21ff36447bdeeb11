/*
 * Keeps a sliding window of present-to-present times in milliseconds and averages it.
 */
#include "gl/FrameTimer.h"

#include <algorithm>
#include <numeric>

namespace gl {

void FrameTimer::setSmoothing(bool enabled, int frames)
{
    // A frame count of 0 or less counts as 1, and a smaller window drops the oldest samples at
    // once.
    window_ = enabled ? static_cast<size_t>(std::clamp(frames, 1, 1000)) : 1;
    trim();
}

void FrameTimer::trim()
{
    while (samples_.size() > window_)
        samples_.pop_front();
}

void FrameTimer::markPresent(double seconds)
{
    // The first present has no predecessor, so it only sets the starting point.
    if (started_) {
        samples_.push_back((seconds - last_) * 1000.0);
        trim();
    }
    last_ = seconds;
    started_ = true;
}

float FrameTimer::milliseconds() const
{
    if (samples_.empty())
        return 0.0f;
    const double sum = std::accumulate(samples_.begin(), samples_.end(), 0.0);
    return static_cast<float>(sum / static_cast<double>(samples_.size()));
}

} // namespace gl
