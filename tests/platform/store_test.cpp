#include "platform/store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite_store.h"
#include "support/mounts.h"

namespace fs = std::filesystem;
using platform::PersistentStore;
using platform::SqliteStore;
using platform::StoreValue;
using test_support::UnwritableFolder;
using testing::HasSubstr;

namespace {

// Lets unique_ptr own the connection, so an early return or a failed assertion cannot leak it. The
// v2 form of close tolerates statements that are still open and puts off the real closing until
// they are finalized.
struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Returns null on failure after recording it with the test, so a caller has to check the result
// before using it.
Database openDatabase(const fs::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails, and that handle must be closed
    // too; ownership is therefore taken before the result code is looked at.
    Database db(raw);
    if (rc != SQLITE_OK) {
        // The text comes from the result code alone, because the handle may be null here.
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errstr(rc);
        return nullptr;
    }
    return db;
}

// The ASSERT macros leave only this helper, not the test that called it. After a failed statement
// the caller runs on, with the failure recorded.
void execSql(const fs::path& file, const char* sql) {
    Database db = openDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(db);
    ASSERT_EQ(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.get());
}

// The rows of the file read with plain SQLite, past the store. Each value must have the storage
// class its type asks for: INTEGER for int, REAL for float, TEXT for string.
std::map<std::string, StoreValue> readOnDisk(const fs::path& file) {
    std::map<std::string, StoreValue> rows;
    // This connection is separate from any store's, so it sees committed rows only, including
    // those still in the journal. That is how a test tells a value on disk from one the store
    // holds in memory.
    Database db = openDatabase(file, SQLITE_OPEN_READONLY);
    if (!db) return rows;
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT key, type, typeof(value), value FROM prefs", -1, &raw,
                       nullptr);
    // Declared after db, so the statement is finalized before the connection closes. When
    // preparing fails raw stays null, and the check below catches that.
    Statement select(raw);
    if (!select) {
        ADD_FAILURE() << sqlite3_errmsg(db.get());
        return rows;
    }
    auto text = [&](int column) {
        // The text is fetched before its length, so that the length counts the bytes of this UTF-8
        // form. Passing the length keeps zero bytes inside a value: "a\0b" comes back as 3
        // characters, not 1. The copy is needed because SQLite's pointer does not outlive the next
        // step.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), column));
        return std::string(p, static_cast<size_t>(sqlite3_column_bytes(select.get(), column)));
    };
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const std::string key = text(0), type = text(1), storage = text(2);
        if (type == "int" && storage == "integer") {
            rows[key] = static_cast<int32_t>(sqlite3_column_int64(select.get(), 3));
        } else if (type == "float" && storage == "real") {
            // A float widened to double loses nothing, so narrowing it back gives the same float
            // and callers can compare exactly.
            rows[key] = static_cast<float>(sqlite3_column_double(select.get(), 3));
        } else if (type == "string" && storage == "text") {
            rows[key] = text(3);
        } else {
            // The row is also left out of the map, so a comparison of row counts falls short as
            // well.
            ADD_FAILURE() << "key '" << key << "' of type " << type << " is stored as " << storage;
        }
    }
    return rows;
}

// A file that cannot be opened reads as an empty string, the same as a file with nothing in it.
std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the bytes are flushed and the file is closed at the end of
    // this statement, before a store opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Counts newlines, so a message is counted once its line is ended. Tests compare with 1 to show
// that the store complained exactly once.
size_t lineCount(const std::string& text) { return std::ranges::count(text, '\n'); }

std::vector<fs::path> brokenCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("save.db.broken-")) {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the result the same from run to run.
    std::ranges::sort(found);
    return found;
}

// A save written by the store itself, with enough rows to span many pages.
std::string realSaveBytes(const fs::path& file) {
    {
        // The inner block closes the store before the bytes are read, so the rows are in the main
        // file and not in a journal beside it. The values alone come to 3000 * 100 = 300000 bytes,
        // so a cut at half goes through the middle of the table.
        SqliteStore store(file);
        for (int i = 0; i < 3000; ++i) {
            store.setString("key" + std::to_string(i), std::string(100, 'x'));
        }
    }
    return fileBytes(file);
}

// Gives each test a folder of its own. The process id and the test name are both part of the
// folder's name, so test processes running side by side do not meet in one save.
class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(testing::TempDir()) /
               ("reys-store-" + std::to_string(getpid()) + "-" + test->name());
        // A folder of the same name can be left by a run that was killed before TearDown, and an
        // old save in it would change what the test finds.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    const fs::path& dir() const { return dir_; }
    // Only the folder is made beforehand; the save itself does not exist until a test or a store
    // creates it.
    fs::path file() const { return dir_ / "save.db"; }

