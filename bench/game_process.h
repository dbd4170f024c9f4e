#pragma once

// Starts the real game on a console script, as a test driver does, and waits for it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// `reys --headless --data-dir DATA --script SCRIPT` with its answers written to `answers`.
// Returns the game's exit status, or -1 when it could not start or did not exit by itself.
inline int runGameScript(const std::filesystem::path& script, const std::filesystem::path& data,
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
    pid_t pid;
    int started = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench
