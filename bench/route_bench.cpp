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
//
// Beside the drive, in the same turns, its floor: what no launch of this drive can go below.
//   empty_linked: a program that does nothing, linked with the game's libraries (the run checks
//     that it loads the same ones): starting the process and loading them;
//   box2d_step: the wall time inside b2World::Step during the drive, which the game sums when
//     REYS_STEP_CLOCK is set and says on stderr at its exit, from a launch of its own (the clock
//     reads would slow the timed drive);
// floor = empty_linked + box2d_step, and the drive's wall time over it. empty_bare, a program
// linked with nothing, shows what the libraries alone add to every launch.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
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

// The names of the shared libraries a program loads, as the loader lists them without running it.
std::set<std::string> librariesOf(const char* binary, const std::filesystem::path& listing) {
    bench::runProgram({binary}, listing, {{"LD_TRACE_LOADED_OBJECTS=1"}, {}});
    std::set<std::string> names;
    for (const std::string& line : readLines(listing)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        names.insert(line.substr(start, line.find_first_of(" \t", start) - start));
    }
    return names;
}

// The seconds in "reys: b2World::Step ran N times in S s", or a negative number without it.
double stepSeconds(const std::filesystem::path& stderrFile) {
    for (const std::string& line : readLines(stderrFile)) {
        long long steps = 0;
        double seconds = 0;
        if (std::sscanf(line.c_str(), "reys: b2World::Step ran %lld times in %lf s", &steps,
                        &seconds) == 2) {
            return seconds;
        }
    }
    return -1;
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

    // The timed drives run without the step clock, whatever the bench was started with.
    unsetenv("REYS_STEP_CLOCK");
    const fs::path said = dir / "stderr.txt", listing = dir / "libraries.txt";
    const bool sameLibraries =
        librariesOf(EMPTY_LINKED_BINARY, listing) == librariesOf(REYS_BINARY, listing);
    const bench::Launch clocked{{"REYS_STEP_CLOCK=1"}, said};

    std::vector<double> driveWall, driveCpu, emptyWall, loadWall;
    std::vector<double> stepWall, linkedWall, bareWall;
    double peakMB = 0;
    long frames = 0;
    std::string endLine;
    bool endsAlike = true;
    auto launch = [&](const fs::path& script, const bench::Launch& how = {}) {
        fs::remove_all(save);
        bench::GameRun run = bench::runGame(script, save, answers, how);
        if (run.status != 0) state.SkipWithError("the game failed, or a command of a script did");
        return run;
    };
    // The answer of `until` is the number of frames the drive took, the next its end.
    auto readEnd = [&](bool first) {
        std::vector<std::string> lines = readLines(answers);
        if (lines.size() >= 5) std::sscanf(lines[4].c_str(), "ok %ld", &frames);
        std::string end = lines.size() >= 6 ? lines[5] : "";
        if (first) endLine = end;
        endsAlike = endsAlike && end == endLine;
    };
    auto launchEmpty = [&](const char* binary, std::vector<double>& walls) {
        bench::GameRun run = bench::runProgram({binary}, "/dev/null");
        if (run.status != 0) state.SkipWithError("an empty program failed");
        walls.push_back(run.wallSeconds);
        return run.status == 0;
    };
    for (auto _ : state) {
        for (int i = 0; i < kLaunches; ++i) {
            bench::GameRun run = launch(drive);
            if (run.status != 0) break;
            driveWall.push_back(run.wallSeconds);
            driveCpu.push_back(run.cpuSeconds);
            peakMB = std::max(peakMB, run.peakMB);
            readEnd(i == 0);

            if ((run = launch(empty)).status != 0) break;
            emptyWall.push_back(run.wallSeconds);
            if ((run = launch(load)).status != 0) break;
            loadWall.push_back(run.wallSeconds);

            if ((run = launch(drive, clocked)).status != 0) break;
            readEnd(false);
            const double inStep = stepSeconds(said);
            if (inStep < 0) {
                state.SkipWithError("the game did not say its time inside b2World::Step");
                break;
            }
            stepWall.push_back(inStep);
            if (!launchEmpty(EMPTY_LINKED_BINARY, linkedWall)) break;
            if (!launchEmpty(EMPTY_BARE_BINARY, bareWall)) break;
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
    const double floor = median(linkedWall) + median(stepWall);
    state.counters["empty_linked_s"] = median(linkedWall);
    state.counters["empty_bare_s"] = median(bareWall);
    state.counters["same_libraries"] = sameLibraries ? 1 : 0;
    state.counters["box2d_step_s"] = median(stepWall);
    state.counters["floor_s"] = floor;
    state.counters["wall_per_floor"] = floor > 0 ? wall / floor : 0;
    // The machine's speed drifts from one turn to the next; each turn's drive against the floor
    // of the same turn, the median of those, drifts less.
    std::vector<double> perTurn;
    for (size_t i = 0; i < driveWall.size() && i < stepWall.size() && i < linkedWall.size(); ++i)
        if (stepWall[i] + linkedWall[i] > 0)
            perTurn.push_back(driveWall[i] / (stepWall[i] + linkedWall[i]));
    state.counters["wall_per_floor_paired"] = median(perTurn);
    state.counters["peak_MB"] = peakMB;
    state.counters["peak_budget_MB"] = kMemoryBudgetMB;
    state.SetLabel(endLine);
    fs::remove_all(dir);
}
BENCHMARK(BM_DriveTheLongestRoad)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
