// The roads: the route table, the terrain each route scene is built on, what every route scene
// carries, the ferry crossing, and every road driven from its spawn to its end through the
// automation console.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "content/routes/ferry_content.h"
#include "content/routes/road_profile.h"
#include "content/routes/route_hud.h"
#include "content/scenes.h"
#include "driving/ferry.h"
#include "driving/vehicle_controller.h"
#include "platform/camera.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "road/police_post.h"
#include "road/speed_camera.h"
#include "road/speed_zone.h"
#include "routes/route_table.h"
#include "state/catalog.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "state/state_registry.h"
#include "support/fresh_state.h"

namespace {

using content::makeRoadProfile;
using content::RoadProfile;
namespace fs = std::filesystem;

// ---- the route table ----

TEST(RouteTable, LooksRoutesUpByIndexAndByTheirCities) {
    ASSERT_EQ(routes::all().size(), 28u);
    const routes::Route* r = routes::byIndex(17);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->from, "BLIZKIY");
    EXPECT_EQ(r->to, "PRIBREGHNIY");
    EXPECT_EQ(r->rasstoyanie, 275);
    EXPECT_EQ(r->mapLine, "goPribreghniy");
    EXPECT_EQ(routes::between("PRIBREGHNIY", "BLIZKIY")->way, 19);
    EXPECT_EQ(routes::between("TAYGA", "SEVERNIY")->way, 28);
    for (int way : {0, 29, -1}) EXPECT_EQ(routes::byIndex(way), nullptr) << way;
    EXPECT_EQ(routes::between("STOLICA", "TAYGA"), nullptr);    // no road between them
    EXPECT_EQ(routes::between("stolica", "BLIZKIY"), nullptr);  // codes are case-sensitive
    EXPECT_EQ(routes::city("OZERNIY")->name, "Озёрный");
    EXPECT_EQ(routes::city("OZERNIY")->suffix, "Tomsk");
    EXPECT_EQ(routes::city("Yzhniy"), nullptr);
}

TEST(RouteTable, EveryCityHasItsNeighbours) {
    std::map<std::string_view, int> neighbours;
    for (const routes::Route& r : routes::all()) ++neighbours[r.from];
    ASSERT_EQ(neighbours.size(), 12u);
    for (const routes::City& c : routes::cities()) {
        int expected = c.code == "STOLICA"                            ? 4
                       : (c.code == "BLIZKIY" || c.code == "OZERNIY") ? 3
                                                                      : 2;
        EXPECT_EQ(neighbours[c.code], expected) << c.code;
    }
}

// ---- the terrain ----

TEST(Terrain, EveryRoadIsGentleAndLongEnough) {
    for (const routes::Route& r : routes::all()) {
        SCOPED_TRACE(r.way);
        RoadProfile road = makeRoadProfile(r.way);
        float steepest = 0;
        for (const auto& surface : road.surfaces()) {
            for (size_t i = 0; i + 1 < surface.size(); ++i) {
                platform::Vec2 a = surface[i], b = surface[i + 1];
                ASSERT_GT(b.x, a.x);
                steepest = std::max(steepest, std::abs(std::atan2(b.y - a.y, b.x - a.x)));
            }
        }
        EXPECT_LE(steepest * platform::kRadToDeg, content::kMaxRoadSlopeDegrees);
        // The finish stands the route's distance right of the spawn; the road goes on past it.
        EXPECT_NEAR(road.finishX - content::kSpawn.x, float(r.rasstoyanie) * routes::kUnitsPerKm,
                    1e-3);
        EXPECT_GT(road.surfaces().back().back().x, road.finishX + 20);
        // The vehicle settles on level ground around the spawn.
        for (float x = -20; x <= 25; x += 1) EXPECT_NEAR(road.heightAt(x), 0, 1e-4) << x;
    }
}

TEST(Terrain, TheSameIndexGivesTheSameRoadAndOthersDiffer) {
    RoadProfile a = makeRoadProfile(6), b = makeRoadProfile(6), c = makeRoadProfile(15);
    EXPECT_EQ(a.y, b.y);
    size_t n = std::min(a.y.size(), c.y.size());
    int same = 0;
    for (size_t i = 200; i < n; ++i) same += a.y[i] == c.y[i];
    EXPECT_LT(same, int(n) / 10);
}

