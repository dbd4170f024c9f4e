// The game binary on saves that are damaged, read-only, full or shared by two copies, and on
// console input that is endless, cut short by a stop signal or out of range: each case gives its
// answers, its exit status and what the save holds afterwards.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/memory_checked.h"
#include "support/mounts.h"

namespace fs = std::filesystem;
using test_support::UnwritableFolder;
using testing::HasSubstr;

namespace {

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One copy of the game, headless, on a save folder, talked to through its standard input as a
// test driver does. Its standard error goes to a file.
class Game {
public:
    // `args` follow the save folder (none when it is empty: the game finds its own); without a
    // --script of their own the game reads stdin. `inChild` runs in the game's process just
    // before it starts (its environment, user, folder, limits).
    Game(const fs::path& dataDir, std::vector<std::string> args = {},
         const std::function<void()>& inChild = {})
        : errFile_(fs::temp_directory_path() /
                   ("reys-game-" + std::to_string(getpid()) + ".err-" + std::to_string(++count_))) {
        bool hasScript = false;
        for (const std::string& a : args) hasScript = hasScript || a == "--script";
        std::vector<std::string> words = {REYS_BINARY, "--headless", "--seed", "3"};
        if (!dataDir.empty()) words.insert(words.end(), {"--data-dir", dataDir.string()});
        words.insert(words.end(), args.begin(), args.end());
        if (!hasScript) words.insert(words.end(), {"--script", "-"});

        int toGame[2], fromGame[2];
        if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            const int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            if (inChild) inChild();
            std::vector<char*> argv;
            for (std::string& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            execv(REYS_BINARY, argv.data());
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in_ = toGame[1];
        out_ = fromGame[0];
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        closeInput();
        if (out_ >= 0) close(out_);
        fs::remove(errFile_);
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void send(const std::string& text) {
        size_t sent = 0;
        while (in_ >= 0 && sent < text.size()) {
            const ssize_t n = write(in_, text.data() + sent, text.size() - sent);
            if (n <= 0) break;
            sent += size_t(n);
        }
    }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    // The next answer line without its newline; nothing when none comes within the time.
    std::optional<std::string> answer(int timeoutMs = 20000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (size_t end = out.find('\n', read_); end != std::string::npos) {
                std::string line = out.substr(read_, end - read_);
                read_ = end + 1;
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readSome(int(left.count()))) return std::nullopt;
        }
    }

    // Waits for the game to exit by itself, reading the rest of its answers: its exit status,
    // or -1 when it was still running after `seconds` and had to be killed.
    int finish(int seconds = 30) {
        closeInput();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                exited_ = true;
                return -1;
            }
            readSome(10);
        }
        exited_ = true;
        while (readSome(0)) {
        }
        err = fileText(errFile_);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string out;  // every answer so far
    std::string err;  // standard error, once finished

private:
    bool readSome(int timeoutMs) {
        pollfd ready{out_, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        out.append(buffer, size_t(n));
        return true;
    }

    static inline int count_ = 0;
    fs::path errFile_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    size_t read_ = 0;
    bool exited_ = false;
};

struct Outcome {
    int status = -1;
    std::string out, err;
};

// The game on `commands` (standard input, closed at their end).
Outcome play(const fs::path& dataDir, const std::string& commands,
             std::vector<std::string> args = {}, const std::function<void()>& inChild = {}) {
    Game game(dataDir, std::move(args), inChild);
    game.send(commands);
    Outcome run;
    run.status = game.finish();
    run.out = game.out;
    run.err = game.err;
    return run;
}

// What the save holds under the keys of the cases, as the game's `get` tells it.
std::string holds(const fs::path& dataDir) {
    return play(dataDir, "get money\nget nameCity\n").out;
}

size_t lineCount(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("reys-faults-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        save_ = dir_ / "save";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A save of 4321 roubles in the city TAYGA, as the game leaves it.
    void makeSave() {
        Outcome made = play(save_, "set money 4321\nset nameCity TAYGA\n");
        ASSERT_EQ(made.status, 0) << made.err;
    }

    fs::path dir_, save_;
};

constexpr const char* kSaved = "ok int 4321\nok string TAYGA\n";

// Runs an SQL script on a save, past the game.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// In a game's process before it starts: the rest of the run as the user nobody, who owns
// nothing the test made.
constexpr uid_t kNobody = 65534;
void becomeNobody() {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
}

// Whether nobody may start the game at all: a checkout inside a folder only its owner may enter
// (a fresh mktemp -d) keeps the binary out of nobody's reach.
bool nobodyCanRunTheGame() {
    const pid_t child = fork();
    if (child == 0) {
        becomeNobody();
        _exit(access(REYS_BINARY, X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

using platform::kMemoryChecked;  // they reserve far more address space than a tight limit leaves

}  // namespace

// A save the game cannot write loads all the same, and the game plays on with it in memory.
TEST_F(SaveFaults, ASaveThatCannotBeWrittenIsPlayedWithoutSaving) {
    struct Case {
        const char* what;
        UnwritableFolder::Kind kind;
    };
    const Case cases[] = {{"a read-only folder", UnwritableFolder::ReadOnly},
                          {"a full disk", UnwritableFolder::FullDisk}};
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(save_);
        makeSave();
        UnwritableFolder unwritable(c.kind, save_, 1 << 20);
        if (!unwritable.failure().empty()) {
            skipped += std::string(c.what) + " (" + unwritable.failure() + ") ";
            continue;
        }
        Outcome r = play(save_, "state money\nstate nameCity\nset money 1\nstate money\n");
        // The change the save could not take is said at the end, and fails the run.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "ok int 4321\nok string TAYGA\nok\nok int 1\n");
        EXPECT_EQ(lineCount(r.err), 2u) << r.err;
        EXPECT_THAT(r.err, HasSubstr("entries are loaded, but the game runs without saving"));
        EXPECT_THAT(r.err, HasSubstr("the last 1 change of this run could not be saved"));
        EXPECT_EQ(holds(save_), kSaved);
    }
    if (!skipped.empty()) GTEST_SKIP() << "cannot make " << skipped << "here";
}

// The disk fills while the game runs: the changes it could not save at quit are said, and a
// console run exits 1.
TEST_F(SaveFaults, ALastFlushOnAFullDiskIsReported) {
    makeSave();
    UnwritableFolder disk(UnwritableFolder::FullDisk, save_, 1 << 20);
    if (!disk.failure().empty()) GTEST_SKIP() << "no tiny tmpfs here: " << disk.failure();
    fs::remove(save_ / "filler");  // room to open the save, then none for what follows

    Game game(save_);
    game.send("state money\n");
    ASSERT_EQ(game.answer(), "ok int 4321");
    disk.fill();
    game.send("set money 1\nset nameCity \"" + std::string(60000, 'K') + "\"\nquit\n");
    EXPECT_EQ(game.finish(), 1);
    EXPECT_EQ(game.out, "ok int 4321\nok\nok\nok\n");
    EXPECT_EQ(lineCount(game.err), 1u) << game.err;
    EXPECT_THAT(game.err, HasSubstr("changes of this run could not be saved"));
    EXPECT_EQ(holds(save_), kSaved);
}

// The first copy writes the save; a second reads it as it stands, says so, and never writes.
TEST_F(SaveFaults, ASecondCopyOfTheGameNeverWritesTheSave) {
    makeSave();
    Game first(save_);
    first.send("set money 4200\nload Hub\n");  // a scene switch writes the save at once
    ASSERT_EQ(first.answer(), "ok");
    ASSERT_EQ(first.answer(), "ok");

    Outcome second = play(save_, "state money\nset money 1\nset nameCity KOBI\nstate nameCity\n");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "ok int 4200\nok\nok\nok string KOBI\n");
    EXPECT_EQ(lineCount(second.err), 1u) << second.err;
    EXPECT_THAT(second.err, HasSubstr("is in use by another copy of the game (process " +
                                      std::to_string(first.pid()) + ")"));

    first.send("state nameCity\nquit\n");
    EXPECT_EQ(first.answer(), "ok string TAYGA");
    EXPECT_EQ(first.finish(), 0) << first.err;
    EXPECT_EQ(holds(save_), "ok int 4200\nok string TAYGA\n");
}

// Rows that cannot be read are left out one by one; the rest of the save loads.
TEST_F(SaveFaults, ADamagedRowCostsOnlyItsOwnField) {
    fs::create_directories(save_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((save_ / "save.db").c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('money', 'float', 4321.5), ('nameCity', 'string', 'TAYGA'),"
        "  ('bctg', 'int', NULL), ('fuelUaz', 'float', 1e300), ('actg', 'bool', 1),"
        "  ('cctg', 'int', 2);"
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT "
        "NULL CHECK(type IN (''int'',''float'',''string'')), value NOT NULL) WITHOUT ROWID' "
        "WHERE name = 'prefs';";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    Outcome r = play(
        save_, "state money\nstate nameCity\nstate bctg\nstate fuelUaz\nstate actg\nstate cctg\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // money keeps its default: a float is no int; the others what the catalog starts with.
    EXPECT_EQ(r.out, "ok int 5000\nok string TAYGA\nok int 1\nok float 60\nok int 0\nok int 2\n");
    EXPECT_EQ(lineCount(r.err), 2u) << r.err;
    EXPECT_THAT(r.err, HasSubstr("3 entries that cannot be read"));
    EXPECT_THAT(r.err, HasSubstr("1 entry of another type than its state field (the first is "
                                 "'money', a float for a field of type int)"));
    EXPECT_EQ(holds(save_), "ok float 4321.5\nok string TAYGA\n");  // nothing was set aside
    for (const auto& entry : fs::directory_iterator(save_)) {
        EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr("broken")));
    }
}

// What the file itself holds under `key` now, read past the game (which may still run).
std::optional<std::string> onDisk(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        if (select && sqlite3_step(select) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
}

// The disk is full as the game starts; space freed while it runs lets it write everything,
// within seconds and without a restart.
TEST_F(SaveFaults, AFullDiskAtLaunchIsWrittenOnceSpaceComesBack) {
    makeSave();
    UnwritableFolder disk(UnwritableFolder::FullDisk, save_, 1 << 20);
    if (!disk.failure().empty()) GTEST_SKIP() << "no tiny tmpfs here: " << disk.failure();

    Game game(save_);
    game.send("set money 1\nstate money\n");
    ASSERT_EQ(game.answer(), "ok");
    ASSERT_EQ(game.answer(), "ok int 1");
    fs::remove(save_ / "filler");
    // The console waits for its next command meanwhile; the store tries again on its own.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (onDisk(save_ / "save.db", "money") != "1" && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(onDisk(save_ / "save.db", "money"), "1");
    game.send("quit\n");
    EXPECT_EQ(game.finish(), 0) << game.err;
    EXPECT_EQ(lineCount(game.err), 2u) << game.err;
    EXPECT_THAT(game.err, HasSubstr("cannot be written (No space left on device)"));
    EXPECT_THAT(game.err, HasSubstr("can be written again"));
    EXPECT_EQ(holds(save_), "ok int 1\nok string TAYGA\n");
}

// Saves damaged or planted to make the game lose progress or write elsewhere: each case says so
// in its own line, writes what the game set where it belongs, and touches no other file.
TEST_F(SaveFaults, ACraftedOrDamagedSaveLosesNothingAndWritesNothingElse) {
    const fs::path victim = dir_ / "someone else's file";
    const std::string precious = "precious, not the game's\n";
    struct Case {
        const char* what;
        std::function<void()> plant;  // on the save made by makeSave
        bool asNobody;                // the game runs as an unprivileged user
        std::string commands;
        int status;
        std::vector<std::string> said;  // one stderr line each
        std::string saved;              // what the save holds afterwards
        fs::path untouched = {};        // a file that must keep `precious`; the victim if empty
    };
    const fs::path file = save_ / "save.db";
    auto linkTo = [&](const char* name) {
        return [&, name] {
            fs::remove(save_ / name);
            fs::create_symlink(victim, save_ / name);
        };
    };
    const Case cases[] = {
        {"a trigger that drops every write",
         [&] {
             execSql(file,
                     "CREATE TRIGGER keep BEFORE UPDATE ON prefs BEGIN SELECT RAISE(IGNORE); END;"
                     "CREATE TRIGGER none BEFORE INSERT ON prefs BEGIN SELECT RAISE(IGNORE); END;");
         },
         false,
         "set money 1\nset nameCity KOBI\n",
         0,
         {},
         "ok int 1\nok string KOBI\n"},
        {"the lock a link to another file",
         linkTo("save.db.lock"),
         false,
         "set money 1\n",
         1,
         {"save.db.lock is a link to", "the last 1 change of this run could not be saved"},
         kSaved},
        {"the save a link to another file",
         linkTo("save.db"),
         false,
         "set money 1\n",
         1,
         {"save.db is a link to", "the last 1 change of this run could not be saved"},
         ""},
        {"the journal a link to another file",
         linkTo("save.db-wal"),
         false,
         "set money 1\n",
         1,
         {"save.db-wal is a link to", "the last 1 change of this run could not be saved"},
         kSaved},
        {"the lock a hard link to another file",
         [&] {
             fs::remove(save_ / "save.db.lock");
             fs::create_hard_link(victim, save_ / "save.db.lock");
         },
         false,
         "set money 1\n",
         1,
         {"is not the game's own lock", "the last 1 change of this run could not be saved"},
         kSaved},
        {"the lock another user's file of that name",
         [&] {
             fs::remove(save_ / "save.db.lock");
             fs::copy_file(victim, save_ / "save.db.lock");
             // Another user's as root; without root, still no process id in it.
             if (geteuid() == 0) {
                 ASSERT_EQ(chown((save_ / "save.db.lock").c_str(), kNobody, kNobody), 0);
             }
         },
         false,
         "set money 1\n",
         0,
         {},
         "ok int 1\nok string TAYGA\n",
         save_ / "save.db.lock"},
        {"the lock a link, the game run by another user",
         linkTo("save.db.lock"),
         true,
         "set money 1\n",
         1,
         {"save.db.lock is a link to", "the last 1 change of this run could not be saved"},
         kSaved},
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asNobody && geteuid() != 0) {
            skipped += std::string(c.what) + " (needs root to become another user) ";
            continue;
        }
        if (c.asNobody && !nobodyCanRunTheGame()) {
            skipped += std::string(c.what) + " (the user nobody cannot reach the game's binary) ";
            continue;
        }
        fs::remove_all(save_);
        makeSave();
        std::ofstream(victim, std::ios::trunc) << precious;
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
        c.plant();
        if (c.asNobody) {
            fs::permissions(save_, fs::perms::all);
            for (const auto& entry : fs::directory_iterator(save_)) {
                std::error_code ignored;
                if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::all, ignored);
            }
        }
        const Outcome r = play(save_, c.commands, {}, c.asNobody ? becomeNobody : nullptr);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(lineCount(r.err), c.said.size()) << r.err;
        for (const std::string& part : c.said) EXPECT_THAT(r.err, HasSubstr(part));
        EXPECT_EQ(fileText(c.untouched.empty() ? victim : c.untouched), precious);
        if (!c.saved.empty()) {
            for (const char* name : {"save.db", "save.db.lock", "save.db-wal"}) {
                std::error_code absent;
                if (fs::is_symlink(save_ / name) || fs::hard_link_count(save_ / name, absent) > 1) {
                    fs::remove(save_ / name);
                }
            }
            EXPECT_EQ(holds(save_), c.saved);
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// The file is damaged in place (the same file) while the game runs, between two writes or after
// the last: the game's values go into a new save, the damaged file aside.
TEST_F(SaveFaults, ASaveDamagedUnderTheGameIsWrittenAgainFromMemory) {
    const fs::path file = save_ / "save.db";
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool writeAfter;  // a scene switch writes after the damage; else only the end does
    };
    const Case cases[] = {
        {"cut short, then a write", [&] { ASSERT_EQ(truncate(file.c_str(), 0), 0); }, true},
        {"cut short after the last write", [&] { ASSERT_EQ(truncate(file.c_str(), 0), 0); }, false},
        {"its header overwritten",
         [&] {
             const int fd = open(file.c_str(), O_WRONLY);
             ASSERT_EQ(pwrite(fd, "not a save at all", 16, 0), 16);
             close(fd);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(save_);
        makeSave();
        Game game(save_);
        game.send("set nameCity KOBI\nload Hub\n");  // a scene switch writes the save at once
        ASSERT_EQ(game.answer(), "ok");
        ASSERT_EQ(game.answer(), "ok");
        c.damage();
        game.send(c.writeAfter ? "set money 77\nload Hub\nquit\n" : "set money 77\nquit\n");
        EXPECT_EQ(game.finish(), 0) << game.err;
        EXPECT_EQ(lineCount(game.err), 1u) << game.err;
        EXPECT_THAT(game.err, HasSubstr("was damaged while the game ran"));
        EXPECT_THAT(game.err, HasSubstr("a new save is written from memory"));
        EXPECT_EQ(holds(save_), "ok int 77\nok string KOBI\n");
        size_t kept = 0;
        for (const auto& entry : fs::directory_iterator(save_)) {
            kept += entry.path().filename().string().starts_with("save.db.broken-");
        }
        EXPECT_EQ(kept, 1u);
    }
}

// No home folder: never a save in the folder the game was started from. As a user whose home
// cannot be made, the game says so and plays without saving.
TEST_F(SaveFaults, WithoutAHomeFolderNoSaveLandsInTheCurrentFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as a user without a home folder";
    if (!nobodyCanRunTheGame()) GTEST_SKIP() << "the user nobody cannot reach the game's binary";
    const fs::path here = dir_ / "started here";
    fs::create_directories(here);
    fs::permissions(here, fs::perms::all);
    const fs::path locked = dir_ / "a home of root's";  // nobody may not write in it
    fs::create_directories(locked);
    struct Case {
        const char* what;
        const char* home;  // nullptr: unset
        std::string said;
    };
    const Case cases[] = {
        {"HOME unset", nullptr, "no per-user folder for the save can be made (HOME is not set)"},
        {"HOME empty", "", "no per-user folder for the save can be made (HOME is empty)"},
        {"HOME a folder that cannot be written", locked.c_str(),
         "no per-user folder for the save can be made: tried " + locked.string() +
             "/.local/share/reys/reys, /nonexistent/.local/share/reys/reys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = play({}, "set money 1\nstate money\n", {}, [&] {
            if (c.home) {
                setenv("HOME", c.home, 1);
            } else {
                unsetenv("HOME");
            }
            unsetenv("XDG_DATA_HOME");
            if (chdir(here.c_str()) != 0) _exit(125);
            becomeNobody();  // whose home, /nonexistent, cannot be made
        });
        EXPECT_EQ(r.out, "ok\nok int 1\n");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(lineCount(r.err), 2u) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.said));
        EXPECT_THAT(r.err, HasSubstr("the 1 change of this run could not be saved"));
        EXPECT_TRUE(fs::is_empty(here));
        EXPECT_TRUE(fs::is_empty(locked));
    }
}

// Under a tight limit of address space the game either plays or ends with one line; it never
// crashes, and the save opens whole afterwards.
TEST_F(SaveFaults, LittleMemoryEndsWithALineAndAWholeSave) {
    if (kMemoryChecked) GTEST_SKIP() << "the memory checkers need more address space";
    makeSave();
    for (const rlim_t kib : {33000, 34500, 36000, 37500, 39000, 41000}) {
        SCOPED_TRACE(std::to_string(kib) + " KiB");
        const Outcome r = play(save_, "set money 1\nload Hub\nframes 30\nstate money\n", {}, [&] {
            const rlimit limit{kib * 1024, kib * 1024};
            setrlimit(RLIMIT_AS, &limit);
        });
        if (r.status == 127 && r.err.find("shared libraries") != std::string::npos) continue;
        // Too little for the libraries' own start-up, before the game runs a line of its own.
        if (r.status == -1 && r.out.empty() && r.err.rfind("GLib", 0) == 0) continue;
        ASSERT_NE(r.status, -1) << "killed by a signal: " << r.err;
        if (r.status != 0) {
            EXPECT_EQ(r.status, 1);
            EXPECT_THAT(r.err, HasSubstr("reys: out of memory\n"));
            EXPECT_THAT(r.err, testing::Not(HasSubstr("terminate")));
        }
        const std::string held = holds(save_);
        EXPECT_THAT(
            held, testing::AnyOf("ok int 4321\nok string TAYGA\n", "ok int 1\nok string TAYGA\n"));
        EXPECT_EQ(play(save_, "set money 4321\n").status, 0);
    }
}

// Console input: each case's answers, exit status and what the save holds afterwards.
TEST_F(SaveFaults, ConsoleInputIsBoundedWholeAndParsed) {
    enum class Ending {
        AtTheEnd,              // standard input closes after the text
        StopAfterAPause,       // SIGTERM while the game waits for the rest of a line
        StopAfterFirstAnswer,  // SIGTERM once the first answer has come
    };
    struct Case {
        const char* what;
        std::string input;
        std::vector<std::string> args;
        Ending ending;
        std::string answers;
        int status;
        const char* err;  // a part of what standard error says
        std::string saved;
    };
    const std::string kNothing = "ok none\nok none\n";
    const fs::path folder = dir_ / "a folder";
    fs::create_directories(folder);
    const Case cases[] = {
        {"a last line without a newline",
         "set money 4321",
         {},
         Ending::AtTheEnd,
         "ok\n",
         0,
         "",
         "ok int 4321\nok none\n"},
        {"a half line before SIGTERM",
         "set money 4321",
         {},
         Ending::StopAfterAPause,
         "",
         0,
         "",
         kNothing},
        {"a line past 64 KiB",
         std::string(100000, 'x') + "\nset money 7\n",
         {},
         Ending::AtTheEnd,
         "error: the line is longer than 65536 bytes; it is skipped\nok\n",
         1,
         "",
         "ok int 7\nok none\n"},
        {"the endless line of /dev/zero",
         "",
         {"--script", "/dev/zero"},
         Ending::StopAfterFirstAnswer,
         "error: the line is longer than 65536 bytes; it is skipped\n",
         1,
         "",
         kNothing},
        {"a route index past 32 bits",
         "load 4294967301\nscene\n",
         {},
         Ending::AtTheEnd,
         "error: scene index 4294967301 is out of range\nok 0 Hub\n",
         1,
         "",
         kNothing},
        {"a script that is a folder",
         "",
         {"--script", folder.string()},
         Ending::AtTheEnd,
         "",
         2,
         "is a folder",
         ""},
        {"a script that cannot be read",
         "",
         {"--script", "/proc/self/mem"},
         Ending::AtTheEnd,
         "",
         2,
         "cannot read the script /proc/self/mem",
         kNothing},
        {"--frame-dt without its value",
         "",
         {"--frame-dt"},
         Ending::AtTheEnd,
         "",
         2,
         "--frame-dt: the value (seconds) is missing",
         ""},
        {"--pref on a constant",
         "",
         {"--pref", "pricetoplivoB=1"},
         Ending::AtTheEnd,
         "",
         2,
         "pricetoplivoB is a constant",
         ""},
        {"a screenshot onto the save itself",
         "set money 4321\nscreenshot " + (save_ / "save.db").string() + "\n",
         {},
         Ending::AtTheEnd,
         "ok\nerror: " + (save_ / "save.db").string() +
             " is a file of the save; no picture goes there\n",
         1,
         "",
         "ok int 4321\nok none\n"},
        {"a screenshot onto the save's journal by another way",
         "set money 4321\nscreenshot " + (save_ / ".." / "save" / "save.db-wal").string() + "\n",
         {},
         Ending::AtTheEnd,
         "ok\nerror: " + (save_ / ".." / "save" / "save.db-wal").string() +
             " is a file of the save; no picture goes there\n",
         1,
         "",
         "ok int 4321\nok none\n"},
        {"a screenshot whose name holds a NUL",
         "screenshot " + (dir_ / "a").string() + std::string(1, '\0') + "b.png\nset money 7\n",
         {},
         Ending::AtTheEnd,
         "error: the line holds a NUL byte\nok\n",
         1,
         "",
         "ok int 7\nok none\n"},
        {"a screenshot onto /dev/full",
         "screenshot /dev/full 64x64\n",
         {},
         Ending::AtTheEnd,
         "error: cannot write /dev/full\n",
         1,
         "cannot write /dev/full (No space left on device)",
         kNothing},
        {"control characters echoed in an error",
         "set money 5\x01\x1b[2J99\n",
         {},
         Ending::AtTheEnd,
         "error: bad value 5\\x01\\x1b[2J99 for money\n",
         1,
         "",
         kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(save_);
        Game game(save_, c.args);
        ASSERT_TRUE(game.started());
        game.send(c.input);
        if (c.ending == Ending::StopAfterAPause) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            kill(game.pid(), SIGTERM);
        } else if (c.ending == Ending::StopAfterFirstAnswer) {
            EXPECT_TRUE(game.answer(20000)) << "no answer";
            // Reading on for a moment must not grow the game's memory.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const std::string status = fileText("/proc/" + std::to_string(game.pid()) + "/status");
            const size_t at = status.find("VmRSS:");
            ASSERT_NE(at, std::string::npos);
            EXPECT_LT(std::stol(status.substr(at + 6)), 256 * 1024) << "kB resident";
            kill(game.pid(), SIGTERM);
        }
        EXPECT_EQ(game.finish(10), c.status) << game.err;
        EXPECT_EQ(game.out, c.answers);
        EXPECT_THAT(game.err, HasSubstr(c.err));
        if (c.saved.empty()) {
            EXPECT_FALSE(fs::exists(save_ / "save.db")) << "a bad option touched the save";
        } else {
            EXPECT_EQ(holds(save_), c.saved);
        }
    }
    EXPECT_FALSE(fs::exists(dir_ / "a")) << "a name was cut short at its NUL";
}

// A screenshot onto a full disk answers an error and leaves no empty or partial picture behind.
TEST_F(SaveFaults, AScreenshotOntoAFullDiskFailsAndLeavesNothing) {
    const fs::path pictures = dir_ / "pictures";
    fs::create_directories(pictures);
    UnwritableFolder disk(UnwritableFolder::FullDisk, pictures, 256 * 1024);
    if (!disk.failure().empty()) GTEST_SKIP() << "no tiny tmpfs here: " << disk.failure();

    const fs::path shot = pictures / "shot.png";
    const Outcome r = play(save_, "screenshot " + shot.string() + " 640x360\nset money 3\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "error: cannot write " + shot.string() + "\nok\n");
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_THAT(r.err, HasSubstr("No space left on device"));
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_EQ(holds(save_), "ok int 3\nok none\n");
}
