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

// How a program is started: variables added to the environment ("NAME=value"), and a file for
// its stderr (empty: the bench's own).
struct Launch {
    std::vector<std::string> environment;
    std::filesystem::path stderrTo;
};

// Starts `args` (the program first) with its stdout written to `output`, and waits for it.
inline GameRun runProgram(std::vector<std::string> args, const std::filesystem::path& output,
                          const Launch& how = {}) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> added = how.environment;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (std::string& e : added) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (!how.stderrTo.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, how.stderrTo.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    GameRun run;
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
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

// `reys --headless --data-dir DATA --script SCRIPT` with its answers written to `answers`.
inline GameRun runGame(const std::filesystem::path& script, const std::filesystem::path& data,
                       const std::filesystem::path& answers, const Launch& how = {}) {
    return runProgram(
        {REYS_BINARY, "--headless", "--data-dir", data.string(), "--script", script.string()},
        answers, how);
}

// The same, for the exit status alone.
inline int runGameScript(const std::filesystem::path& script, const std::filesystem::path& data,
                         const std::filesystem::path& answers) {
    return runGame(script, data, answers).status;
}

}  // namespace bench
