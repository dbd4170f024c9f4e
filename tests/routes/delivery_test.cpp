// The finish at the end of a road: the arrival with its loan tiers and message, the pay, the early
// return, and where every route's finish stands.

#include "routes/delivery.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "content/routes/road_profile.h"
#include "driving/vehicle_controller.h"
#include "game_fixture.h"
#include "platform/physics.h"
#include "routes/route_table.h"
#include "routes/scene_manager.h"
#include "state/main_state.h"

namespace {

using routes_test::Game;

// Route 3, from the capital to Lesnoy, with its first frames run.
class Finish : public Game {
protected:
    FinishScript& drive(float cost = 720.9f, int32_t debt = 0) {
        Main::NameCity = std::string("STOLICA");
        Main::Cost = cost;
        Main::CoinsDolg = debt;
        // Straight from whatever scene the last case left, before a loading screen could start
        // a load of its own.
        engine.startScene("Hub");
        ok("load 3");
        ok("frames 2");
        return component<FinishScript>();
    }
    // A body of the player's vehicle (or anything else) enters the finish's area.
    void enter(FinishScript& f, const std::string& tag) {
        auto& body = engine.activeScene()->createObject("Body");
        body.tag = tag;
        f.OnTriggerEnter(platform::Collider::box(body, {1, 1}));
    }
};

TEST_F(Finish, ArrivalTakesTheLoanShareAndSaysWhatWasEarned) {
    struct Case {
        int32_t debt;
        int32_t taken;
        const char* message;
    };
    const char* head = "Ты приехал в Лесное\nЗаработал: 720";
    const Case cases[] = {
        {INT_MIN, 0, " R"},
        {-5, 0, " R"},
        {0, 0, " R"},
        {1, 36, " R\nМИНУС 10% ПО КРЕДИТУ:\n72 R"},
        {10000, 36, " R\nМИНУС 10% ПО КРЕДИТУ:\n72 R"},
        {14998, 36, " R\nМИНУС 10% ПО КРЕДИТУ:\n72 R"},
        {14999, 36, " R\nМИНУС 10% ПО КРЕДИТУ:\n72 R"},
        {15000, 72, " R\nМИНУС 20% ПО КРЕДИТУ:\n144 R"},
        {24998, 72, " R\nМИНУС 20% ПО КРЕДИТУ:\n144 R"},
        {24999, 108, " R\nМИНУС 30% ПО КРЕДИТУ:\n216 R"},
        {INT_MAX, 108, " R\nМИНУС 30% ПО КРЕДИТУ:\n216 R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debt);
        Main::Money = 5000;
        FinishScript& f = drive(720.9f, c.debt);
        EXPECT_FALSE(shown("PanelFinish"));
        enter(f, "player");
        EXPECT_TRUE(shown("PanelFinish"));
        EXPECT_EQ(text("FinishTextCost"), (std::string(head) + c.message));
        EXPECT_EQ(Main::money, 5000 - c.taken);
        EXPECT_EQ(Main::coinsDolg, c.debt);  // the debt itself stays
        EXPECT_TRUE(component<Movecar>().brakeclickedIs);
        ok("frames 1");
        EXPECT_EQ(Main::nameCity, "LESNOY");
        EXPECT_EQ(store.getString("nameCity", ""), "LESNOY");
        ok("tap SmenaSceni");
        EXPECT_EQ(Main::money, 5000 - c.taken + 720);
        EXPECT_EQ(GameMenedjer::levelName, 0);
        EXPECT_EQ(sceneName(), "Loading");
    }
}

TEST_F(Finish, OnlyTheFirstBodyOfThePlayersVehicleArrives) {
    Main::Money = 1000;
    FinishScript& f = drive(1000, 10000);
    enter(f, "police");
    enter(f, "Untagged");
    EXPECT_EQ(f.i, 0);
    EXPECT_FALSE(shown("PanelFinish"));
    enter(f, "player2");  // the trailer is first
    enter(f, "player");
    EXPECT_EQ(f.i, 1);
    EXPECT_EQ(Main::money, 1000 - 50);
}

TEST_F(Finish, TheForbiddenFlagIsLoweredOnceAndNeverBelowZero) {
    for (auto [before, after] : {std::pair{1, 0}, {0, 0}, {3, 2}}) {
        FinishScript& f = drive();
        Main::ContrGruz = before;
        enter(f, "player");
        EXPECT_EQ(Main::contrGruz, after);
        FinishScript& early = drive();
        Main::ContrGruz = before;
        early.SmenaSceniDosrochno();
        EXPECT_EQ(Main::contrGruz, after);
    }
}

TEST_F(Finish, AnEarlyReturnPaysNothingAndKeepsTheCityOfItsMoment) {
    // Before the arrival: back in the capital, unpaid.
    Main::Money = 2000;
    drive(720.9f, 20000);
    ok("tap GiveUp");  // it asks first
    ok("tap SmenaSceniDosrochno");
    EXPECT_EQ(sceneName(), "Loading");
    EXPECT_EQ(Main::nameCity, "STOLICA");
    EXPECT_EQ(Main::money, 2000);
    EXPECT_EQ(GameMenedjer::levelName, 0);
    // After it: in Lesnoy, unpaid, the loan's share already taken.
    FinishScript& f = drive(720.9f, 20000);
    GameMenedjer::levelName = 3;
    enter(f, "player");
    f.SmenaSceniDosrochno();
    ok("frames 1");
    EXPECT_EQ(Main::nameCity, "LESNOY");
    EXPECT_EQ(Main::money, 2000 - 72);
    EXPECT_EQ(GameMenedjer::levelName, 0);
}

TEST_F(Finish, AFinishWithAnUnknownTagKeepsTheCityOfDeparture) {
    Main::Money = 0;
    FinishScript& f = drive(500.5f, 0);
    f.object().tag = "YZHNIY";
    enter(f, "player");
    ok("frames 1");
    EXPECT_EQ(Main::nameCity, "STOLICA");
    // The name the scene gave the finish, and the same pay.
    EXPECT_EQ(text("FinishTextCost"), "Ты приехал в Лесной\nЗаработал: 500 R");
    f.SmenaSceni();
    EXPECT_EQ(Main::money, 500);
}

// A stored value past the int32 range, or no number at all, pays what the money can hold.
TEST_F(Finish, StoredValuesOutOfRangeNeitherCrashNorWrap) {
    for (float cost : {3e10f, -3e10f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(cost);
        Main::Money = 100;
        FinishScript& f = drive(cost, 30000);
        enter(f, "player");
        f.SmenaSceni();
        EXPECT_GE(int64_t{Main::money}, int64_t{INT_MIN});
    }
    Main::Money = INT_MAX - 10;
    FinishScript& f = drive(1000, 0);
    enter(f, "player");
    f.SmenaSceni();
    EXPECT_EQ(Main::money, INT_MAX);
}

TEST_F(Finish, EveryRouteEndsAtAFinishTaggedWithItsDestination) {
    for (const routes::Route& r : routes::all()) {
        SCOPED_TRACE(r.way);
        ok("load " + std::to_string(r.way));
        FinishScript& f = component<FinishScript>();
        EXPECT_EQ(f.object().tag, r.to);
        EXPECT_EQ(f.nameCitytext, routes::city(r.to)->name);
        const content::RoadProfile road = content::makeRoadProfile(r.way);
        EXPECT_FLOAT_EQ(f.object().position().x, road.finishX);
        EXPECT_NEAR(road.finishX - road.spawnX, float(r.rasstoyanie) * routes::kUnitsPerKm, 0.01f);
        EXPECT_TRUE(shown("GiveUp"));
        EXPECT_FALSE(shown("SmenaSceniDosrochno"));  // until the question is asked
        EXPECT_FALSE(shown("PanelFinish"));
    }
}

}  // namespace
