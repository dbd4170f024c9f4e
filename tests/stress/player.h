#pragma once

// A player of the real game through the console: cargo contracts driven to their pay (stopping at
// the police posts on the way), trips given up half way (some with the roadside fuel truck or
// mechanic, some with the tow truck), the fuel station, the service station, the bank's loans and
// their repayment, the driving school, the dealership and the garage's sale. Every step records the
// save's keys after it, and each kind of step is counted; the career ledger is checked against
// what each step did. The kill test plays whole sessions with
// it; the balance report plays careers.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game_process.h"

namespace stress {

// What the save is checked on: the player's economy, the trip's contract, the car's wear.
inline const std::vector<std::string> kKeys = {
    "money",
    "nameCity",
    "contrGruz",
    "cost",
    "coinsDolg",
    "carnumber",
    "bectg",
    "activeCar8",
    "antiradar",
    "fuelIzh2715",
    "kilometersIzh2715",
    "motorResCurr1",
    "kolodkiResCurr1",
    "damageIzh2715",
    "statTrips",
    "statTripsGivenUp",
    "statKm",
    "statEarned",
    "statFinesPost",
    "statFinesDriveThrough",
    "statFinesCamera",
    "statFuel",
    "statRepairs",
    "statBestTrip",
    "statBestWay",
};
// The career ledger's keys, and those of its fines.
inline const std::vector<std::string> kLedger = {
    "statTrips",     "statTripsGivenUp",      "statKm",          "statEarned",
    "statFinesPost", "statFinesDriveThrough", "statFinesCamera", "statFuel",
    "statRepairs",   "statBestTrip",          "statBestWay"};
inline const std::vector<std::string> kFines = {"statFinesPost", "statFinesDriveThrough",
                                                "statFinesCamera"};
// Keys that run continuously inside a step: they may hold any value between its two sides.
inline const std::set<std::string> kRunning = {"fuelIzh2715", "kilometersIzh2715", "motorResCurr1",
                                               "kolodkiResCurr1", "damageIzh2715"};

using Snapshot = std::map<std::string, std::string>;  // key -> `get` answer

enum class StepKind { Discrete, Drive, Pump };

struct Step {
    std::string what;
    StepKind kind = StepKind::Discrete;
    Snapshot after;
    double endedAt = 0;  // seconds since the process started
};

inline std::optional<double> number(const std::string& answer) {
    // "ok int 5000", "ok float 12.5"
    for (const char* prefix : {"ok int ", "ok float "})
        if (answer.rfind(prefix, 0) == 0)
            return std::strtod(answer.c_str() + strlen(prefix), nullptr);
    return std::nullopt;
}

// The keys of the vehicle the player drives: the starting car unless told.
struct Car {
    std::string fuel = "fuelIzh2715", km = "kilometersIzh2715", damage = "damageIzh2715";
    std::string motor = "motorResCurr1", pads = "kolodkiResCurr1";
    std::string motorMax = "motorResMax1", padsMax = "kolodkiResMax1";
    // The save's keys a step records: kKeys, with this car's in place of the starting car's.
    std::vector<std::string> keys() const {
        const Car start;
        std::vector<std::string> out;
        for (const std::string& k : kKeys)
            out.push_back(k == start.fuel     ? fuel
                          : k == start.km     ? km
                          : k == start.damage ? damage
                          : k == start.motor  ? motor
                          : k == start.pads   ? pads
                                              : k);
        return out;
    }
};

// Plays one session; with `killAt` set, the game is killed at that moment and play stops there.
class Session {
public:
    // A reference play reads the ledger at every step and checks it against what the step did
    // (faults); a kill round plays the same steps (queries run no frames) and leaves the ledger
    // to the reopened save, which must hold the ledger of one of the reference's moments.
    Session(GameProcess& game, uint64_t seed, bool reference = true, Car car = {})
        : game_(game),
          rng_(seed),
          car_(std::move(car)),
          keys_(car_.keys()),
          reference_(reference) {}

    // Chooses the contract among the offers shown on the board (paths such as
    // "Zagruzka/TomskC"), or none (""); unset, the choice is random.
    std::function<std::string(const std::vector<std::string>& offers)> chooseOffer;
    // The kinds of contract looked for on the board: plain ("") and forbidden cargo ("C"); the
    // board has a third ("Z").
    std::vector<std::string> offerKinds = {"", "C"};

    std::vector<Step> steps;
    std::map<std::string, int> done;  // activity -> how many times it happened
    std::vector<std::string> faults;  // what the game did wrong in this play