TEST(Terrain, OnlyTheCoastalRoadsBreakForTheFerry) {
    const std::set<int> coastal = {17, 19, 20, 22};
    for (const routes::Route& r : routes::all()) {
        SCOPED_TRACE(r.way);
        RoadProfile road = makeRoadProfile(r.way);
        ASSERT_EQ(road.ferry.has_value(), coastal.count(r.way) == 1);
        if (!road.ferry) {
            EXPECT_EQ(road.surfaces().size(), 1u);
            continue;
        }
        const content::FerrySite& f = *road.ferry;
        auto parts = road.surfaces();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_FLOAT_EQ(parts[0].back().x, f.pierEnd);
        EXPECT_FLOAT_EQ(parts[1].front().x, f.farPierStart);
        EXPECT_NEAR(f.farPierStart - f.pierEnd, content::kFerryShipLength + content::kFerryCrossing,
                    1e-3);
        // Level quays on both sides, above the water, all before the finish.
        EXPECT_NEAR(road.heightAt(f.pierEnd - 40), f.level, 1e-4);
        EXPECT_NEAR(road.heightAt(f.farPierStart + 30), f.level, 1e-4);
        EXPECT_LT(f.waterLevel, f.level);
        EXPECT_LT(f.farPierStart + 100, road.finishX);
    }
}

// ---- the route scenes ----

class RouteScene : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};

    void SetUp() override {
        engine.setStore(&store);
        content::registerScenes(engine);
    }

    platform::Scene& scene() { return *engine.activeScene(); }
    platform::SceneObject* object(const std::string& path) {
        return platform::Console::resolve(scene(), path).object;
    }
};

TEST_F(RouteScene, EveryRouteCarriesTheControllerItsHudAndItsFinish) {
    // The fuel station's panel has a needle of its own: the gauge's is named by its dashboard.
    const char* hud[] = {
        "strelka",        "Dashboard/fuelstrelka", "OIL",          "DBrake",
        "DFuel",          "Zazhiganie",            "ZazhiganieVikl", "BlockGazImage",
        "OnZag",          "moneytext",             "kmtext",       "Scrip",
        "Canvas/Acceler", "Canvas/Braker",         "OnZazhiganie", "OffZazhiganie",
        // What the road's events show and sound, and the stations roadside help opens.
        "OpenSospanel",   "RadarSignal",           "Sospanel",     "AZS",
        "AvtoServise",    "panelProverki",         "panelShtraf",  "Click audio",
        "Antiradarsound"};
    for (const routes::Route& r : routes::all()) {
        SCOPED_TRACE(r.way);
        char name[16];
        std::snprintf(name, sizeof name, "Route%02d", r.way);
        ASSERT_EQ(engine.sceneName(r.way), name);
        engine.startScene(name);
        engine.runFrame();

        platform::SceneObject* cam = object("Main Camera");
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->tag, "MainCamera");
        EXPECT_EQ(cam->position().z, -10);
        ASSERT_NE(cam->get<platform::Camera>(), nullptr);
        Movecar* car = cam->get<Movecar>();
        ASSERT_NE(car, nullptr);
        for (int n = 1; n <= 57; ++n) EXPECT_TRUE(car->prefcar[size_t(n)]) << n;
        EXPECT_EQ(car->startpos, (platform::Vec3{3.42f, 0.77f, 0}));
        ASSERT_TRUE(car->prefcarclon);
        for (const char* path : hud) EXPECT_NE(object(path), nullptr) << path;
        EXPECT_EQ(car->strelka, object("strelka"));
        EXPECT_EQ(car->BlockGazImage, object("BlockGazImage"));
        EXPECT_EQ(car->Scrip, object("Scrip")->get<platform::AudioSource>());
        EXPECT_TRUE(car->Scrip->loop);

        platform::SceneObject* finish = object("Finish");
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->tag, r.to);
        EXPECT_NEAR(finish->position().x - 3.42f, float(r.rasstoyanie) * routes::kUnitsPerKm, 1e-2);
        auto* area = finish->get<platform::Collider>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->isTrigger);
        EXPECT_NE(object("RoadEnd"), nullptr);
        EXPECT_EQ(object("Ship") != nullptr, makeRoadProfile(r.way).ferry.has_value());
    }
}

