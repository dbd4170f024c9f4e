// A game played in a real window and recorded with --record replays, headless on a fresh save,
// to the same save; a recording cut by SIGKILL replays up to its last line. The window is an Xvfb
// display played with xdotool's mouse and keys, where a headless twin of the game says where each
// button is on the screen (`where PATH`). And `buttons` lists what a finger can reach, in the
// real hub and on a real road.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "stress/game_process.h"

namespace fs = std::filesystem;
using stress::GameProcess;

namespace {

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every row of the save, as text: key, type and value exactly as stored.
std::string saveRows(const fs::path& dir) {
    const std::string cmd = "sqlite3 '" + (dir / "save.db").string() +
                            "' \"select key, type, quote(value) from prefs order by key\"";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "(sqlite3 failed)";
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Replays a script headless on a fresh save: the exit status and every answer.
int replay(const fs::path& script, const fs::path& dir, std::string& answers) {
    fs::remove_all(dir);
    const std::string cmd = std::string(REYS_BINARY) + " --headless --data-dir '" + dir.string() +
                            "' --script '" + script.string() + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    answers.clear();
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) answers.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RecordedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        signal(SIGPIPE, SIG_IGN);
        root_ = fs::temp_directory_path() / ("reys-record-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // A display of the game's own size; Xvfb picks a free number and writes it to the pipe.
        // It must not reset when its last client leaves: the probe below is its first client,
        // and a game connecting while the server resets finds no display.
        // Another display server starting at the same moment may take the number first: then
        // this one is no display, and a new one is started.
        for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) startDisplay();
        ASSERT_FALSE(display_.empty()) << "no Xvfb display";
    }
    void startDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        xvfb_ = fork();
        if (xvfb_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[32] = {};
        const ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        std::string display;
        if (n > 0) {
            display = ":";
            display.append(number, size_t(n));
        }
        while (!display.empty() && display.back() == '\n') display.pop_back();
        const std::string probe =
            "DISPLAY=" + display + " xdotool getmouselocation >/dev/null 2>&1";
        if (!display.empty() && std::system(probe.c_str()) == 0) {
            display_ = display;
            return;
        }
        kill(xvfb_, SIGTERM);
        waitpid(xvfb_, nullptr, 0);
        xvfb_ = -1;
        usleep(200 * 1000);
    }
    void TearDown() override {
        stopGame(SIGKILL);
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        if (!root_.empty()) fs::remove_all(root_);
    }

