// The game binary as a player's save and a test driver see it: options, exit codes, a save that
// survives restarts, and a save that cannot be read.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

// Runs the game headless on a save folder with the commands on standard input.
Result reys(const fs::path& dataDir, const std::string& commands, const std::string& extra = "") {
    fs::path in = dataDir.parent_path() / (dataDir.filename().string() + ".in");
    fs::path err = dataDir.parent_path() / (dataDir.filename().string() + ".err");
    std::ofstream(in) << commands;
    std::string cmd = std::string(REYS_BINARY) + " --headless --seed 3 --data-dir '" +
                      dataDir.string() + "' --script - " + extra + " < '" + in.string() + "' 2> '" +
                      err.string() + "'";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(err);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
}

class App : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("reys-app-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        save_ = dir_ / "save";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_, save_;
};

}  // namespace

TEST_F(App, EmptySaveIsANewGame) {
    Result r = reys(save_, "state money\nstate nameCity\nstate maxfuelzac3201\nget money\nscene\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ok int 5000\nok string STOLICA\nok float 210\nok none\nok 0 Hub\n");
}

TEST_F(App, StateSurvivesARestartExceptTheCargoFlag) {
    Result first = reys(save_, "set money 4200\nset contrGruz 1\nset nameCity \"TAYGA\"\n");
    ASSERT_EQ(first.status, 0) << first.err;
    Result second =
        reys(save_, "get money\nstate money\nstate contrGruz\nget contrGruz\nstate nameCity\n");
    EXPECT_EQ(second.out, "ok int 4200\nok int 4200\nok int 0\nok int 1\nok string TAYGA\n");
}

TEST_F(App, PrefsStoreTypedValuesAndConstantsComeFromTheGame) {
    Result r = reys(save_, "state priceCar5\nget priceCar5\nstate money\nstate nameCity\n",
                    "--pref money=2500 --pref nameCity=kobi");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ok int 300000\nok none\nok int 2500\nok string kobi\n");
}

TEST_F(App, BadOptionsExitWithTwo) {
    for (const char* extra : {"--pref nosuchfield=1", "--pref money=lots", "--pref priceCar5=1",
                              "--pref pricetoplivoB=1", "--frame-dt 0", "--frame-dt", "--bogus",
                              "--seed -4", "--record game.reys"}) {
        Result r = reys(save_, "quit\n", extra);
        EXPECT_EQ(r.status, 2) << extra;
        EXPECT_FALSE(r.err.empty()) << extra;
        EXPECT_TRUE(r.out.empty()) << extra;
    }
}

