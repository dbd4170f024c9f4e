#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "platform/math.h"
#include "platform/printable.h"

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

// One line on stderr. Names from outside (the folder's, a key's) may hold control characters:
// they are written as escapes, so that the line stays one line.
void say(const std::string& line) {
    std::fprintf(stderr, "reys: %s\n", escapeControls(line).c_str());
}

// "1 entry", "2 entries".
std::string counted(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Why a save could not be opened. A broken file is not a save we can read and goes aside; any
// other failure (no access, a full disk, another process holding it) leaves the file alone.
struct Failure {
    bool broken = false;
    std::string reason;
    bool rowsRead = false;  // the rows were read, only writing is impossible
    int rc = SQLITE_OK;     // SQLite's result, and the system's error where it gives one
    int systemError = 0;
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

// SQLite's message, with the system's reason where the file system refused: "disk I/O error"
// alone does not tell a full disk from a read-only one.
std::string reasonOf(sqlite3* db, int rc) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0) {
                reason += std::string(": ") + std::strerror(error);
            }
            break;
        default:
            break;
    }
    return reason;
}

Failure failureOf(sqlite3* db, int rc) {
    return {isBrokenFile(rc), reasonOf(db, rc), false, rc, db ? sqlite3_system_errno(db) : 0};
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

// Runs a statement of fixed text to its end.
std::optional<Failure> runSql(sqlite3* db, const char* sql) {
    int rc = SQLITE_OK;
    Statement statement = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return failureOf(db, rc);
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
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
        case StoreType::Float: {
            if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) return std::nullopt;
            const double v = sqlite3_column_double(statement, column);
            // 1e300 would come back as an infinity and be written so; an infinity the game
            // stored itself stays one.
            if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
                return std::nullopt;
            }
            return StoreValue{static_cast<float>(v)};
        }
        case StoreType::String:
            if (stored != SQLITE_TEXT) return std::nullopt;
            return StoreValue{columnString(statement, column)};
    }
    return std::nullopt;
}

// A NULL or a type outside the CHECK breaks one row, which the load leaves out; anything else
// the check finds is damage to the file.
// The table's name is told in the letter case its schema was written with ("PREFS" is prefs).
bool isRowFault(std::string_view finding) {
    std::string lower(finding);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.starts_with("null value in prefs.") ||
           lower.starts_with("check constraint failed in prefs");
}

std::optional<Failure> checkIntegrity(sqlite3* db) {
    int rc = SQLITE_OK;
    Statement check = prepare(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return failureOf(db, rc);
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const std::string finding = columnString(check.get(), 0);
        if (finding != "ok" && !isRowFault(finding)) {
            return brokenBecause("the integrity check failed: " + finding);
        }
    }
    if (rc != SQLITE_DONE) return failureOf(db, rc);
    return std::nullopt;
}

