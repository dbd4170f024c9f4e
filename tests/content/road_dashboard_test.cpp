// The speedometer's scale fits the vehicle: the coaches' reads to 180 and its needle never
// comes round again past the end; the rest read to 120 as the controller always turned them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes.h"
#include "driving/vehicle_controller.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/scene.h"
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
