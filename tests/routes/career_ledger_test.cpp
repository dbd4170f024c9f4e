// The career ledger after a scripted career on the real game: a contract driven to its pay, the
// fuel station, an engine repair, a contract given up on the road, and what the statistics
// window then says. Each figure is checked against the money that the step itself moved.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game_fixture.h"
#include "platform/number_format.h"
#include "state/ledger.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

namespace {

using routes_test::Game;

class CareerLedger : public Game {
protected:
    void toTheLoadingScreenAndOn() {
        EXPECT_EQ(run("until shown loadingInfo max 5").rfind("ok ", 0), 0u);
        ok("tap GoLevel");
    }
    // From the hub: the offer taken, the road entered with the engine on and the throttle held.
    void leave(const std::string& offer) {
        ok("tap Menu/ShowZagruzka");
        ok("tap Zagruzka/" + offer);
        ok("tap Zagruzka/GoButton");
        toTheLoadingScreenAndOn();
        ok("tap OnZazhiganie");
        ok("press Acceler");
    }
};

TEST_F(CareerLedger, CountsWhatACareerDid) {
    visitHub(7);
    // A contract from the capital to Lesnoy (238 km), driven to its pay of 857.
    leave("Kemerovo");
    EXPECT_EQ(run("until shown PanelFinish max 40000").rfind("ok ", 0), 0u);
    ok("release Acceler");
    ok("set money 5000");
    ok("tap SmenaSceni");
    EXPECT_EQ(Main::statTrips, 1);
    EXPECT_EQ(Main::statEarned, 857);
    EXPECT_EQ(Main::money, 5857);
    EXPECT_EQ(Main::statBestTrip, 857);
    EXPECT_EQ(Main::statBestWay, 3);
    EXPECT_NEAR(Main::statKm, 238, 2) << "the odometer's distance on the road";
    toTheLoadingScreenAndOn();
    ok("frames 2");

    // The pump: every rouble it took is fuel bought.
    ok("tap Menu/ShowAZS");
    ok("tap AZS/Buytoplivo");
    EXPECT_EQ(run("until hidden AZS/azsSound max 400").rfind("ok ", 0), 0u);
    EXPECT_GT(Main::statFuel, 0);
    EXPECT_EQ(Main::statFuel, 5857 - Main::money);
    ok("tap CloseAZS");

    // The service: both repairs at the prices they show; pads as new are not sold again.
    const int32_t beforeRepair = Main::money;
    ok("tap Menu/ShowAvtoservice");
    auto price = [&](const char* label) {
        const std::string t = text(std::string("AvtoServise/") + label);  // "Цена: 33 R"
        return std::atoi(t.c_str() + t.find(' ') + 1);
    };
    const int32_t prices = price("costmotorText") + price("costkolotdkiText");
    ok("tap AvtoServise/RemontMotor");
    ok("tap AvtoServise/RemontKolodki");
    ok("tap AvtoServise/RemontKolodki");
    EXPECT_EQ(beforeRepair - Main::money, prices);
    EXPECT_EQ(Main::statRepairs, prices);
    EXPECT_EQ(text("AvtoServise/RemontKolodki/Caption"), "НЕ ТРЕБУЕТСЯ");
    ok("tap CloseAvtoServise");

    // A contract given up after a stretch of road: counted, with the km driven, and unpaid.
    const float kmBefore = Main::statKm;
    const int32_t earned = Main::statEarned;
    leave("StolicaC");
    ok("frames 600");
    ok("tap GiveUp");  // it asks first
    ok("tap SmenaSceniDosrochno");
    EXPECT_EQ(Main::statTripsGivenUp, 1);
    EXPECT_EQ(Main::statTrips, 1);
    EXPECT_EQ(Main::statEarned, earned);
    EXPECT_GT(Main::statKm, kmBefore);
    EXPECT_LT(Main::statKm, kmBefore + 20);
    toTheLoadingScreenAndOn();
    ok("frames 2");

    // The window says it all, the store holds it all.
    ok("tap ShowStatistika");
    EXPECT_EQ(text("Statistika/statTrips"), "1");
    EXPECT_EQ(text("Statistika/statTripsGivenUp"), "1");
    EXPECT_EQ(text("Statistika/statEarned"), platform::formatMoney(857));
    EXPECT_EQ(text("Statistika/statFuel"), platform::formatMoney(Main::statFuel));
    EXPECT_EQ(text("Statistika/statBestTrip"), "Столица → Лесной, " + platform::formatMoney(857));
    EXPECT_EQ(text("Statistika/statKm"), platform::formatThousands(int(Main::statKm)) + " км");
    for (const char* key : {"statTrips", "statTripsGivenUp", "statEarned", "statFuel",
                            "statRepairs", "statBestTrip", "statBestWay"})
        EXPECT_TRUE(store.hasKey(key)) << key;
    EXPECT_FLOAT_EQ(store.getFloat("statKm"), Main::statKm);
}

TEST(Ledger, FinesByKindAndSumsThatSaturate) {
    test_support::FreshState fresh;
    Main::Money = 1000;
    ledger::charge(ledger::Fine::Camera, 300);
    ledger::charge(ledger::Fine::DriveThrough, 3000);
    ledger::charge(ledger::Fine::Post, 250);
    EXPECT_EQ(Main::money, 1000 - 3550);
    EXPECT_EQ(Main::statFinesCamera, 300);
    EXPECT_EQ(Main::statFinesDriveThrough, 3000);
    EXPECT_EQ(Main::statFinesPost, 250);

    // Money at its lower limit: a fine takes nothing more, and books only what it took.
    Main::Money = INT32_MIN + 100;
    ledger::charge(ledger::Fine::Camera, 300);
    EXPECT_EQ(Main::money, INT32_MIN);
    EXPECT_EQ(Main::statFinesCamera, 400);

    Main::StatEarned = INT32_MAX - 5;
    ledger::tripPaid(1000, 4, 542);
    EXPECT_EQ(Main::statEarned, INT32_MAX);
    EXPECT_EQ(Main::statBestTrip, 1000);
    ledger::tripPaid(999, 5, 259);
    EXPECT_EQ(Main::statBestWay, 4) << "the best trip stays the best";
    ledger::tripPaid(-50, 6, NAN);  // a pay taken below zero by a broken save: counts, adds none
    EXPECT_EQ(Main::statTrips, 3);
    EXPECT_FLOAT_EQ(Main::statKm, 801);
}

}  // namespace