private:
    fs::path dir_;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    // The values sit at the edges: both ends of int32, the smallest denormal float, an infinity,
    // an empty string, quotes that would break SQL put together as text, letters outside ASCII in
    // key and value, and a zero byte inside a string.
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"money", int32_t{5000}},
        {"debt", int32_t{-17}},
        {"lowest", std::numeric_limits<int32_t>::min()},
        {"highest", std::numeric_limits<int32_t>::max()},
        {"fuel", -3045.6f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"far", std::numeric_limits<float>::infinity()},
        {"nameCity", std::string("STOLICA")},
        {"quoted", std::string("it's \"quoted\"'); DROP TABLE prefs; --")},
        {"город", std::string("Брно — Кобі")},
        {"empty", std::string()},
        {"zero", std::string("a\0b", 3)},
        {"k'e\"y", std::string("key with quotes")},
    };
    const fs::path save = dir() / "new folder" / "save.db";  // neither exists yet
    // Only one capture may run at a time, so each one has to be fetched before the next begins.
    // This one is fetched after the block, so it covers the closing of the store too.
    testing::internal::CaptureStderr();
    {
        SqliteStore store(save);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.size(), 0u);
        store.setString("retyped", "was a string");
        // Both sets happen before anything is written, so the save must end up with the later type
        // as well as the later value.
        store.setInt("retyped", 7);
        for (const auto& [key, value] : cases) store.setValue(key, value);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    SqliteStore store(save);
    // The 13 cases and "retyped" make 14. Setting "retyped" twice must not leave two entries.
    EXPECT_EQ(store.size(), cases.size() + 1);
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.value(key), value);  // floats compare exactly
    }
    EXPECT_EQ(store.getInt("retyped", -1), 7);
    EXPECT_EQ(store.getString("retyped", "default"), "default");  // held as int
    // Types are not converted on reading: money is held as the int 5000, so asking for a float
    // gives the default 2.5 and not 5000.0.
    EXPECT_EQ(store.getFloat("money", 2.5f), 2.5f);
    EXPECT_EQ(store.getInt("missing", 9), 9);

    const auto onDisk = readOnDisk(save);  // storage classes are checked there
    EXPECT_EQ(onDisk.size(), cases.size() + 1);
}

TEST_F(SqliteStoreTest, AChangeReachesTheDiskOneSecondAfterItWasMade) {
    SqliteStore store(file());
    // The store goes by the times it is given in tick, so the test moves its clock by hand and
    // need not sleep.
    store.tick(10.0);
    store.setInt("money", 2600);
    store.setInt("money", 2600);  // the same value again is still one pending key
    EXPECT_EQ(store.pendingCount(), 1u);

    // Half a second after the change, which is too early for the file.
    store.tick(10.5);
    EXPECT_FALSE(readOnDisk(file()).contains("money"));
    EXPECT_EQ(store.getInt("money"), 2600);  // memory has it at once

    // Exactly one second after the change: the limit itself already counts as due.
    store.tick(11.0);
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_EQ(readOnDisk(file())["money"], StoreValue{int32_t{2600}});

    store.setFloat("fuel", 12.5f);
    // No tick has come since the fuel was set, so this shows that flush does not wait for the
    // delay.
    store.flush();
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_EQ(readOnDisk(file())["fuel"], StoreValue{12.5f});
}

// The game sets many values every physics step, mostly to what they already are: an equal value
// (to the bit) waits for no write, a first value does even when it is a default, and -0 after 0
// is a change.
TEST_F(SqliteStoreTest, OnlyAChangedValueWaitsToBeWritten) {
    {
        SqliteStore store(file());
        store.setInt("zero", 0);
        store.setFloat("fuel", 0.0f);
        store.setString("city", "STOLICA");
        EXPECT_EQ(store.pendingCount(), 3u);
        store.flush();
        store.setInt("zero", 0);
        store.setFloat("fuel", 0.0f);
        store.setString("city", "STOLICA");
        EXPECT_EQ(store.pendingCount(), 0u);
        store.setFloat("fuel", -0.0f);
        EXPECT_EQ(store.pendingCount(), 1u);
        store.flush();
    }
    EXPECT_TRUE(std::signbit(std::get<float>(readOnDisk(file())["fuel"])));
    SqliteStore reopened(file());
    reopened.setFloat("fuel", -0.0f);  // as read from the save
    reopened.setString("city", "STOLICA");
    EXPECT_EQ(reopened.pendingCount(), 0u);
    reopened.setString("city", "TAYGA");
    EXPECT_EQ(reopened.pendingCount(), 1u);
}

// A write-through property keeps where the store holds its key; the place must never leak into
// another store, not even one made where a closed store stood.
TEST_F(SqliteStoreTest, ACachedSetReachesTheStoreItIsMadeOnWhicheverFilledTheCache) {
    // One cache serves all the stores here on purpose. A place remembered from one store must not
    // be used to write into another.
    platform::StoreSlotCache cache;
    auto first = std::make_unique<SqliteStore>(dir() / "first.db");
    SqliteStore second(dir() / "second.db");
    struct Step {
        SqliteStore* store;
        int32_t money;
    };
    // The order covers an empty cache, a filled cache on the same store, the same cache on another
    // store, and a return to the first. Money ends as 4 in the first store and 3 in the second.
    // Every step sets the same key and nothing is flushed in between, so one key stays pending in
    // each store.
    const Step steps[] = {{first.get(), 1}, {first.get(), 2}, {&second, 3}, {first.get(), 4}};
    for (const Step& s : steps) {
        s.store->setCached("money", int32_t{s.money}, cache);
        EXPECT_EQ(s.store->getInt("money"), s.money);  // held at once
        EXPECT_EQ(s.store->pendingCount(), 1u);
    }
    EXPECT_EQ(second.getInt("money"), 3);

    first.reset();  // written out; a new store may take its place in memory
    // The allocator may hand out the address that was just freed. A cache that recognised its
    // store by address alone would then take the third store for the first and follow a stale
    // place.
    auto third = std::make_unique<SqliteStore>(dir() / "third.db");
    third->setCached("money", int32_t{5}, cache);
    // The assignment yields the cache itself, now empty, so the place remembered for "money" is
    // not used for "fuel".
    third->setCached("fuel", 7.5f, cache = {});
    EXPECT_EQ(third->getInt("money"), 5);
    EXPECT_EQ(third->getFloat("fuel"), 7.5f);
    // Closing writes the pending values, so the files can be read next. The first file must still
    // say 4, untouched by the 5 set through the shared cache.
    third.reset();
    EXPECT_EQ(readOnDisk(dir() / "first.db")["money"], StoreValue{int32_t{4}});
    EXPECT_EQ(readOnDisk(dir() / "third.db")["money"], StoreValue{int32_t{5}});
    EXPECT_EQ(readOnDisk(dir() / "third.db")["fuel"], StoreValue{7.5f});
}

