// Nothing is charged for nothing, on the real hub through the console: where an operation would
// take money and give nothing, its button is disabled, says why, and a tap on it changes nothing;
// where it gives something, it is enabled and charges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routes/game_fixture.h"
#include "state/main_state.h"

namespace {

using routes_test::Game;

// Adds nothing to Game, whose console helpers, hub visit and store the test uses directly.
class Refusals : public Game {};

// Runs one table of cases through the same steps: set the state, open the hub, walk to the button,
// read its caption, tap it and compare the money. Fuel, engine repair, pads, licence A and the
// engine purchase each have a charging row beside the refusing ones, so a button that refused
// everything would fail too.
TEST_F(Refusals, ButtonsThatWouldTakeMoneyForNothingAreDisabled) {
    struct Case {
        const char* what;
        // Console lines; whatever a row leaves out keeps the value resetToDefaults gave it.
        std::vector<std::string> state;  // set before the hub opens
        // Run in order once the hub is open. They need not be taps: one row also changes the state
        // here.
        std::vector<std::string> open;   // the taps to the button
        const char* button;
        const char* caption;  // what it says
        // False also covers a button that is offered but refused for money: with money at
        // -2147483648 the caption still reads ЗАПРАВИТЬ ПОЛНЫЙ БАК, yet the tap must take nothing.
        bool charges;         // enabled, and a tap takes money
    };
    const std::vector<std::string> azs = {"tap Menu/ShowAZS"};
    const std::vector<std::string> sto = {"tap Menu/ShowAvtoservice"};
    const std::vector<std::string> school = {"tap Menu/ShowAvtoshkola"};
    const std::vector<std::string> bank = {"tap Menu/ShowBank"};
    const std::vector<std::string> engineShop = {
        "tap Menu/ShowAvtoservice", "tap AvtoServise/ShowMagazin", "tap AvtoServise/ShowMotors",
        "tap AvtoServise/NMot2"};
    const char* fill = "AZS/Buytoplivo";
    const Case cases[] = {
        {"fuel, no vehicle",
         {"set carnumber 0", "set fuelIzh2715 35"},
         azs,
         fill,
         "НЕТ МАШИНЫ",
         false},
        {"fuel, the vehicle named was sold",
         {"set activeCar1 false", "set fuelIzh2715 35"},
         azs,
         fill,
         "НЕТ МАШИНЫ",
         false},
        {"fuel, a full tank", {}, azs, fill, "НЕ ТРЕБУЕТСЯ", false},
        {"fuel, half a tank", {"set fuelIzh2715 35"}, azs, fill, "ЗАПРАВИТЬ ПОЛНЫЙ БАК", true},
        {"fuel, money at its lowest",
         {"set money -2147483648", "set fuelIzh2715 35"},
         azs,
         fill,
         "ЗАПРАВИТЬ ПОЛНЫЙ БАК",
         false},
        {"engine repair, no vehicle",
         {"set carnumber 0", "set motorResCurr1 100"},
         sto,
         "AvtoServise/RemontMotor",
         "НЕТ МАШИНЫ",
         false},
        {"engine repair at Цена: 0 R", {}, sto, "AvtoServise/RemontMotor", "НЕ ТРЕБУЕТСЯ", false},
        {"engine repair, worn",
         {"set motorResCurr1 100"},
         sto,
         "AvtoServise/RemontMotor",
         "ОТРЕМОНТИРОВАТЬ",
         true},
        {"new pads on new pads", {}, sto, "AvtoServise/RemontKolodki", "НЕ ТРЕБУЕТСЯ", false},
        {"new pads, no vehicle",
         {"set carnumber 0", "set kolodkiResCurr1 100"},
         sto,
         "AvtoServise/RemontKolodki",
         "НЕТ МАШИНЫ",
         false},
        {"new pads on worn pads",
         {"set kolodkiResCurr1 100"},
         sto,
         "AvtoServise/RemontKolodki",
         "ЗАМЕНИТЬ КОЛОДКИ",
         true},
        {"licence A held", {"set actg 1"}, school, "Avtoshk/ActgBuy", "ОТКРЫТА", false},
        {"licence A not held", {}, school, "Avtoshk/ActgBuy", "КУПИТЬ", true},
        {"a loan with 10000 in hand",
         {"set money 10000"},
         bank,
         "Bank/btnBorrow",
         "НЕ ТРЕБУЕТСЯ",
         false},
        {"a loan with the money at its top",
         {"set money 2147483647"},
         bank,
         "Bank/btnBorrow",
         "НЕ ТРЕБУЕТСЯ",
         false},
        {"a loan on a debt at its top",
         {"set coinsDolg 2147483647"},
         bank,
         "Bank/btnBorrow",
         "ЛИМИТ ДОЛГА",
         false},
        {"repaying no debt", {}, bank, "Bank/returndebt", "НЕ ТРЕБУЕТСЯ", false},
        {"repaying a debt at its top",
         {"set coinsDolg 2147483647"},
         bank,
         "Bank/returndebt",
         "ПОГАСИТЬ ДОЛГ",
         false},  // offered, and refused for money: the notice says so
        {"an engine for a vehicle sold while choosing",
         {},
         [&] {
             // Works on a copy, because the rows below use engineShop unchanged.
             auto taps = engineShop;
             // The vehicle goes only after the engine has been picked, so the open panel has to
             // notice the change; in the next row it is gone before the hub opens.
             taps.push_back("set carnumber 0");
             taps.push_back("frames 1");
             return taps;
         }(),
         "AvtoServise/BBuy",
         "НЕТ МАШИНЫ",
         false},
        {"an engine for a sold vehicle named active",
         {"set activeCar1 false"},
         engineShop,
         "AvtoServise/BBuy",
         "НЕТ МАШИНЫ",
         false},
        {"an engine for the car",
         {"set money 5000"},
         engineShop,
         "AvtoServise/BBuy",
         "КУПИТЬ",
         true},
        {"a contract for a sold vehicle named active",
         {"set activeCar1 false"},
         {"tap Menu/ShowZagruzka", "tap Zagruzka/Blizkiy"},
         "Zagruzka/GoButton",
         "НЕТ МАШИНЫ",
         false},
        {"a bus with no seats",
         {"set activeCarliaz true", "set carnumber 48", "set carryingliaz 0"},
         {"tap Menu/ShowAvtoVokzal", "tap AvtoVokzal/TripBlizkiy"},
         "AvtoVokzal/GoButton",
         "НЕТ МЕСТ",
         false},
    };
    for (const Case& c : cases) {
        // Every row fails at the same source lines, so the trace is what names the row.
        SCOPED_TRACE(c.what);
        // Rows share one store and the static state of Main. Both are reset before the row's own
        // lines run; otherwise a debt of 2147483647 set by one row would carry over into the next.
        store.clear();
        Main::resetToDefaults();
        for (const std::string& line : c.state) ok(line);
        visitHub();
        for (const std::string& line : c.open) ok(line);
        ok("frames 1");
        // A missing button ends the whole test, since the checks after it would mean nothing; the
        // EXPECT checks let later rows run.
        ASSERT_TRUE(shown(c.button));
        EXPECT_EQ(text(std::string(c.button) + "/Caption"), c.caption);
        // Read after the opening taps, so only the tap on the button itself is measured.
        const int32_t before = Main::money;
        const std::string scene = sceneName();
        ok(std::string("tap ") + c.button);
        // Gives the tap time to take effect, a change of scene included, before anything is
        // compared.
        ok("frames 3");
        if (c.charges) {
            // Checks only that money was taken, not how much.
            EXPECT_LT(Main::money, before);
        } else {
            EXPECT_EQ(Main::money, before);
            // The fallback is the same amount, so a store with no saved money passes, and only a
            // different saved sum fails.
            EXPECT_EQ(store.getInt("money", before), before);
            // Matters for the contract and the bus trip: a refused departure must leave the player
            // in the same scene.
            EXPECT_EQ(sceneName(), scene);
        }
    }
}

}  // namespace
