// The longest road, build index 6 (BLIZKIY to PUSTOSH, 686 km), driven through the real game:
// `reys --headless --script` with a fresh save, the starting car's tank filled, the ignition on
// and the throttle held from the spawn to the finish. Reported in one run: the wall time of the
// whole launch against its budget of 0.1 s (Box2D's own steps take about that much of it), the
// game time it covered, and the peak memory of the game's process (getrusage of the child)
// against its budget of 80 MB.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.h"

namespace {

constexpr double kWallBudgetSeconds = 0.1;
constexpr double kMemoryBudgetMB = 80.0;
constexpr double kFrameSeconds = 1.0 / 60.0;  // the console's default frame

void BM_DriveTheLongestRoad(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("reys-route-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "drive.reys", answers = dir / "answers.txt";
    // The finish stands 686 x 3.807 units right of the spawn at 3.42.
    std::ofstream(script) << "set fuelIzh2715 1000\n"
                             "load 6\n"
                             "tap OnZazhiganie\n"
                             "press Acceler\n"
                             "until x >= 2615.02 max 200000\n"
                             "vehicle\n";
    double wall = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int status = bench::runGameScript(script, dir / "save", answers);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the game failed to start, or a command of the drive failed");
            break;
        }
    }

    // The answer of `until` is the number of frames the drive took.
    std::ifstream in(answers);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    long frames = 0;
    if (lines.size() >= 5) std::sscanf(lines[4].c_str(), "ok %ld", &frames);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    double peakMB = double(usage.ru_maxrss) / 1024.0;

    state.counters["wall_s"] = wall;
    state.counters["wall_budget_s"] = kWallBudgetSeconds;
    state.counters["game_s"] = double(frames) * kFrameSeconds;
    state.counters["game_s_per_wall_s"] = wall > 0 ? double(frames) * kFrameSeconds / wall : 0;
    state.counters["peak_MB"] = peakMB;
    state.counters["peak_budget_MB"] = kMemoryBudgetMB;
    if (lines.size() >= 6) state.SetLabel(lines[5]);
    fs::remove_all(dir);
}
BENCHMARK(BM_DriveTheLongestRoad)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
