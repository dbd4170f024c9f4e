// The vehicle controller: what one physics step does to the motor speed, the odometer, the fuel,
// the wear, the gauges and the save, and how the real vehicles behave on the road under it.

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driving_fixture.h"
#include "state/catalog.h"

using namespace driving_test;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// step() calls the controller's FixedUpdate directly, so the engine runs no frame and no physics
// in between. Motor speed and distance are then what the test has set plus what one step makes of
// them.
class Controller : public DrivingScene {
protected:
    // The stand-in vehicle for car number 1, after its first frame, at rest.
    void standIn(int carnumber = 1) {
        build(carnumber, flatRoad(), Vehicle::StandIn);
        // The first frame also switches the ignition off, so a test that needs it on has to call
        // OnZazhiganie after this.
        frames(1);
    }
    void step() { movecar->FixedUpdate(); }
};

// ---- the motor speed of one step ----

struct MotorCase {
    const char* what;
    float tilt;  // the vehicle's rotation, degrees
    // The motor speed before the step. Negative values drive forward, which is why the top speed
    // is negative too.
    float v0;
    bool throttle, brake;
    float fuel;
    float expected;
};

// The numbers follow from rate * 0.02: throttle adds 220 * 0.02 = 4.4, coasting loses 5.6 and
// braking 8. A slope starts a roll once 2.5 * S exceeds 280: at 7 degrees it is 239.5 and the
// vehicle holds, at 10 it is 342.08, and the surplus 62.08 * 0.02 gives 1.241691. Uphill the limit
// is 1200 - 2 * S, so at 8 degrees 1200 - 218.93 = 981.07, and a faster motor drops to it within
// one step. Brake wins over throttle when both are held.
TEST_F(Controller, OneStepOfTheMotorSpeed) {
    // Izh2715: acceleration 220, deacceleration -280, brakeForce 400, top -1200, reverse 1500.
    // S = 9.8 * pi * (tilt / 180) * 80; one step is 0.02 s.
    const MotorCase cases[] = {
        {"standing on the level stays at rest", 0, 0, false, false, 70, 0},
        {"a slope short of the threshold holds", -7, 0, false, false, 70, 0},
        {"a steeper downhill starts the roll", -10, 0, false, false, 70, -1.241691f},
        {"an uphill past the threshold rolls back", 10, 0, false, false, 70, 1.241691f},
        {"coasting forward slows", 0, -100, false, false, 70, -94.4f},
        {"coasting backward slows", 0, 100, false, false, 70, 94.4f},
        {"throttle from rest", 0, 0, true, false, 70, -4.4f},
        {"throttle at the top speed holds it", 0, -1200, true, false, 70, -1200},
        {"uphill the top speed is lower", 8, -1000, true, false, 70, -981.0659f},
        {"an empty tank coasts under throttle", 0, -100, true, false, 0, -94.4f},
        {"braking forward slows", 0, -100, false, true, 70, -92},
        {"braking forward stops, never reverses", 0, -5, true, true, 70, 0},
        {"braking backward stops at 0", 0, 5, false, true, 70, 0},
        {"braking at rest changes nothing", 0, 0, false, true, 70, 0},
    };
    standIn();
    for (const MotorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The tank is set in Main because the step takes its fuel from there.
        Main::fuelIzh2715 = c.fuel;
        car()->setRotation(c.tilt);
        movecar->backWheel.motorSpeed = c.v0;
        movecar->accelclickedIs = c.throttle;
        movecar->brakeclickedIs = c.brake;
        step();
        EXPECT_NEAR(movecar->backWheel.motorSpeed, c.expected, 1e-3f);
        EXPECT_FLOAT_EQ(movecar->speed, std::abs(c.v0) / 20);  // from the speed it started with
    }
}

// The front joint receives the motor speed as it stood before the step changed it. Step one leaves
// the front at 0 and the rear at -4.4, step two the front at -4.4 and the rear at -8.8.
TEST_F(Controller, TheFrontMotorFollowsTheRearOneStepLate) {
    build(1);
    frames(1);
    ASSERT_EQ(movecar->wheelJoints.size(), 2u);
    const float torqueFront = movecar->wheelJoints[0]->motor().maxMotorTorque;
    const float torqueRear = movecar->wheelJoints[1]->motor().maxMotorTorque;
    // A torque of zero would let the comparisons at the end pass without proving anything.
    EXPECT_GT(torqueFront, 0);
    movecar->Acceler();
    movecar->backWheel.motorSpeed = 0;
    step();
    step();
    EXPECT_FLOAT_EQ(movecar->wheelJoints[1]->motor().motorSpeed, -8.8f);
    EXPECT_FLOAT_EQ(movecar->wheelJoints[0]->motor().motorSpeed, -4.4f);
    // Each joint keeps the torque its template gave it.
    EXPECT_EQ(movecar->wheelJoints[0]->motor().maxMotorTorque, torqueFront);
    EXPECT_EQ(movecar->wheelJoints[1]->motor().maxMotorTorque, torqueRear);
}

