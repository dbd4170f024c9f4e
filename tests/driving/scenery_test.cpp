// The scenery movers: a constant glide per physics step, a rise that ends in five seconds, and a
// choice of one placement in five.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "driving/scenery_movers.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "support/fresh_state.h"

namespace {

using platform::Vec3;
using test_support::headlessConfig;

// The direction counts only for its heading, since {3, 4} has length 5 and at speed 0.5 gives a
// step of {0.3, 0.4}. The object's world rotation then turns that step: a quarter left makes (x,
// y) into (-y, x), so {-0.4, 0.3}.
TEST(MoveObj, MovesAlongItsDirectionInItsOwnAxesEveryStep) {
    struct Case {
        const char* what;
        float parentRotation, rotation;  // degrees in the world
        Vec3 perStep;
    };
    const Case cases[] = {
        {"unturned", 0, 0, {0.3f, 0.4f, 0}},
        {"turned a quarter left", 0, 90, {-0.4f, 0.3f, 0}},
        {"turned by its parent", 90, 90, {-0.4f, 0.3f, 0}},
        {"turned back against its turned parent", 90, 0, {0.3f, 0.4f, 0}},
        {"turned further than its parent", 90, 180, {-0.3f, -0.4f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Engine engine(headlessConfig(0.02));
        MoveObj* mover = nullptr;
        engine.registerScene(1, "Sky", [&](platform::Scene& s) {
            auto& sky = s.createObject("Sky");
            sky.setPosition({-7, 3, 1});
            sky.setRotation(c.parentRotation);
            auto& o = s.createObject("Cloud", &sky);
            // The parent's offset and turn must not leak into the path: the expected positions
            // below start from this point and use only the object's own world rotation.
            o.setPosition({1, 2, 5});
            o.setRotation(c.rotation);
            mover = &o.add<MoveObj>();
            mover->mover = {3, 4};
            mover->speed = 0.5f;
        });
        engine.startScene("Sky");
        for (int i = 0; i < 3; ++i) engine.runFrame();  // three frames of 0.02 s: three steps
        Vec3 p = mover->object().position();
        EXPECT_NEAR(p.x, 1 + 3 * c.perStep.x, 1e-5);
        EXPECT_NEAR(p.y, 2 + 3 * c.perStep.y, 1e-5);
        // The direction is two-dimensional, so the depth must come through untouched and is
        // compared exactly.
        EXPECT_EQ(p.z, 5);
    }
}

TEST(MoveObj, TheStepIsPerPhysicsStepNotPerSecond) {
    // Frames of 0.04 s run two physics steps each.
    platform::Engine engine(headlessConfig(0.04));
    MoveObj* mover = nullptr;
    engine.registerScene(1, "Sky", [&](platform::Scene& s) {
        mover = &s.createObject("Bird").add<MoveObj>();
        mover->mover = {-2, 0};
        mover->speed = 0.25f;
    });
    engine.startScene("Sky");
    engine.runFrame();
    // Two steps of -0.25 make -0.5; a speed taken per second would give only -0.01 over this
    // frame.
    EXPECT_NEAR(mover->object().position().x, -0.5f, 1e-5);
}

// The step is kept between steps; a new speed, direction or turn must show in the next one.
TEST(MoveObj, ANewSpeedDirectionOrTurnTakesEffectAtTheNextStep) {
    platform::Engine engine(headlessConfig(0.02));
    MoveObj* mover = nullptr;
    engine.registerScene(1, "Sky", [&](platform::Scene& s) {
        mover = &s.createObject("Cloud").add<MoveObj>();
        mover->mover = {1, 0};
        mover->speed = 1;
    });
    engine.startScene("Sky");
    platform::SceneObject& o = mover->object();
    // Runs one frame, which is one physics step here, and compares the distance moved rather than
    // the position, so each check stands apart from the moves before it.
    auto stepBy = [&](Vec3 expected) {
        Vec3 before = o.position();
        engine.runFrame();
        Vec3 moved = o.position() - before;
        EXPECT_NEAR(moved.x, expected.x, 1e-5);
        EXPECT_NEAR(moved.y, expected.y, 1e-5);
    };
    // This first step comes before any change, so that there is a kept step which could go stale.
    stepBy({1, 0, 0});
    mover->speed = 2;
    stepBy({2, 0, 0});
    mover->mover = {0, 3};
    // The speed of 2 set above still holds and the length of {0, 3} drops out, hence {0, 2}; the
    // quarter turn below makes that {-2, 0}.
    stepBy({0, 2, 0});
    o.setRotation(90);
    stepBy({-2, 0, 0});
}

TEST(Liftmove, RisesToItsHeightAndIsGoneFiveSecondsAfterItsFirstFrame) {
    platform::Engine engine(headlessConfig(0.01));
    // The reference tests false once the object is gone, which a plain pointer could not show; the
    // component pointer is read only while the object is alive.
    platform::ObjectRef smoke;
    Liftmove* lift = nullptr;
    engine.registerScene(1, "Road", [&](platform::Scene& s) {
        auto& o = s.createObject("Smoke");
        o.setPosition({10, 1, 0});
        lift = &o.add<Liftmove>();
        smoke = &o;
    });
    engine.startScene("Road");
    engine.runFrame();
    EXPECT_EQ(lift->target, (Vec3{10, 5.34f, 1}));
    // From (10, 1, 0) to (10, 5.34, 1) is 4.454 units: at 4 a second a little over a second.
    for (int i = 1; i < 100; ++i) engine.runFrame();
    EXPECT_LT(smoke->position().y, 5.34f);
    // These bring the total to 115 frames, or 1.15 s: room for 4.6 units, more than the whole way,
    // so the exact match below also shows that the rise stops on its target without overshooting.
    for (int i = 0; i < 15; ++i) engine.runFrame();
    EXPECT_EQ(smoke->position(), (Vec3{10, 5.34f, 1}));
    // Still there just before five seconds from its first frame, gone just after.
    for (int i = 115; i < 495; ++i) engine.runFrame();
    // At 495 frames, 4.95 s, the object has to exist, or its absence at 505 frames would say
    // nothing about when it went.
    ASSERT_TRUE(smoke);
    for (int i = 0; i < 10; ++i) engine.runFrame();
    EXPECT_FALSE(smoke);
}

TEST(RndPosition, KeepsExactlyOneOfItsFivePlaces) {
    std::set<int> drawn;
    // The seeds are fixed, so the draws repeat from run to run, and 40 of them leave ample room
    // for each of the five places to come up.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        platform::EngineConfig c = headlessConfig();
        c.seed = seed;
        platform::Engine engine(c);
        RndPosition* choice = nullptr;
        platform::SceneObject* places[5] = {};
        engine.registerScene(1, "Road", [&](platform::Scene& s) {
            choice = &s.createObject("Kafe").add<RndPosition>();
            // The five separate fields are reached through their addresses so that a loop can fill
            // them in order; index 0 is Position1, matching a draw of 0.
            platform::SceneObject** fields[] = {&choice->Position1, &choice->Position2,
                                                &choice->Position3, &choice->Position4,
                                                &choice->Position5};
            for (int i = 0; i < 5; ++i) {
                places[i] = &s.createObject("Position" + std::to_string(i + 1));
                *fields[i] = places[i];
            }
        });
        engine.startScene("Road");
        engine.runFrame();
        ASSERT_GE(choice->rp, 0);
        ASSERT_LE(choice->rp, 4);
        // Checks all five places, so a second one left active fails just as a missing one does;
        // the seed is printed to make a failure repeatable.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(places[i]->activeSelf(), i == choice->rp) << seed;
        drawn.insert(choice->rp);
    }
    EXPECT_EQ(drawn.size(), 5u);  // every place comes up, 0 and 4 included
}

}  // namespace
