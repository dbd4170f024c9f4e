// Every event on every road can be obeyed at top speed. The fastest vehicle of each licence
// class (and the starting car) drives each road at full throttle on a 16:9 and a 4:3 screen;
// a driver brakes fully half a second after the console's `view` first shows an event or a
// sign that announces it. At a police post (each of a patrol's four places in turn) the post
// must register the stop; at a camera and at the start of a braking zone the vehicle must be
// under the limit when it enters the area. Then the driver goes on at full throttle.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "content/routes/road_events.h"
#include "content/scenes.h"
#include "driving/vehicle_controller.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/sprite.h"
#include "road/patrol_placement.h"
#include "road/police_post.h"
#include "road/radar_or_sign.h"
#include "road/road_sign.h"
#include "road/speed_camera.h"
#include "road/speed_zone.h"
#include "road/stop_line.h"
#include "routes/route_table.h"
#include "state/catalog.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "support/fresh_state.h"

namespace {

using platform::SceneObject;

// clang-format off
//  car  what it is
constexpr int kFastestOfEachClass[] = {
     1,  // the starting car
     3,  // B: the fastest of its page
    53,  // BE: the same with the heaviest trailer
    39,  // C
    42,  // CE: with the heaviest trailer
    49,  // D: the coaches, 171
    57,  // the XP car
};
struct Screen { int w, h; };
constexpr Screen kScreens[] = {{1280, 720}, {1024, 768}};
// clang-format on

constexpr float kReaction = 0.5f;  // seconds from sight to a full brake

enum class Kind { Post, Camera, Zone };

struct Event {
    SceneObject* object = nullptr;
    Kind kind = Kind::Post;
    float x0 = 0, x1 = 0;  // the area
    float seenX = 0;       // the leftmost of its drawings and its signs
    float limit = 0;       // a camera's threshold; a zone's 40
    std::string name;
};

float areaFrom(const SceneObject& o, float* x1) {
    auto* c = o.get<platform::Collider>();
    const float x = o.position().x + c->offset.x;
    *x1 = x + c->size.x / 2;
    return x - c->size.x / 2;
}

// The leftmost shown drawing of the event and the signs that announce it.
float seenFrom(SceneObject& event, const std::vector<RoadSign*>& signs) {
    float seen = 1e9f;
    for (auto* s : event.getAllInChildren<platform::Sprite>())
        if (s->object().activeInHierarchy()) seen = std::min(seen, s->object().position().x);
    for (RoadSign* sign : signs)
        if (sign->event.get() == &event && sign->object().activeInHierarchy())
            seen = std::min(seen, sign->object().position().x);
    return seen;
}

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children()) collect(*c, out);
}

class RoadFairness : public ::testing::TestWithParam<int>, protected test_support::FreshState {
protected:
    struct Run {
        int carnumber;
        Screen screen;
        int patrolPlace;
        std::vector<std::string> failures;
        int checked = 0;
    };