// ---- distance, fuel and wear ----

struct FuelCase {
    const char* what;
    int indicator;
    float km;  // negative: rolling back
    float fuel;
};

// The ignition matters for forward travel alone: switched off, ten kilometres cost nothing.
// Rolling back burns by distance in either state, so both backward cases lose the same 0.8.
TEST_F(Controller, FuelBurnsWithTheIgnitionOnlyGoingForward) {
    // damage 8 per 100 km; 10 km burn 0.8.
    const FuelCase cases[] = {
        {"forward, ignition on", 1, 10, 69.2f},
        {"forward, ignition off", 0, 10, 70},
        {"backward, ignition off", 0, -10, 69.2f},
        {"backward, ignition on", 1, -10, 69.2f},
    };
    standIn();
    for (const FuelCase& c : cases) {
        SCOPED_TRACE(c.what);
        Main::fuelIzh2715 = 70;
        // The odometer adds up over steps, so both the saved value and the controller's copy go
        // back to 0. Otherwise the second case would read 20 instead of 10.
        Main::kilometersIzh2715 = 0;
        movecar->kilometers = 0;
        movecar->indicator = c.indicator;
        // drive() supplies the distance, and the step after it does the counting, burning and
        // saving.
        drive(c.km);
        step();
        EXPECT_NEAR(movecar->fuel, c.fuel, 1e-4f);
        EXPECT_NEAR(Main::fuelIzh2715, c.fuel, 1e-4f);
        EXPECT_NEAR(movecar->kilometers, std::abs(c.km), 1e-3f);  // both ways count
    }
}

// The step tests for an empty tank before it burns. 0.01 still counts as fuel, 1 km takes 8 / 100
// = 0.08, and -0.07 stays with the ignition on. The following step finds the tank below zero, sets
// it to 0 and switches off. Clamping in the same step would change this order.
TEST_F(Controller, TheStepThatDrainsTheTankLeavesItNegativeTheNextStallsTheEngine) {
    standIn();
    movecar->OnZazhiganie();
    Main::fuelIzh2715 = 0.01f;
    drive(1);
    step();
    EXPECT_NEAR(movecar->fuel, 0.01f - 0.08f, 1e-5f);
    EXPECT_EQ(movecar->indicator, 1);
    step();
    EXPECT_EQ(movecar->fuel, 0);
    EXPECT_EQ(movecar->indicator, 0);
    EXPECT_TRUE(hud("BlockGazImage")->activeSelf());
    EXPECT_FALSE(hud("OnZag")->activeSelf());
    // The throttle no longer drives.
    movecar->Acceler();
    // The pedal flag is set, but an empty tank sends the step down the coasting path, and coasting
    // from rest on the level stays at 0.
    movecar->backWheel.motorSpeed = 0;
    step();
    EXPECT_EQ(movecar->backWheel.motorSpeed, 0);
}

struct WearCase {
    const char* what;
    // The state before the step: remaining engine life, remaining pad life and brake force. One
    // kilometre takes one off each life.
    float motorRes, pads, brake;
    float km;
    float motorResAfter, accelerationAfter, damageAfter, maxSpeedAfter;
    float padsAfter, brakeAfter;
};

