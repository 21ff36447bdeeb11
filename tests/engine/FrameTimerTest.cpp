/*
 * Feeds hand-made present times to the frame timer and checks the milliseconds it reports: the
 * mean of the latest frames, or the last frame alone when smoothing is off.
 */
#include "gl/FrameTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameTimerTest, MeanOfTheLastFrames)
{
    const struct {
        bool smoothing;
        int frames;
        std::vector<double> presents;  // seconds
        float expectedMs;
    } cases[] = {
        {true, 10, {}, 0.0f},
        {true, 10, {1.0}, 0.0f},
        {true, 10, {1.0, 1.010}, 10.0f},
        {true, 10, {1.0, 1.010, 1.040}, 20.0f},
        // Twelve frames of 10 ms after one of 250 ms: the long one has left the window.
        {true, 10, {0.0, 0.250, 0.26, 0.27, 0.28, 0.29, 0.30, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36}, 10.0f},
        {false, 10, {1.0, 1.010, 1.040}, 30.0f},
    };
    // A frame length needs two presents, so none or one gives 0. Presents at 1.0, 1.010 and 1.040
    // make frames of 10 and 30 ms: 20 smoothed, 30 without smoothing.
    for (const auto& c : cases) {
        gl::FrameTimer timer;
        timer.setSmoothing(c.smoothing, c.frames);
        for (const double t : c.presents)
            timer.markPresent(t);
        EXPECT_NEAR(timer.milliseconds(), c.expectedMs, 0.01f) << c.presents.size() << " presents";
    }
}

TEST(FrameTimerTest, ShrinkingTheWindowKeepsTheNewestFrames)
{
    gl::FrameTimer timer;
    timer.setSmoothing(true, 10);
    for (const double t : {0.0, 0.100, 0.110, 0.120})
        timer.markPresent(t);
    // The frames are 100, 10 and 10 ms; keeping the 100 would raise the mean above 10.
    timer.setSmoothing(true, 2);
    EXPECT_NEAR(timer.milliseconds(), 10.0f, 0.01f);
}

} // namespace