// Whether prefs has our shape; `empty` tells that the database holds nothing yet.
std::optional<Failure> checkSchema(sqlite3* db, bool& empty) {
    int rc = SQLITE_OK;
    Statement objects =
        prepare(db,
                "SELECT count(*), total(type = 'table' AND name = 'prefs' COLLATE NOCASE) "
                "FROM sqlite_master",
                rc);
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

// Opens a connection as the store uses it: extended result codes, a wait for another copy that
// holds the file for a moment, and a schema that may not run functions with side effects.
DatabaseHandle connect(const std::string& name, int flags, Failure& failure) {
    sqlite3* raw = nullptr;
    // A save that is a link is refused before it is opened; this closes the gap between.
#ifdef SQLITE_OPEN_NOFOLLOW
    flags |= SQLITE_OPEN_NOFOLLOW;
#endif
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    DatabaseHandle db(raw);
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
    // Nor may it run anything of its own: a trigger on prefs could drop or change every write
    // the game makes (RAISE(IGNORE)) while each commit succeeds, and a view could stand in for
    // a table. The game's statements need neither; defensive mode keeps the schema from being
    // edited through this connection.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
#ifdef SQLITE_DBCONFIG_ENABLE_VIEW
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
#endif
#ifdef SQLITE_DBCONFIG_DEFENSIVE
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#endif
    return db;
}

// `file` as an SQLite URI with the given query; every byte outside the unreserved set is escaped,
// so '?', '#' and '%' in a folder name stay part of the path.
std::string uriOf(const fs::path& file, const char* query) {
    const std::string path = file.string();
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// Text from the file as it may stand in a line on stderr: control characters become '?', so that
// a key cannot break the line or move the terminal's cursor.
std::string printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text;
}

// The rows the load left out, counted for one line on stderr.
struct Skipped {
    size_t count = 0;
    std::string first;  // the first one's key and why

    void add(const std::string& key, const std::string& why) {
        if (count++ == 0) first = "'" + printable(key) + "' " + why;
    }
    void report(const fs::path& file) const {
        if (count == 0) return;
        say("the save " + file.string() + " holds " +
            counted(count, "entry that cannot be read", "entries that cannot be read") +
            " (the first is " + first + "); " + (count == 1 ? "it is" : "they are") +
            " left out and the game keeps its own values");
    }
};

// Why a row that gave no value cannot be read. `keyStorage` and `typeStorage` are the storage
// classes of the key and the type as the row holds them (before a read converts them).
std::string whyUnreadable(sqlite3_stmt* select, int keyStorage, int typeStorage,
                          const std::string& typeName, std::optional<StoreType> type) {
    if (keyStorage == SQLITE_NULL) return "with no key";
    if (keyStorage != SQLITE_TEXT) return "whose key is no text";
    if (typeStorage == SQLITE_NULL) return "with no type";
    if (!type) return "of the unknown type '" + printable(typeName) + "'";
    const int stored = sqlite3_column_type(select, 2);
    if (stored == SQLITE_NULL) return "with no value";
    if (*type == StoreType::Float && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
        return "beyond the range of a float";
    }
    return std::string("whose value does not fit the type ") + storeTypeName(*type);
}

// Checks the database and reads every row that can be read. `empty` tells that the database holds
// nothing yet; a failure means the rows could not be read at all.
std::optional<Failure> readRows(sqlite3* db, StoreKeyMap<StoreValue>& rows, Skipped& skipped,
                                bool& empty) {
    if (auto failure = checkIntegrity(db)) return failure;
    if (auto failure = checkSchema(db, empty)) return failure;
    if (empty) return std::nullopt;

    int rc = SQLITE_OK;
    Statement select = prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return failureOf(db, rc);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // Reading a column as text converts it, so its storage class is asked first.
        const int keyStorage = sqlite3_column_type(select.get(), 0);
        const int typeStorage = sqlite3_column_type(select.get(), 1);
        std::string key = columnString(select.get(), 0);
        const std::string typeName = columnString(select.get(), 1);
        const std::optional<StoreType> type = parseType(typeName);
        std::optional<StoreValue> value;
        // A blob key would take the place of the text key of the same bytes, which the game
        // writes: a value the game set would come back as the blob's on the next launch.
        if (type && keyStorage == SQLITE_TEXT) value = readValue(*type, select.get(), 2);
        if (!value) {
            skipped.add(key, whyUnreadable(select.get(), keyStorage, typeStorage, typeName, type));
            continue;
        }
        rows.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) return failureOf(db, rc);
    return std::nullopt;
}

// Reads the rows through a connection opened with `name` and `flags`, and closes it.
std::optional<Failure> readThrough(const std::string& name, int flags,
                                   StoreKeyMap<StoreValue>& rows, Skipped& skipped) {
    Failure failure;
    DatabaseHandle db = connect(name, flags, failure);
    if (!db) return failure;
    StoreKeyMap<StoreValue> read;
    Skipped left;
    bool empty = false;
    if (auto problem = readRows(db.get(), read, left, empty)) return problem;
    rows = std::move(read);
    skipped = std::move(left);
    return std::nullopt;
}

