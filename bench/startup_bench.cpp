// Start-up of the whole game: `reys --headless --script` of just `quit`, wall time per launch
// (process start, save open, hub build, flush, exit).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_process.h"

namespace {

void BM_StartupToQuit(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("reys-startup-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "quit.reys";
    std::ofstream(script) << "quit\n";
    for (auto _ : state) {
        if (bench::runGameScript(script, dir / "save", "/dev/null") != 0) {
            state.SkipWithError("the game failed to start or to quit");
            break;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupToQuit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