// Below 2000 one kilometre costs 220 * 1.75 / 2000 = 0.1925 of acceleration and adds 8 * 0.75 /
// 2000 = 0.003 to the consumption. Whether the engine is dead is judged by its life before the
// wear: 10.5 drops to 9.5 and still counts as worn, while 5 goes straight to 0 with acceleration
// 50 and 50 off the top speed per kilometre, so 2 km leave -1100. Below 1000 the pads cost 400 /
// 1000 = 0.4 of brake force. Pads that are used up set it to 200, even when 150 was left.
TEST_F(Controller, EngineAndPadsWearGoingForward) {
    // Izh2715: acceleration 220, damage 8, top -1200.
    // clang-format off
    const WearCase cases[] = {
        {"a sound engine only counts down", 5000, 3000, 400, 1,
         4999, 220, 8, -1200, 2999, 400},
        {"below 2000 the engine weakens", 2000.5f, 3000, 400, 1,
         1999.5f, 220 - 220 * 1.75f / 2000, 8 + 8 * 0.75f / 2000, -1200, 2999, 400},
        {"at 10.5 the engine is worn, not yet dead", 10.5f, 3000, 400, 1,
         9.5f, 220 - 220 * 1.75f / 2000, 8 + 8 * 0.75f / 2000, -1200, 2999, 400},
        {"a dead engine crawls and loses top speed", 5, 3000, 400, 2,
         0, 50, 8, -1100, 2998, 400},
        {"worn pads brake less", 5000, 1000.5f, 400, 1,
         4999, 220, 8, -1200, 999.5f, 400 - 400.0f / 1000},
        {"used-up pads brake at 200, more than the wear left", 5000, 8, 150, 1,
         4999, 220, 8, -1200, 0, 200},
    };
    // clang-format on
    for (const WearCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The step writes its results back to Main and to the store, so both are reset before the
        // scene is built, or one case would start with the wear of the one before.
        Main::resetToDefaults();
        store.clear();
        standIn();
        // The case's values go in after the first frame and are picked up by the next step, so the
        // wear measured belongs to that one step.
        Main::motorResCurr1 = c.motorRes;
        Main::kolodkiResCurr1 = c.pads;
        Main::brakeForceIzh2715 = c.brake;
        drive(c.km);
        step();
        EXPECT_NEAR(movecar->motorResCurr, c.motorResAfter, 1e-3f);
        EXPECT_NEAR(movecar->acceleration, c.accelerationAfter, 1e-4f);
        EXPECT_NEAR(movecar->damage, c.damageAfter, 1e-5f);
        EXPECT_NEAR(movecar->maxSpeed, c.maxSpeedAfter, 1e-3f);
        EXPECT_NEAR(movecar->kolodkiResCurr, c.padsAfter, 1e-3f);
        EXPECT_NEAR(movecar->brakeForce, c.brakeAfter, 1e-3f);
        // The state follows, except the top speed: its penalty lasts for the scene only.
        EXPECT_NEAR(Main::motorResCurr1, c.motorResAfter, 1e-3f);
        EXPECT_NEAR(Main::accelerationIzh2715, c.accelerationAfter, 1e-4f);
        EXPECT_EQ(Main::maxSpeedIzh2715, -1200);
        EXPECT_FALSE(store.hasKey("maxSpeedIzh2715"));
    }
}

// The first step takes 10.5 to 9.5 and leaves the top speed alone. The second starts from 9.5,
// finds the engine dead, and takes 50 for its one kilometre: -1200 becomes -1150.
TEST_F(Controller, AWornEngineDiesOnTheNextForwardStep) {
    standIn();
    Main::motorResCurr1 = 10.5f;
    drive(1);
    step();
    EXPECT_NEAR(movecar->motorResCurr, 9.5f, 1e-4f);
    drive(1);
    step();
    EXPECT_EQ(movecar->motorResCurr, 0);
    EXPECT_EQ(movecar->acceleration, 50);
    EXPECT_NEAR(movecar->maxSpeed, -1150, 1e-3f);
}

// Car 57 turns distance into XP, so it can show that a backward roll adds to the odometer and to
// nothing else.
TEST_F(Controller, RollingBackEarnsNoXpAndWearsNothing) {
    standIn(57);
    const float life = Main::motorResCurrAMOF15, pads = Main::kolodkiResCurrAMOF15;
    drive(-3);
    step();
    EXPECT_EQ(Main::motorResCurrAMOF15, life);
    EXPECT_EQ(Main::kolodkiResCurrAMOF15, pads);
    EXPECT_EQ(Main::bank_xp_kas, 100);
    EXPECT_NEAR(movecar->kilometers, 3, 1e-4f);
}

// 100 + 12.6 is 112.6, and the fraction is cut off, not rounded up.
TEST_F(Controller, CarFiftySevenCarriesItsXpIntoTheBank) {
    Main::bank_xp_kas = 100;
    standIn(57);
    drive(12.6f);
    step();
    EXPECT_EQ(Main::bank_xp_kas, 112);
    EXPECT_EQ(store.getInt("bank_xp_kas"), 112);
}

// ---- gauges and lamps ----

TEST_F(Controller, SpeedometerAndFuelGauge) {
    standIn();
    // Both directions must read the same: 800 / 20 = 40, and the needle stands at 40 / -0.44,
    // about -90.9 degrees.
    for (float v : {-800.0f, 800.0f}) {
        movecar->backWheel.motorSpeed = v;
        step();
        EXPECT_FLOAT_EQ(movecar->speed, 40);
        EXPECT_NEAR(hud("strelka")->localRotation(), 40 / -0.44f, 1e-3f);
    }
    // 12 / 70 is 0.171, low enough for the lamp. The needle turns -96 degrees for a full tank, so
    // it stands at 0.171 * -96 = -16.457.
    Main::fuelIzh2715 = 12;  // of 70
    step();
    EXPECT_TRUE(hud("DFuel")->activeSelf());
    EXPECT_NEAR(hud("fuelstrelka")->localRotation(), -16.457f, 1e-3f);
    // The tank is filled a little to show that the same step that lights the lamp also puts it out
    // again.
    Main::fuelIzh2715 = 15;  // 0.214
    step();
    EXPECT_FALSE(hud("DFuel")->activeSelf());
}