// Opens the save at `path`, which must come up empty and writable, sets one value and closes
// it; returns what the store said on stderr meanwhile.
std::string openEmptyAndSetMoney(const fs::path& path) {
    // The capture spans the whole life of the store, so a complaint made while closing is returned
    // along with those made while opening.
    testing::internal::CaptureStderr();
    {
        SqliteStore store(path);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.size(), 0u);
        store.setInt("money", 100);
    }
    return testing::internal::GetCapturedStderr();
}

TEST_F(SqliteStoreTest, AFileThatIsNotOurSaveIsKeptAsideAndANewSaveStarts) {
    // `make` puts one unusable file at the given path. Some cases are not SQLite at all, some are
    // damaged saves, and some are sound databases with the wrong tables.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& f) {
             // The fixed seed produces the same bytes on each run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             writeBytes(f, bytes);
         }},
        {"a save cut to half",
         [](const fs::path& f) {
             const std::string bytes = realSaveBytes(f);
             writeBytes(f, bytes.substr(0, bytes.size() / 2));
         }},
        {"a save cut to its first 100 bytes",
         [](const fs::path& f) { writeBytes(f, realSaveBytes(f).substr(0, 100)); }},
        {"a header sqlite rejects (page size 3)",
         [](const fs::path& f) {
             std::string bytes = realSaveBytes(f);
             // These two header bytes hold the page size with the high byte first, so 0 and 3 give
             // 3. SQLite wants a power of two, 512 at the least.
             bytes[16] = 0;
             bytes[17] = 3;
             writeBytes(f, bytes);
         }},
        {"prefs with other columns",
         [](const fs::path& f) {
             execSql(f,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                     "INSERT INTO prefs VALUES('money', '5000');");
         }},
        {"prefs whose key is not the primary key",
         [](const fs::path& f) {
             // All three columns are present and only the primary key is missing. Without it one
             // key could stand in several rows, so having the right columns is not enough to make
             // a save.
             execSql(f,
                     "CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value NOT NULL);"
                     "INSERT INTO prefs VALUES('money', 'int', 5000);");
         }},
        {"a database of something else",
         [](const fs::path& f) { execSql(f, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the folder for each case means that the one kept copy counted below belongs to
        // this case.
        fs::remove_all(dir());
        fs::create_directories(dir());
        c.make(file());
        // Read before the store opens, because opening moves this file away and puts a new save in
        // its place.
        const std::string original = fileBytes(file());

        const std::string said = openEmptyAndSetMoney(file());

        const std::vector<fs::path> kept = brokenCopies(dir());
        // Must hold before kept[0] is used, hence ASSERT and not EXPECT.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(fileBytes(kept[0]), original);
        EXPECT_EQ(lineCount(said), 1u) << said;
        EXPECT_THAT(said, HasSubstr("could not be read"));
        EXPECT_THAT(said, HasSubstr(kept[0].string()));
        // Opens the save once more, which shows that the value went into the new file and not just
        // into the memory of the store that set it.
        EXPECT_EQ(SqliteStore(file()).getInt("money"), 100);
    }

    // Broken again, most likely within the same second: the first copy is not overwritten.
    writeBytes(file(), "not a save");
    testing::internal::CaptureStderr();
    // The store is a temporary: it opens, takes the value, writes it and closes within this
    // statement, all under the capture. The copy of the last case is still there, so two are
    // expected afterwards.
    SqliteStore(file()).setInt("money", 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(brokenCopies(dir()).size(), 2u);
}

// Rows the table's own constraints would refuse, made by a table without them whose schema is then
// given the save's constraints, as an editor of the file might leave it.
void makeSaveWithRows(const fs::path& file, const std::string& rows) {
    // `rows` is a list of SQL tuples separated by commas. The value column has no declared type,
    // so SQLite stores each value as written and 3 stays an integer. The new schema text keeps the
    // columns, their order and WITHOUT ROWID, so the rows already stored still fit it. Schema
    // writing has to be switched on before sqlite_master can be updated.
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES " +
        rows +
        ";"
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT "
        "NULL CHECK(type IN (''int'',''float'',''string'')), value NOT NULL) WITHOUT ROWID' "
        "WHERE name = 'prefs';";
    execSql(file, sql.c_str());
}

TEST_F(SqliteStoreTest, RowsThatCannotBeReadAreLeftOutOneByOne) {
    struct Row {
        const char* sql;
        std::optional<StoreValue> loaded;  // nothing: left out
    };
    // clang-format off
    const Row rows[] = {
        {"('money', 'int', 5000)",          int32_t{5000}},
        {"('ratio', 'float', 3)",           3.0f},  // a whole number, as the sqlite3 tool writes it
        {"('far', 'float', 9e999)",         std::numeric_limits<float>::infinity()},
        {"('city', 'string', 'TAYGA')",     std::string("TAYGA")},
        {"('fuel', 'int', 'lots')",         std::nullopt},
        {"('speed', 'float', 'fast')",      std::nullopt},
        {"('km', 'int', 1e3)",              std::nullopt},
        {"('huge', 'int', 10000000000)",    std::nullopt},
        {"('name', 'string', 12)",          std::nullopt},
        {"('car', 'bool', 1)",              std::nullopt},  // no type of the save
        {"('typeless', NULL, 1)",           std::nullopt},
        {"('empty', 'float', NULL)",        std::nullopt},
        {"('beyond', 'float', 1e300)",      std::nullopt},  // would load as an infinity
        {"('below', 'float', -1e300)",      std::nullopt},
    };
    // clang-format on
    std::string values;
    // The comma goes before each tuple except the first, since an empty `values` marks the start.
    for (const Row& row : rows) values += std::string(values.empty() ? "" : ",") + row.sql;
    makeSaveWithRows(file(), values);

    testing::internal::CaptureStderr();
    {
        SqliteStore store(file());
        // The capture ends right after opening, so only what was said while loading is counted.
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(lineCount(said), 1u) << said;
        // Of the 14 rows 4 can be loaded and 10 cannot, and a single line tells of them all.
        EXPECT_THAT(said, HasSubstr("10 entries"));
        EXPECT_THAT(said, HasSubstr("left out"));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.sql);
            // The key is cut out of the row's own SQL: skip the bracket and the quote, then read
            // up to the next quote. "('money', 'int', 5000)" gives the 5 characters of money.
            EXPECT_EQ(store.value(std::string_view(row.sql + 2, std::strcspn(row.sql + 2, "'"))),
                      row.loaded);
        }
        EXPECT_EQ(store.size(), 4u);
        // This key has a row in the file that was left out, with NULL as its value. The write has
        // to replace that row, not fail on it.
        store.setFloat("empty", 2.5f);  // the save takes writes as before
    }
    // Bad rows alone do not condemn the save: the file stays in place and is not moved aside.
    EXPECT_TRUE(brokenCopies(dir()).empty());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SqliteStore(file()).getFloat("empty"), 2.5f);
    // One of the 10 rows was replaced by a good one. The other 9 are still in the file and are
    // reported again on this opening.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("9 entries"));
}

