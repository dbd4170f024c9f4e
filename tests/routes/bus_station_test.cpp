// The bus station: the fare by seats and kilometres, the road by the place of departure, and
// the go button for buses only.

#include "routes/bus_station.h"

#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "routes/scene_manager.h"
#include "state/main_state.h"

namespace {

using routes_test::Game;

class BusStation : public Game {
protected:
    AvtoVokzal& open(const std::string& place, int32_t carnumber) {
        Main::NameCity = place;
        Main::CarNumber = carnumber;
        visitHub();
        // The hub moves an old "brino" on to the capital; the places of the trip stay.
        ok("tap Menu/ShowAvtoVokzal");
        return component<AvtoVokzal>();
    }
};

TEST_F(BusStation, TheFareIsKilometresTimesSeats) {
    struct Case {
        const char* place;
        int32_t carnumber;
        int32_t way;
        const char* cost;
        const char* km;
        const char* seats;
    };
    // Car 48 is the liaz with 35 seats, 43 the climber452 with 10; the scene sets 150 km.
    const Case cases[] = {
        {"kobi", 48, 2, "7000", "200", "35"},     {"hazar", 43, 1, "1000", "100", "10"},
        {"yugan", 49, 3, "13760", "320", "43"},   {"gornozavodsk", 44, 4, "7540", "580", "13"},
        {"borovsk", 45, 5, "20280", "780", "26"}, {"STOLICA", 48, 0, "5250", "150", "35"},
        {"TAYGA", 47, 0, "4200", "150", "28"},    {"Kobi", 48, 0, "5250", "150", "35"},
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

TEST_F(BusStation, FromTheTwelveCitiesTheTripLeadsHome) {
    open("STOLICA", 45);
    ok("tap AvtoVokzal/PlayBrino");
    ok("tap AvtoVokzal/GoButton");
    ok("frames 2");
    ok("tap GoLevel");
    EXPECT_EQ(sceneName(), "Hub");
    EXPECT_EQ(Main::nameCity, "STOLICA");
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