// The speedometer as drawn: its needle points at the zero mark at rest and turns clockwise as
// the controller turns the object.
TEST_F(RouteScene, TheSpeedometerNeedleTurnsWithItsObject) {
    engine.startScene("Route01");
    engine.runFrame();
    Movecar* car = object("Main Camera")->get<Movecar>();
    auto renderer = platform::Renderer::offscreen(1280, 720);
    ASSERT_NE(renderer, nullptr);
    // The dial's centre on a 1280 x 720 canvas: the dashboard is 720 x 200, 12 above the bottom
    // edge, the 184-unit dial 12 and 8 in from its corner.
    const platform::Vec2 centre{280 + 12 + 92, 508 + 8 + 92};
    auto pointsAt = [&](float degrees) {
        float a = degrees * platform::kDegToRad, r = 0.3f * 184;
        platform::Color c =
            renderer->pixel(int(centre.x + std::cos(a) * r), int(centre.y - std::sin(a) * r));
        return c.r > 200 && c.g < 140 && c.b < 120;  // the needle's red
    };
    car->strelka->setLocalRotation(0);
    renderer->render(scene());
    EXPECT_TRUE(pointsAt(content::kSpeedZeroAngle));
    EXPECT_FALSE(pointsAt(content::kSpeedZeroAngle - 90));
    car->strelka->setLocalRotation(-90);  // speed 39.6
    renderer->render(scene());
    EXPECT_FALSE(pointsAt(content::kSpeedZeroAngle));
    EXPECT_TRUE(pointsAt(content::kSpeedZeroAngle - 90));
}

// The starting car boards the ship on road 17, pays, sails to the far pier and drives off.
TEST_F(RouteScene, TheFerryCarriesTheVehicleAcross) {
    platform::ConsoleHooks hooks;
    hooks.vehicle = [this] { return content::vehicleInfo(scene()); };
    platform::Console console(engine, hooks, 1);
    auto run = [&](const std::string& line) { return console.execute(line).value_or(""); };
    const content::FerrySite f = *makeRoadProfile(17).ferry;

    ASSERT_EQ(run("load 17"), "ok");
    TestScript* ship = object("Ship")->get<TestScript>();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->maxSpeed, content::kShipHandling.maxSpeed);
    float moored = object("Ship")->position().x;
    EXPECT_EQ(run("press Acceler"), "error: Acceler is ambiguous (2 objects)");
    run("tap OnZazhiganie");
    ASSERT_EQ(run("press Canvas/Acceler"), "ok");
    ASSERT_EQ(run("until shown pnlShip max 20000").substr(0, 2), "ok");
    Movecar* car = object("Main Camera")->get<Movecar>();
    // The vehicle boards once, whatever its shapes: the brake is pressed once.
    const int presses = car->brkclick;
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(car->brakeclickedIs);
    EXPECT_EQ(run("shown ShipControls"), "ok false");  // the fare first
    run("frames 120");
    float aboard = content::vehicleInfo(scene())->x;
    EXPECT_GT(aboard, f.pierEnd + 6);
    EXPECT_LT(aboard, f.pierEnd + content::kFerryShipLength);
    EXPECT_NEAR(object("Ship")->position().x, moored, 0.2f);  // held at the quay

    // The fare, whatever the road's police and cameras took on the way here.
    const int32_t before = Main::money;
    ASSERT_EQ(run("tap goShip"), "ok");
    EXPECT_EQ(Main::money, before - 1000);
    EXPECT_EQ(run("shown pnlShip"), "ok false");
    ASSERT_EQ(run("tap ShipControls/Acceler"), "ok");
    ASSERT_EQ(run("until x >= " + std::to_string(f.farPierStart + 10) + " max 3000").substr(0, 2),
              "ok");
    EXPECT_EQ(ship->n, 0);
    EXPECT_EQ(ship->angleCar, 0);  // the hull keeps level all the way
    EXPECT_GT(object("Ship")->position().x, f.farPierStart - content::kFerryShipLength);
    run("frames 60");
    EXPECT_EQ(run("shown ShipControls"), "ok false");  // the vehicle has left the deck
    EXPECT_FALSE(car->brakeclickedIs);
    EXPECT_EQ(car->brkclick, presses - 1);
}

// ---- the end-to-end drive of road 1 ----

struct Answers {
    int status = -1;
    std::vector<std::string> lines;
};

Answers runScript(const fs::path& script, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string(REYS_BINARY) + " --headless --seed 7 --data-dir '" +
                      dir.string() + "' --script '" + script.string() + "' 2>/dev/null";
    Answers a;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int st = pclose(p);
    a.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) a.lines.push_back(line);
    return a;
}

// "ok x=... speed=... fuel=... km=..." into its numbers.
std::map<std::string, float> vehicleLine(const std::string& line) {
    std::map<std::string, float> v;
    std::istringstream in(line.substr(3));
    for (std::string kv; in >> kv;) {
        size_t eq = kv.find('=');
        if (eq != std::string::npos) v[kv.substr(0, eq)] = std::stof(kv.substr(eq + 1));
    }
    return v;
}

