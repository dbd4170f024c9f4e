// The save's costs: a set as the driving controller makes one each physics step, against SQLite
// committing every such write; the write of many changed keys; and opening a save.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sqlite_store.h"

namespace fs = std::filesystem;
using platform::SqliteStore;

namespace {

// The keys the controller writes every physics step.
constexpr std::array<const char*, 8> kStepKeys = {
    "fuelIzh2715", "kmIzh2715", "probegIzh2715", "speedometr",
    "tahometr",    "kmDorogi",  "money",         "iznosIzh2715",
};

// A folder of its own, removed at the end.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("reys-store-bench-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() { fs::remove_all(path_); }
    fs::path file() const { return path_ / "save.db"; }

private:
    fs::path path_;
};

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// A plain connection that commits every set on its own: the save's schema, WAL, NORMAL sync,
// one prepared autocommit upsert per write. Like the store's connection it skips the CHECK,
// whose per-row cost would flatter the comparison.
class CommitEachWrite {
public:
    explicit CommitEachWrite(const fs::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        db_.reset(raw);
        sqlite3_exec(raw,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "PRAGMA ignore_check_constraints=ON;"
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                     "CHECK(type IN ('int','float','string')), value NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, 'float', ?2) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           -1, &statement, nullptr);
        upsert_.reset(statement);
    }

    bool setFloat(const char* key, float value) {
        sqlite3_bind_text(upsert_.get(), 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_double(upsert_.get(), 2, value);
        const int rc = sqlite3_step(upsert_.get());
        sqlite3_reset(upsert_.get());
        return rc == SQLITE_DONE;
    }

private:
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One set: the in-memory update and the dirty mark.
void BM_StoreSet(benchmark::State& state) {
    BenchFolder folder("set");
    SqliteStore store(folder.file());
    uint32_t i = 0;
    for (auto _ : state) {
        store.setFloat(kStepKeys[i & 7], static_cast<float>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSet);

// The same sets, timed in one run against SQLite committing each of them.
void BM_StoreSetAgainstCommitEachSet(benchmark::State& state) {
    constexpr int kBatch = 2000;
    BenchFolder folder("compare");
    SqliteStore store(folder.file());
    CommitEachWrite committing(folder.file().parent_path() / "committing.db");
    double storeSeconds = 0, commitSeconds = 0;
    int64_t sets = 0;
    bool committed = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            store.setFloat(kStepKeys[i & 7], static_cast<float>(sets + i));
        }
        storeSeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            committed &= committing.setFloat(kStepKeys[i & 7], static_cast<float>(sets + i));
        }
        commitSeconds += secondsSince(start);
        sets += kBatch;
    }
    if (!committed) state.SkipWithError("a commit failed");
    state.counters["store_ns"] = storeSeconds * 1e9 / static_cast<double>(sets);
    state.counters["commit_ns"] = commitSeconds * 1e9 / static_cast<double>(sets);
    state.counters["ratio"] = commitSeconds / storeSeconds;
}
BENCHMARK(BM_StoreSetAgainstCommitEachSet)->Unit(benchmark::kMillisecond);

// One write of 500 changed keys of all three types in one transaction.
void BM_Flush500(benchmark::State& state) {
    BenchFolder folder("flush");
    SqliteStore store(folder.file());
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int k = 0; k < 500; ++k) {
            const std::string key = "key" + std::to_string(k);
            switch (k % 3) {
                case 0:
                    store.setInt(key, round * 1000 + k);
                    break;
                case 1:
                    store.setFloat(key, static_cast<float>(round) + 0.25f);
                    break;
                default:
                    store.setString(key, "Брно " + std::to_string(round));
                    break;
            }
        }
        state.ResumeTiming();
        store.flush();
    }
    if (store.pendingCount() != 0) state.SkipWithError("the flush did not write");
}
BENCHMARK(BM_Flush500)->Unit(benchmark::kMillisecond);

// Opening a save of 500 keys: integrity check, shape check, reading every row.
void BM_Open500(benchmark::State& state) {
    BenchFolder folder("open");
    {
        SqliteStore store(folder.file());
        for (int k = 0; k < 500; ++k) store.setString("key" + std::to_string(k), "STOLICA");
    }
    for (auto _ : state) {
        SqliteStore store(folder.file());
        if (store.size() != 500) state.SkipWithError("the save did not read back");
    }
}
BENCHMARK(BM_Open500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