    // Drives the whole road once; returns what went wrong.
    void drive(Run& run) {
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
        Main::CarNumber = run.carnumber;
        Main::Money = 1000000;
        platform::EngineConfig config = test_support::headlessConfig();
        config.width = run.screen.w;
        config.height = run.screen.h;
        platform::Engine engine(config);
        engine.setStore(&store);
        content::registerScenes(engine);
        platform::Console console(engine, {}, 1);
        ASSERT_EQ(console.execute("load " + std::to_string(GetParam())), "ok");
        console.execute("frames 3");
        platform::Scene& scene = *engine.activeScene();
        Movecar* car = Movecar::inScene(scene);
        ASSERT_NE(car, nullptr);

        std::vector<SceneObject*> all;
        for (auto& root : scene.roots()) collect(*root, all);
        // The strictest draw: every radar spot has its radar; the patrol stands at the place
        // this run looks at.
        for (SceneObject* o : all) {
            if (auto* rr = o->get<RandomRadar>()) {
                rr->radar->setActive(true);
                rr->znak->setActive(false);
            }
            if (auto* patrol = o->get<PatrulRnd>()) {
                SceneObject* places[] = {patrol->Position1.get(), patrol->Position2.get(),
                                         patrol->Position3.get(), patrol->Position4.get()};
                for (int k = 0; k < 4; ++k) places[k]->setActive(k == run.patrolPlace);
            }
        }
        std::vector<RoadSign*> signs;
        for (SceneObject* o : all)
            if (auto* s = o->get<RoadSign>()) signs.push_back(s);
        std::vector<Event> events;
        for (SceneObject* o : all) {
            if (!o->activeInHierarchy()) continue;
            Event e;
            e.object = o;
            e.name = o->name + "@" + std::to_string(int(o->position().x));
            if (o->get<PolicePost>()) {
                e.kind = Kind::Post;
            } else if (auto* c = o->get<SpeedCamera>()) {
                e.kind = Kind::Camera;
                e.limit = c->threshold;
            } else if (o->get<SpeedLimit>()) {
                e.kind = Kind::Zone;
                e.limit = SpeedLimit::kBrakeFrom;
            } else {
                continue;
            }
            e.x0 = areaFrom(*o, &e.x1);
            e.seenX = seenFrom(*o, signs);
            if (e.seenX > 1e8f) e.seenX = e.x0;
            events.push_back(e);
        }
        std::sort(events.begin(), events.end(),
                  [](const Event& a, const Event& b) { return a.seenX < b.seenX; });

        SceneObject* vehicle = car->prefcarclon.get();
        std::vector<platform::Collider*> chassis;
        for (auto* c : vehicle->getAllInChildren<platform::Collider>())
            if (c->bodyTag() == "player" && c->shape == platform::ShapeKind::Box)
                chassis.push_back(c);
        auto front = [&] {
            float f = -1e9f;
            for (auto* c : chassis)
                f = std::max(f, c->object().position().x + c->offset.x + c->size.x / 2);
            return f;
        };
        auto viewRight = [&] {
            std::istringstream in(console.execute("view").value_or(""));
            std::string ok;
            float x0 = 0, x1 = 0;
            in >> ok >> x0 >> x1;
            return x1;
        };

        car->OnZazhiganie();
        car->Acceler();
        size_t next = 0;
        const double dt = engine.config().frameDt;
        for (int frame = 0; frame < 200000 && next < events.size(); ++frame) {
            engine.runFrame();
            if (car->fuel < 50) catalog::view(run.carnumber)->fuel = car->maxfuel;  // never dry
            if (frame % 30 == 0 && console.execute("shown pnlShip") == "ok true") {
                // The bay, by ferry, as a driver crosses it.
                for (const char* line : {"frames 180", "tap goShip", "tap ShipControls/Acceler",
                                         "until hidden ShipControls max 6000"})
                    ASSERT_EQ(console.execute(line).value_or("").substr(0, 2), "ok") << line;
            }
            const Event& e = events[next];
            if (viewRight() < e.seenX) continue;

            // Seen: half a second, then the brake, held until the vehicle obeys.
            for (int k = 0; k < int(kReaction / dt + 0.5); ++k) engine.runFrame();
            car->Deacceler();
            car->Braker();
            ++run.checked;
            std::string verdict;
            bool entered = false;
            float enteredAt = 0;
            for (int k = 0; k < 3000; ++k) {
                const float speedBefore = car->speed;
                engine.runFrame();
                if (!entered && front() >= e.x0) {
                    entered = true;
                    enteredAt = speedBefore;
                }
                if (e.kind == Kind::Post) {
                    if (car->speed <= 0) break;
                } else if (car->speed <= std::max(0.0f, e.limit - 3) || car->speed <= 0) {
                    break;
                }
            }
            car->DeBraker();
            if (e.kind == Kind::Post) {
                console.execute("frames 40");
                if (e.object->get<PolicePost>()->pp < 1)
                    verdict = "stopped with its front at " + std::to_string(front()) +
                              ", the area is " + std::to_string(e.x0) + ".." + std::to_string(e.x1);
            } else if (entered && enteredAt > e.limit) {
                verdict =
                    "entered at " + std::to_string(enteredAt) + " over " + std::to_string(e.limit);
            } else {
                // Coasts under the limit through the area.
                for (int k = 0; k < 6000 && front() < e.x1 + 1; ++k) {
                    if (e.kind == Kind::Camera && e.limit > 1 && car->speed < e.limit - 12)
                        car->Acceler();
                    else
                        car->Deacceler();
                    if (e.limit <= 1 && car->speed <= 0) car->Acceler();  // a stop line: on
                    engine.runFrame();
                }
                if (auto* c = e.object->get<SpeedCamera>(); c && c->i > 0 && c->threshold > 1)
                    verdict = "fined inside the area";
            }
            if (!verdict.empty()) run.failures.push_back(e.name + ": " + verdict);
            car->Acceler();
            ++next;
            while (next < events.size() && events[next].x0 < front()) ++next;
        }
        EXPECT_EQ(next, events.size()) << "stuck before " << events[next].name;
    }
};