// Reads a save that this copy does not write. A read-only connection reads a WAL save where its
// -shm file exists or can be made. Otherwise, with nothing in the -wal file, the file alone is
// all there is and is read as immutable; with something in it, a copy in a temporary folder
// lets SQLite replay the journal. `note` tells what could not be read.
std::optional<Failure> readWithoutWriting(const fs::path& file, StoreKeyMap<StoreValue>& rows,
                                          Skipped& skipped, std::string& note) {
    std::error_code error;
    if (!fs::exists(file, error)) return std::nullopt;  // nothing saved yet
    const int readOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    std::optional<Failure> failure = readThrough(uriOf(file, "mode=ro"), readOnly, rows, skipped);
    if (!failure || failure->broken) return failure;

    const fs::path wal = withSuffix(file, "-wal");
    const uintmax_t walSize = fs::file_size(wal, error);
    if (!error && walSize > 0) {
        std::string folder = (fs::temp_directory_path(error) / "reys-save-XXXXXX").string();
        if (!error && ::mkdtemp(folder.data()) != nullptr) {
            const fs::path copy = fs::path(folder) / "save.db";
            std::error_code copyError;
            fs::copy_file(file, copy, copyError);
            if (!copyError) fs::copy_file(wal, withSuffix(copy, "-wal"), copyError);
            if (!copyError) {
                failure = readThrough(copy.string(), SQLITE_OPEN_READWRITE, rows, skipped);
            }
            fs::remove_all(folder, error);
            if (!copyError && (!failure || failure->broken)) return failure;
        }
        note = "the changes in " + wal.string() + " could not be read";
    }
    return readThrough(uriOf(file, "immutable=1"), readOnly, rows, skipped);
}

// Why the save's folder takes no writes, as a player can act on it; empty when it seems to. SQLite
// only tells that it could not open a file, and the system's last error may be of another one.
std::string folderRefusal(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK) != 0) return std::strerror(errno);
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) {
        return std::strerror(ENOSPC);
    }
    return {};
}

fs::path lockPathOf(const fs::path& file) { return withSuffix(file, ".lock"); }

enum class LockResult { Held, HeldElsewhere, Unavailable, NotOurs };

// Whether the open lock is a file this game may write its id into: a plain file of this user's,
// not linked to from anywhere else, that holds nothing or a process id. Any other file (a hard
// link planted in a shared folder, someone's file of that name) is never truncated.
bool ownLock(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        info.st_uid != ::geteuid() || info.st_size > 32) {
        return false;
    }
    char text[33] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n < 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
        if ((text[i] < '0' || text[i] > '9') && !(text[i] == '\n' && i == n - 1)) return false;
    }
    return true;
}

// Takes the advisory lock on `<file>.lock` that makes one copy of the game the save's writer,
// and writes this process's id into it for the message of another copy. The file stays when
// the game ends: removing it would let a third copy lock a new file while a second still held
// the old one. A lock that is a link, or no plain file, is not the game's: NotOurs.
LockResult takeLock(const fs::path& file, int& fd, std::string& holder) {
    const fs::path lock = lockPathOf(file);
    fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    const bool writable = fd >= 0;
    if (!writable && errno == ELOOP) return LockResult::NotOurs;
    if (!writable) fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ELOOP ? LockResult::NotOurs : LockResult::Unavailable;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        ::close(fd);
        fd = -1;
        return LockResult::NotOurs;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (writable && ownLock(fd) &&
            (::ftruncate(fd, 0) != 0 ||
             ::pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size()))) {
            // The id only serves the message of another copy.
        }
        return LockResult::Held;
    }
    const bool inUse = errno == EWOULDBLOCK;
    if (inUse) {
        char text[24] = {};
        if (::pread(fd, text, sizeof text - 1, 0) > 0) {
            const long pid = std::strtol(text, nullptr, 10);
            if (pid > 0) holder = "process " + std::to_string(pid);
        }
    }
    ::close(fd);
    fd = -1;
    // A file system without locks: SQLite's own locks still keep every commit whole.
    return inUse ? LockResult::HeldElsewhere : LockResult::Unavailable;
}

// The first of the save's files that is a symbolic link, with where it leads: the game writes
// through none (as root, a link planted by another user would let the game truncate any file).
std::optional<std::string> linkAmong(const fs::path& file, bool lockToo = true) {
    for (const char* part : {"", "-wal", "-shm", ".lock"}) {
        if (!lockToo && part == std::string_view(".lock")) continue;
        const fs::path name = withSuffix(file, part);
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) continue;
        std::error_code error;
        const fs::path target = fs::read_symlink(name, error);
        return name.string() + " is a link" + (error ? "" : " to " + target.string());
    }
    return std::nullopt;
}

