// How long the state takes to load at scene creation, and what a write-through set costs in the
// vehicle controller's physics step. The load budget is 2 ms for Main's 389 keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/sqlite_store.h"
#include "platform/store.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "state/state_registry.h"

namespace {

// Every loaded key of Main and Dvigateli, as a save that has seen every field set holds them.
void fillWithEveryKey(platform::PersistentStore& store) {
    for (const registry::StateField& f : registry::fields()) {
        if (f.kind == registry::FieldKind::Stored) store.setValue(f.name, f.value());
    }
}

// A save file full of keys, written and then opened again, as the game finds it at start-up.
class SaveFile {
public:
    SaveFile()
        : path_(std::filesystem::temp_directory_path() /
                ("reys-state-bench-" + std::to_string(::getpid()) + ".db")) {
        remove();
        platform::SqliteStore writer(path_);
        fillWithEveryKey(writer);
        writer.flush();
    }
    ~SaveFile() { remove(); }
    const std::filesystem::path& path() const { return path_; }

private:
    void remove() {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path_.string() + suffix, ignored);
        }
    }
    std::filesystem::path path_;
};

constexpr double kLoadBudgetSeconds = 0.002;

void BM_MainLoadFromSave(benchmark::State& state) {
    SaveFile file;
    platform::SqliteStore store(file.path());
    GameState::attach(&store);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Main::load();
        benchmark::DoNotOptimize(Main::money);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    GameState::attach(nullptr);
    state.counters["savedKeys"] = static_cast<double>(store.size());
    // One load as a share of the 2 ms budget.
    state.counters["ofBudget"] =
        spent.count() / static_cast<double>(state.iterations()) / kLoadBudgetSeconds;
}
BENCHMARK(BM_MainLoadFromSave)->Unit(benchmark::kMicrosecond);

void BM_MainLoadFromMemoryStore(benchmark::State& state) {
    platform::MemoryStore store;
    fillWithEveryKey(store);
    GameState::attach(&store);
    for (auto _ : state) {
        Main::load();
        benchmark::DoNotOptimize(Main::money);
    }
    GameState::attach(nullptr);
}
BENCHMARK(BM_MainLoadFromMemoryStore)->Unit(benchmark::kMicrosecond);

void BM_DvigateliLoadFromSave(benchmark::State& state) {
    SaveFile file;
    platform::SqliteStore store(file.path());
    GameState::attach(&store);
    for (auto _ : state) {
        Dvigateli::load();
        benchmark::DoNotOptimize(Dvigateli::dvigIzh);
    }
    GameState::attach(nullptr);
}
BENCHMARK(BM_DvigateliLoadFromSave)->Unit(benchmark::kMicrosecond);

// A cold start for comparison: opening the save reads every row, then the hub loads both states.
void BM_OpenSaveAndLoadBoth(benchmark::State& state) {
    SaveFile file;
    for (auto _ : state) {
        platform::SqliteStore store(file.path());
        GameState::attach(&store);
        Main::load();
        Dvigateli::load();
        GameState::attach(nullptr);
    }
}
BENCHMARK(BM_OpenSaveAndLoadBoth)->Unit(benchmark::kMicrosecond);

// The controller writes seven or eight statistics like these every 0.02 s step.
void BM_PhysicsStepOfSets(benchmark::State& state) {
    SaveFile file;
    platform::SqliteStore store(file.path(), 3600.0);  // no disk write inside the loop
    GameState::attach(&store);
    float km = 0;
    for (auto _ : state) {
        km += 0.01f;
        Main::KilometersGaz53 = km;
        Main::FuelGaz53 = 100.0f - km;
        Main::MotorResCurr5 = 8000.0f - km;
        Main::KolodkiResCurr5 = 5000.0f - km;
        Main::AccelerationGaz53 = 300.0f;
        Main::DamageGaz53 = 15.0f;
        Main::BrakeForceGaz53 = 500.0f;
    }
    GameState::attach(nullptr);
}
BENCHMARK(BM_PhysicsStepOfSets)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
