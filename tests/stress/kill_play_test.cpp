// SIGKILL during real play. A driver plays whole sessions of the game through the console, as a
// player would: cargo contracts driven to their pay (stopping at the police posts on the way),
// trips given up half way (some with the roadside fuel truck or mechanic, some with the tow
// truck), the fuel station, the service station, the bank's loans and their repayment, the
// driving school, the dealership and the garage's sale. Each session is played once to the end as
// the reference: the game is deterministic for a seed, so every kill round replays the same session
// and knows every state the game passes through. A round kills the game at a random moment; a new
// process opens the same save, and the save must:
//   - open, say nothing on stderr and set no file aside;
//   - hold a state the game had: every value of a moment between two steps of the session, or,
//     for a step in progress, each of its values from one side of the step (the operations of a
//     step change their keys together), its running values (fuel, distance, wear, the money at
//     the pump) between the two sides and agreeing with each other (money paid for the fuel
//     pumped);
//   - be no older than the flush delay of one second (with slack for the machine's scheduling).
// The career ledger is part of that state: the reference plays check that it agrees with the
// steps they saw (a trip paid counts one and its pay, the pump's money goes to the fuel bought,
// a repair's to the repairs, a fine appears only where money was lost to one), and the kill
// rounds that the save holds the ledger of the same moment as the money.
// The reference plays count what each kind of step did (trips paid, repairs paid on the road,
// fines...) and print it; a kind the sessions play that never happened fails the test. A paid
// repair must cost the price its panel showed and leave the part like new; one its button refuses
// (nothing to repair) costs nothing.
// CTest runs 20 kills; REYS_KILLS=200 runs the full proof (scripts/stress kill), and the figures
// (kills, opens, worst staleness, the steps the kills fell in) are printed at the end.
// REYS_KILL_SESSIONS sets the number of sessions; REYS_KILL_VERBOSE prints every console answer.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "player.h"

namespace fs = std::filesystem;
using stress::GameGone;
using stress::GameProcess;
using stress::secondsNow;

using stress::kKeys;
using stress::kRunning;
using stress::number;
using stress::Session;
using stress::Snapshot;
using stress::Step;
using stress::StepKind;

namespace {

// Whether the saved state can be one of the step's moments: its discrete keys all from one side
// of the step, its running keys between the sides, and at the pump the money spent agreeing with
// the fuel bought.
bool withinStep(const Snapshot& saved, const Snapshot& before, const Step& step) {
    for (const Snapshot* side : {&before, &step.after}) {
        bool all = true;
        for (const std::string& key : kKeys) {
            const bool running = step.kind != StepKind::Discrete &&
                                 (kRunning.count(key) || (step.kind == StepKind::Pump &&
                                                          (key == "money" || key == "statFuel")));
            if (running) continue;
            if (saved.at(key) != side->at(key)) all = false;
        }
        if (!all) continue;
        bool between = true;
        for (const std::string& key : kKeys) {
            const bool running = step.kind != StepKind::Discrete &&
                                 (kRunning.count(key) || (step.kind == StepKind::Pump &&
                                                          (key == "money" || key == "statFuel")));
            if (!running) continue;
            auto v = number(saved.at(key)), a = number(before.at(key)),
                 b = number(step.after.at(key));
            if (saved.at(key) == before.at(key) || saved.at(key) == step.after.at(key)) continue;
            if (!v || !a || !b) {
                between = false;
                continue;
            }
            const double lo = std::min(*a, *b), hi = std::max(*a, *b);
            const double slack = 1e-3 * std::max(1.0, std::fabs(hi));
            if (*v < lo - slack || *v > hi + slack) between = false;
        }
        if (!between) continue;
        if (step.kind == StepKind::Pump) {
            // Whole units at one price: the money spent is the fuel bought times that price.
            auto m0 = number(before.at("money")), m1 = number(step.after.at("money"));
            auto f0 = number(before.at("fuelIzh2715")), f1 = number(step.after.at("fuelIzh2715"));
            auto m = number(saved.at("money")), f = number(saved.at("fuelIzh2715"));
            if (m0 && m1 && f0 && f1 && m && f && *f1 > *f0) {
                const double price = (*m0 - *m1) / (*f1 - *f0);
                if (std::fabs((*m0 - *m) - price * (*f - *f0)) > 0.5) return false;
            }
            // And the ledger's fuel bought is the money spent, at every moment of the fill.
            auto bought = [](const Snapshot& s) { return number(s.at("statFuel")).value_or(0); };
            if (m0 && m && bought(saved) - bought(before) != *m0 - *m) return false;
        }
        return true;
    }
    return false;
}

struct Figures {
    int kills = 0, opens = 0;
    double worstStaleness = 0;
    std::string worstAt;
    std::map<std::string, int> landedIn;  // the step the saved state was found in, by kind
};

class KillDuringPlay : public ::testing::Test {
protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);  // a write to the killed game fails instead
        root_ = fs::temp_directory_path() / ("reys-kill-play-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The save as a new process opens it: its values, and whatever it said.
    Snapshot reopen(const fs::path& dir, std::string& said, int& status) {
        const fs::path errors = dir.parent_path() / (dir.filename().string() + ".reopen.err");
        fs::remove(errors);
        Snapshot saved;
        {
            GameProcess game(dir, 1, errors);
            for (const std::string& key : kKeys) saved[key] = game.ask("get " + key);
            status = game.finish();
        }
        std::ifstream in(errors);
        said.assign(std::istreambuf_iterator<char>(in), {});
        return saved;
    }

    fs::path root_;
};

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

}  // namespace

