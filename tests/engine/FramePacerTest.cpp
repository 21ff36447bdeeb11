/*
 * Checks frame pacing without real waiting. The pacer takes its clock and its sleep as callables,
 * so the test moves a plain variable forward by each frame's work, calls frameDone() and records
 * the wait it asked for.
 */
#include "gl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FramePacerTest, IntervalFollowsVSyncAndTheRefreshRate)
{
    const struct {
        bool vsync;
        int refreshHz;
        double interval;
    } cases[] = {{true, 60, 1.0 / 60}, {true, 75, 1.0 / 75}, {true, 0, 1.0 / 60}, {false, 60, 0.0}};
    // A refresh rate of 0 counts as unknown and falls back to 60 Hz; an interval of 0 means no
    // waiting.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(gl::FramePacer::intervalFor(c.vsync, c.refreshHz), c.interval)
            << c.vsync << " " << c.refreshHz;
}

TEST(FramePacerTest, EarlySwapsWaitOutTheIntervalLateOnesDoNotCatchUp)
{
    const struct {
        const char* what;
        double interval;
        std::vector<double> work;    // seconds from each frame's start to its swap's return
        std::vector<double> sleeps;  // expected waits after each swap
    } cases[] = {
        {"swap ignores vsync", 0.010, {0.002, 0.002, 0.002}, {0.0, 0.008, 0.008}},
        {"swap honours vsync", 0.010, {0.010, 0.010}, {0.0, 0.0}},
        // The late frame ends at 0.012 + 0.015; the next is due 10 ms after that.
        {"a late frame", 0.010, {0.012, 0.015, 0.004}, {0.0, 0.0, 0.006}},
        {"vsync off", 0.0, {0.002, 0.002}, {0.0, 0.0}},
    };
    // The first frameDone() has no earlier frame to measure from, so it does not wait; after that
    // 2 ms of work in a 10 ms interval leaves 8 ms.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double now = 0.0;
        std::vector<double> sleeps;
        double slept = 0.0;
        // The fake sleep must move the clock too, or the next frame would seem to start before the
        // wait was over.
        gl::FramePacer pacer([&] { return now; }, [&](double s) { slept += s; now += s; });
        pacer.setInterval(c.interval);
        for (const double w : c.work) {
            now += w;
            slept = 0.0;
            pacer.frameDone();
            sleeps.push_back(slept);
        }
        ASSERT_EQ(sleeps.size(), c.sleeps.size());
        for (std::size_t i = 0; i < sleeps.size(); ++i)
            EXPECT_NEAR(sleeps[i], c.sleeps[i], 1e-9) << "frame " << i;
    }
}

} // namespace
