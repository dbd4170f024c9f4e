#include "platform/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

FramePacer::FramePacer(double refreshHz, Clock clock, Sleep sleep)
    : clock_(std::move(clock)), sleep_(std::move(sleep)) {
    setRefresh(refreshHz);
}

FramePacer FramePacer::forWindow(SDL_Window* window) {
    auto refresh = [window]() -> double {
        SDL_DisplayMode mode{};
        const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
        return mode.refresh_rate;
    };
    FramePacer pacer(refresh());
    pacer.followRefresh(refresh);
    return pacer;
}

void FramePacer::setRefresh(double refreshHz) {
    period_ = 1.0 / (refreshHz > 0 ? refreshHz : kUnknownRefreshHz);
}

void FramePacer::endFrame() {
    if (refreshSource_ && ++frames_ % kFramesPerRefreshCheck == 0) setRefresh(refreshSource_());
    double now = clock_();
    if (due_ < 0 || now >= due_ + std::max(period_, catchUp_)) {
        // The first frame, or one that ran past its period and the next (or past what may be
        // caught up on): count from now.
        due_ = now + period_;
        return;
    }
    // A sleep may end a little early: sleep again for what is left, down to a tenth of a
    // millisecond, which is below what a display can show.
    while (now < due_ - 1e-4) {
        sleep_(due_ - now);
        now = clock_();
    }
    due_ += period_;
}

FramePacer::Clock FramePacer::steadyClock() {
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

FramePacer::Sleep FramePacer::threadSleep() {
    return
        [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
}

}  // namespace platform
