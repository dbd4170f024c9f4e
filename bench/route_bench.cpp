// The longest road, build index 6 (BLIZKIY to PUSTOSH, 686 km), driven through the real game:
// `reys --headless --script` with a fresh save, the starting car's tank filled, the ignition on
// and the throttle held from the spawn to the finish.
//
// One launch is a poor figure on a shared machine: launches of one build, back to back, differ by
// tens of milliseconds. So the run launches the game several times on each of three scripts in
// turn, every launch on a fresh save:
//   the drive;
//   the start-up alone, an empty script (the save made, the hub built, the flush, the exit);
//   the start-up and `load 6` (the road built as well, none of it driven).
// Reported: the median wall time of the drive against its budget of 0.1 s, its fastest launch,
// its processor time (user and system; the wall time also holds what the process waits for, the
// save's syncs among it), the medians of the two baselines and what the drive adds to the
// loaded road, the game time it covered, whether every drive ended on the same line, and the
// peak memory of the game's process against its budget of 80 MB.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_process.h"

namespace {

constexpr double kWallBudgetSeconds = 0.1;
constexpr double kMemoryBudgetMB = 80.0;
constexpr double kFrameSeconds = 1.0 / 60.0;  // the console's default frame
constexpr int kLaunches = 7;                  // of each script

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void BM_DriveTheLongestRoad(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("reys-route-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path drive = dir / "drive.reys", empty = dir / "empty.reys", load = dir / "load.reys";
    // The finish stands 686 x 3.807 units right of the spawn at 3.42.
    std::ofstream(drive) << "set fuelIzh2715 1000\n"
                            "load 6\n"
                            "tap OnZazhiganie\n"
                            "press Acceler\n"
                            "until x >= 2615.02 max 200000\n"
                            "vehicle\n";
    std::ofstream(empty) << "";
    std::ofstream(load) << "load 6\n";
    fs::path answers = dir / "answers.txt", save = dir / "save";

    std::vector<double> driveWall, driveCpu, emptyWall, loadWall;
    double peakMB = 0;
    long frames = 0;
    std::string endLine;
    bool endsAlike = true;
    auto launch = [&](const fs::path& script) {
        fs::remove_all(save);
        bench::GameRun run = bench::runGame(script, save, answers);
        if (run.status != 0) state.SkipWithError("the game failed, or a command of a script did");
        return run;
    };
    for (auto _ : state) {
        for (int i = 0; i < kLaunches; ++i) {
            bench::GameRun run = launch(drive);
            if (run.status != 0) break;
            driveWall.push_back(run.wallSeconds);
            driveCpu.push_back(run.cpuSeconds);
            peakMB = std::max(peakMB, run.peakMB);
            // The answer of `until` is the number of frames the drive took.
            std::vector<std::string> lines = readLines(answers);
            if (lines.size() >= 5) std::sscanf(lines[4].c_str(), "ok %ld", &frames);
            std::string end = lines.size() >= 6 ? lines[5] : "";
            if (i == 0) endLine = end;
            endsAlike = endsAlike && end == endLine;

            if ((run = launch(empty)).status != 0) break;
            emptyWall.push_back(run.wallSeconds);
            if ((run = launch(load)).status != 0) break;
            loadWall.push_back(run.wallSeconds);
        }
    }

    double wall = median(driveWall);
    state.counters["wall_s"] = wall;
    state.counters["wall_budget_s"] = kWallBudgetSeconds;
    state.counters["wall_min_s"] =
        driveWall.empty() ? 0 : *std::min_element(driveWall.begin(), driveWall.end());
    state.counters["cpu_s"] = median(driveCpu);
    state.counters["startup_s"] = median(emptyWall);
    state.counters["load_s"] = median(loadWall);
    state.counters["drive_s"] = wall - median(loadWall);
    state.counters["game_s"] = double(frames) * kFrameSeconds;
    state.counters["game_s_per_wall_s"] = wall > 0 ? double(frames) * kFrameSeconds / wall : 0;
    state.counters["ends_alike"] = endsAlike ? 1 : 0;
    state.counters["peak_MB"] = peakMB;
    state.counters["peak_budget_MB"] = kMemoryBudgetMB;
    state.SetLabel(endLine);
    fs::remove_all(dir);
}
BENCHMARK(BM_DriveTheLongestRoad)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