TEST(DriveRoute1, TheStoredFuelFollowsTheKilometresDriven) {
    Answers a =
        runScript(fs::path(REYS_TEST_DIR) / "e2e" / "drive_route1.reys",
                  fs::temp_directory_path() / ("reys-drive-route1-" + std::to_string(getpid())));
    ASSERT_EQ(a.status, 0);
    std::vector<std::map<std::string, float>> seen;
    std::vector<float> stored;
    for (const std::string& line : a.lines) {
        if (line.rfind("ok x=", 0) == 0) seen.push_back(vehicleLine(line));
        if (line.rfind("ok float ", 0) == 0) stored.push_back(std::stof(line.substr(9)));
    }
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_EQ(stored.size(), 2u);  // fuelIzh2715, kilometersIzh2715 at the end
    EXPECT_FLOAT_EQ(seen[0]["x"], 3.42f);
    EXPECT_GT(seen[1]["x"], 200);
    EXPECT_GT(seen[1]["speed"], 20);
    // Izh2715 burns 8 per 100 km with the ignition on: 70 less 0.08 a kilometre.
    float km = seen[1]["km"];
    EXPECT_NEAR(km, (seen[1]["x"] - 3.42f) / routes::kUnitsPerKm, 0.05f);
    EXPECT_NEAR(seen[1]["fuel"], 70 - 0.08f * km, 1e-3);
    EXPECT_NEAR(stored[0], seen[1]["fuel"], 1e-3);
    EXPECT_NEAR(stored[1], km, 1e-3);
}

// ---- every road, spawn to end, with four vehicles ----

// Drives one road with one car number through the console: the tank filled, the ignition on and
// the throttle held to the end of the road, the ferry crossed on the coastal roads. Checks the
// tilt along the way and returns the kilometres the odometer gained.
class RoadDrive {
public:
    RoadDrive(platform::Engine& engine, int way, int carnumber)
        : engine_(engine), way_(way), car_(carnumber), console_(engine, hooks(engine), 1) {}

