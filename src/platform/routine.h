#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

// A routine that waits and resumes: a coroutine started by a component, resumed by the scene after
// the frame's updates once its wait is over. Awaiting nextFrame() waits one frame,
// waitFrames(n) n frames, waitSeconds(s) that much game time.
class Routine {
public:
    struct promise_type {
        int framesLeft = 0;
        double secondsLeft = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Called once a frame after the frame in which the routine last waited, with that frame's
    // duration; resumes the routine when its wait is over.
    void tick(double dt) {
        if (done()) return;
        auto& p = handle_.promise();
        if (p.framesLeft > 0) {
            if (--p.framesLeft > 0) return;
        } else if (p.secondsLeft > 0) {
            p.secondsLeft -= dt;
            if (p.secondsLeft > 1e-6) return;
        }
        handle_.resume();
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitFrames {
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().framesLeft = frames;
        h.promise().secondsLeft = 0;
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().framesLeft = 0;
        h.promise().secondsLeft = seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitFrames nextFrame() { return {1}; }
inline WaitFrames waitFrames(int n) { return {n}; }
inline WaitSeconds waitSeconds(double s) { return {s}; }

}  // namespace platform
