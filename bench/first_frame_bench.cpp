// Cold start of the whole game to its first hub frame, headless and in a window, and the peak
// memory of the game's process in a window through the hub and a road.
//
// Each launch is `reys [--headless] --data-dir DIR --script -` fed `frames 1`: the time is taken
// from the spawn to the answer of that command, which the game writes once the hub's first frame
// has run (and, in a window, has been drawn and presented). The window needs a display: without
// DISPLAY the window cases are skipped (scripts/perf-report runs them under xvfb-run).
// Peak memory is the child's own maximum resident set (wait4), headless beside windowed.
// Targets: 150 ms headless and in a window, 60 MB in a window.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kHeadlessBudgetMs = 150;
constexpr double kWindowBudgetMs = 150;
constexpr double kWindowMemoryBudgetMB = 60;

struct Launch {
    double firstAnswerMs = -1;  // spawn to the first answer line
    double peakMB = 0;
    int status = -1;
};

// Runs the game on `commands` (written to its standard input), timing the first answer.
Launch launch(bool headless, const fs::path& data, const std::string& commands) {
    Launch result;
    int toGame[2], fromGame[2];
    if (pipe2(toGame, O_CLOEXEC) != 0) return result;
    if (pipe2(fromGame, O_CLOEXEC) != 0) return result;
    std::string binary = REYS_BINARY, dataDir = data.string();
    std::vector<char*> argv = {binary.data()};
    if (headless) argv.push_back(const_cast<char*>("--headless"));
    argv.push_back(const_cast<char*>("--data-dir"));
    argv.push_back(dataDir.data());
    argv.push_back(const_cast<char*>("--script"));
    argv.push_back(const_cast<char*>("-"));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int started = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toGame[0]);
    close(fromGame[1]);
    if (started != 0) {
        close(toGame[1]);
        close(fromGame[0]);
        return result;
    }
    if (write(toGame[1], commands.data(), commands.size()) != ssize_t(commands.size())) {
        // The game reads what arrived; a short write shows as a failed run below.
    }
    close(toGame[1]);
    char buffer[4096];
    bool answered = false;
    for (;;) {
        pollfd readable{fromGame[0], POLLIN, 0};
        if (poll(&readable, 1, 60000) != 1) break;
        const ssize_t n = read(fromGame[0], buffer, sizeof buffer);
        if (n <= 0) break;
        if (!answered && std::string(buffer, size_t(n)).find('\n') != std::string::npos) {
            result.firstAnswerMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            answered = true;
        }
    }
    close(fromGame[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakMB = double(usage.ru_maxrss) / 1024.0;
    return result;
}

fs::path freshFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

void BM_ColdStartToFirstHubFrame(benchmark::State& state) {
    const bool headless = state.range(0) == 0;
    if (!headless && !haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const fs::path dir = freshFolder("reys-first-frame-");
    // The save exists, as it does for a player past the first launch.
    launch(headless, dir / "save", "quit\n");
    double totalMs = 0, worstMs = 0;
    long runs = 0;
    for (auto _ : state) {
        const Launch l = launch(headless, dir / "save", "frames 1\nquit\n");
        if (l.status != 0 || l.firstAnswerMs < 0) {
            state.SkipWithError("the game did not start or did not answer");
            break;
        }
        totalMs += l.firstAnswerMs;
        worstMs = std::max(worstMs, l.firstAnswerMs);
        ++runs;
    }
    if (runs > 0) {
        state.counters["first_frame_ms"] = totalMs / double(runs);
        state.counters["worst_ms"] = worstMs;
        state.counters["budget_ms"] = headless ? kHeadlessBudgetMs : kWindowBudgetMs;
    }
    state.SetLabel(headless ? "headless" : "window");
    fs::remove_all(dir);
}
BENCHMARK(BM_ColdStartToFirstHubFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// The hub with its panels opened, then 10 s of game time on the longest road, throttle held.
void BM_PeakMemoryThroughHubAndRoad(benchmark::State& state) {
    const bool headless = state.range(0) == 0;
    if (!headless && !haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const fs::path dir = freshFolder("reys-peak-memory-");
    const std::string play =
        "frames 30\n"
        "tap Menu/ShowAZS\nframes 10\nkey escape\n"
        "tap Menu/ShowAvtoshkola\nframes 10\nkey escape\n"
        "set fuelIzh2715 1000\n"
        "load 6\ntap OnZazhiganie\npress Acceler\nframes 600\nrelease Acceler\n"
        "load 0\nframes 30\nquit\n";
    Launch last;
    for (auto _ : state) {
        last = launch(headless, dir / "save", play);
        if (last.status < 0) {
            state.SkipWithError("the game did not finish the run");
            break;
        }
    }
    state.counters["peak_MB"] = last.peakMB;
    state.counters["budget_MB"] = kWindowMemoryBudgetMB;
    state.SetLabel(headless ? "headless" : "window");
    fs::remove_all(dir);
}
BENCHMARK(BM_PeakMemoryThroughHubAndRoad)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