    // The state before anything was played.
    void begin() { snapshot("start", StepKind::Discrete); }

    void play(int activities) {
        // Every session borrows, thinks better of it and pays the loan back, borrows again,
        // takes a licence, buys a trailer and sells it before it goes on at random: each of
        // those writes the save in every session.
        bank();
        bank();
        bank();
        school();
        buyTrailer();
        for (int a = 0; a < activities; ++a) {
            if (sellSoon_) {
                sellSoon_ = false;
                sellTrailer();
                continue;
            }
            // A worn car goes to the service station sooner.
            const Snapshot& now = steps.back().after;
            const bool worn = number(now.at(car_.motor)).value_or(5000) < 4250 ||
                              number(now.at(car_.pads)).value_or(3000) < 2550;
            switch (pick({4, 2, 2, worn ? 4 : 1, 2, 1, 2})) {
                case 0:
                    trip(true);
                    break;
                case 1:
                    trip(false);
                    break;
                case 2:
                    refuel();
                    break;
                case 3:
                    repair();
                    break;
                case 4:
                    bank();
                    break;
                case 5:
                    school();
                    break;
                default:
                    buyTrailer();
                    break;
            }
        }
    }

    // A cargo contract from the board: driven to its pay, or given up on the road.
    void trip(bool toTheEnd) { tripOnce(toTheEnd); }
    void refuelInTown() { refuel(); }
    void repairInTown() { repair(); }
    std::string ask(const std::string& command) {
        std::string answer = game_.ask(command);
        if (std::getenv("REYS_KILL_VERBOSE") && command.rfind("get ", 0) != 0)
            std::printf("%s -> %s\n", command.c_str(), answer.c_str());
        return answer;
    }
    bool shown(const std::string& path) { return ask("shown " + path) == "ok true"; }
    // Runs the commands as one step and records the state after it.
    void step(const std::string& what, std::initializer_list<std::string> commands,
              StepKind kind = StepKind::Discrete) {
        for (const std::string& c : commands) ask(c);
        snapshot(what, kind);
    }
    const Car& car() const { return car_; }

private:
    int pick(std::vector<int> weights) {
        std::discrete_distribution<int> d(weights.begin(), weights.end());
        return d(rng_);
    }
    void snapshot(const std::string& what, StepKind kind) {
        Step s{what, kind, {}, 0};
        for (const std::string& key : keys_)
            if (reference_ || std::find(kLedger.begin(), kLedger.end(), key) == kLedger.end())
                s.after[key] = ask("get " + key);
        s.endedAt = secondsNow() - game_.started();
        // Fines (cameras, posts driven through) and the money of the road (a hitchhiker's fare,
        // notes found) show as money that changes while the vehicle drives.
        if (kind == StepKind::Drive && !steps.empty()) {
            const double before = money(), after = number(s.after.at("money")).value_or(0);
            if (after < before) ++done["fines while driving"];
            if (after > before) ++done["money taken while driving"];
        }
        if (reference_ && !steps.empty()) checkLedger(what, kind, steps.back().after, s.after);
        if (std::getenv("REYS_KILL_VERBOSE"))
            std::printf("  [%s] money %s, motor %s, pads %s\n", what.c_str(),
                        s.after["money"].c_str(), s.after[car_.motor].c_str(),
                        s.after[car_.pads].c_str());
        steps.push_back(std::move(s));
    }

    static double valueOf(const Snapshot& s, const std::string& key) {
        return number(s.at(key)).value_or(0);  // a key not saved yet holds its default, 0
    }