    // The game in the window, recording; returns once its window is open.
    void startGame(const fs::path& dir, uint64_t seed) {
        recording_ = root_ / "game.reys";
        game_ = fork();
        if (game_ == 0) {
            setenv("DISPLAY", display_.c_str(), 1);
            const std::string d = dir.string(), s = std::to_string(seed), r = recording_.string(),
                              err = (root_ / "game.err").string();
            freopen(err.c_str(), "w", stderr);
            freopen("/dev/null", "w", stdout);
            execl(REYS_BINARY, REYS_BINARY, "--data-dir", d.c_str(), "--seed", s.c_str(),
                  "--record", r.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Open once it has run its first second of frames.
        for (int i = 0; i < 200 && slurp(recording_).find("\nframes ") == std::string::npos; ++i)
            usleep(50 * 1000);
        ASSERT_NE(slurp(recording_).find("# recorded options: --size 1280x720\n"),
                  std::string::npos)
            << slurp(root_ / "game.err");
        pause(0.5);
    }
    int stopGame(int sig) {
        if (game_ <= 0) return -1;
        kill(game_, sig);
        int status = 0;
        waitpid(game_, &status, 0);
        game_ = -1;
        return status;
    }

    void xdotool(const std::string& args) {
        const std::string cmd = "DISPLAY=" + display_ + " xdotool " + args;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void pause(double seconds) { usleep(useconds_t(seconds * 1e6)); }
    // The screen point of the button at PATH, as the twin lays it out.
    std::string at(GameProcess& twin, const std::string& path) {
        const std::string answer = twin.ask("where " + path);
        EXPECT_EQ(answer.rfind("ok ", 0), 0u) << path << ": " << answer;
        return answer.substr(3);
    }
    // A click on the button at PATH in the window, and the same tap in the twin.
    void click(GameProcess& twin, const std::string& path) {
        xdotool("mousemove " + at(twin, path) + " click 1");
        EXPECT_EQ(twin.ask("tap " + path), "ok") << path;
        pause(0.4);
    }

    fs::path root_, recording_;
    std::string display_;
    pid_t xvfb_ = -1, game_ = -1;
};

TEST_F(RecordedWindow, AGameDrivenByHandReplaysToTheSameSave) {
    const fs::path played = root_ / "played";
    const uint64_t seed = 5;
    GameProcess twin(root_ / "twin", seed, root_ / "twin.err");
    startGame(played, seed);

    // A contract from the board, the loading screen, and the road: the ignition by its key, the
    // throttle by the arrow key held for seconds, the brake pedal held down by the mouse.
    click(twin, "Menu/ShowZagruzka");
    click(twin, "Zagruzka/Kemerovo");
    click(twin, "Zagruzka/GoButton");
    ASSERT_EQ(twin.ask("until shown loadingInfo max 600").rfind("ok", 0), 0u);
    pause(2.5);
    click(twin, "GoLevel");
    pause(1.5);
    xdotool("key i");
    pause(0.5);
    xdotool("keydown Right");
    pause(3);
    xdotool("keyup Right");
    xdotool("mousemove " + at(twin, "Canvas/Braker") + " mousedown 1");
    pause(1);
    xdotool("mouseup 1");
    pause(0.5);
    // A stop signal ends the game as closing the window does: the save is written.
    const int status = stopGame(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status)) << status;

    const std::string recording = slurp(recording_);
    for (const char* line :
         {"# recorded options: --seed 5 --frame-dt 0.016666666666666666\n", "\ntap ShowZagruzka\n",
          "\ntap Kemerovo\n", "\ntap GoLevel\n", "\nkeydown right\n", "\nkeyup right\n",
          "\npress Braker\n", "\nrelease Braker\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;
    // A quick key press: down and up within one frame, or apart.
    EXPECT_TRUE(recording.find("\nkey i\n") != std::string::npos ||
                recording.find("\nkeydown i\nkeyup i\n") != std::string::npos)
        << recording;

    const std::string rows = saveRows(played);
    ASSERT_NE(rows.find("kilometersIzh2715|float|"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("kilometersIzh2715|float|0.0\n"), std::string::npos) << "it never drove";

    std::string answers;
    EXPECT_EQ(replay(recording_, root_ / "replayed", answers), 0) << answers;
    EXPECT_EQ(answers.find("error"), std::string::npos) << answers;
    EXPECT_EQ(saveRows(root_ / "replayed"), rows);
}

TEST_F(RecordedWindow, ARecordingCutByAKillReplaysUpToItsLastLine) {
    // A career under way: the recording carries the save it started from, and replays on a
    // fresh one.
    const fs::path played = root_ / "played";
    {
        GameProcess before(played, 1, root_ / "before.err");
        ASSERT_EQ(before.ask("set money 777"), "ok");
        ASSERT_EQ(before.ask("set fuelIzh2715 62.5"), "ok");
        before.finish();
    }
    GameProcess twin(root_ / "twin", 9, root_ / "twin.err");
    startGame(played, 9);
    click(twin, "Menu/ShowAZS");
    click(twin, "AZS/Buytoplivo");
    pause(3);
    click(twin, "CloseAZS");
    pause(2);  // the save catches up (it writes within a second of a change)
    const int status = stopGame(SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    const std::string recording = slurp(recording_);
    ASSERT_FALSE(recording.empty());
    EXPECT_EQ(recording.back(), '\n') << "a line cut in half";
    EXPECT_NE(recording.find("--pref money=777\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\ntap CloseAZS\n"), std::string::npos) << recording;

    const std::string rows = saveRows(played);
    EXPECT_NE(rows.find("money|int|"), std::string::npos);
    EXPECT_EQ(rows.find("money|int|777\n"), std::string::npos) << "no fuel was bought";
    std::string answers;
    EXPECT_EQ(replay(recording_, root_ / "replayed", answers), 0) << answers;
    EXPECT_EQ(answers.find("error"), std::string::npos) << answers;
    EXPECT_EQ(saveRows(root_ / "replayed"), rows);
}

// `buttons` in the real game: what it lists is shown, each path names its button alone, a panel
// opened over the menu covers the menu's buttons, and on a road the throttle is in reach once the
// engine runs.
TEST(Buttons, InTheHubAndOnARoad) {
    const fs::path dir = fs::temp_directory_path() / ("reys-buttons-" + std::to_string(getpid()));
    fs::remove_all(dir);
    GameProcess game(dir, 5, dir.string() + ".err");
    auto list = [&game] {
        const std::string answer = game.ask("buttons");
        EXPECT_EQ(answer.rfind("ok", 0), 0u) << answer;
        std::vector<std::string> paths;
        std::istringstream words(answer.substr(std::min<size_t>(3, answer.size())));
        for (std::string p; words >> p;) paths.push_back(p);
        std::set<std::string> unique(paths.begin(), paths.end());
        EXPECT_EQ(unique.size(), paths.size()) << answer;
        for (const std::string& p : paths) EXPECT_EQ(game.ask("shown " + p), "ok true") << p;
        return unique;
    };
    const auto hub = list();
    for (const char* b : {"ShowZagruzka", "ShowAZS", "ShowBank", "OpenExitPanel"})
        EXPECT_TRUE(hub.count(b)) << b;
    EXPECT_FALSE(hub.count("CloseAZS"));  // hidden

    // A full tank is not filled: its button is disabled and out of reach, until fuel is burnt.
    ASSERT_EQ(game.ask("tap Menu/ShowAZS"), "ok");
    EXPECT_FALSE(list().count("Buytoplivo"));
    ASSERT_EQ(game.ask("set fuelIzh2715 10"), "ok");
    ASSERT_EQ(game.ask("frames 1"), "ok");
    const auto station = list();
    EXPECT_TRUE(station.count("CloseAZS") && station.count("Buytoplivo"));
    EXPECT_FALSE(station.count("ShowBank")) << "a button under the open panel";
    ASSERT_EQ(game.ask("tap CloseAZS"), "ok");

    for (const char* step :
         {"tap Menu/ShowZagruzka", "tap Zagruzka/Kemerovo", "tap Zagruzka/GoButton",
          "until shown loadingInfo max 600", "tap GoLevel"})
        ASSERT_EQ(game.ask(step).rfind("ok", 0), 0u) << step;
    // The throttle is covered until the engine runs.
    const auto road = list();
    for (const char* b : {"Braker", "OnZazhiganie", "OpenSospanel"})
        EXPECT_TRUE(road.count(b)) << b;
    EXPECT_FALSE(road.count("Acceler"));
    ASSERT_EQ(game.ask("tap OnZazhiganie"), "ok");
    EXPECT_TRUE(list().count("Acceler"));
    game.finish();
    fs::remove_all(dir);
    fs::remove(dir.string() + ".err");
}

}  // namespace
