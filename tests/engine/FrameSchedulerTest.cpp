// The main loop's frame schedule over 10,000 simulated frames: sleeps that oversleep and frames that overrun are
// made up by the next slots, so the rate stays 60.0; a frame more than a period late starts the grid again instead
// of a burst of frames to catch up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/FrameScheduler.h"

namespace {

TEST(FrameSchedulerTest, KeepsTheRateOverTenThousandFramesWithLateOnes) {
    constexpr double kPeriod = 1.0 / 60;
    constexpr int kFrames = 10000;
    struct Case {
        const char* what;
        double work;       // a frame's work, in periods
        double oversleep;  // how much later than asked each sleep ends, seconds
        int lateEvery;     // every n-th frame overruns (0: none)
        double lateWork;   // its work, in periods
        double minFps, maxFps;
        int restarts;  // of the grid
    };
    const Case cases[] = {
        {"on time", 0.3, 0, 0, 0, 59.999, 60.001, 0},
        {"every sleep a little long", 0.3, 0.0004, 0, 0, 59.999, 60.001, 0},
        {"a frame one and a half periods long every 10", 0.3, 0.0002, 10, 1.5, 59.999, 60.001, 0},
        {"every other frame 1.2 periods long", 0.5, 0, 2, 1.2, 59.999, 60.001, 0},
        // Three periods long: the grid starts again after each, which loses its two extra periods (59.89 a second).
        {"a stall of three periods every 1000", 0.3, 0, 1000, 3.0, 59.885, 59.9, 10},
    };
    for (const Case& c : cases) {
        engine::FrameScheduler schedule(60);
        double now = 0, shortestGap = 1;
        double lastStart = -1, secondStart = 0;  // the grid starts when the first frame is done
        for (int f = 0; f < kFrames; ++f) {
            if (lastStart >= 0) shortestGap = std::min(shortestGap, now - lastStart);
            lastStart = now;
            if (f == 1) secondStart = now;
            const bool late = c.lateEvery > 0 && f % c.lateEvery == c.lateEvery - 1;
            now += (late ? c.lateWork : c.work) * kPeriod;
            const double next = schedule.Next(now);
            if (next > now) now = next + c.oversleep;
        }
        const double fps = (kFrames - 2) / (lastStart - secondStart);
        EXPECT_GE(fps, c.minFps) << c.what;
        EXPECT_LE(fps, c.maxFps) << c.what;
        EXPECT_EQ(schedule.restarts(), c.restarts) << c.what;
        // Catching up never starts two frames closer than one frame's work.
        EXPECT_GE(shortestGap, c.work * kPeriod - 1e-9) << c.what;
    }
}

TEST(FrameSchedulerTest, NoRateStartsEveryFrameAtOnce) {
    engine::FrameScheduler schedule(0);
    EXPECT_EQ(schedule.Next(5.0), 5.0);
    schedule.SetRate(-3);
    EXPECT_EQ(schedule.Next(7.0), 7.0);
}

}  // namespace
