#pragma once

// Starts the real game on a console script, as a test driver does, and waits for it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// One launch of the game: its exit status (-1 when it could not start or did not exit by
// itself), the wall time from the launch to its exit, the processor time it took (user and
// system) and its peak resident memory.
struct GameRun {
    int status = -1;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMB = 0;
};

// `reys --headless --data-dir DATA --script SCRIPT` with its answers written to `answers`.
inline GameRun runGame(const std::filesystem::path& script, const std::filesystem::path& data,
                       const std::filesystem::path& answers) {
    std::string binary = REYS_BINARY, dataDir = data.string(), scriptPath = script.string();
    std::vector<char*> argv = {
        binary.data(),  const_cast<char*>("--headless"), const_cast<char*>("--data-dir"),
        dataDir.data(), const_cast<char*>("--script"),   scriptPath.data(),
        nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    GameRun run;
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int started = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMB = double(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The same, for the exit status alone.
inline int runGameScript(const std::filesystem::path& script, const std::filesystem::path& data,
                         const std::filesystem::path& answers) {
    return runGame(script, data, answers).status;
}

}  // namespace bench
