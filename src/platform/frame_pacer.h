#pragma once

#include <functional>

struct SDL_Window;

namespace platform {

// Keeps a window's frames to the display's refresh where presenting a frame does not wait for
// the display (SDL's software renderer, a GL without vsync): after each frame it sleeps out
// what is left of the refresh period, so that frames start evenly spaced instead of one after
// another as fast as the machine can draw them. The frames' start times are fixed steps of
// the period; a frame that takes longer than its period is not caught up on (the next one
// starts at once and the count starts again from it), so a slow stretch never turns into a
// burst of frames, unless it is allowed to catch up on a short stretch (a game that must keep
// to the wall clock). The clock and the sleep are injected for tests.
class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds, monotonic
    using Sleep = std::function<void(double)>;  // sleeps about that many seconds
    static constexpr double kUnknownRefreshHz = 60;

    // A display's refresh rate in Hz; 0 or less (unknown) is taken as 60.
    explicit FramePacer(double refreshHz, Clock clock = steadyClock(), Sleep sleep = threadSleep());

    // Paced to the refresh of the display showing the window (60 Hz when unknown), asked again
    // every so often: the window may be moved to another display.
    static FramePacer forWindow(SDL_Window* window);

    void setRefresh(double refreshHz);
    // Where the refresh rate is asked again every kFramesPerRefreshCheck frames.
    using RefreshSource = std::function<double()>;
    void followRefresh(RefreshSource source) { refreshSource_ = std::move(source); }
    static constexpr long kFramesPerRefreshCheck = 120;
    double period() const { return period_; }
    // Frames up to this many seconds behind their time are run at once, one after another, to
    // catch up; only a longer stretch starts the count again. 0 (the default): no catching up.
    void allowCatchUp(double seconds) { catchUp_ = seconds; }

    // Ends a frame: waits until the next frame is due, and counts it from there.
    void endFrame();

    // Seconds of std::chrono::steady_clock, and std::this_thread::sleep_for.
    static Clock steadyClock();
    static Sleep threadSleep();

private:
    Clock clock_;
    Sleep sleep_;
    RefreshSource refreshSource_;
    long frames_ = 0;
    double period_ = 1.0 / kUnknownRefreshHz;
    double catchUp_ = 0;
    double due_ = -1;  // when the next frame starts; negative before the first frame has ended
};

}  // namespace platform