// What keeps the save from being written, as the player can be told it.
SaveProblem problemOf(const fs::path& file, const Failure& failure) {
    std::error_code error;
    if (fs::exists(file, error) && !fs::is_regular_file(file, error)) return SaveProblem::NotAFile;
    const int system = failure.systemError;
    if ((failure.rc & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT) {
        return SaveProblem::DiskFull;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) return SaveProblem::NotAFile;
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) {
        return SaveProblem::DiskFull;
    }
    if (system == EROFS || system == EACCES || system == EPERM ||
        (failure.rc & 0xff) == SQLITE_READONLY || (failure.rc & 0xff) == SQLITE_PERM ||
        ::access(folder.c_str(), W_OK) != 0) {
        return SaveProblem::NoAccess;
    }
    if (failure.broken) return SaveProblem::Damaged;
    return SaveProblem::WriteFailed;
}

}  // namespace

class SqliteStore::Database {
public:
    // Opens the save for writing and reads its rows into `rows`. Gives nothing, with `failure`
    // set, when the save cannot be used for writing; `failure.rowsRead` then tells whether the
    // rows were read all the same.
    static std::unique_ptr<Database> open(const fs::path& file, StoreKeyMap<StoreValue>& rows,
                                          Skipped& skipped, Failure& failure);

    // Writes the slots in one transaction; gives the error when it did not commit.
    std::optional<Failure> write(const std::vector<Slot*>& slots, const fs::path& file);

    // False when the file at `file` is no longer the one this connection writes to.
    bool stillAt(const fs::path& file) const { return identityOf(file) == identity_; }
    // Why the file turns out damaged under this connection: cut shorter than it was (nothing
    // the game does shrinks it), or its header overwritten. SQLite finds it only when it reads
    // a page that is gone; until then commits go on into the journal, and the checkpoint at
    // the end would copy them into a file that holds nothing else.
    std::optional<std::string> damage(const fs::path& file);

private:
    std::optional<Failure> prepareForWriting(bool createTable);

    DatabaseHandle db_;
    Statement begin_, upsert_, commit_, rollback_;
    std::optional<FileIdentity> identity_;
    off_t size_ = 0;           // the longest the file has been seen
    bool headerSeen_ = false;  // its header has been seen whole (before that, the journal's
                               // copy of the first page is the one SQLite reads)
};

std::unique_ptr<SqliteStore::Database> SqliteStore::Database::open(const fs::path& file,
                                                                   StoreKeyMap<StoreValue>& rows,
                                                                   Skipped& skipped,
                                                                   Failure& failure) {
    auto database = std::make_unique<Database>();
    database->db_ = connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
    sqlite3* db = database->db_.get();
    if (!db) return nullptr;
    bool empty = false;
    if (auto problem = readRows(db, rows, skipped, empty)) {
        failure = *problem;
        return nullptr;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        // A file that may be written but that SQLite opens read-only says in its header that
        // it is of a format this game cannot write: it would never be saved to again. Its rows
        // go into a new save instead.
        const bool headerRefuses = ::access(file.c_str(), W_OK) == 0;
        failure = Failure{headerRefuses,
                          headerRefuses ? "its header marks it as a format the game cannot write"
                                        : "it is read-only",
                          true};
        return nullptr;
    }
    if (auto problem = database->prepareForWriting(empty)) {
        failure = *problem;
        failure.broken = false;  // the rows read fine; only writing fails
        failure.rowsRead = true;
        return nullptr;
    }
    database->identity_ = identityOf(file);
    database->damage(file);  // notes its size
    return database;
}

