// The whole trip cycle as a player plays it, through the console on the real game: the board,
// an offer, the go button, the loading screen, the road driven to its finish, the pay, the
// loading screen and the hub of the destination. Whichever offer the drawing shows is taken.

#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "platform/number_format.h"
#include "routes/cargo_board.h"
#include "routes/cargo_marker.h"
#include "routes/route_table.h"
#include "state/main_state.h"
#include "state/money.h"

namespace {

using routes_test::Game;

class Trip : public Game {
protected:
    // Opens the board in the hub and returns a shown offer to the city, C first when there is
    // one; the hub is visited again with other draws when the drawing offers nothing there.
    std::string offerTo(const std::string& code) {
        const std::string suffix(routes::city(code)->suffix);
        for (uint64_t seed = 100;; ++seed) {
            ok("tap Menu/ShowZagruzka");
            for (const char* kind : {"C", "", "Z"})
                if (shown("Zagruzka/" + suffix + kind)) return suffix + kind;
            EXPECT_LT(seed, 160u) << "no offer to " << code;
            if (seed >= 160) return suffix;
            visitHub(seed);
        }
    }

    void toTheLoadingScreenAndOn(const std::string& next) {
        EXPECT_EQ(sceneName(), "Loading");
        EXPECT_EQ(run("until shown loadingInfo max 5").rfind("ok ", 0), 0u);
        ok("tap GoLevel");
        EXPECT_EQ(sceneName(), next);
    }

    // One contract from the hub of `from` to `to`, the road driven with the throttle held.
    void leg(const std::string& from, const std::string& to, const char* arrivalName) {
        SCOPED_TRACE(from + " → " + to);
        ASSERT_EQ(sceneName(), "Hub");
        ASSERT_EQ(Main::nameCity, from);
        const routes::Route& road = *routes::between(from, to);
        const std::string offer = offerTo(to);
        ok("tap Zagruzka/" + offer);
        const Zagruzka& board = component<Zagruzka>();
        const int32_t pay = moneyFromFloat(board.cost);
        EXPECT_EQ(text("Zagruzka/rasstoyanieText"), std::to_string(road.rasstoyanie) + " KM ");
        EXPECT_EQ(text("Zagruzka/costText"), platform::formatPattern(board.cost, "0 R "));
        EXPECT_EQ(Main::contrGruz, offer.back() == 'C' ? 1 : 0);
        ok("tap Zagruzka/GoButton");
        char route[16];
        std::snprintf(route, sizeof route, "Route%02d", road.way);
        toTheLoadingScreenAndOn(route);

        ok("tap OnZazhiganie");
        ok("press Acceler");
        EXPECT_EQ(run("until shown PanelFinish max 60000").rfind("ok ", 0), 0u);
        ok("release Acceler");
        EXPECT_EQ(text("FinishTextCost"), std::string("Ты приехал в ") + arrivalName +
                                              "\nЗаработал: " + std::to_string(pay) + " R");
        EXPECT_EQ(Main::contrGruz, 0);
        const int32_t before = Main::money;
        ok("tap SmenaSceni");
        EXPECT_EQ(Main::money, before + pay);
        toTheLoadingScreenAndOn("Hub");
        ok("frames 1");
        EXPECT_EQ(Main::nameCity, to);
        EXPECT_EQ(store.getString("nameCity", ""), to);
        EXPECT_EQ(store.getInt("money", 0), before + pay);
        EXPECT_TRUE(shown(to));  // the destination's view
    }
};

TEST_F(Trip, FromTheCapitalToLesnoyAndBack) {
    visitHub(7);
    leg("STOLICA", "LESNOY", "Лесное");
    leg("LESNOY", "STOLICA", "Столицу");
}

TEST_F(Trip, AnEarlyReturnComesHomeUnpaid) {
    visitHub(7);
    Main::Money = 3000;
    const std::string offer = offerTo("GORNIY");
    ok("tap Zagruzka/" + offer);
    ok("tap Zagruzka/GoButton");
    toTheLoadingScreenAndOn("Route04");
    ok("tap OnZazhiganie");
    ok("press Acceler");
    ok("frames 300");
    ok("tap GiveUp");  // it asks first
    ok("tap SmenaSceniDosrochno");
    EXPECT_EQ(Main::contrGruz, 0);
    toTheLoadingScreenAndOn("Hub");
    ok("frames 1");
    EXPECT_EQ(Main::nameCity, "STOLICA");
    EXPECT_EQ(Main::money, 3000);
    EXPECT_TRUE(shown("STOLICA"));
}

// A new game's first trip carries its load: the state starts at 0 ("garage open"), and the hub,
// which always opens with the garage closed, puts it right before the first road. So does a game
// that ended with the garage open.
TEST_F(Trip, TheFirstTripOfANewGameShowsItsLoad) {
    for (const bool garageLeftOpen : {false, true}) {
        SCOPED_TRACE(garageLeftOpen ? "after a game left in the garage" : "a new game");
        store.clear();
        Main::resetToDefaults();
        if (garageLeftOpen) ok("set cargo_condition 0");
        visitHub(7);
        EXPECT_EQ(Main::cargo_condition, 1);
        ok("tap Menu/ShowZagruzka");
        ok("tap Zagruzka/Kemerovo");
        ok("tap Zagruzka/GoButton");
        toTheLoadingScreenAndOn("Route03");
        ok("frames 2");
        const cargo_type& load = component<cargo_type>();
        ASSERT_NE(load.cargo.get(), nullptr);
        EXPECT_TRUE(load.cargo->activeInHierarchy());
    }
}

}  // namespace
