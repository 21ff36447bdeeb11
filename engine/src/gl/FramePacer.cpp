/*
 * Sleeps after a swap until the frame interval is over, using a clock and a sleep function handed
 * in by the owner.
 */
#include "gl/FramePacer.h"

#include <utility>

namespace gl {

namespace {

constexpr int kUnknownRefreshHz = 60;

} // namespace

FramePacer::FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

double FramePacer::intervalFor(bool vsync, int refreshHz)
{
    if (!vsync)
        return 0.0;
    return 1.0 / static_cast<double>(refreshHz > 0 ? refreshHz : kUnknownRefreshHz);
}

void FramePacer::setInterval(double seconds)
{
    interval_ = seconds > 0.0 ? seconds : 0.0;
}

void FramePacer::frameDone()
{
    const double now = clock_();
    const double due = last_ + interval_;
    if (!started_ || interval_ <= 0.0 || now >= due) {
        last_ = now;
        started_ = true;
        return;
    }
    sleep_(due - now);
    // Set to due, not to the time of waking, so oversleeping does not add up over frames.
    last_ = due;
}

} // namespace gl