std::optional<Failure> SqliteStore::Database::prepareForWriting(bool createTable) {
    sqlite3* db = db_.get();
    // A save that holds nothing yet is set up without syncs: switching a new file to WAL alone
    // took four fdatasyncs (the rollback journal, its folder, the journal again, the file). A
    // kill during the set-up loses nothing the system has not got; a power cut may leave an
    // empty or torn file, which the next launch opens as empty or moves aside: there was
    // nothing in it to lose. The first checkpoint syncs the table and the first commits
    // together, as it syncs every commit.
    if (createTable) {
        if (auto failure = runSql(db, "PRAGMA synchronous=OFF")) return failure;
    }
    // WAL: a commit is one append to the journal, and a killed process loses nothing committed.
    if (auto failure = runSql(db, "PRAGMA journal_mode=WAL")) return failure;
    // SQLite builds the CHECK's IN list as a temporary table, page cache and all, every time it
    // checks a row, twice per upsert: 500 changed keys took up to 26 ms instead of 1.5 ms. This
    // connection binds only the names storeTypeName gives; the CHECK stays in the schema for
    // anyone who edits the save by hand.
    if (auto failure = runSql(db, "PRAGMA ignore_check_constraints=ON")) return failure;
    if (createTable) {
        if (auto failure = runSql(db, kCreateTable)) return failure;
    }
    // NORMAL syncs at checkpoints only, which risks the last commits on power loss, never the file.
    if (auto failure = runSql(db, "PRAGMA synchronous=NORMAL")) return failure;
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

std::optional<std::string> SqliteStore::Database::damage(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;  // stillAt tells a removed file
    if (info.st_size < size_) {
        return "it is " + std::to_string(info.st_size) + " bytes long, " + std::to_string(size_) +
               " before";
    }
    size_ = info.st_size;
    if (info.st_size == 0) return std::nullopt;  // a new save, its header still in the journal
    static constexpr char kHeader[] = "SQLite format 3";  // with its NUL: 16 bytes
    char header[sizeof kHeader] = {};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    const bool whole =
        n == ssize_t(sizeof header) && std::memcmp(header, kHeader, sizeof header) == 0;
    if (headerSeen_ && !whole) return std::string("its header is overwritten");
    headerSeen_ = headerSeen_ || whole;
    return std::nullopt;
}

std::optional<Failure> SqliteStore::Database::write(const std::vector<Slot*>& slots,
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

    Failure error = failureOf(db, rc);
    // The statements are the game's own; an error from them is the file's damage only when
    // the file says so (SQLITE_ERROR at a write is no sign of it).
    error.broken = error.broken && (rc & 0xff) != SQLITE_ERROR;
    if (!sqlite3_get_autocommit(db)) runOnce(rollback_.get());
    return error;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, double flushDelay) {
    return std::make_unique<SqliteStore>(file, flushDelay);
}

namespace {
uint64_t nextStoreStamp() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// The longest wait between two attempts to open a save that cannot be written.
constexpr double kLongestRetryDelay = 8.0;
constexpr const char* kNotOurLock = " is not the game's own lock (a hard link or no plain file)";
}  // namespace

SqliteStore::SqliteStore(fs::path file, double flushDelay)
    : path_(std::move(file)), flushDelay_(flushDelay), stamp_(nextStoreStamp()) {
    db_ = attach();
}

SqliteStore::SqliteStore(const NoFile& noFile) : flushDelay_(kFlushDelay), stamp_(nextStoreStamp()) {
    mode_ = Mode::NoFile;
    problem_ = SaveProblem::NoFolder;
    problemText_ = noFile.why;
    say(noFile.why + "; the game runs without saving");
}

SqliteStore::~SqliteStore() {
    // Nothing may escape a destructor: a flush that runs out of memory leaves the changes to
    // the last commit before it.
    try {
        flush();
    } catch (...) {
    }
    db_.reset();
    releaseLock();
}

std::vector<fs::path> SqliteStore::ownFiles() const {
    if (path_.empty()) return {};
    return {path_, withSuffix(path_, "-wal"), withSuffix(path_, "-shm"), lockPathOf(path_)};
}

void SqliteStore::releaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool SqliteStore::holdLock(std::string& holder) {
    if (lockFd_ >= 0) {
        struct stat held {};
        if (::fstat(lockFd_, &held) == 0 &&
            identityOf(lockPathOf(path_)) == FileIdentity{held.st_dev, held.st_ino}) {
            return true;
        }
        releaseLock();  // its file is gone with the save's folder
    }
    const LockResult lock = takeLock(path_, lockFd_, holder);
    if (lock == LockResult::NotOurs) holder = lockPathOf(path_).string() + kNotOurLock;
    return lock == LockResult::Held || lock == LockResult::Unavailable;
}

bool SqliteStore::setAside(const std::string& reason, const char* after) {
    std::error_code error;
    const std::optional<fs::path> kept = moveAside(path_, error);
    if (!kept) {
        say("the save " + path_.string() + " " + reason + " and could not be moved aside (" +
            error.message() + "); the game keeps its values in memory and tries again");
        return false;
    }
    say("the save " + path_.string() + " " + reason + "; it was kept as " + kept->string() +
        " and " + after);
    return true;
}

std::unique_ptr<SqliteStore::Database> SqliteStore::attach() {
    const std::string name = path_.string();
    std::error_code ignored;  // a folder that cannot be made shows when sqlite opens the file
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ignored);

    StoreKeyMap<StoreValue> rows, carried;
    Skipped skipped;
    Failure failure;
    std::string holder;
    const std::optional<std::string> link = linkAmong(path_);
    const LockResult lock = link ? LockResult::NotOurs : takeLock(path_, lockFd_, holder);
    const bool mayWrite = lock == LockResult::Held || lock == LockResult::Unavailable;
    std::unique_ptr<Database> db;
    if (mayWrite) {
        db = Database::open(path_, rows, skipped, failure);
        if (!db && failure.broken) {
            // Rows that were read are carried into the new save; a file that could not be read
            // leaves a new game.
            if (failure.rowsRead) carried = std::move(rows);
            rows.clear();
            skipped = {};
            std::error_code error;
            const std::optional<fs::path> kept = moveAside(path_, error);
            if (!kept) {
                say("the save " + name + " could not be read (" + failure.reason +
                    ") nor moved aside (" + error.message() +
                    "); the game runs without saving until it can be");
                mode_ = Mode::Retrying;
                problem_ = SaveProblem::Damaged;
                problemText_ = "it could not be read nor moved aside";
                launchRowsRead_ = false;
                nextRetry_.reset();
                return nullptr;
            }
            if (carried.empty()) {
                say("the save " + name + " could not be read (" + failure.reason +
                    "); it was kept as " + kept->string() + " and a new game starts");
            } else {
                say("the save " + name + " cannot be written (" + failure.reason +
                    "); it was kept as " + kept->string() + " and its " +
                    counted(carried.size(), "entry goes", "entries go") + " into a new save");
            }
            db = Database::open(path_, rows, skipped, failure);
            if (db) {
                for (auto& [key, value] : carried) rows.try_emplace(key, std::move(value));
            } else {
                carried.clear();
            }
        }
    }

    std::optional<Failure> unreadable;
    std::string note;
    // Nothing is read through a link; a lock that is not the game's keeps only the writes off.
    const bool readable = !linkAmong(path_, false);
    if (!db && !failure.rowsRead && readable) {
        rows.clear();
        skipped = {};
        unreadable = readWithoutWriting(path_, rows, skipped, note);
        if (unreadable) rows.clear();
    }
    skipped.report(path_);
    for (auto& [key, value] : rows) {
        const bool write = carried.contains(key);
        auto& slot =
            *entries_.insert_or_assign(key, Entry{.value = std::move(value), .known = true}).first;
        if (write) markDirty(slot);
    }
    if (db) return db;

    std::string line = "the save " + name + " ";
    if (!mayWrite && lock == LockResult::HeldElsewhere) {
        // Another copy writes the save: this one never does, and keeps nothing from it.
        releaseLock();
        mode_ = Mode::Reading;
        problem_ = SaveProblem::InUse;
        line += "is in use by another copy of the game" +
                (holder.empty() ? std::string() : " (" + holder + ")");
        if (unreadable) {
            line += " and could not be read (" + unreadable->reason + ")";
        } else if (!rows.empty()) {
            line += "; its " + counted(rows.size(), "entry is", "entries are") + " loaded, but";
        } else {
            line += ";";
        }
        line += " this copy runs without saving";
    } else {
        // The lock stays held: the save is this copy's to write once it can be.
        mode_ = Mode::Retrying;
        nextRetry_.reset();
        launchRowsRead_ = readable && !unreadable;
        if (link || lock == LockResult::NotOurs) {
            problem_ = SaveProblem::Link;
            problemText_ = link ? *link : lockPathOf(path_).string() + kNotOurLock;
            line += "cannot be written: " + problemText_ + ", and the game writes through no link";
        } else {
            problem_ = problemOf(path_, failure);
            const std::string refusal = folderRefusal(path_);
            problemText_ = refusal.empty() ? failure.reason : refusal;
            line += "cannot be written (" + problemText_ + ")";
        }
        if (unreadable) {
            line += " nor read (" + unreadable->reason + "); the game runs without saving";
        } else if (rows.empty()) {
            line += "; the game runs without saving";
        } else {
            line += "; its " + counted(rows.size(), "entry is", "entries are") +
                    " loaded, but the game runs without saving";
        }
        line += " until it can be written (it tries again)";
    }
    if (!note.empty()) line += " (" + note + ")";
    say(line);
    return nullptr;
}