TEST_F(Controller, TheNeedlesStandAtTheirAngleWhateverTurnsTheCameraOrTheDial) {
    // Speed 30 and a tank of 35 in 70: the needles stand at -68.18 and -48 degrees as seen on
    // the screen. They start from the camera's own turn, but the easing takes them all the way
    // at once, and a turned dial does not add its own turn to theirs.
    struct {
        const char* what;
        float cameraTurn, dialTurn;
    } const cases[] = {
        {"nothing turned", 0, 0},
        {"the camera turned", 20, 0},
        {"the dials turned", 0, 30},
        {"both turned", -15, 45},
    };
    standIn();
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        movecar->object().setRotation(c.cameraTurn);
        hud("Canvas")->setRotation(c.dialTurn);
        Main::fuelIzh2715 = 35;
        movecar->backWheel.motorSpeed = -600;
        movecar->brakeclickedIs = true;
        step();
        // The world rotation is compared here, not the local one. With the dial turned by 30 the
        // local angle has to differ by 30 for the needle to look right on the screen.
        EXPECT_NEAR(hud("strelka")->rotation(), 30 / -0.44f, 1e-3f);
        EXPECT_NEAR(hud("fuelstrelka")->rotation(), -48, 1e-3f);
    }
}

TEST_F(Controller, ATankOfNoSizeReadsEmpty) {
    // None of these sizes gives a usable share of the tank: 70 / 0 is infinite, 70 / -70 is -1,
    // and NaN spreads through whatever it touches. The gauge takes the share as 0, so the needle
    // rests at 0 and the lamp lights.
    for (float tank : {0.0f, -70.0f, kNaN}) {
        SCOPED_TRACE(tank);
        Dvigateli::maxfuelIzh = tank;
        store.clear();
        standIn();
        step();
        EXPECT_EQ(hud("fuelstrelka")->localRotation(), 0);
        EXPECT_TRUE(hud("DFuel")->activeSelf());
        EXPECT_EQ(movecar->fuel, 70);  // the fuel itself is untouched
    }
}

// The lamps share their limits with the wear: the engine lamp lights below 2000 and the pad lamp
// below 1000. 1999 and 999 sit just under them.
TEST_F(Controller, WarningLampsAndTheBrakeSqueal) {
    standIn();
    auto* squeal = movecar->Scrip;
    Main::motorResCurr1 = 1999;
    Main::kolodkiResCurr1 = 3000;
    step();
    EXPECT_TRUE(hud("OIL")->activeSelf());
    EXPECT_FALSE(hud("DBrake")->activeSelf());
    movecar->Braker();
    EXPECT_FALSE(squeal->isPlaying());  // good pads are quiet
    movecar->DeBraker();

    Main::kolodkiResCurr1 = 999;
    step();
    EXPECT_TRUE(hud("DBrake")->activeSelf());
    movecar->Braker();
    EXPECT_EQ(movecar->brkclick, 1);
    EXPECT_TRUE(squeal->isPlaying());
    movecar->backWheel.motorSpeed = -400;  // speed 20: still squealing
    step();
    EXPECT_TRUE(squeal->isPlaying());
    movecar->backWheel.motorSpeed = -100;  // speed 5: the squeal dies as the car stops
    step();
    // The brake is still held at this point, so it is the step that silences the squeal at low
    // speed, not the release of the pedal.
    EXPECT_FALSE(squeal->isPlaying());
    movecar->DeBraker();
    EXPECT_EQ(movecar->brkclick, 0);
    EXPECT_FALSE(movecar->brakeclickedIs);
}

