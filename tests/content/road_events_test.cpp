// The road events as the placement table puts them on the 28 roads, checked through the console's
// `find`: every class at the places the table names, no two areas overlapping, none near the
// start, the finish or the ferry, and what every road must carry.

#include "content/routes/road_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/routes/road_profile.h"
#include "content/scenes.h"
#include "driving/vehicle_controller.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "routes/route_table.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

namespace {

using content::RoadEvent;

// One answer of `find`: PATH@X or PATH@X:X0..X1.
struct Found {
    std::string path;
    float x = 0;
    bool hasArea = false;
    float x0 = 0, x1 = 0;
};

std::vector<Found> parseFind(const std::string& answer) {
    std::vector<Found> out;
    if (answer.rfind("ok", 0) != 0) {
        ADD_FAILURE() << answer;
        return out;
    }
    auto words = platform::Console::split(answer.substr(2), nullptr);
    if (!words) return out;
    for (const std::string& w : *words) {
        Found f;
        size_t at = w.rfind('@');
        f.path = w.substr(0, at);
        std::string place = w.substr(at + 1);
        size_t colon = place.find(':');
        f.x = std::stof(place.substr(0, colon));
        if (colon != std::string::npos) {
            std::string extent = place.substr(colon + 1);
            size_t dots = extent.find("..");
            f.hasArea = true;
            f.x0 = std::stof(extent.substr(0, dots));
            f.x1 = std::stof(extent.substr(dots + 2));
        }
        out.push_back(f);
    }
    return out;
}

// What each kind of row puts on the road: a class, and the km (from the row's) that its area
// holds, or where its object stands when it has no area.
struct Piece {
    const char* cls;
    float km;
};

std::vector<Piece> piecesOf(const content::RoadEventSpot& s) {
    const float km = float(s.km);
    switch (s.event) {
        case RoadEvent::Post:
            return {{"naObjDPS", km}};
        case RoadEvent::WarnedPost1:
            return {{"naObjDPS1", km}, {"PatrulPredup", km - 6}};
        case RoadEvent::WarnedPost2:
            return {{"naObjDPS2", km}, {"PatrulPredup", km - 6}};
        case RoadEvent::WarnedPost3:
            return {{"naObjDPS3", km}, {"PatrulPredup", km - 6}};
        case RoadEvent::Patrol:
            return {{"PatrulRnd", km},
                    {"naObjDPS", km},
                    {"naObjDPS", km + 12},
                    {"naObjDPS", km + 24},
                    {"naObjDPS", km + 36}};
        case RoadEvent::Camera40:
            return {{"ShtrafScript40", km}, {"AntiRadarScript", km - 3}};
        case RoadEvent::Camera60:
            return {{"ShtrafScript60", km}, {"AntiRadarScript", km - 3}};
        case RoadEvent::Camera80:
            return {{"ShtrafScript80", km}, {"AntiRadarScript", km - 3}};
        case RoadEvent::StopCamera:
            return {{"ShtrafScript2", km}, {"AntiRadarScript", km - 5}};
        case RoadEvent::RadarOrSign:
            return {{"RandomRadar", km}, {"ShtrafScript60", km}, {"AntiRadarScript", km - 3}};
        case RoadEvent::Zone:
            return {{"SpeedLimit", km + 0.5f}, {"SpeedLimit", km + float(s.lengthKm) - 0.5f}};
        case RoadEvent::Hitchhiker:
            return {{"AvtostopRandom", km}, {"Avtostop", km}};
        case RoadEvent::FuelStation:
            return {{"VizovAZS", km}};
        case RoadEvent::Money:
            return {{"Spinoff", km}};
    }
    return {};
}

const char* const kClasses[] = {
    "naObjDPS",        "naObjDPS1",     "naObjDPS2",      "naObjDPS3",      "PatrulPredup",
    "PatrulRnd",       "ShtrafScript2", "ShtrafScript40", "ShtrafScript60", "ShtrafScript80",
    "AntiRadarScript", "RandomRadar",   "SpeedLimit",     "Avtostop",       "AvtostopRandom",
    "VizovAZS",        "Spinoff",       "DPSscript",      "Sosscript",
};
const std::set<std::string> kPosts = {"naObjDPS", "naObjDPS1", "naObjDPS2", "naObjDPS3"};
const std::set<std::string> kSpeed = {"ShtrafScript2", "ShtrafScript40", "ShtrafScript60",
                                      "ShtrafScript80", "SpeedLimit"};

class RoadEvents : public ::testing::TestWithParam<int>, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
};