    // What a step may do to the ledger, by what the step is; anything else is a fault.
    void checkLedger(const std::string& what, StepKind kind, const Snapshot& before,
                     const Snapshot& after) {
        auto delta = [&](const std::string& key) {
            return valueOf(after, key) - valueOf(before, key);
        };
        const double spent = -delta("money");
        std::set<std::string> may;  // the keys this step may change, checked below
        auto fault = [&](const std::string& why) {
            faults.push_back("ledger at " + what + ": " + why);
        };
        if (what == "paid") {
            may = {"statTrips", "statEarned", "statKm", "statBestTrip", "statBestWay"};
            if (delta("statTrips") != 1) fault("trips paid did not count one");
            if (delta("statEarned") != -spent) fault("the pay is not what the money got");
            const double km = delta("statKm");
            // The odometer counts every metre, rolled back ones too: a little over the road.
            if (km < tripKm_ - 2 || km > tripKm_ * 1.25 + 5)
                fault("drove " + std::to_string(km) + " km of " + std::to_string(tripKm_));
            const double best = std::max(bestPay_, -spent);
            if (valueOf(after, "statBestTrip") != best) fault("the best trip is not the best");
            bestPay_ = best;
        } else if (what == "given up" || what == "towed home") {
            may = {"statTripsGivenUp", "statKm"};
            if (delta("statTripsGivenUp") != 1) fault("trips given up did not count one");
            if (delta("statKm") < 0 || delta("statKm") > tripKm_ + 1) fault("km given up");
        } else if (kind == StepKind::Pump || what == "pump on") {
            may = {"statFuel"};
            if (delta("statFuel") != spent) fault("the pump's money is not the fuel bought");
        } else if (what == "repair") {
            may = {"statRepairs"};
            if (delta("statRepairs") != spent) fault("the repair's money is not the repairs");
        } else if (what == "paid the post") {
            may = {"statFinesPost"};
            if (delta("statFinesPost") != spent) fault("the post's money is not its fine");
        } else if (kind == StepKind::Drive) {
            // Fines taken on the move (a camera, a post driven through): at least the money lost,
            // but for the bank's share of the pay, kept back at the arrival.
            may = {kFines.begin(), kFines.end()};
            double fined = 0;
            for (const std::string& k : kFines) fined += delta(k);
            const bool arrived = ask("shown PanelFinish") == "ok true";
            if (fined < 0 || (!arrived && fined < spent))
                fault("money lost on the road is no fine");
        }
        for (const std::string& key : kLedger) {
            if (may.count(key)) {
                if (delta(key) < 0) fault(key + " went down");
            } else if (after.at(key) != before.at(key)) {
                fault(key + " changed");
            }
        }
    }

    // The statistics window after a trip: its counts are the ledger's.
    void statistics() {
        step("statistics", {"tap ShowStatistika"});
        if (reference_) {
            for (const char* key : {"statTrips", "statTripsGivenUp"}) {
                const std::string shownText = ask(std::string("text Statistika/") + key);
                const long counted = std::lround(valueOf(steps.back().after, key));
                if (shownText != "ok " + std::to_string(counted))
                    faults.push_back(std::string("the statistics window says ") + shownText +
                                     " for " + key + " " + std::to_string(counted));
            }
        }
        step("statistics closed", {"tap CloseStatistika"});
    }