bool SqliteStore::reattach(const char* why) {
    db_.reset();
    std::error_code ignored;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ignored);
    if (std::optional<std::string> link = linkAmong(path_)) {
        problem_ = SaveProblem::Link;
        problemText_ = *link;
        return false;
    }
    std::string holder;
    if (!holdLock(holder)) {
        // A copy started while this one could not write took the save: it is that copy's now.
        const bool notOurs = holder.ends_with(kNotOurLock);
        problem_ = notOurs ? SaveProblem::Link : SaveProblem::InUse;
        problemText_ = notOurs ? holder : "another copy of the game writes it";
        return false;
    }
    StoreKeyMap<StoreValue> rows;
    Skipped skipped;
    Failure failure;
    std::unique_ptr<Database> db = Database::open(path_, rows, skipped, failure);
    if (!db && failure.broken) {
        if (!setAside("could not be read (" + failure.reason + ")",
                      "the game's values go into a new save")) {
            problem_ = SaveProblem::Damaged;
            problemText_ = failure.reason;
            return false;
        }
        rows.clear();
        db = Database::open(path_, rows, skipped, failure);
    }
    if (db && !launchRowsRead_ && !rows.empty()) {
        // What this run played began as a new game, the file being unreadable then; what the
        // file holds is kept beside the new save, never written over.
        db.reset();
        if (!setAside("could not be read when the game started",
                      "this run's game goes into a new save")) {
            problem_ = SaveProblem::NoAccess;
            problemText_ = "it could not be set aside";
            return false;
        }
        rows.clear();
        db = Database::open(path_, rows, skipped, failure);
    }
    if (!db) {
        problem_ = problemOf(path_, failure);
        const std::string refusal = folderRefusal(path_);
        problemText_ = refusal.empty() ? failure.reason : refusal;
        return false;
    }
    db_ = std::move(db);
    mode_ = Mode::Writing;
    problem_ = SaveProblem::None;
    problemText_.clear();
    launchRowsRead_ = true;
    writeFailing_ = false;
    nextRetry_.reset();
    retryDelay_ = 1.0;
    markAllDirty();
    if (why) say("the save " + path_.string() + " " + why);
    return true;
}