// A recording's first comment lines carry the options it was played with: a script run takes
// them, the command line has the last word, and a recording that names other options is refused.
TEST_F(App, AScriptTakesTheOptionsItRecords) {
    const fs::path script = dir_ / "recorded.reys";
    auto play = [&](const std::string& header, const std::string& extra) {
        std::ofstream(script) << "# a game\n" << header << "\nstate money\nstate nameCity\n";
        fs::remove_all(save_);
        const std::string cmd = std::string(REYS_BINARY) + " --headless --data-dir '" +
                                save_.string() + "' --script '" + script.string() + "' " + extra +
                                " 2>/dev/null";
        Result r;
        FILE* p = popen(cmd.c_str(), "r");
        std::array<char, 4096> buf{};
        for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
        const int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    };
    const std::string header =
        "# recorded options: --seed 9 --frame-dt 0.02\n"
        "# recorded options: --pref money=1234 --pref \"nameCity=BRONTO\"";
    Result r = play(header, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ok int 1234\nok string BRONTO\n");
    r = play(header, "--pref money=77");
    EXPECT_EQ(r.out, "ok int 77\nok string BRONTO\n");
    for (const char* bad : {"# recorded options: --data-dir /tmp", "# recorded options: --seed x",
                            "# recorded options: --pref \"money=1"}) {
        r = play(bad, "");
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

// A game asked for a window where there is no display says so in one line of its own, then
// exits (without a script) or plays the script without the window.
TEST_F(App, WithoutADisplayOneLineSaysWhatHappens) {
    struct Case {
        const char* what;
        const char* args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"nothing to play", "", 1, "nothing to play on"},
        {"a script", " --script -", 0, "running the script without a window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path err = dir_ / "err.txt";
        const std::string cmd = "echo quit | SDL_VIDEODRIVER=offscreen " +
                                std::string(REYS_BINARY) + " --data-dir '" + save_.string() + "'" +
                                c.args + " > /dev/null 2> '" + err.string() + "'";
        const int st = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, c.status);
        std::ifstream in(err);
        std::vector<std::string> ours;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("reys:", 0) == 0) ours.push_back(line);
        ASSERT_EQ(ours.size(), 1u) << ::testing::PrintToString(ours);
        EXPECT_NE(ours[0].find("no display"), std::string::npos) << ours[0];
        EXPECT_NE(ours[0].find(c.says), std::string::npos) << ours[0];
    }
}

TEST_F(App, AFailedCommandDoesNotStopTheRun) {
    Result r = reys(save_, "state nosuch\nset priceCar5 7\nset money abc\nstate money\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "error: unknown state field nosuch\nerror: priceCar5 has no setter\n"
              "error: bad value abc for money\nok int 5000\n");
}

TEST_F(App, UnreadableSaveIsKeptAsideAndANewGameStarts) {
    fs::create_directories(save_);
    {
        std::ofstream f(save_ / "save.db", std::ios::binary);
        for (int i = 0; i < 4096; ++i) f.put(char((i * 7919) % 251));
    }
    Result r = reys(save_, "state money\nset money 777\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ok int 5000\nok\n");
    EXPECT_NE(r.err.find("save.db"), std::string::npos) << r.err;
    int broken = 0;
    for (auto& e : fs::directory_iterator(save_))
        broken += e.path().filename().string().rfind("save.db.broken-", 0) == 0;
    EXPECT_EQ(broken, 1);
    Result again = reys(save_, "get money\n");
    EXPECT_EQ(again.out, "ok int 777\n");
    EXPECT_TRUE(again.err.empty()) << again.err;
}

// A game stopped by SIGTERM (a phone's task killer, a logout) keeps what it had set, although the
// flush deadline has not come yet.
// Waits at most a few seconds for the child, then kills it: a hang fails the test, not the run.
static bool exitedWithin(pid_t pid, int& status, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// SIGTERM at any moment of a wait for commands ends the run with the save written. The signal
// is sent at once after the answer and after a pause, so it lands both before the game's next
// read starts and during it.
TEST_F(App, TerminationFlushesTheSave) {
    for (int pauseMs : {0, 1, 200}) {
        SCOPED_TRACE(pauseMs);
        fs::remove_all(save_);
        int toGame[2], fromGame[2];
        ASSERT_EQ(pipe(toGame), 0);
        ASSERT_EQ(pipe(fromGame), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            close(toGame[1]);
            close(fromGame[0]);
            std::string dir = save_.string();
            execl(REYS_BINARY, REYS_BINARY, "--headless", "--data-dir", dir.c_str(), "--script",
                  "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        const std::string command = "set money 1234\n";
        ASSERT_EQ(write(toGame[1], command.data(), command.size()), ssize_t(command.size()));
        char answer[16] = {};
        pollfd answered{fromGame[0], POLLIN, 0};
        ASSERT_EQ(poll(&answered, 1, 10000), 1) << "the game did not answer";
        ASSERT_GT(read(fromGame[0], answer, sizeof answer - 1), 0);  // "ok": the set is in memory
        EXPECT_STREQ(answer, "ok\n");
        usleep(pauseMs * 1000);
        kill(pid, SIGTERM);
        int status = 0;
        bool exited = exitedWithin(pid, status, 10);
        close(toGame[1]);
        close(fromGame[0]);
        ASSERT_TRUE(exited) << "the game kept waiting for input after SIGTERM";
        EXPECT_TRUE(WIFEXITED(status));
        Result again = reys(save_, "get money\n");
        EXPECT_EQ(again.out, "ok int 1234\n");
    }
}
