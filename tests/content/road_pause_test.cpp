// The pause of a road: Escape, the pause button and the app going to the background stop
// physics, the clock, the road events and the sounds; going on resumes them. Giving a trip up
// asks once first.

#include "driving/road_pause.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "driving/vehicle_controller.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

namespace {

// Each test starts on route 13 with the engine running, the throttle held and the speed above 10,
// so a frozen car can't be mistaken for one that was standing still anyway.
class RoadPauseTest : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
    // Declared after the engine because it is built from it. hooks() runs here, before any scene
    // is loaded, which works because its lambda looks up the active scene only when called.
    platform::Console console{engine, hooks(), 1};
    // Points into the loaded scene, so it must not be used once a test has left the road.
    Movecar* car = nullptr;

    platform::ConsoleHooks hooks() {
        platform::ConsoleHooks h;
        h.vehicle = [this] { return content::vehicleInfo(*engine.activeScene()); };
        return h;
    }
    // A missing answer becomes an empty string, which fails every comparison with "ok".
    std::string run(const std::string& line) { return console.execute(line).value_or(""); }
    float x() const { return car->prefcarclon->position().x; }

    // The order matters: store and scenes before the load, ignition before throttle, and the car
    // is looked up only once its scene exists.
    void SetUp() override {
        engine.setStore(&store);
        content::registerScenes(engine);
        ASSERT_EQ(run("load 13"), "ok");
        ASSERT_EQ(run("tap OnZazhiganie"), "ok");
        ASSERT_EQ(run("press Acceler"), "ok");
        run("frames 120");
        car = Movecar::inScene(*engine.activeScene());
        ASSERT_NE(car, nullptr);
        ASSERT_GT(car->speed, 10);
    }
};

TEST_F(RoadPauseTest, EscapeFreezesTheRoadAndContinueGoesOn) {
    ASSERT_EQ(run("key escape"), "ok");
    EXPECT_EQ(run("shown PausePanel"), "ok true");
    EXPECT_TRUE(engine.paused());
    // Compared exactly below, with no tolerance: even one physics step at this speed would change
    // the values.
    const float at = x(), km = car->kilometers, speed = car->speed;
    const double clock = engine.time();
    ASSERT_FALSE(car->carSound.empty());
    EXPECT_EQ(car->carSound[0]->state(), platform::PlayState::Paused);
    run("frames 300");
    EXPECT_EQ(x(), at);
    EXPECT_EQ(car->kilometers, km);
    EXPECT_EQ(car->speed, speed);
    EXPECT_EQ(engine.time(), clock);

    ASSERT_EQ(run("tap PausePanel/Continue"), "ok");
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(run("shown PausePanel"), "ok false");
    EXPECT_EQ(car->carSound[0]->state(), platform::PlayState::Playing);
    run("frames 60");
    // The throttle pressed in SetUp was never released, so the car drives on without another
    // press.
    EXPECT_GT(x(), at + 1);
    EXPECT_GT(engine.time(), clock);
}

TEST_F(RoadPauseTest, EscapeAgainGoesOnAndTheBackgroundPauses) {
    run("key escape");
    run("key escape");
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(run("shown PausePanel"), "ok false");
    engine.enterBackground();
    run("frames 2");
    EXPECT_TRUE(engine.paused());
    EXPECT_EQ(run("shown PausePanel"), "ok true");
}

TEST_F(RoadPauseTest, GivingUpAsksOnceAndStandsStillWhileItAsks) {
    ASSERT_EQ(run("tap GiveUp"), "ok");
    EXPECT_EQ(run("shown GiveUpPanel"), "ok true");
    EXPECT_TRUE(engine.paused());
    const float at = x();
    run("frames 60");
    EXPECT_EQ(x(), at);
    // No: the road goes on.
    ASSERT_EQ(run("tap CancelGiveUp"), "ok");
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(run("scene"), "ok 13 Route13");
    // From the pause panel, yes: home unpaid, and the next scene is not paused.
    run("key escape");
    ASSERT_EQ(run("tap PauseGiveUp"), "ok");
    ASSERT_EQ(run("tap SmenaSceniDosrochno"), "ok");
    run("frames 2");
    EXPECT_EQ(run("scene"), "ok - Loading");
    // The pause is asked of the engine, which outlives the road's scene, so leaving the road has
    // to end it.
    EXPECT_FALSE(engine.paused());
    // Two requests were made, but only the confirmed one counts; the cancelled one adds nothing.
    EXPECT_EQ(Main::statTripsGivenUp, 1);
}

}  // namespace
