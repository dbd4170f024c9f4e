/*
 * Refills the stream's buffer in short polls, so that the quit flag and the idle callback get
 * their turn between waits.
 */
#include "platform/signal_aware_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/engine.h"

namespace platform {

namespace {
// How often a wait for input looks at the quit flag.
constexpr int kQuitCheckMs = 50;
}  // namespace

std::streambuf::int_type SignalAwareInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    while (!Engine::quitSignalled()) {
        pollfd p{fd_, POLLIN, 0};
        int ready = poll(&p, 1, kQuitCheckMs);
        // An interrupted poll is no failure: its -1 passes on to the idle branch, and the loop
        // checks the flag again.
        if (ready < 0 && errno != EINTR) {
            readError_ = errno;
            return traits_type::eof();
        }
        if (ready <= 0) {
            if (onIdle) onIdle();
            continue;
        }
        ssize_t n = read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) readError_ = errno;
        // Zero is the end of input and leaves readError_ as it was.
        if (n <= 0) return traits_type::eof();
        // The flag is next checked once these n bytes are used up.
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(*gptr());
    }
    return traits_type::eof();
}

}  // namespace platform
