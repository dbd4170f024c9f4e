// Speed enforcement: the cameras' thresholds and their one fine per scene load, the braking
// zone's hold between 39 and 40, the radar warning with and without an anti-radar, and the
// radar-or-sign draw.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "road/radar_or_sign.h"
#include "road/radar_warning.h"
#include "road/road_fixture.h"
#include "road/speed_camera.h"
#include "road/speed_zone.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace {

using platform::SceneObject;

// Holds one enforcement camera per built scene. A place() call rebuilds the scene through build()
// and points camera and notice at the new objects, so a test must place a camera before it drives
// the player or trailer in with enter() and out with leave().
class Camera : public road_test::RoadScene {
protected:
    SpeedCamera* camera = nullptr;
    SceneObject* notice = nullptr;

    template <class C>
    void place() {
        build([this](platform::Scene& s, SceneObject& spot) {
            camera = &spot.add<C>();
            notice = &part(s, "prefantimoney");
            camera->prefantimoney = notice;
        });
    }
    // Turns a class name from a case table into the matching template call. A kind outside these
    // four builds nothing, so a new camera class needs its own line here; the className() check
    // confirms that the intended class was placed.
    void place(std::string_view kind) {
        if (kind == "ShtrafScript2") place<ShtrafScript2>();
        if (kind == "ShtrafScript40") place<ShtrafScript40>();
        if (kind == "ShtrafScript60") place<ShtrafScript60>();
        if (kind == "ShtrafScript80") place<ShtrafScript80>();
        ASSERT_EQ(camera->className(), kind);
    }
};

TEST_F(Camera, FinesAboveItsThresholdOnly) {
    struct Case {
        const char* camera;
        float speed;
        int32_t fine;
    };
    // Each pair straddles a threshold that is itself still allowed. ShtrafScript40 tolerates 49.0
    // and fines at 49.01, nine above the number in its name, and 60 and 80 follow the same pattern
    // with 69 and 89. ShtrafScript2 starts just above 1 and takes 1000 instead of 500.
    const Case cases[] = {
        {"ShtrafScript40", 49.0f, 0}, {"ShtrafScript40", 49.01f, 500},
        {"ShtrafScript60", 69.0f, 0}, {"ShtrafScript60", 69.01f, 500},
        {"ShtrafScript80", 89.0f, 0}, {"ShtrafScript80", 89.01f, 500},
        {"ShtrafScript2", 1.0f, 0},   {"ShtrafScript2", 1.01f, 1000},
        {"ShtrafScript40", 0.0f, 0},  {"ShtrafScript80", 130.0f, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.camera) + " at " + std::to_string(c.speed));
        // The balance is reset for each case because fines would otherwise add up. It is lower
        // than either fine on purpose: 100 - 500 gives -400 and 100 - 1000 gives -900, so a camera
        // that stopped at zero would fail.
        Main::Money = 100;
        place(c.camera);
        setSpeed(c.speed);
        enter(*player);
        EXPECT_EQ(Main::money, 100 - c.fine);  // taken whatever the balance
        EXPECT_EQ(notice->activeSelf(), c.fine > 0);
        EXPECT_EQ(click->isPlaying(), c.fine > 0);
        EXPECT_EQ(camera->i, c.fine > 0 ? 1 : 0);
        leave(*player);
        EXPECT_FALSE(notice->activeSelf());
    }
}

// The balance starts at 5000, and 100 is above the 69 threshold on all three passes. One fine
// leaves 4500, whereas a fine on each pass would leave 3500.
TEST_F(Camera, FinesOncePerSceneLoad) {
    place<ShtrafScript60>();
    setSpeed(100);
    for (int pass = 0; pass < 3; ++pass) {
        enter(*player);
        leave(*player);
    }
    EXPECT_EQ(Main::money, 4500);
}