TEST_F(KillDuringPlay, EverySaveOpensWholeAndRecent) {
    const int kills = envInt("REYS_KILLS", 20);
    const uint64_t seed = uint64_t(envInt("REYS_KILL_SEED", 20261225));
    // The full proof plays four sessions; the short one two.
    const int kSessions = envInt("REYS_KILL_SESSIONS", kills >= 100 ? 4 : 2);
    constexpr int kActivities = 16;
    // A commit waits at most the flush delay; the rest is the machine's scheduling of two
    // processes (more under the sanitizers).
    constexpr double kFlushDelay = 1.0, kSlack = 0.5;

    // The reference plays: every state of every session, and how long each took.
    struct Reference {
        std::vector<Step> steps;
        double duration = 0;
    };
    std::vector<Reference> references;
    std::map<std::string, int> done, sessionsWith;
    for (int s = 0; s < kSessions; ++s) {
        const fs::path dir = root_ / ("reference" + std::to_string(s));
        GameProcess game(dir, seed + s, root_ / "reference.err");
        Session session(game, seed * 31 + s);
        session.begin();
        session.play(kActivities);
        Reference r{session.steps, secondsNow() - game.started()};
        const int status = game.finish();
        ASSERT_TRUE(WIFEXITED(status)) << "the reference play of session " << s << " failed";
        for (auto& [what, n] : session.done) {
            done[what] += n;
            ++sessionsWith[what];
        }
        for (const std::string& fault : session.faults)
            ADD_FAILURE() << "session " << s << ": " << fault;
        references.push_back(std::move(r));
    }
    std::string plays;
    for (auto& [what, n] : done)
        plays += "\n  " + what + " " + std::to_string(n) + " (in " +
                 std::to_string(sessionsWith[what]) + " of " + std::to_string(kSessions) + ")";
    std::printf("reference plays (%d sessions):%s\n", kSessions, plays.c_str());
    // Every kind of step the sessions play happened in them: a kind that never does leaves its
    // writes to the save unproved.
    for (const char* kind :
         {"trips paid", "trips given up", "tows", "refuels in town", "road refuels",
          "engine repairs in town", "pad changes in town", "engine repairs on the road",
          "pad changes on the road", "inspections", "loans", "repayments", "licences", "purchases",
          "sales", "fines while driving", "ferry fares"})
        EXPECT_GT(done[kind], 0) << kind << " never happened";

    std::mt19937_64 random(seed);
    Figures figures;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int s = round % kSessions;
        const Reference& ref = references[size_t(s)];
        const fs::path dir = root_ / ("round" + std::to_string(round));
        std::uniform_real_distribution<double> when(0.02, ref.duration);
        const double killAfter = when(random);

        std::vector<double> endedAt;  // this run's step ends, since its start
        double killedAt = 0;
        {
            GameProcess game(dir, seed + s, root_ / ("round" + std::to_string(round) + ".err"));
            std::atomic<bool> stop{false};
            std::thread killer([&] {
                while (!stop && secondsNow() - game.started() < killAfter) usleep(500);
                killedAt = secondsNow() - game.started();
                game.killNow();
            });
            Session session(game, seed * 31 + s, false);
            try {
                session.begin();
                session.play(kActivities);
            } catch (const GameGone&) {
            }
            stop = true;
            killer.join();
            for (const Step& st : session.steps) endedAt.push_back(st.endedAt);
            const int status = game.finish();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
            // Up to the kill the run is the reference's, step for step.
            for (size_t i = 0; i < session.steps.size(); ++i)
                for (const auto& [key, answer] : session.steps[i].after)
                    ASSERT_EQ(answer, ref.steps[i].after.at(key)) << "step " << i << " " << key;
        }
        ++figures.kills;

        std::string said;
        int status = -1;
        const Snapshot saved = reopen(dir, said, status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(said, "") << "the save did not open cleanly";
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
        if (said.empty() && WIFEXITED(status)) ++figures.opens;

        // The latest moment of the play that the saved state can be: the end of a finished
        // step, or a moment inside a step (the one in progress at the kill included), whose
        // start is then the latest time the state is known to have been current. Staleness is
        // the time from there to the kill: an upper bound, since steps are short.
        const size_t finished = endedAt.size();  // steps [0, finished) ended before the kill
        std::optional<double> current;
        std::string matched;
        for (size_t j = std::min(finished, ref.steps.size() - 1) + 1; j-- > 0;) {
            const Step& st = ref.steps[j];
            if (j < finished && saved == st.after) {
                current = endedAt[j];
                matched = "after " + st.what;
                break;
            }
            if (j > 0 && j - 1 < finished && withinStep(saved, ref.steps[j - 1].after, st)) {
                current = endedAt[j - 1];
                matched = "inside " + st.what;
                break;
            }
        }
        bool nothingSaved = true;
        for (const auto& [key, answer] : saved) nothingSaved &= answer == "ok none";
        if (!current && nothingSaved) {
            current = 0.0;  // killed before the first commit: a new game, as at the start
            matched = "nothing saved yet";
        }
        ASSERT_TRUE(current) << "the save holds a state the game never had";
        const double staleness = std::max(0.0, killedAt - *current);
        EXPECT_LE(staleness, kFlushDelay + kSlack) << "matched " << matched;
        ++figures.landedIn[matched];
        if (staleness > figures.worstStaleness) {
            figures.worstStaleness = staleness;
            figures.worstAt = matched;
        }
        fs::remove_all(dir);
        if (HasFailure()) break;
    }
    std::printf("kills %d, opens %d of %d, worst staleness %.3f s (%s)\n", figures.kills,
                figures.opens, figures.kills, figures.worstStaleness, figures.worstAt.c_str());
    std::string landed;
    for (auto& [where, n] : figures.landedIn) landed += "\n  " + where + " " + std::to_string(n);
    std::printf("the saves held the state:%s\n", landed.c_str());
}

// A driver that thinks between two commands leaves the console waiting for input, with no frame
// running: the change it made must still reach the disk within the flush delay.
TEST_F(KillDuringPlay, AChangeIsSavedWhileTheConsoleWaitsForTheNextCommand) {
    const fs::path dir = root_ / "waiting";
    {
        GameProcess game(dir, 1, root_ / "waiting.err");
        ASSERT_EQ(game.ask("frames 2"), "ok");
        ASSERT_EQ(game.ask("set money 1234"), "ok");
        usleep(1600 * 1000);
        game.killNow();
        game.finish();
    }
    std::string said;
    int status = -1;
    const Snapshot saved = reopen(dir, said, status);
    EXPECT_EQ(said, "");
    EXPECT_EQ(saved.at("money"), "ok int 1234");
}