    // A cargo contract from the board: driven to its pay, or given up on the road.
    void tripOnce(bool toTheEnd) {
        step("board", {"tap Menu/ShowZagruzka"});
        static const char* const kSuffixes[] = {"Stolica", "Blizkiy",     "Tomsk",    "Kemerovo",
                                                "Omsk",    "Krasnoyarsk", "Severniy", "Pustosh",
                                                "Bolota",  "Pribreghniy", "Bronto",   "Tayga"};
        std::vector<std::string> offers;
        for (const char* s : kSuffixes)
            for (const std::string& kind : offerKinds)
                if (shown("Zagruzka/" + std::string(s) + kind))
                    offers.push_back(std::string("Zagruzka/") + s + kind);
        if (offers.empty()) {
            step("board closed", {"tap CloseZagruzka"});
            return;
        }
        std::string offer =
            chooseOffer ? chooseOffer(offers) : offers[size_t(rng_() % offers.size())];
        if (offer.empty()) {  // none the chooser takes
            step("board closed", {"tap CloseZagruzka"});
            return;
        }
        // Now and then a contract driven to its end heads for the coast, and then across the
        // bay: the ferry's fare is paid on the way.
        static const std::map<std::string, std::vector<std::string>> kTowardTheFerry = {
            {"ok string STOLICA", {"Blizkiy"}},
            {"ok string BLIZKIY", {"Pribreghniy"}},
            {"ok string PRIBREGHNIY", {"Bronto", "Blizkiy"}},
            {"ok string BRONTO", {"Pribreghniy"}},
        };
        const std::string city = steps.back().after.at("nameCity");
        if (auto it = kTowardTheFerry.find(city);
            !chooseOffer && toTheEnd && it != kTowardTheFerry.end() && rng_() % 2 == 0)
            for (const std::string& to : it->second)
                if (std::find(offers.begin(), offers.end(), "Zagruzka/" + to) != offers.end()) {
                    offer = "Zagruzka/" + to;
                    break;
                }
        step("offer", {"tap " + offer});
        tripKm_ = std::atof(ask("text Zagruzka/rasstoyanieText").c_str() + 3);  // "ok 259 KM "
        step("go", {"tap Zagruzka/GoButton"});
        if (ask("scene") != "ok - Loading") {  // refused (the money of a C contract)
            for (const char* close : {"NotEnoughMoneyC/Close", "CloseZagruzka"})
                if (shown(close)) step("refused", {std::string("tap ") + close});
            return;
        }
        step("loading", {"until shown loadingInfo max 600", "tap GoLevel"});
        std::vector<Post> posts = postsOnTheRoad();
        step("ignition", {"tap OnZazhiganie", "press Canvas/Acceler"});
        const int giveUpAfter = toTheEnd ? 4000 : int(rng_() % 60) + 5;
        bool arrived = false;
        int still = 0;  // chunks without moving: out of fuel, or held at the pier without a fare
        for (int chunk = 0; chunk < giveUpAfter && !arrived && still < 60; ++chunk) {
            // Up to the braking point of the next post, at most 20 frames.
            const float x = vehicleValue("x");
            while (!posts.empty() && x > posts.front().x1) posts.erase(posts.begin());
            const float brakeAt = posts.empty() ? 1e9f : posts.front().x0 - kBrakingRoom;
            if (x >= brakeAt) {
                stopAtPost(posts.front());
                posts.erase(posts.begin());
                continue;
            }
            step("drive",
                 {posts.empty() ? std::string("frames 20")
                                : "until x >= " + std::to_string(brakeAt) + " max 20"},
                 StepKind::Drive);
            arrived = shown("PanelFinish");
            if (chunk % 10 != 9) continue;
            if (shown("pnlShip") && shown("goShip")) {
                const double before = money();
                step("ferry fare", {"tap goShip"});
                if (money() < before) ++done["ferry fares"];
                if (shown("ShipControls/Acceler")) step("ferry", {"tap ShipControls/Acceler"});
            }
            const std::string v = ask("vehicle");
            const size_t at = v.find("speed=");
            still = at != std::string::npos && std::fabs(std::atof(v.c_str() + at + 6)) < 0.5
                        ? still + 10
                        : 0;
        }
        step("release", {"release Canvas/Acceler"}, StepKind::Drive);
        if (arrived) {
            step("paid", {"tap SmenaSceni"});
            ++done["trips paid"];
        } else {
            if (rng_() % 2 == 0) roadHelp();
            if (shown("OpenSospanel") && rng_() % 3 == 0) {
                step("tow truck", {"tap OpenSospanel", "tap OpenVGarage"});
                if (shown("GoVGarage")) {
                    step("towed home", {"tap GoVGarage"});
                    ++done["tows"];
                } else {
                    for (const char* close : {"CloseNoMoney", "CloseVGarage", "CloseSospanel"})
                        if (shown(close)) step("closed", {std::string("tap ") + close});
                }
            }
            if (ask("scene") != "ok - Loading") step("given up", {"tap GiveUp", "tap SmenaSceniDosrochno"});
            ++done["trips given up"];
        }
        step("home", {"until shown loadingInfo max 600", "tap GoLevel", "frames 2"});
        statistics();
    }

    // A police post: its trigger area in world x.
    struct Post {
        std::string path;
        float x0 = 0, x1 = 0;
    };
    // Room before a post's area in which the vehicle at full speed comes to a stop.
    static constexpr float kBrakingRoom = 40;

    float vehicleValue(const std::string& name) {
        const std::string v = ask("vehicle");
        const size_t at = v.find(" " + name + "=");
        return at == std::string::npos ? 0.0f : float(std::atof(v.c_str() + at + name.size() + 2));
    }

    // The posts of the route that stand (a patrol stands at one of its places), by position.
    std::vector<Post> postsOnTheRoad() {
        std::vector<Post> posts;
        for (const char* kind : {"naObjDPS", "naObjDPS1", "naObjDPS2", "naObjDPS3"}) {
            const std::string found = ask(std::string("find ") + kind);
            if (found.rfind("ok ", 0) != 0) continue;
            size_t from = 3;
            while (from < found.size()) {
                size_t end = found.find(' ', from);
                if (end == std::string::npos) end = found.size();
                const std::string entry = found.substr(from, end - from);
                from = end + 1;
                const size_t at = entry.find('@'), colon = entry.find(':'), dots = entry.find("..");
                if (at == std::string::npos || colon == std::string::npos ||
                    dots == std::string::npos)
                    continue;
                Post p{entry.substr(0, at), float(std::atof(entry.c_str() + colon + 1)),
                       float(std::atof(entry.c_str() + dots + 2))};
                if (shown(p.path)) posts.push_back(p);
            }
        }
        std::sort(posts.begin(), posts.end(),
                  [](const Post& a, const Post& b) { return a.x0 < b.x0; });
        return posts;
    }

