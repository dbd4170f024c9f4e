// The balance report's driver (scripts/balance-report draws what it prints). It plays one career
// of the real game through the console with the kill test's player, or measures the exploits, and
// prints what it saw as comma-separated rows on standard output:
//
//   balance_report career CLASS STRATEGY TRIPS SEED DIR
//     trip,CLASS,STRATEGY,SEED,N,CARNUMBER,PAID,MONEY,PAY,FINES,FUEL,REPAIRS,FERRY,OTHER
//     buy,CLASS,STRATEGY,SEED,N,CARNUMBER,PRICE     (the upgrade strategy: a vehicle bought)
//     rerolls,CLASS,STRATEGY,SEED,N,K               (none of the strategy's kind: K re-rolls)
//   balance_report exploits SEED DIR
//     litre,WAY,LITRES,ROUBLES                      (fuel through the pump and the parts shop)
//     reroll,SEED,K,BEST,COST                       (the best offer of the k-th board, the cost)
//
// CLASS is the car number the career drives (1 Izh2715, 2 Uaz, 4 Gazel3302, 5 Gaz53, 6 Zil130);
// STRATEGY is plain (contracts without forbidden cargo), forbidden (a forbidden-cargo contract
// whenever the board has one) or upgrade (plain, and the next vehicle of the ladder bought, with
// its licence, as soon as the money is there). Money amounts are roubles: PAY what the finish
// paid, FINES the posts' payments and the fines of the road, FUEL the pump, REPAIRS the service
// station and the road's mechanic, FERRY the fares, OTHER the rest (the road's found money and
// fares taken, purchases).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game_process.h"
#include "player.h"

namespace fs = std::filesystem;
using stress::Car;
using stress::GameProcess;
using stress::number;
using stress::Session;
using stress::StepKind;

