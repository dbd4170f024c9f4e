#pragma once

// The folder a fuzz target writes its saves to: one per process, in memory where there is a
// tmpfs (a save synced to a disk runs twenty times slower). It is removed at exit; the folders
// of processes that are gone (a run stopped by a finding or by a kill) are removed at start.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::filesystem::path& workDir(const std::string& tag) {
    namespace fs = std::filesystem;
    static const fs::path dir = [&tag] {
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        const std::string prefix = "reys-fuzz-" + tag + "-";
        for (const auto& e : fs::directory_iterator(base, error)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e, error);
        }
        fs::path d = base / (prefix + std::to_string(getpid()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        });
        return d;
    }();
    return dir;
}

}  // namespace fuzz
