// The speedometer's scale fits the vehicle: the coaches' reads to 180 and its needle never
// comes round again past the end; the rest read to 120 as the controller always turned them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes.h"
#include "driving/vehicle_controller.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

namespace {

class Dashboard : public ::testing::TestWithParam<int>, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
    platform::Console console{engine, {}, 1};
};

TEST_P(Dashboard, TheNeedleReadsTheSpeedOnTheVehiclesScale) {
    engine.setStore(&store);
    content::registerScenes(engine);
    Main::CarNumber = GetParam();
    ASSERT_EQ(console.execute("load 13"), "ok");
    console.execute("tap OnZazhiganie");
    console.execute("press Acceler");
    Movecar* car = Movecar::inScene(*engine.activeScene());
    ASSERT_NE(car, nullptr);
    const bool coach = GetParam() == 49;
    EXPECT_EQ(car->speedScaleTop, coach ? 180 : 120);
    platform::SceneObject* needle = engine.activeScene()->find("strelka");
    ASSERT_NE(needle, nullptr);
    for (int k = 0; k < 900; ++k) {
        console.execute("frames 1");
        const float wanted =
            std::min(car->speed, car->speedScaleTop * 1.04f) / -(coach ? 0.44f * 1.5f : 0.44f);
        ASSERT_NEAR(needle->localRotation(), wanted, 0.5f) << "at " << car->speed;
        // Never past the end of the dial and round again: the sweep stays under 285 degrees.
        ASSERT_GT(needle->localRotation(), -285.0f);
    }
    EXPECT_GT(car->speed, coach ? 150 : 50);
}

//                                                   the starting car, a coach
INSTANTIATE_TEST_SUITE_P(Cars, Dashboard, ::testing::Values(1, 49));

}  // namespace

namespace {

// The trip's line under the title: what is left to the destination, in kilometres, and the way
// done, with a mark for each fuel station on the way.
TEST(TripProgressLine, TellsTheKilometresLeftAndFillsAsTheVehicleGoes) {
    test_support::FreshState fresh;
    platform::Engine engine{test_support::headlessConfig()};
    engine.setStore(&fresh.store);
    content::registerScenes(engine);
    platform::Console console{engine, {}, 1};
    ASSERT_EQ(console.execute("load 4"), "ok");  // 542 km, fuel at km 218
    console.execute("frames 2");
    EXPECT_EQ(console.execute("text TripProgress/KmLeft"), "ok Горный: ещё 542 км");
    EXPECT_EQ(console.execute("shown TripProgress/Fuel218"), "ok true");
    platform::SceneObject* done = engine.activeScene()->find("Done");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->get<platform::UiRect>()->size.x, 0);
    console.execute("tap OnZazhiganie");
    console.execute("press Acceler");
    console.execute("frames 1200");
    Movecar* car = Movecar::inScene(*engine.activeScene());
    const float kmDone = (car->curpos.x - 3.42f) / 3.807f;
    EXPECT_GT(kmDone, 10);
    const int left = int(std::ceil(542 - kmDone - 1e-3f));
    const std::string text = console.execute("text TripProgress/KmLeft").value_or("");
    EXPECT_TRUE(text == "ok Горный: ещё " + std::to_string(left) + " км" ||
                text == "ok Горный: ещё " + std::to_string(left + 1) + " км")
        << text;
    EXPECT_NEAR(done->get<platform::UiRect>()->size.x, 440 * kmDone / 542, 1.0f);
}

}  // namespace

namespace {

// Every vehicle stands on its wheels on the first frame of a road: none drops from above it.
class Spawn : public ::testing::TestWithParam<int>, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
    platform::Console console{engine, {}, 1};
};

TEST_P(Spawn, TheVehicleStandsOnTheRoadFromTheFirstFrame) {
    engine.setStore(&store);
    content::registerScenes(engine);
    Main::CarNumber = GetParam();
    ASSERT_EQ(console.execute("load 13"), "ok");
    Movecar* car = Movecar::inScene(*engine.activeScene());
    ASSERT_NE(car, nullptr);
    const float y0 = car->prefcarclon->position().y;
    float lowest = 1e9f;
    for (auto* c : car->prefcarclon->getAllInChildren<platform::Collider>())
        if (c->shape == platform::ShapeKind::Circle)
            lowest = std::min(lowest, c->object().position().y - c->radius);
    EXPECT_NEAR(lowest, car->groundY + Movecar::kSettle, 0.01f);
    console.execute("frames 60");
    EXPECT_NEAR(car->prefcarclon->position().y, y0, 0.12f) << "settled by more than its springs";
}

//                                        car, truck with trailer, coach, the XP car
INSTANTIATE_TEST_SUITE_P(Cars, Spawn, ::testing::Values(1, 42, 49, 57));

}  // namespace
