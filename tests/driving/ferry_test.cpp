// The ferry: boarding brakes the vehicle and opens the fare panel, the fare is taken whatever the
// balance, the pier releases the brake, and the ship's own motor integration.

#include "driving/ferry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "driving/vehicle_controller.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

namespace {

using platform::Vec2;

// A ship on two wheels on a level rail, a body tagged "player" and a pier waiting to be moved
// into its trigger area, and "Main Camera" with a controller that has no vehicle of its own.
class Ferry : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig(0.02)};  // one physics step a frame
    TestScript* ship = nullptr;
    Movecar* car = nullptr;
    platform::SceneObject *pnl = nullptr, *ramp = nullptr;
    platform::RigidBody *player = nullptr, *pier = nullptr, *hull = nullptr;

    void SetUp() override {
        engine.registerScene(1, "Crossing", [this](platform::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            car = &cam.add<Movecar>();

            auto& rail = s.createObject("Rail");
            rail.setPosition({0, -3.25f, 0});
            platform::Collider::box(rail, {200, 0.5f}).friction = 1;

            auto& o = s.createObject("Ship");
            hull = &o.add<platform::RigidBody>();
            hull->fixedRotation = true;
            platform::Collider::box(o, {20, 2}, {0, -1}).density = 50;
            platform::Collider::trigger(o, {14, 4}, {2, 1});
            ship = &o.add<TestScript>();
            for (float wx : {7.0f, -7.0f}) {
                auto& wheel = s.createObject("Wheel");
                wheel.setPosition({wx, -2.3f, 0});
                wheel.add<platform::RigidBody>();
                platform::Collider::circle(wheel, 0.7f).friction = 1;
                auto& j = o.add<platform::WheelJoint>();
                j.wheel = &wheel;
                j.anchor = {wx, -2.3f};
                j.lowerTranslation = j.upperTranslation = 0;
                j.initialMotor = {0, 20000};
            }
            pnl = &s.createObject("pnlShip");
            pnl->setActive(false);
            ramp = &s.createObject("aparel");
            ramp->setActive(false);
            ship->pnlShip = pnl;
            ship->aparel = ramp;

            auto& p = s.createObject("Player");
            p.tag = "player";
            p.setPosition({-60, 20, 0});
            player = &p.add<platform::RigidBody>();
            player->gravityScale = 0;
            platform::Collider::box(p, {2, 1});

            auto& q = s.createObject("Pier");
            q.tag = "prichal";
            q.setPosition({60, 20, 0});
            pier = &q.add<platform::RigidBody>();
            pier->type = platform::BodyType::Kinematic;
            platform::Collider::box(q, {4, 1});
        });
        engine.startScene("Crossing");
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    // Moves a body into the ship's trigger area (over the deck) or far away from it.
    void board(platform::RigidBody& body) {
        body.teleport({hull->object().position().x + 3, 1}, 0);
        frames(2);
    }
    void leave(platform::RigidBody& body) {
        body.teleport({-60, 20}, 0);
        frames(2);
    }
};

TEST_F(Ferry, EachBoardingBrakesTheVehicleAndOpensThePanel) {
    board(*player);
    EXPECT_EQ(car->brkclick, 1);
    EXPECT_TRUE(car->brakeclickedIs);
    EXPECT_TRUE(pnl->activeSelf());
    EXPECT_TRUE(ramp->activeSelf());

    // Driving off and on again without paying: the panel comes back, the brake is pressed again.
    leave(*player);
    pnl->setActive(false);
    board(*player);
    EXPECT_EQ(car->brkclick, 2);
    EXPECT_TRUE(pnl->activeSelf());
    EXPECT_EQ(ship->n, 0);
}

TEST_F(Ferry, ThePierReleasesTheBrakeAndCountsTheArrival) {
    board(*player);
    ship->goShip();
    board(*pier);
    EXPECT_EQ(car->brkclick, 0);
    EXPECT_FALSE(car->brakeclickedIs);
    EXPECT_EQ(ship->n, 0);
    // Touching a pier once more counts again: fares paid minus arrivals.
    leave(*pier);
    board(*pier);
    EXPECT_EQ(ship->n, -1);
}

TEST_F(Ferry, TheFareIsTakenWhateverTheBalance) {
    Main::Money = 500;
    pnl->setActive(true);
    ship->goShip();
    EXPECT_EQ(Main::money, -500);
    EXPECT_EQ(store.getInt("money", 0), -500);
    EXPECT_EQ(ship->n, 1);
    EXPECT_FALSE(pnl->activeSelf());
}

TEST_F(Ferry, ALevelBrakedShipStaysPut) {
    float x = hull->object().position().x;
    ASSERT_TRUE(ship->brakeclickedIs);
    frames(100);
    EXPECT_EQ(ship->angleCar, 0);
    EXPECT_EQ(ship->backWheel.motorSpeed, 0);
    EXPECT_NEAR(hull->object().position().x, x, 1e-3);
}

// One step of the ship's motor with the vehicle's signs, as a scene sets them, and with the
// component's own, reversed ones: the same integration, the lower bound of a clamp tested first.
TEST_F(Ferry, OneStepOfTheShipsMotor) {
    struct Case {
        const char* what;
        bool sceneValues;
        float v0;
        void (TestScript::*button)();
        float expected;
    };
    const Case cases[] = {
        {"throttle from rest", true, 0, &TestScript::Acceler, -2.4f},
        {"throttle holds the top speed", true, -420, &TestScript::Acceler, -420},
        {"the brake slows", true, -100, &TestScript::Deacceler, -94},
        {"the brake stops, never reverses", true, -3, &TestScript::Braker, 0},
        {"own values: throttle runs to the far bound", false, 0, &TestScript::Acceler, 300},
        {"own values: the brake at rest holds", false, 0, &TestScript::Deacceler, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestScript t;
        if (c.sceneValues) {
            t.maxSpeed = -420;
            t.maxBackSpeed = 200;
            t.acceleration = 120;
            t.deacceleration = -120;
            t.brakeForce = 300;
        }
        ship->backWheel.motorSpeed = c.v0;
        ship->maxSpeed = t.maxSpeed;
        ship->maxBackSpeed = t.maxBackSpeed;
        ship->acceleration = t.acceleration;
        ship->deacceleration = t.deacceleration;
        ship->brakeForce = t.brakeForce;
        ship->accelclickedIs = false;
        ship->brakeclickedIs = false;
        std::invoke(c.button, ship);
        engine.runFrame();
        EXPECT_NEAR(ship->backWheel.motorSpeed, c.expected, 1e-3);
        EXPECT_EQ(ship->frontWheel.motorSpeed, c.v0);  // the front follows a step behind
    }
}

TEST_F(Ferry, CoastingWithNeitherThrottleNorBrakeSlowsTheShip) {
    ship->maxSpeed = -420;
    ship->deacceleration = -120;
    ship->brakeclickedIs = false;
    ship->accelclickedIs = false;
    ship->backWheel.motorSpeed = -100;
    engine.runFrame();
    EXPECT_NEAR(ship->backWheel.motorSpeed, -97.6f, 1e-3);
}

}  // namespace
