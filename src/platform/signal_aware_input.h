#pragma once
// A line source over a file descriptor (the console's script or standard input) that gives up as
// soon as SIGINT or SIGTERM has asked the game to quit. A plain blocking read cannot do that: a
// signal that lands just before the read starts would leave the game waiting for input for ever,
// and a script that never ends (/dev/zero) would be read on for ever.

#include <array>
#include <functional>
#include <istream>
#include <streambuf>

namespace platform {

class SignalAwareInput : public std::streambuf {
public:
    explicit SignalAwareInput(int fd) : fd_(fd) {}

    // Called while the source waits for input, every few tens of milliseconds: the game has
    // no frame running then, and its save still has to be written on time.
    std::function<void()> onIdle;

    // The errno of a read that failed and so ended the input; 0 when it ended as input does.
    int readError() const { return readError_; }

protected:
    int_type underflow() override;

private:
    int fd_;
    int readError_ = 0;
    std::array<char, 4096> buffer_{};
};

}  // namespace platform