    // Stops at a post as a driver does: brakes before it, rolls into its area, stands for the
    // inspection and goes on (paying for forbidden cargo, now and then after haggling).
    void stopAtPost(const Post& post) {
        step("slow down",
             {"release Canvas/Acceler", "press Canvas/Braker", "until speed <= 0.5 max 900",
              "release Canvas/Braker"},
             StepKind::Drive);
        if (vehicleValue("x") < post.x0)
            step("roll up",
                 {"press Canvas/Acceler", "until x >= " + std::to_string(post.x0 + 1) + " max 900",
                  "release Canvas/Acceler", "press Canvas/Braker", "until speed <= 0.5 max 900",
                  "release Canvas/Braker"},
                 StepKind::Drive);
        if (shown("panelProverki")) {
            ++done["inspections"];
            if (shown("btnOplata")) {
                if (shown("btnDogovor") && rng_() % 2 == 0) step("haggle", {"tap btnDogovor"});
                step("paid the post", {"tap btnOplata"});
                ++done["payments at posts"];
            } else if (shown("btnOk")) {
                step("inspected", {"tap btnOk"});
            }
        }
        if (shown("panelShtraf")) step("fined", {"tap ClosePanelShtraf"});
        step("go on", {"press Canvas/Acceler"});
    }

    // The roadside help: the fuel truck and its pump, or the mechanic's repairs, paid on the
    // road; the vehicle stands still for it.
    void roadHelp() {
        step("stop", {"press Canvas/Braker", "until speed <= 0.5 max 900", "release Canvas/Braker"},
             StepKind::Drive);
        if (!shown("OpenSospanel")) return;
        step("help", {"tap OpenSospanel"});
        // The fuel truck mostly for a tank under half full, the mechanic mostly otherwise.
        const bool low = number(steps.back().after.at(car_.fuel)).value_or(70) < 35;
        const bool fuel = low ? rng_() % 4 != 0 : rng_() % 4 == 0;
        step(fuel ? "fuel truck" : "mechanic", {fuel ? "tap OpenAZS" : "tap OpenSTO"});
        if (shown("Sospanel/panelNoMoney")) {
            step("no money", {"tap CloseNoMoney", "tap CloseSospanel"});
            ++done["road help refused for money"];
            return;
        }
        if (fuel) {
            pump("road refuels");
            step("fuel truck gone", {"tap CloseAZS"});
        } else {
            repairs("on the road");
            step("mechanic gone", {"tap CloseAvtoServise"});
        }
    }

    // The money after the latest step.
    double money() { return number(steps.back().after.at("money")).value_or(0); }

    // The pump of an open fuel station panel, in town or the fuel truck's, run until it stops.
    void pump(const std::string& kind) {
        const double before = money();
        step("pump on", {"tap AZS/Buytoplivo"});
        for (int chunk = 0; chunk < 200 && shown("AZS/azsSound"); ++chunk)
            step("pumping", {"frames 3"}, StepKind::Pump);
        if (money() < before) ++done[kind];
        if (shown("AZS/NotMoney")) {
            step("no money", {"tap AZS/CloseNotMoney"});
            ++done["pumps stopped for money"];
        }
    }