TEST_P(RoadEvents, FindAnswersAsTheTableSays) {
    const routes::Route& route = *routes::byIndex(GetParam());
    const content::RoadProfile road = content::makeRoadProfile(route.way);
    engine.setStore(&store);
    content::registerScenes(engine);
    platform::Console console(engine, {}, 1);
    ASSERT_EQ(console.execute("load " + std::to_string(route.way)), "ok");

    std::map<std::string, std::vector<Found>> found;
    for (const char* cls : kClasses)
        found[cls] = parseFind(*console.execute(std::string("find ") + cls));
    auto kmX = [&](float km) { return road.spawnX + km * routes::kUnitsPerKm; };

    // Every piece of every row, where the row says.
    std::map<std::string, int> expected;
    const auto rows = content::roadEventsOn(route.way);
    ASSERT_FALSE(rows.empty());
    for (const content::RoadEventSpot& s : rows) {
        for (const Piece& p : piecesOf(s)) {
            SCOPED_TRACE(std::string(p.cls) + " of the row at km " + std::to_string(s.km));
            if (std::string(p.cls) != "SpeedLimit" || p.km == float(s.km) + 0.5f) ++expected[p.cls];
            const float x = kmX(p.km);
            const auto& list = found[p.cls];
            bool there = std::any_of(list.begin(), list.end(), [&](const Found& f) {
                return f.hasArea ? f.x0 <= x && x <= f.x1 : std::abs(f.x - x) < 1;
            });
            EXPECT_TRUE(there) << "nothing at x " << x;
        }
    }
    expected["DPSscript"] = 1;
    expected["Sosscript"] = 1;
    for (const char* cls : kClasses) EXPECT_EQ(int(found[cls].size()), expected[cls]) << cls;

    // No two areas overlap, and none lies near the start, the finish or the ferry.
    std::vector<Found> areas;
    for (auto& [cls, list] : found)
        for (const Found& f : list)
            if (f.hasArea) areas.push_back(f);
    std::sort(areas.begin(), areas.end(),
              [](const Found& a, const Found& b) { return a.x0 < b.x0; });
    for (size_t i = 0; i + 1 < areas.size(); ++i)
        EXPECT_LT(areas[i].x1, areas[i + 1].x0)
            << areas[i].path << " overlaps " << areas[i + 1].path;
    for (const Found& f : areas) {
        EXPECT_GT(f.x0, road.spawnX + 40) << f.path;
        EXPECT_LT(f.x1, road.finishX - 50) << f.path;
        if (road.ferry) {
            // Clear of the quays, the ship and the water.
            EXPECT_TRUE(f.x1 < road.ferry->pierEnd - 70 || f.x0 > road.ferry->farPierStart + 40)
                << f.path;
        }
    }

    // What every road carries: a police post and a camera or a zone, more of them the longer it
    // is, and a fuel station beyond 400 km.
    int posts = int(found["PatrulRnd"].size()), speed = 0;
    for (const auto& cls : kPosts) posts += int(found[cls].size());
    posts -= 4 * int(found["PatrulRnd"].size());  // a patrol is one post in four places
    for (const auto& cls : kSpeed) speed += int(found[cls].size());
    EXPECT_GE(posts, 1);
    EXPECT_GE(speed, 1);
    EXPECT_GE(posts + speed, 1 + route.rasstoyanie / 150);
    if (route.rasstoyanie > 400) {
        EXPECT_GE(found["VizovAZS"].size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadEvents, ::testing::Range(1, 29));

// Hitchhikers and money stand on most roads.
TEST(RoadEventTable, HitchhikersAndMoneyOnMostRoads) {
    std::set<int> hitchhikers, money;
    for (const content::RoadEventSpot& s : content::roadEvents()) {
        if (s.event == RoadEvent::Hitchhiker) hitchhikers.insert(s.way);
        if (s.event == RoadEvent::Money) money.insert(s.way);
    }
    EXPECT_GE(hitchhikers.size(), 24u);
    EXPECT_GE(money.size(), 24u);
    // The table runs by road, then by kilometre.
    const auto all = content::roadEvents();
    for (size_t i = 0; i + 1 < all.size(); ++i)
        EXPECT_TRUE(all[i].way < all[i + 1].way ||
                    (all[i].way == all[i + 1].way && all[i].km < all[i + 1].km))
            << i;
}

}  // namespace

// What the fuel truck and the mechanic sell on the road reaches the vehicle at its next step:
// the stations write the state, and the controller takes its fuel and wear from there.
class RoadsideHelp : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
};

TEST_F(RoadsideHelp, ARefuelAndARepairReachTheVehicleAtItsNextStep) {
    engine.setStore(&store);
    content::registerScenes(engine);
    platform::Console console(engine, {}, 1);
    auto run = [&](const std::string& line) { return console.execute(line).value_or(""); };
    Main::FuelIzh2715 = 20;
    Main::MotorResCurr1 = 1500;
    ASSERT_EQ(run("load 1"), "ok");
    run("frames 2");
    Movecar* car = Movecar::inScene(*engine.activeScene());
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->fuel, 20, 0.01f);  // the vehicle settling on its springs burns a trace

    ASSERT_EQ(run("tap OpenSospanel"), "ok");
    ASSERT_EQ(run("tap OpenAZS"), "ok");
    ASSERT_EQ(run("tap AZS/Buytoplivo"), "ok");
    run("frames 60");
    EXPECT_NEAR(Main::fuelIzh2715, 70, 0.01f);
    EXPECT_EQ(car->fuel, Main::fuelIzh2715);
    EXPECT_EQ(Main::money, 5000 - 1000 - 50 * 40);
    ASSERT_EQ(run("tap CloseAZS"), "ok");

    ASSERT_EQ(run("tap OpenSospanel"), "ok");
    ASSERT_EQ(run("tap OpenSTO"), "ok");
    const float acceleration = car->acceleration;
    ASSERT_EQ(run("tap AvtoServise/RemontMotor"), "ok");
    run("frames 2");
    EXPECT_EQ(car->motorResCurr, Main::motorResMax1);
    EXPECT_EQ(car->acceleration, Main::maxacceleration1);
    EXPECT_GE(car->acceleration, acceleration);
}