// SQLite takes the table's name in any letter case, and a key of any storage class: a save made
// by other tools is still the game's save, and a key that is no text never hides the game's own.
TEST_F(SqliteStoreTest, RowFaultsAreToldInATableOfAnyLetterCaseAndKeysMustBeText) {
    for (const char* table : {"PREFS", "prefS"}) {
        SCOPED_TRACE(table);
        fs::remove_all(dir());
        fs::create_directories(dir());
        // A BLOB and a TEXT with the same bytes are different keys to SQLite, so both "money" rows
        // fit under one primary key. The CHECK constraint is ignored for the last insert only, to
        // let the unknown type in. That makes three rows to leave out: the two BLOB keys and
        // "car".
        const std::string sql =
            std::string("CREATE TABLE ") + table +
            "(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
            "value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES ('money', 'int', 5000), ('city', 'string', 'TAYGA'),"
            "  (CAST('money' AS BLOB), 'int', 77), (CAST('fuel' AS BLOB), 'float', 1.5);"
            "PRAGMA ignore_check_constraints=ON;"
            "INSERT INTO prefs VALUES ('car', 'bool', 1);";
        execSql(file(), sql.c_str());
        testing::internal::CaptureStderr();
        {
            SqliteStore store(file());
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(store.persistent());
            EXPECT_THAT(said, HasSubstr("3 entries"));
            // The BLOB row with 77 must not take the place of the text row.
            EXPECT_EQ(store.getInt("money"), 5000);
            EXPECT_EQ(store.getString("city"), "TAYGA");
            EXPECT_FALSE(store.hasKey("fuel"));
            EXPECT_FALSE(store.hasKey("car"));
            // The write has to land on the text row although a BLOB key with the same bytes stands
            // beside it. Reopening below shows that it did.
            store.setInt("money", 6000);
            store.setString("city", "kobi");
        }
        EXPECT_TRUE(brokenCopies(dir()).empty());
        testing::internal::CaptureStderr();
        SqliteStore again(file());
        // The bad rows are still in the file and are reported again; here that output is just
        // dropped.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(again.getInt("money"), 6000);
        EXPECT_EQ(again.getString("city"), "kobi");
        EXPECT_TRUE(brokenCopies(dir()).empty());
    }
}

// Byte 18 of the header is the version SQLite needs to write the file; above 2 it opens the
// file read-only. Such a save, in a folder the game may write, would never be written again:
// it is kept aside and its entries go into a new save.
TEST_F(SqliteStoreTest, ASaveWhoseHeaderRefusesWritingIsCarriedIntoANewSave) {
    {
        SqliteStore store(file());
        store.setInt("money", 4200);
        store.setString("nameCity", "TAYGA");
    }
    {
        // Opening for both reading and writing keeps the contents; opening for output alone would
        // empty the file. The put below then replaces a single byte and leaves the rest of the
        // save intact.
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(18);
        f.put(char(0xf6));
    }
    testing::internal::CaptureStderr();
    {
        SqliteStore store(file());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.persistent()) << said;
        EXPECT_THAT(said, HasSubstr("2 entries go into a new save"));
        EXPECT_EQ(store.getInt("money"), 4200);
        // Shows that the new save takes writes. The next opening must find 4300 together with the
        // city carried over unchanged, and must have nothing to report.
        store.setInt("money", 4300);
    }
    EXPECT_EQ(brokenCopies(dir()).size(), 1u);
    testing::internal::CaptureStderr();
    SqliteStore again(file());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.getInt("money"), 4300);
    EXPECT_EQ(again.getString("nameCity"), "TAYGA");
}

