// Monkey play across every scene: the console's `monkey` taps the buttons a finger can reach,
// holds and lets go of the pedals and presses Escape, wherever its taps lead: the hub's panels,
// the cargo board, the loading screen and the roads. It runs in chunks of 500 actions, and after
// each the driver asks where the game is and which city the player is in (a new city means a
// trip driven to its finish). Whatever the monkey did, the game must not crash, hang (the
// console answers an error when a frame takes over 5 s) or draw a sanitizer report, and a new
// process must open the save cleanly afterwards.
// CTest runs 10,000 actions of seed 6; REYS_MONKEY_SEEDS=10 runs ten seeds (1 to 10) of
// REYS_MONKEY_ACTIONS each (scripts/stress monkey), and prints where the runs went.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"

namespace fs = std::filesystem;
using stress::GameProcess;
using stress::secondsNow;

namespace {

constexpr int kChunk = 500;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct MonkeyRun {
    uint64_t seed = 0;
    long actions = 0;
    std::map<std::string, int> endedIn;  // chunk ends by scene
    std::string lastScene;               // where the run ended
    int newCities = 0;
    double seconds = 0;
    std::string failure;
};

MonkeyRun play(const fs::path& root, uint64_t seed, long actions) {
    MonkeyRun run;
    run.seed = seed;
    const fs::path dir = root / ("seed" + std::to_string(seed));
    const fs::path errors = root / ("seed" + std::to_string(seed) + ".err");
    const double start = secondsNow();
    try {
        GameProcess game(dir, seed, errors);
        std::string city = game.ask("get nameCity");
        for (long done = 0; done < actions; done += kChunk) {
            const long n = std::min<long>(kChunk, actions - done);
            const std::string answer = game.ask("monkey " + std::to_string(n), 600);
            if (answer.rfind("ok ", 0) != 0) {
                run.failure = "monkey answered: " + answer;
                break;
            }
            run.actions += n;
            ++run.endedIn[answer.substr(3)];
            run.lastScene = answer.substr(3);
            const std::string now = game.ask("get nameCity");
            if (now != city && now != "ok none" && city != "ok none") ++run.newCities;
            city = now;
        }
        const int status = game.finish();
        if (run.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            run.failure = "the game ended with status " + std::to_string(status);
    } catch (const stress::GameGone&) {
        run.failure = "the game stopped answering";
    }
    const std::string said = readAll(errors);
    if (said.find("Sanitizer") != std::string::npos ||
        said.find("runtime error") != std::string::npos)
        run.failure += " sanitizer report: " + said.substr(0, 2000);
    // The save opens cleanly in a new process.
    if (run.failure.empty()) {
        const fs::path reopenErrors = root / ("seed" + std::to_string(seed) + ".reopen.err");
        GameProcess again(dir, seed, reopenErrors);
        const std::string money = again.ask("get money");
        const int status = again.finish();
        if (money.rfind("ok ", 0) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            run.failure = "the save did not open: " + money;
        if (const std::string reopenSaid = readAll(reopenErrors); !reopenSaid.empty())
            run.failure = "the save opened with: " + reopenSaid;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".broken-") != std::string::npos)
                run.failure = "the save was set aside: " + e.path().string();
    }
    run.seconds = secondsNow() - start;
    return run;
}

}  // namespace

TEST(MonkeyPlay, TravelsEverySceneWithoutFaultAndLeavesASaveThatOpens) {
    signal(SIGPIPE, SIG_IGN);
    const int seeds = envInt("REYS_MONKEY_SEEDS", 0);
    const long actions = envInt("REYS_MONKEY_ACTIONS", 10000);
    std::vector<uint64_t> which;
    if (seeds > 0) {
        for (int s = 1; s <= seeds; ++s) which.push_back(uint64_t(s));
    } else {
        which.push_back(6);
    }
    const fs::path root = fs::temp_directory_path() / ("reys-monkey-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);

    std::vector<MonkeyRun> runs(which.size());
    std::vector<std::thread> players;
    for (size_t i = 0; i < which.size(); ++i)
        players.emplace_back([&, i] { runs[i] = play(root, which[i], actions); });
    for (auto& t : players) t.join();

    long total = 0, awayFromHub = 0, newCities = 0;
    for (const MonkeyRun& r : runs) {
        EXPECT_EQ(r.failure, "") << "seed " << r.seed;
        total += r.actions;
        newCities += r.newCities;
        std::string ends;
        for (const auto& [scene, n] : r.endedIn) {
            ends += " " + scene + " " + std::to_string(n);
            if (scene != "Hub") awayFromHub += n;
        }
        std::printf(
            "seed %llu: %ld actions in %.0f s, ended in %s; chunks ended in:%s; trips to a new "
            "city %d\n",
            static_cast<unsigned long long>(r.seed), r.actions, r.seconds, r.lastScene.c_str(),
            ends.c_str(), r.newCities);
    }
    std::printf(
        "monkey: %ld actions over %zu seeds, %ld chunk ends away from the hub, %ld trips "
        "driven to a new city\n",
        total, runs.size(), awayFromHub, newCities);
    // The monkey reaches the roads: chunks end on a road or the loading screen, and held
    // throttles carry trips to their finish.
    EXPECT_GT(awayFromHub, 0);
    EXPECT_GT(newCities, 0);
    fs::remove_all(root);
}