    // Both repairs of an open service station panel, in town or the mechanic's on the road. A
    // repair that is paid costs the price the panel shows and leaves the part like new.
    void repairs(const std::string& where) {
        struct Part {
            const char *button, *price;
            std::string wear, fresh;
            const char* kind;
        };
        const Part kParts[] = {
            {"RemontMotor", "costmotorText", car_.motor, car_.motorMax, "engine repairs"},
            {"RemontKolodki", "costkolotdkiText", car_.pads, car_.padsMax, "pad changes"},
        };
        for (const Part& part : kParts) {
            const double before = money();
            const std::string label = ask(std::string("text AvtoServise/") + part.price);
            double price = 0;
            for (char c : label)
                if (c >= '0' && c <= '9') price = price * 10 + (c - '0');
            // A repair with nothing to repair is refused on its button, and a tap takes nothing.
            const std::string caption =
                ask(std::string("text AvtoServise/") + part.button + "/Caption");
            const bool refused = caption == "ok НЕ ТРЕБУЕТСЯ" || caption == "ok НЕТ МАШИНЫ";
            if (refused) {
                price = 0;
                ++done["repairs not needed"];
            }
            step("repair", {std::string("tap AvtoServise/") + part.button});
            if (shown("AvtoServise/NotMoney")) {
                step("no money", {"tap AvtoServise/CloseNotmoney"});
                ++done["repairs refused for money"];
                continue;
            }
            const double paid = before - money();
            const std::string wear = ask(std::string("get ") + part.wear),
                              fresh = ask(std::string("state ") + part.fresh);
            if (paid != price || (paid > 0 && wear != fresh))
                faults.push_back(std::string(part.kind) + " " + where + ": shown " + label +
                                 ", paid " + std::to_string(paid) + ", " + part.wear + " " + wear +
                                 " of " + fresh);
            if (paid > 0) ++done[std::string(part.kind) + " " + where];
        }
    }

    void refuel() {
        step("fuel station", {"tap Menu/ShowAZS"});
        pump("refuels in town");
        step("fuel station closed", {"tap CloseAZS"});
    }

    void repair() {
        step("service", {"tap Menu/ShowAvtoservice"});
        repairs("in town");
        if (shown("AvtoServise/BBuyAntiradar") && rng_() % 3 == 0) {
            step("anti-radar", {"tap AvtoServise/BBuyAntiradar"});
            if (shown("AvtoServise/NotMoney"))
                step("no money", {"tap AvtoServise/CloseNotmoney"});
            else
                ++done["anti-radars"];
        }
        step("service closed", {"tap CloseAvtoServise"});
    }

    void bank() {
        step("bank", {"tap Menu/ShowBank"});
        const std::string debt = ask("get coinsDolg");
        if (debt == "ok none" || debt == "ok int 0") {
            step("borrow", {"tap btnBorrow"});
            if (steps.back().after.at("coinsDolg") != debt) ++done["loans"];
        } else {
            step("repay", {"tap returndebt"});
            if (shown("panelNoMoney")) {
                step("no money", {"tap CloseNoMoney"});
                ++done["repayments refused for money"];
            } else {
                ++done["repayments"];
            }
        }
        step("bank closed", {"tap CloseBank"});
    }

    void school() {
        step("school", {"tap Menu/ShowAvtoshkola"});
        if (shown("BectgBuy")) {
            const std::string before = steps.back().after.at("bectg");
            step("category BE", {"tap BectgBuy"});
            if (steps.back().after.at("bectg") != before) ++done["licences"];
        }
        if (shown("Avtoshk/NotEnoughMoneyC"))
            step("no money", {"tap Avtoshk/NotEnoughMoneyC/Close"});
        step("school closed", {"tap CloseAvtoshk"});
    }

    void buyTrailer() {
        step("dealership", {"tap Menu/ShowAvtosalon", "tap AvtosalonRus/CatEBShow"});
        if (shown("AvtosalonRus/BBuy")) {
            step("buy", {"tap AvtosalonRus/BBuy"});
            if (shown("AvtosalonRus/PNotEnoughMoney")) {
                step("no money", {"tap AvtosalonRus/CloseNotMoney"});
            } else {
                ++done["purchases"];
                sellSoon_ = true;
            }
        }
        step("dealership closed",
             {"tap AvtosalonRus/CloseAllpanelSalon", "tap AvtosalonRus/CloseAvtosalon"});
    }

    // Hitches the trailer, then sells it: the car stays.
    void sellTrailer() {
        step("garage", {"tap Menu/ShowGarag", "tap Garag/Gcar1"});
        if (shown("Garag/Gcar8")) {
            step("trailer", {"tap Garag/Gcar8"});
            step("sold", {"tap Garag/SellButton"});
            step("car again", {"tap Garag/Gcar1", "tap Garag/ActivButton"});
            ++done["sales"];
        } else {
            step("garage closed", {"tap Garag/CloseGarag"});
        }
        if (shown("Garag")) step("garage closed", {"tap Garag/CloseGarag"});
    }

    GameProcess& game_;
    std::mt19937_64 rng_;
    Car car_;
    std::vector<std::string> keys_;
    bool sellSoon_ = false;  // a trailer was bought: the garage sells it next
    double tripKm_ = 0;      // the length of the road of the trip in progress
    double bestPay_ = 0;     // the best pay seen so far
    bool reference_ = true;
};

}  // namespace stress
