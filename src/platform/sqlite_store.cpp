#include "platform/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
    "('int','float','string')), value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
// Another copy of the game may hold the file for a moment; it is not a broken save.
constexpr int kBusyTimeoutMs = 2000;

// The columns of prefs as PRAGMA table_info reports them. The key's NOT NULL is implied by the
// primary key of a WITHOUT ROWID table, so it is not asked for.
struct Column {
    const char* name;
    const char* declaredType;
    bool notNull;
    int primaryKey;
};
// clang-format off
//                             name     type    not null  primary key
constexpr Column kColumns[] = {{"key",   "TEXT", false,    1},
                               {"type",  "TEXT", true,     0},
                               {"value", "",     true,     0}};
// clang-format on

void say(const std::string& line) { std::fprintf(stderr, "reys: %s\n", line.c_str()); }

// Why a save could not be opened. A broken file is not a save we can read and goes aside; any
// other failure (no access, a full disk, another process holding it) leaves the file alone.
struct Failure {
    bool broken = false;
    std::string reason;
    bool rowsRead = false;  // the rows were read, only writing is impossible
};

bool isBrokenFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:  // our statements are fixed, so an error comes from the file's schema
            return true;
        default:
            return rc == SQLITE_IOERR_SHORT_READ;
    }
}

Failure failureOf(sqlite3* db, int rc) {
    return {isBrokenFile(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

Failure brokenBecause(std::string reason) { return {true, std::move(reason)}; }

Statement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

// Steps a statement that gives no rows, and readies it for the next use.
int runOnce(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

// Runs a statement of fixed text to its end, giving its first column of the first row.
std::optional<Failure> runSql(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    int rc = SQLITE_OK;
    Statement statement = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return failureOf(db, rc);
    bool first = true;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    if (rc != SQLITE_DONE) return failureOf(db, rc);
    return std::nullopt;
}

std::string columnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<StoreType> parseType(std::string_view name) {
    for (StoreType type : {StoreType::Int, StoreType::Float, StoreType::String}) {
        if (name == storeTypeName(type)) return type;
    }
    return std::nullopt;
}

// A stored value read as its declared type. Floats accept whole numbers too, as the sqlite3 tool
// writes them; anything else that does not fit the type gives nothing.
std::optional<StoreValue> readValue(StoreType type, sqlite3_stmt* statement, int column) {
    const int stored = sqlite3_column_type(statement, column);
    switch (type) {
        case StoreType::Int: {
            if (stored != SQLITE_INTEGER) return std::nullopt;
            const int64_t v = sqlite3_column_int64(statement, column);
            if (v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            return StoreValue{static_cast<int32_t>(v)};
        }
        case StoreType::Float:
            if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) return std::nullopt;
            return StoreValue{static_cast<float>(sqlite3_column_double(statement, column))};
        case StoreType::String:
            if (stored != SQLITE_TEXT) return std::nullopt;
            return StoreValue{columnString(statement, column)};
    }
    return std::nullopt;
}

std::optional<Failure> checkIntegrity(sqlite3* db) {
    std::string verdict;
    if (auto failure = runSql(db, "PRAGMA quick_check", &verdict)) return failure;
    if (verdict != "ok") return brokenBecause("the integrity check failed: " + verdict);
    return std::nullopt;
}

// Whether prefs has our shape; `empty` tells that the database holds nothing yet.
std::optional<Failure> checkSchema(sqlite3* db, bool& empty) {
    int rc = SQLITE_OK;
    Statement objects = prepare(
        db, "SELECT count(*), total(type = 'table' AND name = 'prefs') FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return failureOf(db, rc);
    rc = sqlite3_step(objects.get());
    if (rc != SQLITE_ROW) return failureOf(db, rc);
    empty = sqlite3_column_int64(objects.get(), 0) == 0;
    const bool hasPrefs = sqlite3_column_double(objects.get(), 1) > 0;
    if (empty) return std::nullopt;
    if (!hasPrefs) return brokenBecause("it holds no prefs table");

    Statement info = prepare(db, "PRAGMA table_info(prefs)", rc);
    if (rc != SQLITE_OK) return failureOf(db, rc);
    size_t count = 0;
    bool sameShape = true;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (count < std::size(kColumns)) {
            const Column& want = kColumns[count];
            const std::string name = columnString(info.get(), 1);
            const std::string declaredType = columnString(info.get(), 2);
            const bool notNull = sqlite3_column_int(info.get(), 3) != 0;
            const int primaryKey = sqlite3_column_int(info.get(), 5);
            sameShape = sameShape && sqlite3_stricmp(name.c_str(), want.name) == 0 &&
                        sqlite3_stricmp(declaredType.c_str(), want.declaredType) == 0 &&
                        (notNull || !want.notNull) && primaryKey == want.primaryKey;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) return failureOf(db, rc);
    if (!sameShape || count != std::size(kColumns)) {
        return brokenBecause("its prefs table has another shape");
    }
    return std::nullopt;
}

// A file's identity, to notice the save being removed or replaced while it is open.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames the file with its -wal and -shm files to `<file>.broken-<unix time>` (a further
// suffix when that name is taken) and gives the new name. The journal files must not stay
// behind: a new save of that name would take them for its own.
std::optional<fs::path> moveAside(const fs::path& file, std::error_code& error) {
    const std::string stamp = ".broken-" + std::to_string(std::time(nullptr));
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const fs::path target =
            withSuffix(file, attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt));
        std::error_code ignored;
        if (fs::exists(target, ignored) || fs::exists(withSuffix(target, "-wal"), ignored) ||
            fs::exists(withSuffix(target, "-shm"), ignored)) {
            continue;
        }
        fs::rename(file, target, error);
        if (error) return std::nullopt;
        for (const char* journal : {"-wal", "-shm"}) {
            const fs::path from = withSuffix(file, journal);
            if (!fs::exists(from, ignored)) continue;
            fs::rename(from, withSuffix(target, journal), error);
            if (error && !fs::remove(from, ignored)) return std::nullopt;
            error.clear();
        }
        return target;
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

}  // namespace

class SqliteStore::Database {
public:
    // Opens the save at `file` and reads its rows into `rows`. Gives nothing, with `failure`
    // set, when the save cannot be used for writing.
    static std::unique_ptr<Database> open(const fs::path& file, StoreKeyMap<Entry>& rows,
                                          Failure& failure);

    // Writes the slots in one transaction; gives the error when it did not commit.
    std::optional<std::string> write(const std::vector<Slot*>& slots, const fs::path& file);

    // False when the file at `file` is no longer the one this connection writes to.
    bool stillAt(const fs::path& file) const { return identityOf(file) == identity_; }

private:
    std::optional<Failure> load(StoreKeyMap<Entry>& rows, const fs::path& file);
    std::optional<Failure> prepareForWriting(bool createTable);

    DatabaseHandle db_;
    Statement begin_, upsert_, commit_, rollback_;
    std::optional<FileIdentity> identity_;
};

std::unique_ptr<SqliteStore::Database> SqliteStore::Database::open(const fs::path& file,
                                                                   StoreKeyMap<Entry>& rows,
                                                                   Failure& failure) {
    std::error_code ignored;  // a folder that cannot be made shows when sqlite opens the file
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);

    auto database = std::make_unique<Database>();
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    database->db_.reset(raw);
    if (rc != SQLITE_OK) {
        failure = failureOf(raw, rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    // The file is outside input: nothing in its schema may run functions with side effects.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif

    if (auto problem = database->load(rows, file)) {
        failure = *problem;
        return nullptr;
    }
    return database;
}

std::optional<Failure> SqliteStore::Database::load(StoreKeyMap<Entry>& rows, const fs::path& file) {
    sqlite3* db = db_.get();
    if (auto failure = checkIntegrity(db)) return failure;
    bool empty = false;
    if (auto failure = checkSchema(db, empty)) return failure;

    if (!empty) {
        int rc = SQLITE_OK;
        Statement select = prepare(db, "SELECT key, type, value FROM prefs", rc);
        if (rc != SQLITE_OK) return failureOf(db, rc);
        size_t skipped = 0;
        std::string firstSkipped;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            std::string key = columnString(select.get(), 0);
            const std::string typeName = columnString(select.get(), 1);
            const std::optional<StoreType> type = parseType(typeName);
            if (!type) return brokenBecause("an entry has the unknown type '" + typeName + "'");
            std::optional<StoreValue> value = readValue(*type, select.get(), 2);
            if (!value) {
                if (skipped++ == 0) firstSkipped = key;
                continue;
            }
            rows.insert_or_assign(std::move(key), Entry{std::move(*value)});
        }
        if (rc != SQLITE_DONE) return failureOf(db, rc);
        if (skipped > 0) {
            say("the save " + file.string() + " holds " + std::to_string(skipped) +
                " entries whose value does not fit their type (the first is '" + firstSkipped +
                "'); they are left out");
        }
    }

    if (sqlite3_db_readonly(db, "main") == 1) return Failure{false, "it is read-only", true};
    if (auto failure = prepareForWriting(empty)) {
        failure->broken = false;  // the rows read fine; only writing fails
        return failure;
    }
    identity_ = identityOf(file);
    return std::nullopt;
}

std::optional<Failure> SqliteStore::Database::prepareForWriting(bool createTable) {
    sqlite3* db = db_.get();
    // WAL: a commit is one append to the journal, and a killed process loses nothing committed.
    // NORMAL syncs at checkpoints only, which risks the last commits on power loss, never the file.
    if (auto failure = runSql(db, "PRAGMA journal_mode=WAL")) return failure;
    if (auto failure = runSql(db, "PRAGMA synchronous=NORMAL")) return failure;
    // SQLite builds the CHECK's IN list as a temporary table, page cache and all, every time it
    // checks a row, twice per upsert: 500 changed keys took up to 26 ms instead of 1.5 ms. This
    // connection binds only the names storeTypeName gives; the CHECK stays in the schema for
    // anyone who edits the save by hand.
    if (auto failure = runSql(db, "PRAGMA ignore_check_constraints=ON")) return failure;
    if (createTable) {
        if (auto failure = runSql(db, kCreateTable)) return failure;
    }
    int rc = SQLITE_OK;
    const std::pair<Statement*, const char*> statements[] = {{&begin_, "BEGIN IMMEDIATE"},
                                                             {&upsert_, kUpsert},
                                                             {&commit_, "COMMIT"},
                                                             {&rollback_, "ROLLBACK"}};
    for (const auto& [statement, sql] : statements) {
        *statement = prepare(db, sql, rc);
        if (rc != SQLITE_OK) return failureOf(db, rc);
    }
    return std::nullopt;
}

std::optional<std::string> SqliteStore::Database::write(const std::vector<Slot*>& slots,
                                                        const fs::path& file) {
    sqlite3* db = db_.get();
    int rc = runOnce(begin_.get());
    for (size_t i = 0; rc == SQLITE_DONE && i < slots.size(); ++i) {
        const std::string& key = slots[i]->first;
        Entry& entry = slots[i]->second;
        sqlite3_stmt* upsert = upsert_.get();
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, storeTypeName(storeTypeOf(entry.value)), -1, SQLITE_STATIC);
        if (const auto* v = std::get_if<int32_t>(&entry.value)) {
            sqlite3_bind_int64(upsert, 3, *v);
        } else if (const auto* f = std::get_if<float>(&entry.value)) {
            // SQLite turns NaN into NULL, which the table refuses: the whole write would fail
            // on every try. The key keeps its last saved value instead.
            if (std::isnan(*f)) {
                if (!entry.nanReported) {
                    say("the save " + file.string() + " cannot hold NaN for '" + key +
                        "'; its last saved value is kept");
                    entry.nanReported = true;
                }
                continue;
            }
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(entry.value);
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = runOnce(upsert);
    }
    if (rc == SQLITE_DONE) rc = runOnce(commit_.get());
    if (rc == SQLITE_DONE) return std::nullopt;

    std::string error = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) runOnce(rollback_.get());
    return error;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, double flushDelay) {
    return std::make_unique<SqliteStore>(file, flushDelay);
}

SqliteStore::SqliteStore(fs::path file, double flushDelay)
    : path_(std::move(file)), flushDelay_(flushDelay) {
    db_ = attach(entries_, "a new game starts");
    memoryOnly_ = db_ == nullptr;
}

SqliteStore::~SqliteStore() { flush(); }

std::unique_ptr<SqliteStore::Database> SqliteStore::attach(StoreKeyMap<Entry>& rows,
                                                           const char* afterMovingAside) {
    const std::string name = path_.string();
    Failure failure;
    std::unique_ptr<Database> db = Database::open(path_, rows, failure);
    if (db) return db;
    if (failure.broken) {
        rows.clear();
        std::error_code error;
        const std::optional<fs::path> kept = moveAside(path_, error);
        if (!kept) {
            say("the save " + name + " could not be read (" + failure.reason +
                ") nor moved aside (" + error.message() + "); the game runs without saving");
            return nullptr;
        }
        say("the save " + name + " could not be read (" + failure.reason + "); it was kept as " +
            kept->string() + " and " + afterMovingAside);
        db = Database::open(path_, rows, failure);
        if (db) return db;
    }
    if (!failure.rowsRead) rows.clear();
    say("the save " + name + " cannot be written (" + failure.reason +
        "); the game runs without saving");
    return nullptr;
}

bool SqliteStore::hasKey(std::string_view key) const { return entries_.contains(key); }

std::optional<StoreValue> SqliteStore::value(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second.value;
}

void SqliteStore::setValue(std::string_view key, StoreValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.try_emplace(std::string(key)).first;
    it->second.value = std::move(value);
    if (!it->second.dirty && !memoryOnly_) markDirty(*it);
}

void SqliteStore::markDirty(Slot& slot) {
    if (dirty_.empty()) dirtySince_ = lastTick_;
    slot.second.dirty = true;
    dirty_.push_back(&slot);
}

void SqliteStore::flush() { write(); }

void SqliteStore::tick(double nowSeconds) {
    lastTick_ = nowSeconds;
    if (dirty_.empty()) return;
    if (!dirtySince_) dirtySince_ = nowSeconds;
    if (nowSeconds - *dirtySince_ < flushDelay_) return;
    if (!write()) dirtySince_ = nowSeconds;  // try again after another delay
}

bool SqliteStore::write() {
    if (dirty_.empty() || !db_) return true;
    if (!db_->stillAt(path_)) {
        // Writing on would go to a file no one can open again.
        say("the save " + path_.string() +
            " was removed or replaced while the game ran; it is written again from memory");
        db_.reset();
        StoreKeyMap<Entry> ignored;
        db_ = attach(ignored, "the game's values go to a new one");
        if (!db_) {
            memoryOnly_ = true;
            for (Slot* slot : dirty_) slot->second.dirty = false;
            dirty_.clear();
            return false;
        }
        for (Slot& slot : entries_) {
            if (!slot.second.dirty) markDirty(slot);
        }
    }

    if (std::optional<std::string> error = db_->write(dirty_, path_)) {
        if (!writeFailing_) {
            say("the save " + path_.string() + " could not be written (" + *error +
                "); the changes are kept and written again later");
        }
        writeFailing_ = true;
        return false;
    }
    for (Slot* slot : dirty_) slot->second.dirty = false;
    dirty_.clear();
    dirtySince_.reset();
    writeFailing_ = false;
    return true;
}

}  // namespace platform