TEST_P(RoadFairness, EveryEventIsObeyedWhenBrakingOnSight) {
    const routes::Route& route = *routes::byIndex(GetParam());
    const auto rows = content::roadEventsOn(route.way);
    const bool patrol = std::any_of(rows.begin(), rows.end(), [](const content::RoadEventSpot& s) {
        return s.event == content::RoadEvent::Patrol;
    });
    for (int carnumber : kFastestOfEachClass) {
        for (Screen screen : kScreens) {
            for (int place = 0; place < (patrol ? 4 : 1); ++place) {
                Run run{carnumber, screen, place, {}};
                drive(run);
                SCOPED_TRACE("car " + std::to_string(carnumber) + " at " +
                             std::to_string(screen.w) + "x" + std::to_string(screen.h) +
                             ", patrol place " + std::to_string(place + 1));
                EXPECT_GT(run.checked, 0);
                for (const std::string& f : run.failures) ADD_FAILURE() << f;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadFairness, ::testing::Range(1, 29));

}  // namespace

namespace {

platform::ConsoleHooks withVehicle(platform::Engine& engine) {
    platform::ConsoleHooks h;
    h.vehicle = [&engine] { return content::vehicleInfo(*engine.activeScene()); };
    return h;
}

// The stop line on the road to km 201 of road 5: a driver who stops in the box before it and
// drives off is not fined; one who rolls through pays the camera's 1000.
class StopLineOnTheRoad : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
    platform::Console console{engine, withVehicle(engine), 1};
    Movecar* car = nullptr;
    StopLine* line = nullptr;
    float boxStart = 0;

    void SetUp() override {
        engine.setStore(&store);
        content::registerScenes(engine);
        ASSERT_EQ(console.execute("load 5"), "ok");
        console.execute("frames 3");
        std::vector<SceneObject*> all;
        for (auto& root : engine.activeScene()->roots()) collect(*root, all);
        for (SceneObject* o : all)
            if (auto* l = o->get<StopLine>()) line = l;
        ASSERT_NE(line, nullptr);
        float x1 = 0;
        boxStart = areaFrom(line->object(), &x1);
        car = Movecar::inScene(*engine.activeScene());
        car->OnZazhiganie();
        car->Acceler();
        // Brisk to well before the box, where the money is counted.
        ASSERT_EQ(console.execute("until x >= " + std::to_string(boxStart - 60) + " max 60000")
                      .value_or("")
                      .substr(0, 2),
                  "ok");
    }
    void frames(int n) { console.execute("frames " + std::to_string(n)); }
};

TEST_F(StopLineOnTheRoad, StoppingAtTheLineAndDrivingOffIsNotFined) {
    car->Deacceler();
    car->Braker();
    console.execute("until speed <= 0 max 3000");
    car->DeBraker();
    const int32_t before = Main::money;
    // Creeps up to the line in short pulls, stopping after each, until the stop counts.
    for (int pull = 0; pull < 200 && !line->stopped; ++pull) {
        car->Acceler();
        console.execute("until speed >= 8 max 600");
        car->Deacceler();
        car->Braker();
        console.execute("until speed <= 0 max 600");
        frames(20);
        car->DeBraker();
    }
    EXPECT_TRUE(line->stopped);
    EXPECT_EQ(Main::money, before) << "fined before the line";
    car->Acceler();
    console.execute("until x >= " + std::to_string(boxStart + 80) + " max 3000");
    EXPECT_EQ(Main::money, before);
}

TEST_F(StopLineOnTheRoad, RollingThroughIsFined) {
    const int32_t before = Main::money;
    console.execute("until x >= " + std::to_string(boxStart + 80) + " max 3000");
    EXPECT_FALSE(line->stopped);
    EXPECT_EQ(Main::money, before - 1000);
}

// Slowing to a crawl without stopping is rolling through.
TEST_F(StopLineOnTheRoad, CrawlingThroughWithoutStoppingIsFined) {
    const int32_t before = Main::money;
    for (int k = 0; k < 40000 && car->prefcarclon->position().x < boxStart + 20; ++k) {
        if (car->speed > 6) {
            car->Deacceler();
            car->Braker();
        } else if (car->speed < 3) {
            car->DeBraker();
            car->Acceler();
        }
        frames(1);
    }
    EXPECT_FALSE(line->stopped);
    EXPECT_EQ(Main::money, before - 1000);
}

}  // namespace