namespace {

struct Model {
    int car;
    const char* key;   // the model key of its fields
    int number;        // the numbered group's number
    const char* item;  // the dealership's item and page
    const char* page;
    const char* licence;  // the school's button for the licence it needs, or ""
    const char* licenceField;
};

const Model kLadder[] = {
    {1, "Izh2715", 1, "Car1", "CatBShow", "", ""},
    {2, "Uaz", 2, "Car2", "CatBShow", "", ""},
    {4, "Gazel3302", 4, "Car4", "CatBShow", "", ""},
    {5, "Gaz53", 5, "Car5", "CatCShow", "CctgBuy", "cctg"},
    {6, "Zil130", 6, "Car6", "CatCShow", "CctgBuy", "cctg"},
};

const Model* model(int car) {
    for (const Model& m : kLadder)
        if (m.car == car) return &m;
    return nullptr;
}

// The powertrain's field that holds the model's tank size.
std::string tankField(const Model& m) {
    return std::string("maxfuel") + (m.number == 1   ? "Izh"
                                     : m.number == 4 ? "Gazel"
                                     : m.number == 6 ? "Zil"
                                                     : m.key);
}

Car carOf(const Model& m) {
    const std::string key = m.key, n = std::to_string(m.number);
    return Car{"fuel" + key,         "kilometers" + key, "damage" + key,     "motorResCurr" + n,
               "kolodkiResCurr" + n, "motorResMax" + n,  "kolodkiResMax" + n};
}

double stateNumber(Session& s, const std::string& name) {
    return number(s.ask("state " + name)).value_or(0);
}

// What a trip's steps did to the money, by kind.
struct Ledger {
    double pay = 0, fines = 0, fuel = 0, repairs = 0, ferry = 0, other = 0;
};

Ledger ledger(const Session& s, size_t from) {
    Ledger l;
    for (size_t i = std::max<size_t>(from, 1); i < s.steps.size(); ++i) {
        const auto& st = s.steps[i];
        // A key the save does not hold yet is at its default: no change the ledger can see.
        const auto now = number(st.after.at("money")),
                   before = number(s.steps[i - 1].after.at("money"));
        if (!now || !before || *now == *before) continue;
        const double delta = *now - *before;
        const std::string& w = st.what;
        if (w == "paid") {
            l.pay += delta;
        } else if (w == "paid the post" || w == "haggle" ||
                   (st.kind == StepKind::Drive && delta < 0)) {
            l.fines -= delta;
        } else if (st.kind == StepKind::Pump || w == "pump on") {
            l.fuel -= delta;
        } else if (w == "repair") {
            l.repairs -= delta;
        } else if (w == "ferry fare") {
            l.ferry -= delta;
        } else {
            l.other += delta;
        }
    }
    return l;
}

// Digits of a label ("1 234R" -> 1234).
double figure(const std::string& answer) {
    double v = 0;
    bool any = false;
    for (size_t i = 3; i < answer.size(); ++i)
        if (answer[i] >= '0' && answer[i] <= '9') {
            v = v * 10 + (answer[i] - '0');
            any = true;
        }
    return any ? v : -1;
}

// The offers shown on the open board.
std::vector<std::string> offersShown(Session& s) {
    std::vector<std::string> out;
    for (const char* city : {"Stolica", "Blizkiy", "Kemerovo", "Tomsk", "Omsk", "Krasnoyarsk",
                             "Severniy", "Pustosh", "Bolota", "Pribreghniy", "Bronto", "Tayga"})
        for (const char* kind : {"", "C", "Z"}) {
            const std::string path = std::string("Zagruzka/") + city + kind;
            if (s.ask("shown " + path) == "ok true") out.push_back(path);
        }
    return out;
}

// A new board for the money of nothing: a contract taken, and given up as soon as the road
// starts; the hub draws its offers again. False when the board had no offer to take.
bool reroll(Session& s, const std::string& offer) {
    if (offer.empty()) return false;
    for (const std::string& c :
         {"tap " + offer, std::string("tap Zagruzka/Window/PanelInfo/GoButton"),
          std::string("until shown loadingInfo max 600"), std::string("tap GoLevel"),
          std::string("frames 30"), std::string("tap SmenaSceniDosrochno"),
          std::string("until shown loadingInfo max 600"), std::string("tap GoLevel"),
          std::string("frames 2")})
        s.ask(c);
    return true;
}

// Buys the next vehicle of the ladder (and its licence) when the money is there; the price paid.
double upgrade(Session& s, const Model& now, const Model*& next) {
    if (!next) return 0;
    const double money = number(s.steps.back().after.at("money")).value_or(0);
    const double price = stateNumber(s, "priceCar" + std::to_string(next->number));
    const bool needLicence =
        *next->licence && s.ask(std::string("get ") + next->licenceField) != "ok int 1";
    const double licence = needLicence ? 30000 : 0;
    if (money < price + licence) return 0;
    if (needLicence)
        s.step("licence", {"tap Menu/ShowAvtoshkola", std::string("tap ") + next->licence,
                           "tap CloseAvtoshk"});
    s.step("buy", {"tap Menu/ShowAvtosalon", std::string("tap AvtosalonRus/") + next->page,
                   std::string("tap ") + next->item, "tap AvtosalonRus/Window/BBuy",
                   "tap CloseAvtosalon"});
    s.step("drive it", {"tap Menu/ShowGarag", "tap Garag/Gcar" + std::to_string(next->number),
                        "tap Garag/ActivButton", "tap Garag/CloseGarag"});
    (void)now;
    return price;
}

int career(int carNumber, const std::string& strategy, int trips, uint64_t seed,
           const fs::path& dir) {
    const Model* m = model(carNumber);
    if (!m) {
        std::fprintf(stderr, "balance_report: no class %d\n", carNumber);
        return 2;
    }
    fs::remove_all(dir);
    GameProcess game(dir, seed, dir.string() + ".err");
    {
        // The career starts in the class's vehicle, with its licence.
        Session setup(game, seed);
        setup.ask("set money 5000");  // in the save from the start, so that the ledger sees it
        setup.ask("set carnumber " + std::to_string(m->car));
        setup.ask("set activeCar" + std::to_string(m->number) + " true");
        if (*m->licenceField) setup.ask(std::string("set ") + m->licenceField + " 1");
        setup.ask("load 0");
    }
    const Model* next = nullptr;
    for (size_t i = 0; i + 1 < std::size(kLadder); ++i)
        if (&kLadder[i] == m) next = &kLadder[i + 1];
    std::unique_ptr<Session> s;
    // The best-paid contract of the kind the strategy takes (a forbidden-cargo one first for
    // "forbidden", plain ones otherwise) among those a full tank carries to the end, read off the
    // board's information panel; the shortest when none is in reach.
    Session* playing = nullptr;
    auto choose = [strategy, &playing, &m](const std::vector<std::string>& offers) {
        std::vector<std::string> plain, forbidden;
        for (const std::string& o : offers) (o.back() == 'C' ? forbidden : plain).push_back(o);
        // A plain driver takes no forbidden cargo: with none other on the board, he re-rolls it.
        if (strategy != "forbidden" && plain.empty()) return std::string();
        const auto& from = strategy == "forbidden" && !forbidden.empty() ? forbidden : plain;
        const double litresPerKm = stateNumber(*playing, std::string("damage") + m->key) / 100;
        const double tank = stateNumber(*playing, tankField(*m));
        std::string best, shortest;
        double most = -1, nearest = 1e18;
        for (const std::string& o : from) {
            playing->ask("tap " + o);
            const double pay = figure(playing->ask("text Zagruzka/costText"));
            const double km = figure(playing->ask("text Zagruzka/rasstoyanieText"));
            if (km < nearest) {
                nearest = km;
                shortest = o;
            }
            // Hills and a full throttle burn more than the rated figure: a third in hand.
            if (km * litresPerKm <= 0.67 * tank && pay > most) {
                most = pay;
                best = o;
            }
        }
        return best.empty() ? shortest : best;
    };
    auto start = [&](uint64_t sessionSeed) {
        // Not a reference play: the kill test's ledger checks follow its own sessions (one
        // session a game, no re-rolls between steps), not a career's.
        s = std::make_unique<Session>(game, sessionSeed, false, carOf(*m));
        s->offerKinds = {"", "C", "Z"};
        s->chooseOffer = choose;
        playing = s.get();
        s->begin();
    };
    start(seed * 7 + 1);
    int unpaidInARow = 0;
    for (int trip = 1; trip <= trips; ++trip) {
        const size_t from = s->steps.size();
        const Car& car = s->car();
        const double tank = stateNumber(*s, tankField(*m));
        if (stateNumber(*s, car.fuel) < 0.9 * tank) s->refuelInTown();  // a full tank for each trip
        if (stateNumber(*s, car.motor) < 0.85 * stateNumber(*s, car.motorMax) ||
            stateNumber(*s, car.pads) < 0.85 * stateNumber(*s, car.padsMax))
            s->repairInTown();
        const int paidBefore = s->done["trips paid"];
        s->trip(true);
        if (s->steps.back().what == "board closed") {
            // Nothing the strategy takes: the board re-rolled, as often as it takes.
            int rerolls = 0;
            while (s->steps.back().what == "board closed" && rerolls < 20) {
                s->ask("tap Menu/ShowZagruzka");
                const std::vector<std::string> offers = offersShown(*s);
                if (!reroll(*s, offers.empty() ? std::string() : offers.front())) break;
                ++rerolls;
                s->trip(true);
            }
            std::printf("rerolls,%d,%s,%llu,%d,%d\n", carNumber, strategy.c_str(),
                        (unsigned long long)seed, trip, rerolls);
        }
        const bool paid = s->done["trips paid"] > paidBefore;
        const Ledger l = ledger(*s, from);
        std::printf("trip,%d,%s,%llu,%d,%d,%d,%.0f,%.0f,%.0f,%.0f,%.0f,%.0f,%.0f\n", carNumber,
                    strategy.c_str(), (unsigned long long)seed, trip, m->car, paid ? 1 : 0,
                    stateNumber(*s, "money"), l.pay, l.fines, l.fuel, l.repairs, l.ferry, l.other);
        std::fflush(stdout);
        // Broke: no money for the fuel that would carry the next trip to its pay.
        unpaidInARow = paid ? 0 : unpaidInARow + 1;
        if (unpaidInARow >= 3 && stateNumber(*s, "money") < 500) break;
        if (strategy == "upgrade") {
            if (const double price = upgrade(*s, *m, next); price > 0) {
                std::printf("buy,%d,%s,%llu,%d,%d,%.0f\n", carNumber, strategy.c_str(),
                            (unsigned long long)seed, trip, next->car, price);
                m = next;
                next = nullptr;
                for (size_t i = 0; i + 1 < std::size(kLadder); ++i)
                    if (&kLadder[i] == m) next = &kLadder[i + 1];
                start(seed * 7 + 1 + uint64_t(trip));
            }
        }
    }
    game.finish();
    fs::remove_all(dir);
    fs::remove(dir.string() + ".err");
    return 0;
}

int exploits(uint64_t seed, const fs::path& dir) {
    fs::remove_all(dir);
    GameProcess game(dir, seed, dir.string() + ".err");
    Session s(game, seed);
    auto money = [&] { return number(s.ask("get money")).value_or(0); };
    auto fuel = [&] { return number(s.ask("get fuelIzh2715")).value_or(0); };
    // The same ten litres in the tank, the pump's price and the parts shop's first tank.
    s.ask("set money 100000");
    s.ask("set fuelIzh2715 10");
    double m0 = money(), f0 = fuel();
    s.ask("tap Menu/ShowAZS");
    s.ask("tap AZS/Buytoplivo");
    s.ask("until hidden AZS/azsSound max 6000");
    s.ask("tap CloseAZS");
    std::printf("litre,pump,%.1f,%.0f\n", fuel() - f0, m0 - money());
    s.ask("set fuelIzh2715 10");
    m0 = money();
    f0 = fuel();
    for (const char* c :
         {"tap Menu/ShowAvtoservice", "tap ShowMagazin", "tap ShowBak", "tap NBak1", "tap BBuyBak",
          "tap CloseBuyBakPanel", "tap CloseMagazin", "tap CloseAvtoServise"})
        s.ask(c);
    std::printf("litre,tank,%.1f,%.0f\n", fuel() - f0, m0 - money());

    // Re-rolls: the board's best offer, a contract taken and given up at once, the next board.
    s.ask("set money 5000");
    s.ask("set fuelIzh2715 70");
    for (int k = 0; k < 6; ++k) {
        s.ask("tap Menu/ShowZagruzka");
        double best = 0;
        const std::vector<std::string> offers = offersShown(s);
        for (const std::string& path : offers) {
            s.ask("tap " + path);
            best = std::max(best, figure(s.ask("text Zagruzka/costText")));
        }
        const double before = money();
        if (!reroll(s, offers.empty() ? std::string() : offers.front())) break;
        std::printf("reroll,%llu,%d,%.0f,%.0f\n", (unsigned long long)seed, k, best,
                    before - money());
    }
    game.finish();
    fs::remove_all(dir);
    fs::remove(dir.string() + ".err");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 6 && a[0] == "career")
            return career(std::atoi(a[1].c_str()), a[2], std::atoi(a[3].c_str()),
                          std::strtoull(a[4].c_str(), nullptr, 10), a[5]);
        if (a.size() == 3 && a[0] == "exploits")
            return exploits(std::strtoull(a[1].c_str(), nullptr, 10), a[2]);
    } catch (const stress::GameGone&) {
        std::fprintf(stderr, "balance_report: the game stopped answering\n");
        return 1;
    }
    std::fprintf(stderr,
                 "usage: balance_report career CLASS STRATEGY TRIPS SEED DIR\n"
                 "       balance_report exploits SEED DIR\n");
    return 2;
}