// What stands in the save's way goes, and the game's values reach the file without a restart.
TEST_F(SqliteStoreTest, ASaveThatCannotBeOpenedIsWrittenOnceItCanBe) {
    struct Case {
        const char* what;
        fs::path save;
        std::function<void()> block, unblock;
        platform::SaveProblem problem;
    };
    const fs::path plain = dir() / "plain file";
    const fs::path taken = dir() / "taken";
    const Case cases[] = {
        {"a file where its folder should be", plain / "save.db", [&] { writeBytes(plain, ""); },
         [&] { fs::remove(plain); }, platform::SaveProblem::NotAFile},
        {"a folder where the save should be", taken / "save.db",
         [&] { fs::create_directories(taken / "save.db" / "inside"); },
         [&] { fs::remove_all(taken / "save.db"); }, platform::SaveProblem::NotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.block();
        testing::internal::CaptureStderr();
        SqliteStore store(c.save);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.saveProblem(), c.problem);
        EXPECT_EQ(lineCount(said), 1u) << said;
        EXPECT_THAT(said, HasSubstr("runs without saving until it can be written"));

        store.tick(0);
        store.setInt("money", 3);
        testing::internal::CaptureStderr();
        store.tick(1.5);  // an attempt that fails says nothing more
        store.flush();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(store.getInt("money"), 3);
        EXPECT_EQ(store.pendingCount(), 1u);

        c.unblock();
        testing::internal::CaptureStderr();
        store.tick(2.0);  // before the next attempt is due
        EXPECT_FALSE(store.persistent());
        store.tick(4.0);
        const std::string again = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.saveProblem(), platform::SaveProblem::None);
        EXPECT_EQ(lineCount(again), 1u) << again;
        EXPECT_THAT(again, HasSubstr("can be written again"));
        EXPECT_EQ(store.pendingCount(), 0u);  // the change had waited its second long ago
        EXPECT_EQ(readOnDisk(c.save).at("money"), StoreValue{int32_t{3}});
    }
}

// Runs `write` while no file of this process may grow past 64 KiB: a write fails there as on a
// full disk.
void onAFullDisk(const std::function<void()>& write) {
    struct sigaction ignore {};
    struct sigaction previous {};
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit returns an error instead, which is what the store has to cope with.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit limited = unlimited;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    limited.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    write();
    // The limit is lifted before the signal gets its old action back, so there is no moment when a
    // long write could end the process. Both hold for the whole process, so `write` has to return
    // normally for them to be restored.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    sigaction(SIGXFSZ, &previous, nullptr);
}

TEST_F(SqliteStoreTest, AFailedWriteKeepsTheChangesForTheNextFlush) {
    SqliteStore store(file());
    store.setInt("money", 1);
    store.flush();
    // 500 rows of 1000 bytes are 500000 bytes, far over the 65536 a file may reach, so the flush
    // cannot fit.
    const std::string row(1000, 'x');
    for (int i = 0; i < 500; ++i) store.setString("key" + std::to_string(i), row);

    testing::internal::CaptureStderr();
    onAFullDisk([&] {
        store.flush();
        // The second flush fails like the first, but the fault must be told once, not on each
        // attempt.
        store.flush();
    });
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(lineCount(said), 1u) << said;
    EXPECT_THAT(said, HasSubstr("could not be written"));
    // A failed write is all or nothing: all 500 changes stay pending and the file holds just the
    // "money" row committed before.
    EXPECT_EQ(store.pendingCount(), 500u);
    EXPECT_EQ(readOnDisk(file()).size(), 1u);
    EXPECT_EQ(store.getString("key499"), row);

    // The limit is gone, so the kept changes go out without being set again: 500 keys and "money"
    // make 501 rows.
    store.flush();
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_EQ(readOnDisk(file()).size(), 501u);
}

TEST_F(SqliteStoreTest, ALastFlushThatFailsSaysWhatIsNotSaved) {
    testing::internal::CaptureStderr();
    {
        SqliteStore store(file());
        store.setInt("money", 1);
        // A close that succeeds does not end the store's use: it takes 500 more changes and is
        // closed a second time.
        EXPECT_TRUE(store.close());
        for (int i = 0; i < 500; ++i)
            store.setString("key" + std::to_string(i), std::string(1000, 'x'));
        // Starts as true so that the check below fails unless the close really ran and returned
        // false.
        bool closed = true;
        onAFullDisk([&] { closed = store.close(); });
        EXPECT_FALSE(closed);
        EXPECT_FALSE(store.persistent());
    }  // the destructor neither writes nor says more
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(said), 1u) << said;
    EXPECT_THAT(said, HasSubstr("the last 500 changes of this run could not be saved"));
    EXPECT_EQ(readOnDisk(file()).size(), 1u);
}

// How a game leaves its save: after a clean quit the file alone; after a crash its journal
// (-wal) and the journal's index (-shm) beside it, or the journal alone when the index is lost.
enum class SaveLeft { Nothing, Clean, Crashed, CrashedWithoutIndex };