    float drive() {
        const RoadProfile road = makeRoadProfile(way_);
        const std::string model(*catalog::modelKey(car_));
        // Out of the route first: a route scene's controller writes its working statistics into
        // whatever model the car number names at its next step, so a car number changed under a
        // running route would take the last vehicle's brakes and engine along.
        expectOk("load 0");
        expectOk("set carnumber " + std::to_string(car_));
        expectOk("set fuel" + model + " 100000");
        expectOk("load " + std::to_string(way_));
        float km0 = vehicle().km;
        const int32_t money0 = Main::money;
        zones_.clear();
        engine_.activeScene()->forEachObject([&](platform::SceneObject& o) {
            if (!o.get<SpeedLimit>()) return;
            auto b = o.get<platform::Collider>()->worldBounds();
            zones_.push_back({b.min.x, b.max.x});
        });
        const std::string gas = road.ferry ? "Canvas/Acceler" : "Acceler";
        const std::string brake = road.ferry ? "Canvas/Braker" : "Braker";
        expectOk("tap OnZazhiganie");
        expectOk("press " + gas);
        if (road.ferry) {
            const content::FerrySite& f = *road.ferry;
            driveTo(f.pierEnd - 60);
            // Stop on the quay, then creep aboard until the ship holds the vehicle.
            expectOk("release " + gas);
            expectOk("press " + brake);
            run("until speed <= 0.5 max 3000");
            expectOk("release " + brake);
            for (int i = 0; i < 400 && run("shown pnlShip") != "ok true"; ++i) {
                expectOk("press " + gas);
                run("until speed >= 10 max 240");
                expectOk("release " + gas);
                run("until speed <= 4 max 240");
                checkTilt();
            }
            EXPECT_EQ(run("shown pnlShip"), "ok true") << "never boarded";
            expectOk("press " + gas);
            run("frames 60");
            expectOk("tap goShip");
            expectOk("tap ShipControls/Acceler");
            driveTo(f.farPierStart + 10, 4000);
        }
        driveTo(road.finishX);
        checkEvents(money0, road.ferry.has_value());
        return vehicle().km - km0;
    }
    float maxTilt() const { return maxTilt_; }
    // The fastest the vehicle went in the second half of a braking zone, where the zone has had
    // time to bring it down to 40; -1 when it never was there.
    float maxZoneSpeed() const { return maxZoneSpeed_; }

private:
    static platform::ConsoleHooks hooks(platform::Engine& engine) {
        platform::ConsoleHooks h;
        h.stateValue = [](std::string_view name) { return registry::value(name); };
        h.setState = [](std::string_view name, std::string_view value) -> std::string {
            return registry::set(name, value) == registry::SetResult::Ok ? "" : "cannot set";
        };
        h.vehicle = [&engine] { return content::vehicleInfo(*engine.activeScene()); };
        return h;
    }
    std::string run(const std::string& line) { return console_.execute(line).value_or(""); }
    void expectOk(const std::string& line) { EXPECT_EQ(run(line), "ok") << line; }
    platform::ConsoleHooks::Vehicle vehicle() {
        auto v = content::vehicleInfo(*engine_.activeScene());
        EXPECT_TRUE(v);
        return v.value_or(platform::ConsoleHooks::Vehicle{});
    }
    // The vehicle and its trailer, tilted at most so far from level.
    void checkTilt() {
        engine_.activeScene()->forEachObject([&](platform::SceneObject& o) {
            if (o.tag != "player" && o.tag != "player2") return;
            if (auto* body = o.get<platform::RigidBody>()) {
                float a = body->angleDegrees();
                if (a >= 180) a -= 360;
                maxTilt_ = std::max(maxTilt_, std::abs(a));
            }
        });
    }
    void checkZones() {
        auto v = vehicle();
        for (auto [x0, x1] : zones_)
            if (v.x > (x0 + x1) / 2 && v.x < x1) maxZoneSpeed_ = std::max(maxZoneSpeed_, v.speed);
    }
    // A vehicle that never slows down meets the road's events this way: every post it passes
    // fines it 3000 for driving through, every camera it passes too fast fines it once (one that
    // is well below its top speed, surely; one above it, never), and nothing else (no offer, no
    // fuel stop) takes or gives money; the ferry takes its fare.
    void checkEvents(int32_t money0, bool ferried) {
        int64_t taken = ferried ? 1000 : 0;
        const float top = -Movecar::inScene(*engine_.activeScene())->maxSpeed / 20;
        engine_.activeScene()->forEachObject([&](platform::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* post = o.get<PolicePost>()) {
                EXPECT_EQ(post->i, 1) << o.name;
                EXPECT_EQ(post->pp, 0) << o.name;
                taken += PolicePost::kDriveThroughFine;
            }
            if (auto* camera = o.get<SpeedCamera>()) {
                taken += camera->i * camera->fine;
                const int expected = top < camera->threshold ? 0 : 1;
                if (top < camera->threshold || top > camera->threshold + 20) {
                    EXPECT_EQ(camera->i, expected) << o.name;
                }
            }
        });
        EXPECT_EQ(Main::money, money0 - taken);
    }
    // Runs frames in short runs, looking at the tilt after each, until the vehicle is at x.
    void driveTo(float x, int maxFrames = 60000) {
        int frames = 0;
        while (vehicle().x < x && frames < maxFrames) {
            run("frames 15");
            frames += 15;
            checkTilt();
            checkZones();
        }
        EXPECT_GE(vehicle().x, x) << "stuck at " << vehicle().x << " on the way to " << x;
    }

    platform::Engine& engine_;
    int way_, car_;
    platform::Console console_;
    float maxTilt_ = 0;
    float maxZoneSpeed_ = -1;
    std::vector<std::pair<float, float>> zones_;
};

class EveryRoad : public RouteScene, public ::testing::WithParamInterface<int> {};

TEST_P(EveryRoad, CanBeDrivenToItsEndByHoldingTheThrottle) {
    const routes::Route& r = *routes::byIndex(GetParam());
    for (int carnumber : {1, 22, 45, 57}) {
        SCOPED_TRACE("car " + std::to_string(carnumber));
        RoadDrive drive(engine, r.way, carnumber);
        float km = drive.drive();
        EXPECT_NEAR(km, float(r.rasstoyanie), 0.02f * float(r.rasstoyanie));
        EXPECT_LE(drive.maxTilt(), 60);
        EXPECT_LE(drive.maxZoneSpeed(), 43);  // held at 40, give or take a step
        std::printf("road %2d car %2d: %7.2f km of %d, tilt up to %4.1f degrees\n", r.way,
                    carnumber, km, r.rasstoyanie, drive.maxTilt());
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, EveryRoad, ::testing::Range(1, 29));

}  // namespace
