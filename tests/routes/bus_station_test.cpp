// The bus station: the trips to the neighbouring cities paid on arrival, the fare by seats and
// kilometres, the old trip to Brino by its place of departure, the go button for buses only and
// never for a trip that pays nothing.

#include "routes/bus_station.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game_fixture.h"
#include "platform/number_format.h"
#include "platform/physics.h"
#include "routes/delivery.h"
#include "routes/route_access.h"
#include "routes/route_table.h"
#include "routes/scene_manager.h"
#include "state/catalog.h"
#include "state/main_state.h"

namespace {

using routes_test::Game;

class BusStation : public Game {
protected:
    AvtoVokzal& open(const std::string& place, int32_t carnumber) {
        Main::NameCity = place;
        Main::CarNumber = carnumber;
        // The player owns the bus (a garage button chose it).
        if (const catalog::ModelView* bus = catalog::view(carnumber)) bus->activeCar = "true";
        visitHub();
        // The hub moves an old "brino" on to the capital; the places of the trip stay.
        ok("tap Menu/ShowAvtoVokzal");
        return component<AvtoVokzal>();
    }
    std::string go() { return text("AvtoVokzal/GoButton/Caption"); }
};

TEST_F(BusStation, TheTripToBrinoLeavesFromItsFivePlaces) {
    struct Case {
        const char* place;
        int32_t carnumber;
        int32_t way;
        const char* cost;
        const char* km;
        const char* seats;
    };
    // Car 48 is the liaz with 35 seats, 43 the climber452 with 10.
    const Case cases[] = {
        {"kobi", 48, 2, "7000", "200", "35"},     {"hazar", 43, 1, "1000", "100", "10"},
        {"yugan", 49, 3, "13760", "320", "43"},   {"gornozavodsk", 44, 4, "7540", "580", "13"},
        {"borovsk", 45, 5, "20280", "780", "26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        AvtoVokzal& v = open(c.place, c.carnumber);
        ok("tap AvtoVokzal/PlayBrino");
        EXPECT_TRUE(shown("AvtoVokzal/PanelInfo"));
        EXPECT_TRUE(shown("AvtoVokzal/GoButton"));
        EXPECT_EQ(text("AvtoVokzal/costText"), c.cost);
        EXPECT_EQ(text("AvtoVokzal/rasstoyanieText"), c.km);
        EXPECT_EQ(text("AvtoVokzal/carryingText"), c.seats);
        EXPECT_EQ(v.way, c.way);
        ok("tap AvtoVokzal/GoButton");
        EXPECT_EQ(GameMenedjer::levelName, c.way);
        EXPECT_EQ(std::to_string(int(Main::cost)), c.cost);
        EXPECT_EQ(sceneName(), "Loading");
    }
}

TEST_F(BusStation, FromTheTwelveCitiesTheTripToBrinoIsNoTripThatPaysNothing) {
    // It has no road from a city: it is not offered, and its departure takes nothing.
    AvtoVokzal& v = open("STOLICA", 45);
    EXPECT_FALSE(shown("AvtoVokzal/PlayBrino"));
    Main::Cost = 123.0f;
    v.PlayBrino();
    ok("frames 1");
    EXPECT_EQ(v.goRefusal(), Refusal::NoTrip);
    EXPECT_EQ(go(), "НЕТ РЕЙСА");
    ok("tap AvtoVokzal/GoButton");
    EXPECT_EQ(sceneName(), "Hub");
    EXPECT_FLOAT_EQ(Main::cost, 123.0f);
}

// From each city a bus takes its passengers along the first road out of it to the neighbour and
// is paid on arrival: seats × km × 1 R, as its button and the trip's panel say.
TEST_F(BusStation, FromEveryCityABusTripIsPaidOnArrival) {
    for (const routes::RoadGroup& g : routes::roadGroups()) g.bought = 1;
    for (const routes::City& from : routes::cities()) {
        SCOPED_TRACE(std::string(from.code));
        const routes::Route* road = nullptr;
        for (const routes::Route& r : routes::all())
            if (!road && r.from == from.code) road = &r;
        ASSERT_NE(road, nullptr);
        const routes::City& to = *routes::city(road->to);
        const int32_t fare = 35 * road->rasstoyanie;
        Main::Money = 1000;
        Main::ContrGruz = 1;  // a C contract chosen on the board and left there
        open(std::string(from.code), 48);
        const std::string trip = "AvtoVokzal/Trip" + std::string(to.suffix);
        ASSERT_TRUE(shown(trip));
        EXPECT_EQ(text(trip + "/Caption"), std::string(to.name) + " · " +
                                               std::to_string(road->rasstoyanie) + " км · " +
                                               platform::formatMoney(fare));
        ok("tap " + trip);
        EXPECT_EQ(text("AvtoVokzal/costText"), std::to_string(fare));
        EXPECT_EQ(Main::contrGruz, 0) << "passengers are no forbidden cargo";
        ok("tap AvtoVokzal/GoButton");
        ASSERT_EQ(sceneName(), "Loading");
        EXPECT_EQ(run("until shown loadingInfo max 5").rfind("ok ", 0), 0u);
        ok("tap GoLevel");
        ok("frames 2");
        ASSERT_EQ(engine.activeScene()->buildIndex(), road->way);

        // The bus reaches the finish.
        platform::SceneObject* bus = engine.activeScene()->findWithTag("player");
        ASSERT_NE(bus, nullptr);
        auto colliders = bus->getAllInChildren<platform::Collider>();
        ASSERT_FALSE(colliders.empty());
        component<FinishScript>().OnTriggerEnter(*colliders.front());
        ASSERT_TRUE(shown("PanelFinish"));
        ok("tap SmenaSceni");
        EXPECT_EQ(Main::money, 1000 + fare);
        EXPECT_EQ(store.getInt("money", 0), 1000 + fare);
        EXPECT_EQ(run("until shown loadingInfo max 5").rfind("ok ", 0), 0u);
        ok("tap GoLevel");
        ok("frames 1");
        EXPECT_EQ(sceneName(), "Hub");
        EXPECT_EQ(Main::nameCity, to.code);
    }
}

TEST_F(BusStation, WhatKeepsABusFromLeaving) {
    // A road not bought yet: its trip is shown, disabled, and says so.
    open("BLIZKIY", 48);
    EXPECT_TRUE(shown("AvtoVokzal/TripPustosh"));
    EXPECT_EQ(text("AvtoVokzal/TripPustosh/Caption"), "Пустошь · 686 км · ДОРОГА НЕ КУПЛЕНА");
    ok("tap AvtoVokzal/TripPustosh");
    EXPECT_FALSE(shown("AvtoVokzal/PanelInfo"));

    struct Case {
        const char* what;
        std::function<void()> state;
        const char* caption;
    };
    const Case cases[] = {
        {"a bus with no seats", [] { Main::Carryingliaz = 0.0f; }, "НЕТ МЕСТ"},
        {"seats below none", [] { Main::Carryingliaz = -5.0f; }, "НЕТ МЕСТ"},
        {"the bus named is sold", [] { Main::ActiveCarliaz = "false"; }, "НЕТ МАШИНЫ"},
        {"all well", [] {}, "В ПУТЬ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main::Money = 1000;
        Main::Cost = 5.0f;
        Main::Carryingliaz = 35.0f;
        open("STOLICA", 48);
        c.state();
        ok("frames 1");
        ok("tap AvtoVokzal/TripBlizkiy");
        ok("frames 1");
        EXPECT_EQ(go(), c.caption);
        ok("tap AvtoVokzal/GoButton");
        EXPECT_EQ(sceneName() == "Loading", std::string(c.caption) == "В ПУТЬ");
        if (sceneName() == "Loading") continue;
        EXPECT_FLOAT_EQ(Main::cost, 5.0f);
        EXPECT_EQ(Main::money, 1000);
    }
}

TEST_F(BusStation, AVehicleThatIsNoBusCannotLeave) {
    AvtoVokzal& v = open("kobi", 48);
    ok("tap AvtoVokzal/PlayBrino");
    for (int32_t n : {1, 17, 57, 0, 7, -1, 59}) {
        SCOPED_TRACE(n);
        ok("set carnumber " + std::to_string(n));
        ok("frames 1");
        EXPECT_FALSE(shown("AvtoVokzal/GoButton"));
        EXPECT_FLOAT_EQ(v.carrying, 35);  // the last bus's seats stay
        ok("tap AvtoVokzal/PlayBrino");
        EXPECT_EQ(text("AvtoVokzal/costText"), "7000");
    }
    ok("tap AvtoVokzal/CloseAllpanelAvtovokzal");
    EXPECT_FALSE(shown("AvtoVokzal/PanelInfo"));
}

}  // namespace