void SqliteStore::retry(bool now) {
    if (mode_ != Mode::Retrying || closed_) return;
    if (!now) {
        if (!lastTick_) return;
        if (!nextRetry_) nextRetry_ = *lastTick_ + retryDelay_;
        if (*lastTick_ < *nextRetry_) return;
    }
    if (reattach("can be written again; every value of the game is written to it")) return;
    // Less and less often, for a disk that stays full: each attempt reads the whole save.
    if (lastTick_) nextRetry_ = *lastTick_ + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, kLongestRetryDelay);
}

void SqliteStore::markAllDirty() {
    for (Slot& slot : entries_) {
        if (slot.second.known && !slot.second.dirty) markDirty(slot);
    }
}

bool SqliteStore::hasKey(std::string_view key) const { return entries_.contains(key); }

std::optional<StoreValue> SqliteStore::value(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second.value;
}

SqliteStore::Slot& SqliteStore::slotOf(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.try_emplace(std::string(key)).first;
    return *it;
}

namespace {
// The same value to the bit: 0 and -0 are different values to keep, NaN is equal to itself.
bool sameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) return sameBits(*x, std::get<float>(b));
    return a == b;
}
}  // namespace

// The game writes many values every physics step (the odometer, the tank...), most of them
// unchanged from the step before: an equal value leaves the slot as it is.
void SqliteStore::assign(Slot& slot, StoreValue value) {
    if (slot.second.known && sameValue(slot.second.value, value)) return;
    slot.second.value = std::move(value);
    slot.second.known = true;
    if (!slot.second.dirty && mode_ != Mode::Reading && !closed_) markDirty(slot);
}

