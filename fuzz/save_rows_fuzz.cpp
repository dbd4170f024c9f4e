// Arbitrary rows in a save of the right shape: any keys, the three types, and values of every
// storage class SQLite has (integers of any size, reals, text of any bytes, blobs).
//
// What must hold: the save is never set aside, since its table is the game's own; each row
// with a text key whose value fits its type loads as that value (an int within 32 bits, a float
// within the range of a float, a string as text), every other row is left out; the game state loads
// from it; and what the store holds survives a flush and a new open unchanged.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "platform/sqlite_store.h"
#include "state/game_state.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "work_dir.h"

namespace fs = std::filesystem;
using platform::SqliteStore;
using platform::StoreValue;

namespace {

// The table exactly as the game creates it.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
    "('int','float','string')), value NOT NULL) WITHOUT ROWID";

const fs::path& workDir() { return fuzz::workDir("rows"); }

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "rows fuzz: %s\n", what.c_str());
    std::abort();
}

bool same(const std::optional<StoreValue>& a, const std::optional<StoreValue>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->index() != b->index()) return false;
    if (const float* x = std::get_if<float>(&*a)) {
        const float y = std::get<float>(*b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return *a == *b;
}

std::string describe(const std::optional<StoreValue>& v) {
    if (!v) return "nothing";
    if (const auto* i = std::get_if<int32_t>(&*v)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&*v)) return "float " + std::to_string(*f);
    return "string of " + std::to_string(std::get<std::string>(*v).size()) + " bytes";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const fs::path file = workDir() / "save.db";
    for (const auto& e : fs::directory_iterator(workDir())) fs::remove_all(e.path());

    // What the store must load under each key: the last text row of that key; a row whose key
    // is a blob is left out, even beside a text key of the same bytes.
    std::map<std::string, std::optional<StoreValue>> rows;
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail("cannot create the save");
        sqlite3_exec(db,
                     in.ConsumeBool() ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
                     nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) fail("schema");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                           -1, &insert, nullptr);
        const int count = in.ConsumeIntegralInRange<int>(0, 64);
        for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
            const std::string key = in.ConsumeRandomLengthString(48);
            const bool blobKey = in.ConsumeIntegralInRange<int>(0, 15) == 0;
            const int type = in.ConsumeIntegralInRange<int>(0, 2);
            static const char* const kTypes[] = {"int", "float", "string"};
            sqlite3_reset(insert);
            if (blobKey) {
                sqlite3_bind_blob(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            }
            sqlite3_bind_text(insert, 2, kTypes[type], -1, SQLITE_STATIC);

            std::optional<StoreValue> expected;
            switch (in.ConsumeIntegralInRange<int>(0, 4)) {
                case 0: {  // an integer, often near the edges of 32 bits
                    const int64_t v = in.ConsumeBool() ? in.ConsumeIntegral<int64_t>()
                                                       : int64_t(in.ConsumeIntegral<int32_t>()) +
                                                             in.ConsumeIntegralInRange<int>(-2, 2);
                    sqlite3_bind_int64(insert, 3, v);
                    if (type == 0 && v >= INT32_MIN && v <= INT32_MAX) expected = int32_t(v);
                    if (type == 1) {
                        const double d = double(v);
                        expected = float(d);
                    }
                    break;
                }
                case 1: {  // a real of any bits but NaN (SQLite stores a NaN as NULL)
                    double v = in.ConsumeBool() ? in.ConsumeFloatingPoint<double>()
                                                : double(in.ConsumeFloatingPoint<float>());
                    if (std::isnan(v)) v = 0.5;
                    sqlite3_bind_double(insert, 3, v);
                    const bool fits =
                        !std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max();
                    if (type == 1 && fits) expected = float(v);
                    break;
                }
                case 2: {  // text of any bytes
                    const std::string v = in.ConsumeRandomLengthString(256);
                    sqlite3_bind_text(insert, 3, v.data(), int(v.size()), SQLITE_TRANSIENT);
                    if (type == 2) expected = v;
                    break;
                }
                case 3: {  // a blob
                    const std::string v = in.ConsumeRandomLengthString(64);
                    sqlite3_bind_blob(insert, 3, v.data(), int(v.size()), SQLITE_TRANSIENT);
                    break;
                }
                default:  // no value at all: the NOT NULL refuses the row
                    sqlite3_bind_null(insert, 3);
                    break;
            }
            if (sqlite3_step(insert) != SQLITE_DONE) continue;
            if (blobKey) {
                rows.try_emplace(key, std::nullopt);
            } else {
                rows[key] = expected;
            }
        }
        sqlite3_finalize(insert);
        if (sqlite3_close(db) != SQLITE_OK) fail("cannot close the save");
    }

    std::map<std::string, std::optional<StoreValue>> loaded;
    {
        SqliteStore store(file);
        if (!store.persistent()) fail("a save in a writable folder is not written");
        for (const auto& e : fs::directory_iterator(workDir()))
            if (e.path().filename().string().find(".broken-") != std::string::npos)
                fail("a save of the game's own shape was set aside");
        for (const auto& [key, expected] : rows) {
            loaded[key] = store.value(key);
            if (!same(loaded[key], expected))
                fail("a row loaded as " + describe(loaded[key]) + ", not " + describe(expected));
        }
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
        GameState::attach(&store);
        Main::load();
        Dvigateli::load();
        Main::Money = Main::money;  // a write through, as the game's first purchase makes
        GameState::attach(nullptr);
        loaded["money"] = store.value("money");
        if (!store.close()) fail("the store could not save");
    }
    {
        SqliteStore again(file);
        for (const auto& [key, value] : loaded)
            if (!same(again.value(key), value))
                fail("a value changed across a flush and an open: " + describe(value) + " became " +
                     describe(again.value(key)));
    }
    Main::resetToDefaults();
    Dvigateli::resetToDefaults();
    return 0;
}
