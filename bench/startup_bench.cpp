// Start-up of the whole game: `reys --headless --script` of just `quit`, wall time per launch
// (process start, save open, hub build, flush, exit).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_StartupToQuit(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("reys-startup-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "quit.reys";
    std::ofstream(script) << "quit\n";
    std::string binary = REYS_BINARY, data = (dir / "save").string(), scriptPath = script.string();
    std::vector<char*> argv = {
        binary.data(), const_cast<char*>("--headless"), const_cast<char*>("--data-dir"),
        data.data(),   const_cast<char*>("--script"),   scriptPath.data(),
        nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid;
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupToQuit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
