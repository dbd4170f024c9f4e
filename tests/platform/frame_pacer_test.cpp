#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FramePacer;

// A clock that only moves when a frame works or the pacer sleeps.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    double sleepShare = 1.0;  // how much of each asked sleep really passes
    FramePacer pacer(double hz) {
        return FramePacer(
            hz, [this] { return now; },
            [this](double s) {
                sleeps.push_back(s);
                now += s * sleepShare;
            });
    }
};

// Frame start times of a loop whose frames take `work(i)` seconds each.
template <class Work>
std::vector<double> runFrames(FakeTime& t, FramePacer& pacer, int frames, Work work) {
    std::vector<double> starts;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(t.now);
        t.now += work(i);
        pacer.endFrame();
    }
    return starts;
}

TEST(FramePacer, FastFramesStartOnePeriodApart) {
    for (double hz : {60.0, 144.0, 0.0}) {
        FakeTime t;
        FramePacer pacer = t.pacer(hz);
        const double period = 1.0 / (hz > 0 ? hz : 60.0);
        EXPECT_DOUBLE_EQ(pacer.period(), period) << hz;
        // Frames of 2 ms, and some of 9 ms, all shorter than the period.
        auto starts = runFrames(t, pacer, 50, [](int i) { return i % 7 == 3 ? 0.003 : 0.002; });
        for (size_t i = 2; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i] - starts[i - 1], period, 1e-9) << hz << " frame " << i;
        // It slept out the rest of each period and did not spin.
        EXPECT_EQ(t.sleeps.size(), starts.size() - 1) << hz;
    }
}

TEST(FramePacer, ASlowFrameIsNotCaughtUpOn) {
    FakeTime t;
    FramePacer pacer = t.pacer(60);
    const double period = 1.0 / 60;
    // A 50 ms frame (a scene being built) in the middle of 2 ms ones.
    auto starts = runFrames(t, pacer, 20, [](int i) { return i == 8 ? 0.050 : 0.002; });
    // The frame after the slow one starts at once, and the ones after it a period apart again:
    // no burst of frames to make up for the missed ones.
    EXPECT_NEAR(starts[9] - starts[8], 0.050, 1e-9);
    for (size_t i = 10; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], period, 1e-9) << "frame " << i;
}

// A pacer that keeps to the wall clock catches up on a short slow stretch, frames run one after
// another until they are back on the grid; a stretch longer than it may catch up on starts the
// count again, as without catching up.
TEST(FramePacer, CatchesUpOnAShortStretchWhenAllowed) {
    FakeTime t;
    FramePacer pacer = t.pacer(60);
    pacer.allowCatchUp(0.25);
    const double period = 1.0 / 60;
    // A 50 ms frame, then a 400 ms one, among 2 ms frames.
    auto starts = runFrames(t, pacer, 40, [](int i) {
        return i == 8 ? 0.050 : i == 20 ? 0.400 : 0.002;
    });
    // The frames after the 50 ms one start at once until the grid of periods from frame 1 is
    // reached again, and keep to that grid after it.
    EXPECT_NEAR(starts[10] - starts[9], 0.002, 1e-9);
    for (size_t i = 13; i <= 20; ++i)
        EXPECT_NEAR(starts[i] - starts[1], double(i - 1) * period, 1e-9) << "frame " << i;
    // After the 400 ms one the count starts again from its end.
    EXPECT_NEAR(starts[21] - starts[20], 0.400, 1e-9);
    for (size_t i = 23; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], period, 1e-9) << "frame " << i;
}

TEST(FramePacer, AFrameALittleLateKeepsTheBeat) {
    FakeTime t;
    FramePacer pacer = t.pacer(60);
    const double period = 1.0 / 60;
    // One frame of 20 ms: late by 3 ms, but within the next period.
    auto starts = runFrames(t, pacer, 12, [](int i) { return i == 5 ? 0.020 : 0.002; });
    // Frames still start on the same grid of periods from the first one.
    for (size_t i = 7; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[1], double(i - 1) * period, 1e-9) << "frame " << i;
}

TEST(FramePacer, ASleepThatEndsEarlyIsMadeUp) {
    FakeTime t;
    t.sleepShare = 0.5;  // every sleep passes half of what it was asked for
    FramePacer pacer = t.pacer(60);
    auto starts = runFrames(t, pacer, 10, [](int) { return 0.002; });
    for (size_t i = 2; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60, 2e-4) << "frame " << i;
}

TEST(FramePacer, TheRefreshCanChange) {
    FakeTime t;
    FramePacer pacer = t.pacer(60);
    runFrames(t, pacer, 3, [](int) { return 0.001; });
    pacer.setRefresh(120);
    auto starts = runFrames(t, pacer, 6, [](int) { return 0.001; });
    for (size_t i = 2; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 120, 1e-9) << "frame " << i;
    pacer.setRefresh(-5);  // unknown
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 60);
}

TEST(FramePacer, FollowsTheDisplaysRefreshAsItChanges) {
    FakeTime t;
    FramePacer pacer = t.pacer(60);
    double displayHz = 60;
    pacer.followRefresh([&] { return displayHz; });
    runFrames(t, pacer, 10, [](int) { return 0.001; });
    displayHz = 144;  // the window went to another display
    runFrames(t, pacer, int(FramePacer::kFramesPerRefreshCheck), [](int) { return 0.001; });
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 144);
    auto starts = runFrames(t, pacer, 5, [](int) { return 0.001; });
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 144, 1e-9) << "frame " << i;
    displayHz = 0;  // one that does not say
    runFrames(t, pacer, int(FramePacer::kFramesPerRefreshCheck), [](int) { return 0.001; });
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 60);
}

}  // namespace
