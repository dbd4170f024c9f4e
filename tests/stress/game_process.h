#pragma once

// The real game as a test driver plays it: `reys --headless --script -` on a save folder, one
// command written, one answer read back, and a SIGKILL whenever the test chooses.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace stress {

inline double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The game stopped answering: killed, or gone.
struct GameGone : std::runtime_error {
    GameGone() : std::runtime_error("the game is gone") {}
};

class GameProcess {
public:
    GameProcess(const std::filesystem::path& dataDir, uint64_t seed,
                const std::filesystem::path& errors) {
        int toGame[2], fromGame[2];
        if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        started_ = secondsNow();
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) dup2(err, 2);
            const std::string dir = dataDir.string(), seedText = std::to_string(seed);
            execl(REYS_BINARY, REYS_BINARY, "--headless", "--seed", seedText.c_str(), "--data-dir",
                  dir.c_str(), "--script", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in_ = toGame[1];
        out_ = fromGame[0];
    }
    ~GameProcess() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // One command, its one answer line. Throws GameGone when the game is killed or exits, and
    // when no answer comes within `timeoutSeconds`.
    std::string ask(const std::string& command, double timeoutSeconds = 60) {
        const std::string line = command + "\n";
        if (write(in_, line.data(), line.size()) != ssize_t(line.size())) throw GameGone();
        const double deadline = secondsNow() + timeoutSeconds;
        for (;;) {
            if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string answer = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return answer;
            }
            const int waitMs = int((deadline - secondsNow()) * 1000);
            if (waitMs <= 0) throw GameGone();
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, waitMs) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) throw GameGone();
            buffer_.append(chunk, size_t(n));
        }
    }

    void killNow() { kill(pid_, SIGKILL); }
    // Closes the game's input and waits for it; the wait status.
    int finish() {
        if (in_ >= 0) close(in_);
        in_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }
    pid_t pid() const { return pid_; }
    double started() const { return started_; }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    bool reaped_ = false;
    double started_ = 0;
    std::string buffer_;
};

}  // namespace stress
