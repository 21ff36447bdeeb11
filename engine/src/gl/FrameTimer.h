#pragma once

#include <cstddef>
#include <deque>

namespace gl {

// Time between consecutive presents, as the mean of the last `frames` measurements.
class FrameTimer {
public:
    // Without smoothing only the last present-to-present time counts.
    void setSmoothing(bool enabled, int frames);
    // Records a present at `seconds` on a monotonic clock.
    void markPresent(double seconds);
    // Milliseconds; 0 until two presents were marked.
    float milliseconds() const;

private:
    void trim();

    std::deque<double> samples_;
    std::size_t window_ = 1;
    double last_ = 0.0;
    bool started_ = false;
};

} // namespace gl