void SqliteStore::setValue(std::string_view key, StoreValue value) {
    assign(slotOf(key), std::move(value));
}

void SqliteStore::setCached(std::string_view key, StoreValue value, StoreSlotCache& cache) {
    if (cache.store != stamp_ || !cache.slot) cache = {stamp_, &slotOf(key)};
    assign(*static_cast<Slot*>(cache.slot), std::move(value));
}

void SqliteStore::markDirty(Slot& slot) {
    if (dirty_.empty()) dirtySince_ = lastTick_;
    slot.second.dirty = true;
    dirty_.push_back(&slot);
}

void SqliteStore::flush() {
    retry(true);
    // A flush comes at a scene switch, in the background and at the end: the file is looked
    // at even with nothing to write, so that the end's checkpoint never goes into a damaged one.
    write(nullptr, true);
}

bool SqliteStore::close() {
    if (closed_) return false;
    std::string error;
    if (mode_ == Mode::Retrying) retry(true);
    if (mode_ == Mode::Reading || write(&error, true)) return true;
    if (error.empty()) error = problemText_;
    const std::string lost = counted(dirty_.size(), "change", "changes") + " of this run";
    if (mode_ == Mode::NoFile) {
        say("there is no folder for the save (" + error + "); the " + lost + " could not be saved");
    } else {
        say("the save " + path_.string() + " could not be written (" + error + "); the last " +
            lost + " could not be saved");
    }
    for (Slot* slot : dirty_) slot->second.dirty = false;
    dirty_.clear();
    closed_ = true;
    db_.reset();
    if (mode_ == Mode::Writing) mode_ = Mode::Retrying;
    return false;
}

void SqliteStore::tick(double nowSeconds) {
    lastTick_ = nowSeconds;
    if (mode_ == Mode::Retrying) retry(false);
    if (dirty_.empty()) return;
    if (!dirtySince_) dirtySince_ = nowSeconds;
    if (nowSeconds - *dirtySince_ < flushDelay_) return;
    if (!write()) dirtySince_ = nowSeconds;  // try again after another delay
}

bool SqliteStore::write(std::string* failed, bool evenUnchanged) {
    if (dirty_.empty() && !(evenUnchanged && db_)) return true;
    if (!db_) {
        if (failed) *failed = problemText_;
        return false;
    }
    if (!db_->stillAt(path_)) {
        // Writing on would go to a file no one can open again.
        say("the save " + path_.string() +
            " was removed or replaced while the game ran; it is written again from memory");
        if (!reattach(nullptr)) {
            mode_ = Mode::Retrying;
            if (failed) *failed = "it was removed and cannot be made again: " + problemText_;
            return false;
        }
    }

    std::optional<Failure> error;
    if (std::optional<std::string> damage = db_->damage(path_)) {
        error = Failure{true, "database disk image is malformed: " + *damage};
    } else if (!dirty_.empty()) {
        error = db_->write(dirty_, path_);
    }
    if (error && error->broken) {
        // The file went bad under the game (cut short in place, overwritten): every value is
        // in memory, so the damaged file goes aside and a whole new save is written at once.
        db_.reset();
        if (setAside("was damaged while the game ran (" + error->reason + ")",
                     "a new save is written from memory") &&
            reattach(nullptr)) {
            error = db_->write(dirty_, path_);
        } else {
            mode_ = Mode::Retrying;
            problem_ = SaveProblem::Damaged;
            problemText_ = error->reason;
        }
    }
    if (error) {
        if (failed) *failed = error->reason;
        if (!writeFailing_ && !failed) {
            say("the save " + path_.string() + " could not be written (" + error->reason +
                "); the changes are kept and written again later");
        }
        writeFailing_ = true;
        if (mode_ == Mode::Writing) {
            problem_ = problemOf(path_, *error);
            problemText_ = error->reason;
        }
        return false;
    }
    for (Slot* slot : dirty_) slot->second.dirty = false;
    dirty_.clear();
    dirtySince_.reset();
    writeFailing_ = false;
    problem_ = SaveProblem::None;
    return true;
}

}  // namespace platform
