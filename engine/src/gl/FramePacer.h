#pragma once

#include <functional>

namespace gl {

// Holds presents to the display's refresh interval where the driver's swap returns sooner
// (software drivers may ignore the swap interval and would draw as fast as they can).
class FramePacer {
public:
    using Clock = std::function<double()>;         // monotonic seconds
    using Sleep = std::function<void(double)>;     // seconds

    FramePacer(Clock clock, Sleep sleep);

    // The interval for a vsync setting and a refresh rate in Hz (0: unknown, taken as 60);
    // 0 without vsync, which leaves frames uncapped.
    static double intervalFor(bool vsync, int refreshHz);
    void setInterval(double seconds);
    // True when presents are held to an interval, so an unchanged frame can wait without
    // being drawn and the loop still runs at the refresh rate.
    bool paces() const { return interval_ > 0.0; }
    // Called after each swap: waits out what is left of the interval since the last frame.
    // A late frame starts the next interval from its own end, so no burst catches up.
    void frameDone();

private:
    Clock clock_;
    Sleep sleep_;
    double interval_ = 0.0;
    double last_ = 0.0;
    bool started_ = false;
};

} // namespace gl
