#pragma once
// A line source over a file descriptor (the console's standard input) that gives up as soon as
// SIGINT or SIGTERM has asked the game to quit. A plain blocking read cannot do that: a signal
// that lands just before the read starts would leave the game waiting for input for ever.

#include <array>
#include <istream>
#include <streambuf>

namespace platform {

class SignalAwareInput : public std::streambuf {
public:
    explicit SignalAwareInput(int fd) : fd_(fd) {}

protected:
    int_type underflow() override;

private:
    int fd_;
    std::array<char, 4096> buffer_{};
};

}  // namespace platform