// Builds in `folder` the files of a save left in the given way. The rows are the three that the
// tests look for afterwards.
void leaveSave(const fs::path& folder, SaveLeft how) {
    fs::create_directories(folder);
    if (how == SaveLeft::Nothing) return;
    // The writing store works in a folder beside the tested one, so its own files do not get mixed
    // up with those left on purpose.
    const fs::path writer = folder.string() + ".writer";
    const fs::path from = writer / "save.db", to = folder / "save.db";
    {
        SqliteStore store(from);
        store.setInt("money", 4321);
        store.setString("nameCity", "TAYGA");
        store.setFloat("fuelUaz", 12.5f);
        store.flush();
        // Copied while the writer still has them open: the rows are in the journal only.
        if (how != SaveLeft::Clean) {
            for (std::string part : {"", "-wal", "-shm"}) {
                // Leaving out this file is the whole difference between the two crashed states.
                if (part == "-shm" && how == SaveLeft::CrashedWithoutIndex) continue;
                fs::copy_file(from.string() + part, to.string() + part);
            }
        }
    }
    // Copied after the block has closed the store, when the main file is complete without a
    // journal.
    if (how == SaveLeft::Clean) fs::copy_file(from, to);
    fs::remove_all(writer);
}

TEST_F(SqliteStoreTest, ASaveThatCannotBeWrittenIsLoadedAndTheGamePlaysOnInMemory) {
    struct Case {
        const char* what;
        UnwritableFolder::Kind kind;
        SaveLeft left;
    };
    // clang-format off
    const Case cases[] = {
        {"a read-only folder after a clean quit",             UnwritableFolder::ReadOnly, SaveLeft::Clean},
        {"a read-only folder after a crash",                  UnwritableFolder::ReadOnly, SaveLeft::Crashed},
        {"a read-only folder after a crash without -shm",     UnwritableFolder::ReadOnly, SaveLeft::CrashedWithoutIndex},
        {"a read-only folder without a save",                 UnwritableFolder::ReadOnly, SaveLeft::Nothing},
        {"a full disk after a clean quit",                    UnwritableFolder::FullDisk, SaveLeft::Clean},
        {"a full disk after a crash without -shm",            UnwritableFolder::FullDisk, SaveLeft::CrashedWithoutIndex},
    };
    // clang-format on
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir() / "unwritable";
        fs::remove_all(folder);
        leaveSave(folder, c.left);
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::directory_iterator(folder)) {
            before[entry.path().filename()] = fileBytes(entry.path());
        }
        UnwritableFolder unwritable(c.kind, folder);
        if (!unwritable.failure().empty()) {
            skipped += std::string(c.what) + ": " + unwritable.failure() + "; ";
            continue;
        }

        testing::internal::CaptureStderr();
        {
            SqliteStore store(folder / "save.db");
            EXPECT_FALSE(store.persistent());
            if (c.left != SaveLeft::Nothing) {
                EXPECT_EQ(store.size(), 3u);
                EXPECT_EQ(store.getInt("money"), 4321);
                EXPECT_EQ(store.getString("nameCity"), "TAYGA");
                EXPECT_EQ(store.getFloat("fuelUaz"), 12.5f);
            }
            store.setInt("money", 1);  // the game plays on with it
            store.flush();
            EXPECT_EQ(store.getInt("money"), 1);
            EXPECT_FALSE(store.close());
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(said), 2u) << said;
        EXPECT_THAT(said, HasSubstr("runs without saving"));
        EXPECT_THAT(said, HasSubstr("the last 1 change of this run could not be saved"));
        if (c.left != SaveLeft::Nothing) {
            EXPECT_THAT(said, HasSubstr("its 3 entries are loaded"));
        }
        for (const auto& [name, bytes] : before) {
            if (name != "save.db-shm") {
                EXPECT_EQ(fileBytes(folder / name), bytes) << name;
            }
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "not tested here: " << skipped;
}

TEST_F(SqliteStoreTest, ASecondCopyOfTheGameReadsTheSaveButNeverWritesIt) {
    {
        SqliteStore first(file());
        first.setInt("money", 4200);
        first.flush();
        testing::internal::CaptureStderr();
        {
            SqliteStore second(file());
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(second.persistent());
            EXPECT_EQ(lineCount(said), 1u) << said;
            // Both stores live in this one process, so the process named as the holder is the test
            // itself.
            EXPECT_THAT(said, HasSubstr("in use by another copy of the game (process " +
                                        std::to_string(getpid()) + ")"));
            EXPECT_EQ(second.getInt("money"), 4200);
            // Both changes must stay in the second store's memory. The file must keep 4200 and
            // have no "bank".
            second.setInt("money", 1);
            second.setInt("bank", 9);
            EXPECT_TRUE(second.close());
        }
        // The first store still writes after the second has come and gone, so the second's closing
        // did not take the save away from it. The file then holds two rows, "money" and
        // "nameCity".
        first.setString("nameCity", "kobi");
        first.flush();
    }
    const auto onDisk = readOnDisk(file());
    EXPECT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk.at("money"), StoreValue{int32_t{4200}});
    // Once the first copy has quit, the next one writes.
    SqliteStore next(file());
    EXPECT_TRUE(next.persistent());
}

TEST_F(SqliteStoreTest, ASaveRemovedWhileOpenIsWrittenAgainFromMemory) {
    SqliteStore store(file());
    store.setInt("money", 5000);
    store.flush();
    // On Linux an open file lives on after its name is removed, and writes to it still succeed.
    // The store must therefore notice by itself that its path is gone, and must make the folder
    // again as well.
    fs::remove_all(dir());
    store.setString("nameCity", "kobi");

    testing::internal::CaptureStderr();
    store.flush();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(lineCount(said), 1u) << said;
    EXPECT_THAT(said, HasSubstr("removed"));
    EXPECT_EQ(store.pendingCount(), 0u);
    const auto onDisk = readOnDisk(file());
    // "money" was flushed before the removal and was no longer pending, so it can only come back
    // if the store writes all it holds and not just the changes.
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk.at("money"), StoreValue{int32_t{5000}});
    EXPECT_EQ(onDisk.at("nameCity"), StoreValue{std::string("kobi")});
}