// Speed is judged at the moment of entry. The vehicle enters at exactly 1.0, which is allowed, and
// then spends five steps inside at 50, which would cost 1000 if the camera also checked bodies
// that stay.
TEST_F(Camera, ASpeedUpInsideTheAreaIsNotFined) {
    place<ShtrafScript2>();
    setSpeed(1.0f);
    enter(*player);
    setSpeed(50);
    frames(5);
    EXPECT_EQ(Main::money, 5000);
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(Camera, OnlyTheVehicleIsFinedAndAnyBodyLeavingClearsTheNotice) {
    place<ShtrafScript40>();
    setSpeed(100);
    // The trailer goes in first at a finable speed, so the unchanged 5000 shows that it neither
    // pays nor uses up the single fine that the player gets next.
    enter(*trailer);
    EXPECT_EQ(Main::money, 5000);
    enter(*player);
    EXPECT_EQ(Main::money, 4500);
    EXPECT_TRUE(notice->activeSelf());
    // The player is still inside here, yet the trailer's exit hides the notice: leaving is not
    // filtered by body as entering is.
    leave(*trailer);
    EXPECT_FALSE(notice->activeSelf());
}

// Needs no pointer to the zone, since its effect is read from the shared car: brakeclickedIs is
// the brake's state, and brkclick moves up with each press and down with each release.
class Zone : public road_test::RoadScene {
protected:
    void SetUp() override {
        build([](platform::Scene&, SceneObject& spot) { spot.add<SpeedLimit>(); });
    }
};

// Each case holds the vehicle at one speed in the zone for five steps, the brake first pressed
// or not.
TEST_F(Zone, BrakesAtFortyReleasesAtThirtyNineAndHoldsBetween) {
    struct Case {
        float speed;
        bool brakeBefore;
        bool brakeAfter;
        int brkclickChange;  // over the five steps
    };
    // Both limits are inclusive: 40.0 brakes and 39.0 releases, while 39.01 to 39.99 leave the
    // brake as it was. The zone acts on every step without checking the current state, so five
    // steps add or take 5, and at 10.0 the count falls by 5 although the brake was never pressed.
    const Case cases[] = {
        {60.0f, false, true, 5},  {40.0f, false, true, 5},   {39.99f, false, false, 0},
        {39.5f, true, true, 0},   {39.5f, false, false, 0},  {39.01f, true, true, 0},
        {39.0f, true, false, -5}, {10.0f, false, false, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.brakeBefore ? " braked" : ""));
        // Builds a new scene for each case so that no brake carries over from the previous one;
        // the framework's own SetUp call covers only the start of the test.
        SetUp();
        setSpeed(c.speed);
        if (c.brakeBefore) car->Braker();
        // Read after the optional Braker() call, so the preset press is not counted as the zone's
        // work.
        const int before = car->brkclick;
        // The entering step counts as a stay too.
        enter(*player);
        frames(4);
        EXPECT_EQ(car->brakeclickedIs, c.brakeAfter);
        EXPECT_EQ(car->brkclick - before, c.brkclickChange);
    }
}

TEST_F(Zone, LeavingReleasesTheBrakeAndTheTrailerIsNotHeld) {
    setSpeed(60);
    enter(*trailer);
    frames(3);
    EXPECT_FALSE(car->brakeclickedIs);
    enter(*player);
    EXPECT_TRUE(car->brakeclickedIs);
    leave(*player);
    EXPECT_FALSE(car->brakeclickedIs);
    // The brake is already off at this point, so only the counter can show that the trailer's exit
    // triggers another release.
    const int after = car->brkclick;
    leave(*trailer);  // any body leaving releases once more
    EXPECT_EQ(car->brkclick, after - 1);
}

// Places the radar warning with its light wired up; the sound it plays is the scene's shared
// radarSound, which tests can also start themselves.
class Radar : public road_test::RoadScene {
protected:
    AntiRadarScript* radar = nullptr;
    SceneObject* light = nullptr;
    void SetUp() override {
        build([this](platform::Scene& s, SceneObject& spot) {
            radar = &spot.add<AntiRadarScript>();
            light = &part(s, "RadarSignal");
            radar->RadarSignal = light;
        });
    }
};

TEST_F(Radar, WithoutAnAntiRadarNeverWarns) {
    // The test relies on the state starting without an anti-radar, so it stops here if an earlier
    // value has leaked in.
    ASSERT_EQ(Dvigateli::antiradar, 0);
    setSpeed(60);
    enter(*player);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(radarSound->isPlaying());
    light->setActive(true);  // whatever shows it, an exit without an anti-radar leaves it
    leave(*player);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_EQ(radar->i, 0);
}

TEST_F(Radar, WarnsOnTheFirstPassAndFallsSilentOnEveryExit) {
    Dvigateli::Antiradar = 1;
    enter(*trailer);
    EXPECT_FALSE(light->activeSelf());
    enter(*player);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_TRUE(radarSound->isPlaying());
    // The trailer is ignored in both directions: it could not start the warning above, and its
    // exit must not end the one the player started.
    leave(*trailer);
    EXPECT_TRUE(light->activeSelf());
    leave(*player);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(radarSound->isPlaying());
    // Once more: no second warning, but the exit still silences a sound started elsewhere.
    enter(*player);
    EXPECT_FALSE(light->activeSelf());
    radarSound->play();
    leave(*player);
    EXPECT_FALSE(radarSound->isPlaying());
    EXPECT_EQ(radar->i, 1);
}

class RadarOrSign : public road_test::RoadScene {};

TEST_F(RadarOrSign, KeepsTheRadarOrTheSign) {
    int radars = 0;
    const int draws = 40;
    // Fixed seeds make the 40 draws the same on every run, so the bounds below cannot fail by
    // chance.
    for (uint64_t seed = 1; seed <= draws; ++seed) {
        SceneObject *radar = nullptr, *sign = nullptr;
        RandomRadar* choice = nullptr;
        // Reseeding has to come before build(), because the component may draw as soon as its
        // scene starts.
        engine.random().reseed(seed);
        build([&](platform::Scene& s, SceneObject& spot) {
            choice = &spot.add<RandomRadar>();
            radar = &part(s, "radar", true);
            sign = &part(s, "znak", true);
            choice->radar = radar;
            choice->znak = sign;
        });
        EXPECT_EQ(radar->activeSelf(), choice->rr == 1);
        EXPECT_EQ(sign->activeSelf(), choice->rr == 0);
        radars += choice->rr;
    }
    // With 40 draws the total must lie strictly between 10 and 30, which is loose enough for an
    // even draw but catches one that always or nearly always picks the same side.
    EXPECT_GT(radars, draws / 4);
    EXPECT_LT(radars, 3 * draws / 4);
}

}  // namespace