// Engine hum and idle loop while the ignition is on and pause when it goes off. The starter, the
// third source, is played by both switches.
TEST_F(Controller, IgnitionSwitchesSoundsAndIndicators) {
    build(1);
    frames(1);
    ASSERT_EQ(movecar->carSound.size(), 3u);
    for (auto* s : movecar->carSound) EXPECT_FALSE(s->isPlaying());  // silent at the start
    movecar->OnZazhiganie();
    EXPECT_EQ(movecar->indicator, 1);
    for (auto* s : movecar->carSound) EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(hud("Zazhiganie")->activeSelf());
    EXPECT_FALSE(hud("ZazhiganieVikl")->activeSelf());
    EXPECT_FALSE(hud("BlockGazImage")->activeSelf());
    EXPECT_TRUE(hud("OnZag")->activeSelf());
    movecar->OffZazhiganie();
    EXPECT_EQ(movecar->indicator, 0);
    // A paused source and a stopped one both fail isPlaying(), so the state itself is compared.
    EXPECT_EQ(movecar->carSound[0]->state(), platform::PlayState::Paused);
    EXPECT_EQ(movecar->carSound[1]->state(), platform::PlayState::Paused);
    EXPECT_TRUE(movecar->carSound[2]->isPlaying());  // the starter clicks off too
    EXPECT_FALSE(hud("Zazhiganie")->activeSelf());
    EXPECT_TRUE(hud("ZazhiganieVikl")->activeSelf());
    EXPECT_TRUE(hud("BlockGazImage")->activeSelf());
    EXPECT_FALSE(hud("OnZag")->activeSelf());
}

// The pitch is the forward speed over 750 and never below 0.1, so -375 gives 0.5. The volume is
// the forward speed over 500 and at most 1: -300 gives 0.6, while -1100 would give 2.2 and is held
// at 1. Rolling back counts as no forward speed. The idle sound plays at 0.3 at rest and at -300,
// and is silent at -375 and at 1500.
TEST_F(Controller, EngineSoundFollowsTheMotorSpeed) {
    build(1);
    frames(1);
    struct {
        float v, pitch, volume, idle;
    } const cases[] = {
        {0, 0.1f, 0, 0.3f},       {-375, 0.5f, 0.75f, 0}, {-1100, 1100 / 750.0f, 1, 0},
        {-300, 0.4f, 0.6f, 0.3f}, {1500, 0.1f, 0, 0},
    };
    for (auto c : cases) {
        movecar->backWheel.motorSpeed = c.v;
        movecar->brakeclickedIs = true;  // brakes hold the speed within a step
        // With the force at zero the brake path takes nothing off and coasting does not run, so
        // the sounds are compared at exactly c.v. The usual force of 400 would move the speed by 8
        // first.
        movecar->brakeForce = 0;
        Main::brakeForceIzh2715 = 0;
        step();
        EXPECT_NEAR(movecar->carSound[0]->pitch(), c.pitch, 1e-4f) << c.v;
        EXPECT_NEAR(movecar->carSound[0]->volume(), c.volume, 1e-4f) << c.v;
        EXPECT_NEAR(movecar->carSound[1]->volume(), c.idle, 1e-4f) << c.v;
    }
}

TEST_F(Controller, TheArrowKeysHoldThrottleAndBrakeAndIToggleTheIgnition) {
    standIn();
    auto* keys = movecar->object().get<KeyboardControls>();
    ASSERT_NE(keys, nullptr);
    platform::Input& input = engine.input();
    // The new input frame opens before the key changes, so the change belongs to the frame that
    // Update reads.
    auto frame = [&](auto&& change) {
        input.beginFrame();
        change();
        keys->Update();
    };
    using platform::Key;
    movecar->OnZazhiganie();  // the throttle is covered while the ignition is off
    frame([&] { input.keyDown(Key::Right); });
    EXPECT_TRUE(movecar->accelclickedIs);
    frame([] {});
    EXPECT_TRUE(movecar->accelclickedIs);  // held
    frame([&] { input.keyUp(Key::Right); });
    EXPECT_FALSE(movecar->accelclickedIs);
    frame([&] { input.keyDown(Key::Left); });
    EXPECT_TRUE(movecar->brakeclickedIs);
    EXPECT_EQ(movecar->brkclick, 1);
    frame([&] { input.keyUp(Key::Left); });
    EXPECT_FALSE(movecar->brakeclickedIs);
    EXPECT_EQ(movecar->brkclick, 0);

    movecar->OffZazhiganie();
    // Here the key goes through a whole engine frame instead of the lambda, so the component must
    // also be updated by the engine itself.
    engine.scriptKey(Key::I);
    frames(1);
    EXPECT_EQ(movecar->indicator, 1);
    engine.scriptKey(Key::I);
    frames(1);
    EXPECT_EQ(movecar->indicator, 0);
}