TEST_F(SqliteStoreTest, ANanFloatDoesNotHoldBackTheOtherChanges) {
    {
        SqliteStore store(file());
        store.setFloat("speed", 1.5f);
        store.flush();
        // SQLite turns a NaN into NULL, so it cannot be kept as a REAL value like other floats.
        store.setFloat("speed", std::nanf(""));
        store.setInt("money", 7);
        testing::internal::CaptureStderr();
        store.flush();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(said), 1u) << said;
        // The NaN is reported and dropped from the pending changes; left there, it would come up
        // again at each flush.
        EXPECT_EQ(store.pendingCount(), 0u);
        EXPECT_TRUE(std::isnan(store.getFloat("speed")));
    }
    SqliteStore store(file());
    // The file keeps the last value that could be stored, while the running store returned the NaN
    // it was given.
    EXPECT_EQ(store.getFloat("speed"), 1.5f);
    EXPECT_EQ(store.getInt("money"), 7);
}

// A new save is set up without syncs, so a power cut during its first moments may leave any part
// of what the set-up wrote on the disk. Each of those leftovers must open on the next launch as a
// save that holds nothing (or be moved aside for one), and take the game's values from then on.
TEST_F(SqliteStoreTest, ASaveWhoseSetUpWasCutShortOpensOnTheNextLaunch) {
    std::string page, journal;
    {
        SqliteStore store(file());  // the set-up done, nothing written yet
        // Both files are read while the store is open, because closing would fold the journal into
        // the main file and leave nothing to cut up.
        page = fileBytes(file());
        journal = fileBytes(dir() / "save.db-wal");
    }
    // Some cases keep only the first 512 bytes of the file. A shorter file would make that cut do
    // nothing.
    ASSERT_GE(page.size(), 512u);
    ASSERT_GT(journal.size(), 32u);
    struct Case {
        const char* what;
        // No value means that the file does not exist; an empty string means that it exists with
        // nothing in it. The two are different leftovers of a power cut.
        std::optional<std::string> file, wal, rollbackJournal;
        bool movedAside;
    };
    const Case cases[] = {
        {"the file made, nothing in it", "", {}, {}, false},
        {"the table in the journal, the file empty", "", journal, {}, false},
        {"the file switched, its journal lost", page, {}, {}, false},
        {"the file switched, its journal torn",
         page,
         journal.substr(0, journal.size() / 2),
         {},
         false},
        {"the switch's rollback journal left with nothing in it",
         "",
         {},
         std::string(4096, '\0'),
         false},
        {"the first page torn, the table in the journal", page.substr(0, 512), journal, {}, false},
        {"the first page zeros, the table in the journal",
         std::string(page.size(), '\0'),
         journal,
         {},
         false},
        {"the first page torn, its journal lost", page.substr(0, 512), {}, {}, false},
        {"the first page zeros, its journal lost", std::string(page.size(), '\0'), {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir());
        fs::create_directories(dir());
        const std::pair<const char*, const std::optional<std::string>*> files[] = {
            {"save.db", &c.file}, {"save.db-wal", &c.wal}, {"save.db-journal", &c.rollbackJournal}};
        for (const auto& [name, bytes] : files) {
            // Writes only the files the case has, so a missing journal is truly absent and not an
            // empty file.
            if (*bytes) writeBytes(dir() / name, **bytes);
        }

        const std::string said = openEmptyAndSetMoney(file());
        EXPECT_EQ(brokenCopies(dir()).size(), c.movedAside ? 1u : 0u);
        // A leftover that can be used is taken up silently; one moved aside costs exactly one
        // line.
        EXPECT_EQ(lineCount(said), c.movedAside ? 1u : 0u) << said;

        testing::internal::CaptureStderr();
        {
            SqliteStore store(file());
            EXPECT_TRUE(store.persistent());
            EXPECT_EQ(store.getInt("money"), 100);
        }
        // The repair must last: the second launch finds an ordinary save and says nothing.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// The kill test: a child process sets keys as fast as it can while ticking the store, and is
// killed at a random moment. The save must always open cleanly, hold the values of one single
// step (they were written in one transaction), and hold every step older than the flush delay.

double monotonicNow() {
    using namespace std::chrono;
    // On Linux this clock is shared by all processes, so times taken in the child can be compared
    // with times taken in the parent.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// What the child reports: the step it has set, and the monotonic time it had set it by.
struct Progress {
    int64_t step;
    double at;
};

// Every key of a step derives from the step number; "shape" changes type every step.
void setStep(PersistentStore& store, int32_t step) {
    store.setInt("n", step);
    // The remainder keeps the number small enough for a float to hold the half exactly: 99999.5
    // fits, while steps in the tens of millions would be rounded.
    store.setFloat("half", static_cast<float>(step % 100000) + 0.5f);
    store.setString("text", "шаг " + std::to_string(step));
    if (step % 2 == 0) {
        store.setInt("shape", step);
    } else {
        store.setString("shape", std::to_string(step));
    }
}

// Works out what the keys of `step` must be and compares. If the save mixed two steps, say n = 8
// with the text of step 7, at least one comparison would fail. The default -1 cannot be taken for
// a real value, as steps are positive.
void expectOneStep(const PersistentStore& store, int32_t step) {
    EXPECT_EQ(store.getFloat("half", -1.0f), static_cast<float>(step % 100000) + 0.5f);
    EXPECT_EQ(store.getString("text"), "шаг " + std::to_string(step));
    if (step % 2 == 0) {
        EXPECT_EQ(store.getInt("shape", -1), step);
    } else {
        EXPECT_EQ(store.getString("shape"), std::to_string(step));
    }
}

[[noreturn]] void runChild(const fs::path& file, double flushDelay, int reportFd) {
    // If the test process dies, the child is killed with it and does not go on writing by itself.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SqliteStore store(file, flushDelay);
    // Goes on from the step the save holds, so the numbers keep rising over the rounds and a loss
    // shows as a smaller number.
    int32_t step = store.getInt("n");
    const double giveUpAt = monotonicNow() + 10.0;
    double reportedAt = 0;
    for (;;) {
        setStep(store, ++step);
        // Taken after the step is set, so the reported time is no earlier than the change itself.
        const double now = monotonicNow();
        store.tick(now);
        // At most one report each millisecond, which keeps the loop from filling the pipe.
        if (now - reportedAt >= 0.001) {
            const Progress progress{step, now};
            if (write(reportFd, &progress, sizeof progress) < 0) {
                // A full pipe drops the report; the parent keeps the ones before.
            }
            reportedAt = now;
        }
        // A child that nobody kills ends by itself after 10 seconds. _exit skips the destructors
        // and the test framework's own ending, which belong to the parent, and the parent's check
        // for SIGKILL then fails.
        if (now > giveUpAt) _exit(3);
    }
}

void readReports(int fd, std::vector<Progress>& reports) {
    Progress progress{};
    // Stops when the pipe is empty, since reading does not block, and also when the writing end is
    // closed. It can therefore be called again and again while the child runs.
    while (read(fd, &progress, sizeof progress) == static_cast<ssize_t>(sizeof progress)) {
        reports.push_back(progress);
    }
}

TEST_F(SqliteStoreTest, AKilledWriterLeavesAWholeSave) {
    // Even rounds commit on every tick, so the kill lands inside a write; odd rounds wait as
    // the game does, only shorter, so that the delay is seen within a round.
    constexpr double kFlushDelays[] = {0.0, 0.1};
    constexpr double kSchedulingSlack = 0.25;
    // A fixed seed repeats the chosen delays, though not the exact point in the child's work where
    // each kill lands.
    std::mt19937 random(20251223);
    std::uniform_real_distribution<double> killAfter(0.05, 0.6);
    int32_t saved = 0;  // the step the save held after the previous round

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const double flushDelay = kFlushDelays[round % 2];
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child cannot reach the parent's half of the loop.
            runChild(file(), flushDelay, fds[1]);
        }
        // With the parent's copy closed, the pipe has no writer left once the child is dead.
        close(fds[1]);

        std::vector<Progress> reports;
        const double killAt = monotonicNow() + killAfter(random);
        while (monotonicNow() < killAt) {
            readReports(fds[0], reports);
            usleep(1000);
        }
        // Taken just before the kill, so the child lived at least this long and the bound worked
        // out below asks for no more than it should.
        const double killedAt = monotonicNow();
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is really gone before the last reports are read and the
        // save is opened. A living child would still be holding the save.
        waitpid(child, &status, 0);
        readReports(fds[0], reports);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        // Starts at the step found last round: what was once seen in the save must not be lost
        // later.
        int32_t mustHold = saved;
        for (const Progress& p : reports) {
            // With a kill at 100.0, a delay of 0.1 and a slack of 0.25, each step reported by
            // 99.65 must be in the save. The slack allows for a child that was kept off the
            // processor and ticked late.
            if (p.at <= killedAt - flushDelay - kSchedulingSlack) {
                mustHold = std::max(mustHold, static_cast<int32_t>(p.step));
            }
        }

        testing::internal::CaptureStderr();
        {
            SqliteStore store(file());
            const int32_t step = store.getInt("n");
            EXPECT_GE(step, mustHold);
            // A child killed before its first commit leaves no step, and then there are no values
            // to compare.
            if (step > 0) {
                expectOneStep(store, step);
                // The four keys of a step: "n", "half", "text" and "shape". The type changes of
                // "shape" must not add a fifth.
                EXPECT_EQ(store.size(), 4u);
            }
            saved = step;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(brokenCopies(dir()).empty());
        if (HasFailure()) break;
    }
    // Without this the test would also pass if no round had saved anything.
    EXPECT_GT(saved, 0);
}

}  // namespace

// Four sets on three keys, so setting "money" again replaces the value. The last checks ask for
// the wrong type or an unknown key: a float is not cut down to an int, so "fuel" gives -1 and not
// 12.
TEST(MemoryStoreTest, HoldsTypedValuesAndGivesTheDefaultForAnotherType) {
    platform::MemoryStore store;
    store.setInt("money", 5000);
    store.setFloat("fuel", 12.5f);
    store.setString("nameCity", "kobi");
    store.setInt("money", 4900);

    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(store.getInt("money"), 4900);
    EXPECT_EQ(store.getFloat("fuel"), 12.5f);
    EXPECT_EQ(store.getString("nameCity"), "kobi");
    EXPECT_EQ(store.getInt("fuel", -1), -1);
    EXPECT_EQ(store.getString("money", "none"), "none");
    EXPECT_FALSE(store.hasKey("km"));
}
