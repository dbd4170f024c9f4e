#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace platform {

// The save: one SQLite file in WAL mode holding a single table,
//   prefs(key TEXT PRIMARY KEY,
//         type TEXT NOT NULL CHECK(type IN ('int','float','string')),
//         value NOT NULL) WITHOUT ROWID
// with ints stored as INTEGER, floats as REAL and strings as TEXT.
//
// Every row is read into memory when the store opens. A set changes memory only and marks the
// key; flush() writes the marked keys in one transaction, and tick() does so once the oldest
// unwritten change has waited the flush delay, so as long as the game loop ticks, no change
// waits longer than that to reach the disk. A committed transaction survives the process being
// killed at any moment.
//
// Opening always gives a usable store:
//  - a missing file becomes a new, empty save (its folder is created too);
//  - a file that is no save of this game at all (not a database, a damaged file, no prefs table
//    of this shape) is renamed aside to `<file>.broken-<unix time>` (with its -wal and -shm
//    files), one line on stderr says so, and a new save takes its place;
//  - a row that cannot be read (an unknown type, no value, a value that does not fit its type,
//    a float beyond the range of a float) is left out, and one line on stderr counts them;
//  - one copy of the game writes a save: it holds an advisory lock on `<file>.lock`. Another
//    copy reads the save as it stands and keeps its values in memory only;
//  - when the save cannot be opened for writing (a read-only folder, a full disk, a folder in
//    its place, a file of it that is a link), its rows are read through a read-only connection
//    where they may be, and the store keeps every change in memory and tries again to open the
//    save, after one second, then less and less often; once it can, it writes every value it
//    holds at once;
// in those last cases persistent() is false, and one line on stderr says so.
// The save's connection runs nothing the file brings: no triggers, no views, no schema edits.
// A failed write (a full disk) is said once on stderr; the changes stay marked and the next
// flush writes them. A file found damaged or removed while the game runs is set aside and a
// whole new save written from memory. close() is the last flush, which says what it could not
// save; the destructor flushes too.
class SqliteStore : public PersistentStore {
public:
    static constexpr double kFlushDelay = 1.0;  // seconds

    // Opens the save at `file`; `flushDelay` is how long tick() lets a change wait, in seconds.
    explicit SqliteStore(std::filesystem::path file, double flushDelay = kFlushDelay);
    // A store with no file at all, for a run that has no folder to save in: `why` is said on
    // stderr, and close() counts the changes that could not be saved.
    struct NoFile {
        std::string why;
    };
    explicit SqliteStore(const NoFile& noFile);
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                             double flushDelay = kFlushDelay);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool hasKey(std::string_view key) const override;
    std::optional<StoreValue> value(std::string_view key) const override;
    void setValue(std::string_view key, StoreValue value) override;
    void setCached(std::string_view key, StoreValue value, StoreSlotCache& cache) override;

    void flush() override;
    // The last flush, as the game quits: false, with one line on stderr, when changes made in
    // this run could not be saved. The store then stops writing.
    bool close();
    // `nowSeconds` is any monotonic clock; a change counts as made at the tick before it (or
    // at the first tick, when it came before any).
    void tick(double nowSeconds) override;

    SaveProblem saveProblem() const override { return problem_; }

    bool persistent() const { return mode_ == Mode::Writing; }
    const std::filesystem::path& path() const { return path_; }
    // The save's own files: the file itself, its journal, the journal's index and the lock.
    std::vector<std::filesystem::path> ownFiles() const override;
    size_t size() const { return entries_.size(); }
    // Keys changed since the last successful write.
    size_t pendingCount() const { return dirty_.size(); }

private:
    struct Entry {
        StoreValue value;
        bool dirty = false;
        bool nanReported = false;  // a NaN float is never written; said once per key
        bool known = false;        // holds a value (read from the save or given since)
    };
    using Slot = StoreKeyMap<Entry>::value_type;
    class Database;  // the open connection and its prepared statements

    enum class Mode {
        Writing,   // the save is open for writing
        Retrying,  // it cannot be opened for writing just now; changes wait in memory
        Reading,   // another copy of the game writes it; changes stay in memory only
        NoFile,    // there is no file to write
    };

    // Opens the save for writing as the game starts, reading its rows into the entries; or
    // reads them without writing and gives nothing, saying why on stderr.
    std::unique_ptr<Database> attach();
    // Opens the save for writing again while the game runs: the values in memory are what the
    // new connection writes, all of them. Says nothing when it fails, but the problem.
    bool reattach(const char* why);
    // Tries the save again when its time has come (or `now` when forced), while retrying.
    void retry(bool now);
    // Sets the damaged file aside with its journal; false, with one line, when it cannot be.
    bool setAside(const std::string& reason, const char* after);
    // Holds the lock of the save, taking it anew when its file was removed; false when another
    // copy of the game holds it (`holder` then names that copy, where it can be told).
    bool holdLock(std::string& holder);
    // A copy that does not write the save does not keep another from it.
    void releaseLock();
    // Writes the marked keys; `evenUnchanged` looks at the file (removed, damaged) with none.
    bool write(std::string* error = nullptr, bool evenUnchanged = false);
    void markAllDirty();
    void markDirty(Slot& slot);
    Slot& slotOf(std::string_view key);
    void assign(Slot& slot, StoreValue value);

    std::filesystem::path path_;
    double flushDelay_;
    std::unique_ptr<Database> db_;
    Mode mode_ = Mode::Writing;
    SaveProblem problem_ = SaveProblem::None;
    std::string problemText_;     // why, as said on stderr, for the last line at close
    bool writeFailing_ = false;   // the last write failed and was reported
    bool closed_ = false;         // close() ran: the store writes no more
    bool launchRowsRead_ = true;  // the entries hold what the file held when the game started
    double retryDelay_ = 1.0;     // seconds from a failed attempt to open the save to the next
    std::optional<double> nextRetry_;
    int lockFd_ = -1;             // the open `<file>.lock` whose lock this store holds
    StoreKeyMap<Entry> entries_;  // never erased from: a node found stays valid
    const uint64_t stamp_;        // this store among all made in the run, for slot caches
    std::vector<Slot*> dirty_;    // map nodes stay put when the map grows
    std::optional<double> lastTick_;
    std::optional<double> dirtySince_;  // the tick before the oldest unwritten change
};

}  // namespace platform