TEST_F(Controller, TheRightArrowIsCoveredWhileTheIgnitionIsOff) {
    standIn();
    auto* keys = movecar->object().get<KeyboardControls>();
    platform::Input& input = engine.input();
    using platform::Key;
    auto key = [&](bool down) {
        input.beginFrame();
        down ? input.keyDown(Key::Right) : input.keyUp(Key::Right);
        keys->Update();
    };
    struct Case {
        const char* what;
        bool ignition;       // on when the key goes down
        bool offWhileHeld;   // the ignition goes off (an empty tank) while the key is held
        bool heldAfterDown;  // the throttle after the press
        bool heldAfterUp;    // and after the release
    };
    const Case cases[] = {
        {"ignition off: the press does nothing", false, false, false, false},
        {"ignition on: the key holds the throttle", true, false, true, false},
        {"held when the ignition goes off, like a finger on the pedal", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the ignition afresh, since the case before may have left it in either
        // state.
        c.ignition ? movecar->OnZazhiganie() : movecar->OffZazhiganie();
        key(true);
        if (c.offWhileHeld) movecar->OffZazhiganie();
        EXPECT_EQ(movecar->accelclickedIs, c.heldAfterDown);
        key(false);
        EXPECT_EQ(movecar->accelclickedIs, c.heldAfterUp);
    }

    // Held with the ignition off, the vehicle stands; the on-screen throttle is not let go by a
    // release of the covered key.
    Main::fuelIzh2715 = 50;
    movecar->OffZazhiganie();
    key(true);
    movecar->backWheel.motorSpeed = 0;
    // Had the press counted, fifty steps of 4.4 would have brought the motor to -220.
    for (int i = 0; i < 50; ++i) step();
    EXPECT_EQ(movecar->backWheel.motorSpeed, 0.0f);
    movecar->Acceler();  // a finger on the pedal, once the cover is gone
    // The press belonging to this release was refused, so the release must not reach the throttle.
    // Otherwise letting go of the key would cancel the finger on the pedal.
    key(false);
    EXPECT_TRUE(movecar->accelclickedIs);
}

// ---- the save ----

struct WriteBackCase {
    int carnumber;
    std::vector<std::string> keys;
};

// One frame on an empty store shows exactly what a step saves. Cars 5 and 18 share one model and
// so one set of keys, car 57 adds the XP bank, and car 0 has no model and saves nothing.
TEST_F(Controller, EachStepWritesTheModelsStatisticsUnderItsOwnKeys) {
    const WriteBackCase cases[] = {
        {5,
         {"kilometersGaz53", "fuelGaz53", "motorResCurr5", "kolodkiResCurr5", "brakeForceGaz53",
          "accelerationGaz53", "damageGaz53"}},
        {18,
         {"kilometersGaz53", "fuelGaz53", "motorResCurr5", "kolodkiResCurr5", "brakeForceGaz53",
          "accelerationGaz53", "damageGaz53"}},
        {23,
         {"kilometersVIS500", "fuelVIS500", "motorResCurrVIS500", "kolodkiResCurrVIS500",
          "brakeForceVIS500", "accelerationVIS500", "damageVIS500"}},
        {57,
         {"kilometersAMOF15", "bank_xp_kas", "fuelAMOF15", "motorResCurrAMOF15",
          "kolodkiResCurrAMOF15", "brakeForceAMOF15", "accelerationAMOF15", "damageAMOF15"}},
        // No template, but the model is known: nothing drives, the fields are still written.
        {58,
         {"kilometersclick", "fuelclick", "motorResCurrclick", "kolodkiResCurrclick",
          "brakeForceclick", "accelerationclick", "damageclick"}},
        {0, {}},
    };
    for (const WriteBackCase& c : cases) {
        SCOPED_TRACE(c.carnumber);
        Main::resetToDefaults();
        store.clear();
        standIn(c.carnumber);
        // The number of keys is compared as well as their names, so a value saved under another
        // model's key fails the test too.
        EXPECT_EQ(store.size(), c.keys.size());
        for (const std::string& key : c.keys) EXPECT_TRUE(store.hasKey(key)) << key;
    }
}

// After the first step has put every figure in the store, a step writes only those it changed:
// none at a standstill, the odometer and the wear on the move (the tank too with the ignition on).
TEST_F(Controller, LaterStepsWriteOnlyTheFiguresThatChanged) {
    struct Counting : platform::MemoryStore {
        std::vector<std::string> keys;
        void setValue(std::string_view key, platform::StoreValue value) override {
            keys.emplace_back(key);
            MemoryStore::setValue(key, std::move(value));
        }
    } counting;
    standIn(5);
    GameState::attach(&counting);
    step();
    EXPECT_TRUE(counting.keys.empty());

    movecar->curpos.x -= 2;  // two units covered since the last step
    step();
    EXPECT_EQ(counting.keys,
              (std::vector<std::string>{"kilometersGaz53", "motorResCurr5", "kolodkiResCurr5"}));

    counting.keys.clear();
    movecar->indicator = 1;
    movecar->curpos.x -= 2;
    step();
    EXPECT_EQ(counting.keys, (std::vector<std::string>{"kilometersGaz53", "fuelGaz53",
                                                       "motorResCurr5", "kolodkiResCurr5"}));
    GameState::attach(&store);
}

TEST_F(Controller, ChangesMadeByTheStationsTakeEffectAtTheNextStep) {
    standIn(5);
    Main::FuelGaz53 = 33;
    Main::MotorResCurr5 = 1500;
    step();
    // The vehicle has not moved, so nothing is burnt or worn and the values must match exactly.
    EXPECT_EQ(movecar->fuel, 33);
    EXPECT_EQ(movecar->motorResCurr, 1500);
    EXPECT_TRUE(hud("OIL")->activeSelf());
}

// ---- no vehicle, and values no save should hold ----

TEST_F(Controller, WithoutAVehicleTheHudStillWorks) {
    // 58 is a known model without a template, and the other numbers have no model. In each case
    // wheelJoints stays empty, so no handler or step may index into it.
    for (int carnumber : {0, 58, 99, -3}) {
        SCOPED_TRACE(carnumber);
        Main::resetToDefaults();
        Main::money = 4321;
        build(carnumber);
        frames(3);
        EXPECT_EQ(car(), nullptr);
        EXPECT_TRUE(movecar->wheelJoints.empty());
        EXPECT_EQ(movecar->moneytext->text, "4321");
        EXPECT_EQ(movecar->kmtext->text, "0");
        movecar->OnZazhiganie();
        movecar->Acceler();
        movecar->Braker();
        frames(2);
        movecar->DeBraker();
        movecar->OffZazhiganie();
        // A share of the tank worked out without a usable tank size could be NaN, and the needle
        // would carry it on to the screen.
        EXPECT_TRUE(std::isfinite(hud("fuelstrelka")->localRotation()));
    }
}

// A step saves the odometer even when nothing drives. It must therefore start from the stored
// kilometres, because a controller counting from 0 would overwrite the 250.
TEST_F(Controller, WithoutATemplateTheStoredOdometerSurvives) {
    Main::kilometersclick = 250;
    Main::kilometersIzh2715 = 120;
    build(58);
    frames(3);
    EXPECT_EQ(store.getFloat("kilometersclick"), 250);

    // A route scene that lacks a car's template spawns nothing and keeps its kilometres too.
    build(1, flatRoad(), Vehicle::Missing);
    frames(3);
    EXPECT_EQ(car(), nullptr);
    EXPECT_EQ(store.getFloat("kilometersIzh2715"), 120);
}

// Three kinds of bad value meet here: a NaN that passes through arithmetic, an infinite limit that
// limits nothing, and an odometer too large for an int.
TEST_F(Controller, ACorruptSaveNeverFeedsThePhysicsNonsense) {
    Main::accelerationIzh2715 = kNaN;
    Main::maxSpeedIzh2715 = -kInf;
    Main::kilometersIzh2715 = 1e20f;
    build(1);
    movecar->OnZazhiganie();
    movecar->Acceler();
    frames(20);
    for (auto* joint : movecar->wheelJoints) EXPECT_TRUE(std::isfinite(joint->motor().motorSpeed));
    EXPECT_TRUE(std::isfinite(car()->position().x));
    EXPECT_TRUE(std::isfinite(car()->position().y));
    // Converting 1e20 to int is undefined in C++, so the value has to be limited before the
    // conversion. The text shows the same limited number.
    EXPECT_EQ(movecar->kiloint, INT_MAX);
    EXPECT_EQ(movecar->kmtext->text, std::to_string(INT_MAX));

    // A top speed of minus infinity with a sound rate drives at the physics' limit, not beyond.
    Main::accelerationIzh2715 = 1e30f;
    // One step at this rate would add 2e28 to the motor speed, and the top speed of minus infinity
    // does nothing to hold it.
    frames(5);
    EXPECT_TRUE(std::isfinite(movecar->backWheel.motorSpeed));
    EXPECT_TRUE(std::isfinite(car()->position().x));
    EXPECT_TRUE(std::isfinite(movecar->carSound[0]->pitch()));
}

// The sum lies past INT_MAX. Neither a signed overflow nor the conversion of a float that large
// has a defined result, so the limit must apply before the value becomes an int.
TEST_F(Controller, XpBeyondTheIntRangeSaturates) {
    Main::bank_xp_kas = INT_MAX - 1;
    standIn(57);
    drive(100);
    step();
    EXPECT_EQ(Main::bank_xp_kas, INT_MAX);
}

// ---- on the road, with the real vehicle ----

TEST_F(Controller, StandingOnTheLevelTheCarStaysPut) {
    build(1);
    frames(100);
    EXPECT_EQ(movecar->backWheel.motorSpeed, 0);
    EXPECT_NEAR(car()->position().x, 3.42f, 0.05f);
    // A kilometre is 3.807 units of road, so the 0.05 units allowed above are about 0.013 km. The
    // limit is a little wider because both directions count while the suspension settles.
    EXPECT_LT(movecar->kilometers, 0.02f);
}

// The roll starts where 2.5 * S exceeds 200. At 4 degrees it is about 137 and the car holds, at 8
// about 274 and it rolls. Downhill the motor speed turns negative and x grows, uphill the reverse.
TEST_F(Controller, OnASlopeTheCarHoldsUntilItIsSteep) {
    struct {
        float degrees;
        bool rolls;
    } const cases[] = {{-4, false}, {4, false}, {-8, true}, {8, true}};
    // The Uaz coasts down at -200: it starts to roll below about -5.85 degrees.
    for (auto c : cases) {
        SCOPED_TRACE(c.degrees);
        Main::resetToDefaults();
        build(2, tiltedRoad(c.degrees));
        frames(150);
        const float moved = car()->position().x - 3.42f;
        if (!c.rolls) {
            EXPECT_EQ(movecar->backWheel.motorSpeed, 0);
            EXPECT_NEAR(moved, 0, 0.1f);
        } else if (c.degrees < 0) {
            EXPECT_LT(movecar->backWheel.motorSpeed, 0);
            EXPECT_GT(moved, 0.5f);
        } else {
            EXPECT_GT(movecar->backWheel.motorSpeed, 0);
            EXPECT_LT(moved, -0.5f);
        }
    }
}

TEST_F(Controller, BrakingFromSpeedStopsWithoutReversing) {
    build(1);
    movecar->OnZazhiganie();
    movecar->Acceler();
    // At 4.4 a step, 200 steps allow up to -880, well past the -500 needed for a real braking
    // distance.
    frames(200);
    ASSERT_LT(movecar->backWheel.motorSpeed, -500);
    movecar->Deacceler();
    movecar->Braker();
    for (int i = 0; i < 300; ++i) {
        frames(1);
        // The sign is tested after each step because a brief reversal would be gone by the end. At
        // 8 a step, -880 takes 110 of the 300 steps.
        ASSERT_LE(movecar->backWheel.motorSpeed, 0) << "step " << i;
    }
    EXPECT_EQ(movecar->backWheel.motorSpeed, 0);
    // The motor at 0 does not prove that the body has stopped, so its own velocity is checked too.
    EXPECT_LT(std::abs(car()->get<platform::RigidBody>()->velocity().x), 0.05f);
}

TEST_F(Controller, TheOdometerCountsTheRoadInKilometres) {
    build(1);
    frames(1);  // the first frame switches the ignition off
    movecar->OnZazhiganie();
    movecar->Acceler();
    frames(400);
    // The controller counts before the physics step: one step (6.3 / 50 m) behind.
    const float travelled = (car()->position().x - 3.42f) / 3.807f;
    EXPECT_GT(travelled, 5);
    // The one step of delay is 0.126 units, or 0.126 / 3.807 = 0.033 km, which is what the
    // tolerance has to cover.
    EXPECT_NEAR(movecar->kilometers, travelled, 0.04f);
    EXPECT_EQ(movecar->kiloint, int(movecar->kilometers));
    EXPECT_NEAR(Main::fuelIzh2715, 70 - 8 * movecar->kilometers / 100, 0.01f);
    EXPECT_EQ(store.getFloat("kilometersIzh2715"), movecar->kilometers);
}

// At rest the vehicle stands at its mark, low enough for the road to show above the dashboard
// (210 of the 720-high canvas); at speed the view leads it by the way it needs to stop.
TEST_F(Controller, TheCameraKeepsTheCarAtItsMarkAndLeadsItAtSpeed) {
    build(1);
    auto* camera = movecar->object().get<platform::Camera>();
    const float restHalfHeight = camera->halfHeight;
    movecar->Acceler();
    frames(300);
    const platform::Vec3 moving = camera->worldToViewport(car()->position());
    const float ahead = (1 - moving.x) * 2 * camera->halfWidth();
    EXPECT_GT(movecar->sightNeeded(), 5.0f);
    EXPECT_GE(ahead, movecar->sightNeeded() - Movecar::kSignInsideStop - 1.5f);
    movecar->Deacceler();
    movecar->Braker();
    frames(400);
    const platform::Vec3 at = camera->worldToViewport(car()->position());
    EXPECT_NEAR(at.x, Movecar::kRestLead, 0.01f);
    EXPECT_NEAR(at.y, Movecar::kAboveDashboard + 210.0f / 720, 0.01f);
    EXPECT_NEAR(camera->halfHeight, restHalfHeight, 0.01f);
    EXPECT_EQ(movecar->object().position().z, -10);
}

}  // namespace
