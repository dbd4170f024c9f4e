// The engine behaviour that game code relies on: the order of calls, shown and hidden objects,
// triggers, deferred destroys and scene switches, background loads, motor units and angles.

#include "platform/engine.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

// Turns every callback into a text entry in a log shared by a whole test, so the order of calls
// across several objects can be compared as one list. Lifecycle entries carry the recorder's own
// id, while trigger entries carry the tag of the other body.
class Recorder : public Component {
public:
    // The log is held by reference and must outlive the engine, because a component can still
    // write its goodbye while the engine is torn down. Tests therefore declare the Log before the
    // Engine.
    Recorder(Log& log, std::string id) : log_(log), id_(std::move(id)) {}
    void Awake() override { log_.push_back("Awake " + id_); }
    void Start() override { log_.push_back("Start " + id_); }
    void Update() override { log_.push_back("Update " + id_); }
    void FixedUpdate() override { log_.push_back("Fixed " + id_); }
    void OnDestroy() override { log_.push_back("Destroy " + id_); }
    void OnTriggerEnter(Collider& o) override { log_.push_back("Enter " + o.bodyTag()); }
    void OnTriggerStay(Collider& o) override { log_.push_back("Stay " + o.bodyTag()); }
    void OnTriggerExit(Collider& o) override { log_.push_back("Exit " + o.bodyTag()); }

private:
    Log& log_;
    std::string id_;
};

// Runs a callback in the first Update after Start.
class OnFirstUpdate : public Component {
public:
    explicit OnFirstUpdate(std::function<void(Component&)> f) : f_(std::move(f)) {}
    void Update() override {
        // The exchange empties f_ before the callback runs, so later Updates find nothing to call.
        // The component is passed in so that the callback can reach its scene and engine.
        if (f_) std::exchange(f_, nullptr)(*this);
    }

private:
    std::function<void(Component&)> f_;
};

// Gives each runFrame a fixed length of dt seconds instead of measured time, so the number of
// physics steps and the length of waits depend only on the frames run. A dt of 0.02 matches the
// physics step and yields one step per frame.
EngineConfig headless(double dt = 1.0 / 60.0) {
    EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = true;
    c.frameDt = dt;
    return c;
}

// Matches whole entries, so "Enter player" does not also count "Enter player2".
long count(const Log& log, const std::string& entry) {
    return std::count(log.begin(), log.end(), entry);
}

// Finds the first occurrence. An absent entry gives log.size(), an index past every real one.
size_t indexOf(const Log& log, const std::string& entry) {
    auto it = std::find(log.begin(), log.end(), entry);
    return size_t(it - log.begin());
}

}  // namespace

TEST(Engine, LifecycleRunsInCreationOrderAndFrameOrder) {
    Log log;
    Engine engine(headless(0.02));
    engine.registerScene(0, "A", [&](Scene& s) {
        s.createObject("one").add<Recorder>(log, "1");
        s.createObject("two").add<Recorder>(log, "2");
    });
    engine.startScene("A");
    // Awake has already run inside startScene, before any frame. The log is cleared next so that
    // the first frame's calls can be compared on their own.
    EXPECT_EQ(log, (Log{"Awake 1", "Awake 2"}));
    log.clear();
    engine.runFrame();
    // Starts, then one physics step (0.02 s frame), then the updates.
    EXPECT_EQ(log, (Log{"Start 1", "Start 2", "Fixed 1", "Fixed 2", "Update 1", "Update 2"}));
}

TEST(Engine, PhysicsStepsFollowTheAccumulator) {
    Log log;
    Engine engine(headless(1.0 / 60.0));
    engine.registerScene(0, "A", [&](Scene& s) { s.createObject("o").add<Recorder>(log, "o"); });
    engine.startScene("A");
    // 60 frames of 1/60 s add up to 1 s, and 1 / 0.02 = 50 steps. With fewer steps than frames, at
    // least ten frames run no physics step, yet each of them still runs Update.
    for (int i = 0; i < 60; ++i) engine.runFrame();
    // One second of frames is fifty 0.02 s steps.
    EXPECT_EQ(count(log, "Fixed o"), 50);
    EXPECT_EQ(count(log, "Update o"), 60);
}

TEST(Engine, HiddenObjectsGetNoCallsAndWakeWhenFirstShown) {
    Log log;
    Engine engine(headless());
    SceneObject* hidden = nullptr;
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& parent = s.createObject("parent");
        // The parent is hidden before the child exists, so the child's recorder is added to an
        // object that is already out of sight.
        parent.setActive(false);
        hidden = &parent.createChild("child");
        hidden->add<Recorder>(log, "h");
    });
    engine.startScene("A");
    for (int i = 0; i < 5; ++i) engine.runFrame();
    EXPECT_TRUE(log.empty());
    // Only the parent was switched off. The child counts as hidden because an ancestor is.
    EXPECT_FALSE(hidden->activeInHierarchy());

    hidden->parent()->setActive(true);
    EXPECT_EQ(log, (Log{"Awake h"}));  // at once
    engine.runFrame();
    // Guards the log[1] access below. The whole log is not compared, because a frame of 1/60 s
    // need not contain a physics step.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "Start h");
    EXPECT_EQ(count(log, "Start h"), 1);

    hidden->parent()->setActive(false);
    log.clear();
    engine.runFrame();
    EXPECT_TRUE(log.empty());
    hidden->parent()->setActive(true);
    engine.runFrame();
    EXPECT_EQ(count(log, "Awake h") + count(log, "Start h"), 0);  // once per life
    EXPECT_EQ(count(log, "Update h"), 1);
}

TEST(Engine, TriggersReportEnterStayExitWithTheOtherTag) {
    Log log;
    Engine engine(headless(0.02));
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& zone = s.createObject("zone");
        zone.tag = "zone";
        zone.setPosition({0, 0});
        // The zone gets no RigidBody of its own, yet its collider takes part in contacts. Its
        // recorder is the one that hears the events, since the box carries none.
        Collider::trigger(zone, {4, 1});
        zone.add<Recorder>(log, "zone");

        auto& box = s.createObject("box");
        box.tag = "player";
        box.setPosition({0, 3});
        box.add<RigidBody>();
        Collider::box(box, {0.5f, 0.5f});
    });
    engine.startScene("A");
    // 120 frames of 0.02 s are 2.4 s of falling, enough for the box to start above the zone, pass
    // through it and leave on the other side.
    for (int i = 0; i < 120; ++i) engine.runFrame();
    EXPECT_EQ(count(log, "Enter player"), 1);
    EXPECT_EQ(count(log, "Exit player"), 1);
    size_t enter = indexOf(log, "Enter player"), exit = indexOf(log, "Exit player");
    // The loop below walks from enter to exit, so the order must hold before it runs.
    ASSERT_LT(enter, exit);
    // Stay every physics step while overlapping: the fall through 1 + 0.5 units takes steps.
    long stays = count(log, "Stay player");
    EXPECT_GE(stays, 3);
    long fixedBetween = 0;
    // "Fixed zone" appears once per physics step and so serves as a step counter. If the body
    // enters in step 20 and leaves in step 45, 25 such entries lie between, and 25 stays are
    // required.
    for (size_t i = enter; i < exit; ++i) fixedBetween += log[i] == "Fixed zone";
    EXPECT_EQ(stays, fixedBetween);
}

TEST(Engine, ABodyOfSeveralShapesEntersATriggerOnce) {
    Log log;
    Engine engine(headless(0.02));
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& zone = s.createObject("zone");
        Collider::trigger(zone, {4, 1});
        zone.add<Recorder>(log, "zone");
        auto& truck = s.createObject("truck");
        truck.tag = "player";
        truck.setPosition({0, 3});
        // The only RigidBody of the truck sits on the root. The parts below have colliders but no
        // body, so their shapes belong to this one and are reported under its tag.
        truck.add<RigidBody>();
        // The shapes sit on untagged parts: their contacts are the truck's.
        Collider::box(s.createObject("frame", &truck), {1.5f, 0.4f});
        Collider::box(s.createObject("cab", &truck), {0.5f, 0.5f}, {0.5f, 0.45f});
        auto& trailer = s.createObject("trailer");
        trailer.tag = "player2";
        trailer.setPosition({-1.2f, 3});
        trailer.add<RigidBody>();
        Collider::box(trailer, {0.8f, 0.4f});
    });
    engine.startScene("A");
    for (int i = 0; i < 120; ++i) engine.runFrame();
    // Two shapes pass through the zone, but events are counted per body: one Enter when the body
    // arrives and one Exit when it has left, with no extra pair for the second shape.
    EXPECT_EQ(count(log, "Enter player"), 1);
    EXPECT_EQ(count(log, "Exit player"), 1);
    EXPECT_EQ(count(log, "Enter player2"), 1);  // another body is another entry
}

TEST(Engine, HiddenTriggerIsDisabled) {
    Log log;
    Engine engine(headless(0.02));
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& zone = s.createObject("zone");
        Collider::trigger(zone, {4, 1});
        zone.add<Recorder>(log, "zone");
        // Here the box makes the same drop as in the enter, stay and exit test, where it does
        // enter. A count of zero therefore comes from the zone being hidden and not from a box
        // that missed it.
        zone.setActive(false);
        auto& box = s.createObject("box");
        box.tag = "player";
        box.setPosition({0, 3});
        box.add<RigidBody>();
        Collider::box(box, {0.5f, 0.5f});
    });
    engine.startScene("A");
    for (int i = 0; i < 120; ++i) engine.runFrame();
    EXPECT_EQ(count(log, "Enter player"), 0);
}

TEST(Engine, DestroyIsDeferredToTheEndOfTheFrame) {
    Log log;
    Engine engine(headless());
    ObjectRef ref;
    bool seenLater = false;
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& victim = s.createObject("victim");
        victim.add<Recorder>(log, "v");
        // The ref turns false once the object is gone, so the test can ask about the victim after
        // the frame. A plain pointer could not be tested that way.
        ref = ObjectRef(&victim);
        s.createObject("killer").add<OnFirstUpdate>([&](Component& c) {
            ref->destroy();
            // Looks the victim up right after destroy() in the same Update. It must still be
            // found, because removal waits for the end of the frame.
            seenLater = c.scene().find("victim") != nullptr;
        });
    });
    engine.startScene("A");
    engine.runFrame();
    EXPECT_TRUE(seenLater);
    EXPECT_FALSE(ref);
    EXPECT_EQ(count(log, "Destroy v"), 1);
    EXPECT_EQ(engine.activeScene()->find("victim"), nullptr);
}

// A process that ends without destroying the engine still lets every scene say goodbye: the
// woken components once each (the hidden one never woke and gets none), the background-built
// scene too, and destroying the engine afterwards says nothing more.
TEST(Engine, LeavingTheScenesSaysGoodbyeOnce) {
    Log log;
    // Held by pointer so that the engine can be destroyed in the middle of the test while the log
    // lives on to be checked.
    auto engine = std::make_unique<Engine>(headless());
    engine->registerScene(0, "A", [&](Scene& s) {
        s.createObject("shown").add<Recorder>(log, "a");
        auto& hidden = s.createObject("hidden");
        hidden.setActive(false);
        hidden.add<Recorder>(log, "hidden");
    });
    engine->registerScene(1, "B", [&](Scene& s) { s.createObject("b").add<Recorder>(log, "b"); });
    engine->startScene("A");
    auto load = engine->loadSceneAsync(1);
    // With the gate closed, B is built in the background but never entered, so two scenes hold
    // woken components when leaveScenes is called.
    load->allowSceneActivation = false;
    for (int i = 0; i < 3; ++i) engine->runFrame();
    // Shows that a background-built scene wakes its components before it becomes active. Without
    // this the goodbye expected from b below would have no basis.
    ASSERT_EQ(count(log, "Awake b"), 1);
    engine->leaveScenes();
    EXPECT_EQ(count(log, "Destroy a"), 1);
    EXPECT_EQ(count(log, "Destroy b"), 1);
    EXPECT_EQ(count(log, "Destroy hidden"), 0);
    // The active scene can still be reached after leaving, and is only marked as left. Its objects
    // go away with the engine, which must not send a second round of goodbyes.
    EXPECT_TRUE(engine->activeScene()->left());
    engine.reset();
    EXPECT_EQ(count(log, "Destroy a"), 1);
    EXPECT_EQ(count(log, "Destroy b"), 1);
}

TEST(Engine, LoadSceneSwitchesAfterTheCurrentFrame) {
    Log log;
    Engine engine(headless());
    engine.registerScene(0, "A", [&](Scene& s) {
        // "first" is created before "second", so its Update runs earlier. The update of a2 thus
        // falls after the load request and shows that the frame is finished in the old scene.
        s.createObject("first").add<OnFirstUpdate>([&](Component& c) {
            c.engine().loadScene("B");
            log.push_back("asked");
        });
        s.createObject("second").add<Recorder>(log, "a2");
    });
    engine.registerScene(1, "B", [&](Scene& s) { s.createObject("b").add<Recorder>(log, "b"); });
    int switches = 0;
    engine.onSceneSwitch = [&] { ++switches; };
    engine.startScene("A");
    engine.runFrame();
    EXPECT_EQ(engine.activeScene()->name(), "B");
    // The rest of the frame ran in A, the old scene said goodbye, B woke.
    EXPECT_LT(indexOf(log, "asked"), indexOf(log, "Update a2"));
    EXPECT_LT(indexOf(log, "Update a2"), indexOf(log, "Destroy a2"));
    EXPECT_LT(indexOf(log, "Destroy a2"), indexOf(log, "Awake b"));
    // The callback is set before startScene, so entering A counts as the first switch and the
    // change to B as the second.
    EXPECT_EQ(switches, 2);
}

TEST(Engine, BackgroundLoadNeverCompletesInTheCallingFrame) {
    Engine engine(headless());
    std::shared_ptr<AsyncLoad> load;
    engine.registerScene(0, "A", [&](Scene& s) {
        s.createObject("o").add<OnFirstUpdate>(
            [&](Component& c) { load = c.engine().loadSceneAsync(5); });
    });
    engine.registerScene(5, "Route", [](Scene& s) { s.createObject("road"); });
    engine.startScene("A");
    engine.runFrame();
    ASSERT_TRUE(load);
    // The request came from an Update in this very frame, and the scene must not be finished
    // before the frame ends. Callers can therefore still close the gate on the returned load.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeScene()->name(), "A");
    // Built in the next frame's deferred work, with the gate open it enters at once.
    engine.runFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.activeScene()->name(), "Route");
    EXPECT_EQ(engine.activeScene()->buildIndex(), 5);
}

TEST(Engine, ClosedGateHoldsABuiltSceneUntilOpened) {
    Engine engine(headless());
    std::shared_ptr<AsyncLoad> load;
    engine.registerScene(0, "A", [&](Scene& s) {
        s.createObject("o").add<OnFirstUpdate>([&](Component& c) {
            load = c.engine().loadSceneAsync(5);
            // Closed in the same callback that asks for the load, before any later frame can build
            // the scene and enter it.
            load->allowSceneActivation = false;
        });
    });
    engine.registerScene(5, "Route", [](Scene& s) { s.createObject("road"); });
    engine.startScene("A");
    for (int i = 0; i < 10; ++i) engine.runFrame();
    EXPECT_EQ(engine.activeScene()->name(), "A");
    // Progress reaches 1 once the scene is built, even though it is not entered. Full progress
    // therefore does not mean that the switch has happened.
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    load->allowSceneActivation = true;
    // One frame after opening the gate is enough, since the scene has long been built.
    engine.runFrame();
    EXPECT_EQ(engine.activeScene()->name(), "Route");
}

TEST(Engine, RoutinesWaitFramesAndSeconds) {
    Log log;
    Engine engine(headless(0.1));
    struct Waiter : Component {
        // A local struct cannot use the test's local variables, so the log comes in as a pointer.
        // It is set in the scene builder, before Start runs the routine.
        Log* log;
        // Runs up to each co_await and resumes in a later frame. It reads log through the
        // component, so the Waiter must still exist whenever the routine resumes.
        Routine run() {
            log->push_back("begin");
            co_await nextFrame();
            log->push_back("next");
            co_await waitSeconds(0.5);
            log->push_back("later");
        }
        void Start() override { scene().startRoutine(*this, run()); }
    };
    engine.registerScene(0, "A", [&](Scene& s) { s.createObject("w").add<Waiter>().log = &log; });
    engine.startScene("A");
    // Start hands the routine over and "begin" is logged in this same frame, so the first part
    // does not wait for the next one.
    engine.runFrame();
    EXPECT_EQ(log, (Log{"begin"}));
    engine.runFrame();
    EXPECT_EQ(log, (Log{"begin", "next"}));
    // The wait began in the second frame. Four more frames of 0.1 s make 0.4 s, which is still
    // short of 0.5 s.
    for (int i = 0; i < 4; ++i) engine.runFrame();
    EXPECT_EQ(log.size(), 2u);
    engine.runFrame();  // 0.5 s after the wait began
    EXPECT_EQ(log, (Log{"begin", "next", "later"}));
}

TEST(Physics, WheelMotorTakesDegreesPerSecond) {
    Engine engine(headless(0.02));
    WheelJoint* joint = nullptr;
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& chassis = s.createObject("chassis");
        // A static chassis stays put, so the measured joint speed is that of the wheel alone.
        chassis.add<RigidBody>().type = BodyType::Static;
        Collider::box(chassis, {2, 0.5f});
        auto& wheel = s.createObject("wheel");
        wheel.setPosition({1, -1});
        wheel.add<RigidBody>();
        Collider::circle(wheel, 0.3f).groupIndex = -1;
        joint = &chassis.add<WheelJoint>();
        joint->wheel = &wheel;
        // The anchor matches the wheel's position, so the joint starts with the wheel at its
        // place. The chassis is left at its default position.
        joint->anchor = {1, -1};
        // Box2D itself works in radians per second, so -360 degrees has to become about -6.283 on
        // the way in and be turned back on the way out. The sign must survive both ways.
        joint->initialMotor = {-360, 1000};
    });
    engine.startScene("A");
    // 60 steps of 0.02 s give the motor 1.2 s to bring the wheel up to speed.
    for (int i = 0; i < 60; ++i) engine.runFrame();
    EXPECT_NEAR(joint->jointSpeedDegrees(), -360.0f, 1.0f);
    EXPECT_FLOAT_EQ(joint->motor().motorSpeed, -360.0f);
}

// Box2D's profile timers are the program's own, which read no clock: a step that takes a few
// milliseconds (a contact callback that waits) leaves the profile at zero.
TEST(Physics, Box2dStepsReadNoClockForTheirProfile) {
    // The world keeps only a pointer to the listener, so it is declared before the world and
    // outlives it.
    struct SlowContacts : b2ContactListener {
        int calls = 0;
        void PreSolve(b2Contact*, const b2Manifold*) override {
            ++calls;
            // PreSolve runs inside Step, so a timer that read a real clock would show at least
            // these 3 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    } listener;
    b2World world({0, -9.8f});
    world.SetContactListener(&listener);
    b2BodyDef groundDef;
    b2PolygonShape groundBox;
    groundBox.SetAsBox(5, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&groundBox, 0);
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    // The top of the ground is at 0.5 and the bottom of the ball at 0.99 - 0.5 = 0.49. They
    // overlap by 0.01 from the start, so the contact callback does not have to wait for a fall.
    ballDef.position = {0, 0.99f};
    b2CircleShape ball;
    ball.m_radius = 0.5f;
    world.CreateBody(&ballDef)->CreateFixture(&ball, 1);
    for (int i = 0; i < 3; ++i) world.Step(0.02f, 8, 3);
    // If no contact had been reported, no step would have been slowed down and a zero profile
    // would prove nothing.
    ASSERT_GT(listener.calls, 0);
    const b2Profile& p = world.GetProfile();
    EXPECT_EQ(p.step, 0.0f);
    EXPECT_EQ(p.collide + p.solve + p.solveInit + p.solveVelocity + p.solvePosition + p.broadphase +
                  p.solveTOI,
              0.0f);
}

TEST(Physics, BodyAngleIsReportedInZeroTo360) {
    struct Case {
        float set, expected;
    } cases[] = {{0, 0}, {-30, 330}, {725, 5}, {359.5f, 359.5f}, {-720, 0}};
    for (auto [set, expected] : cases) {
        Engine engine(headless());
        RigidBody* body = nullptr;
        engine.registerScene(0, "A", [&](Scene& s) {
            auto& o = s.createObject("o");
            o.setRotation(set);
            body = &o.add<RigidBody>();
            // A static body is not turned by the simulation, so the angle read back is the one
            // that was set. No frame is run before reading it.
            body->type = BodyType::Static;
        });
        engine.startScene("A");
        EXPECT_NEAR(body->angleDegrees(), expected, 1e-3) << "set " << set;
        // The tolerance above would accept a slightly negative angle such as -0.0005 for an
        // expected 0. These two checks hold the result to the half-open range exactly.
        EXPECT_GE(body->angleDegrees(), 0.0f);
        EXPECT_LT(body->angleDegrees(), 360.0f);
    }
}

TEST(Physics, DestroyingAVehicleMidContactIsSafe) {
    Engine engine(headless(0.02));
    ObjectRef car;
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& zone = s.createObject("zone");
        // The zone surrounds the car and its wheel, so both are inside a trigger at the moment
        // they are destroyed.
        Collider::trigger(zone, {4, 4});
        auto& chassis = s.createObject("car");
        chassis.add<RigidBody>();
        Collider::box(chassis, {1, 0.5f});
        // The wheel is a child of the chassis but has its own body, so destroying the car has to
        // remove two bodies and the joint between them.
        auto& wheel = chassis.createChild("wheel");
        wheel.setPosition({0.4f, -0.4f});
        wheel.add<RigidBody>();
        Collider::circle(wheel, 0.2f);
        auto& j = chassis.add<WheelJoint>();
        j.wheel = &wheel;
        j.anchor = {0.4f, -0.4f};
        car = ObjectRef(&chassis);
    });
    engine.startScene("A");
    // Two frames let the contacts with the zone form before the car is destroyed.
    engine.runFrame();
    engine.runFrame();
    car->destroy();
    engine.runFrame();
    EXPECT_FALSE(car);
    // Further steps would run over a joint or contact left behind by the destroyed bodies, so the
    // test keeps simulating before it counts.
    for (int i = 0; i < 10; ++i) engine.runFrame();
    EXPECT_EQ(engine.activeScene()->physics().bodyCount(), 1u);  // the zone's own static body
}

TEST(Engine, HiddenObjectsFallSilent) {
    Engine engine(headless());
    AudioSource* source = nullptr;
    engine.registerScene(0, "A", [&](Scene& s) {
        auto clip = std::make_shared<AudioClip>();
        // Every sample has the same value, so the peak of a mixed block reflects the current
        // volume and not the position in the clip.
        clip->samples.assign(44100, 0.5f);
        source = &s.createObject("engine").add<AudioSource>();
        source->clip = clip;
        source->loop = true;
    });
    engine.startScene("A");
    source->play();
    // Pulls one block straight from the mixer and returns its highest absolute sample. Each call
    // also moves playback and any volume change forward, so a call whose result is dropped still
    // has an effect.
    auto loudness = [&] {
        std::vector<float> out(512);
        engine.audio().mix(out.data(), int(out.size()));
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    };
    EXPECT_GT(loudness(), 0.1f);
    source->object().setActive(false);
    loudness();  // the volume glides down
    EXPECT_LT(loudness(), 1e-4f);
    // Hiding mutes the source without stopping it. That is why showing the object again brings the
    // sound back with no new play().
    EXPECT_EQ(source->state(), PlayState::Playing);
    source->object().setActive(true);
    // Dropped for the same reason as above: the volume needs a block to rise again.
    loudness();
    EXPECT_GT(loudness(), 0.1f);
}

TEST(Engine, ClipsAreSynthesizedOnlyWhenAMixerCanHearThem) {
    int made = 0;
    auto clip = std::make_shared<AudioClip>();
    // Samples are produced on demand by this function, and the counter shows how often that
    // happens.
    clip->make = [&made] {
        ++made;
        return std::vector<float>(100, 0.5f);
    };
    Engine engine(headless());
    AudioSource* source = nullptr;
    engine.registerScene(0, "A", [&](Scene& s) {
        source = &s.createObject("radio").add<AudioSource>();
        source->clip = clip;
    });
    engine.startScene("A");
    source->play();
    engine.runFrame();
    EXPECT_EQ(made, 0);  // no device, nothing to hear
    EXPECT_EQ(source->state(), PlayState::Playing);
    // ready() runs make when the samples are missing and returns the clip with them filled in. The
    // second call finds them in place, so made stays at 1.
    EXPECT_EQ(clip->ready().samples.size(), 100u);
    clip->ready();
    EXPECT_EQ(made, 1);
}

// The frame keeps lists of the components that do work in each phase; changes made during a
// frame reach them exactly as they reach a walk over every component.
TEST(Engine, ChangesMidFrameGiveTheSameCalls) {
    Log log;
    Engine engine(headless(0.02));
    // Overrides FixedUpdate alone, so it belongs to the physics phase and must not turn up in any
    // other.
    struct FixedOnly : Component {
        Log* log;
        void FixedUpdate() override { log->push_back("Fixed quiet"); }
    };
    // Acts during its Update in the second frame, between the components before and after it.
    struct Director : Component {
        std::function<void()> act;
        int frames = 0;
        void Update() override {
            // Waits for the second frame so that the objects visible from the start have had their
            // Start, and the log of that frame holds only regular calls and the effects of act.
            if (++frames == 2 && act) act();
        }
    };
    SceneObject *early = nullptr, *late = nullptr, *hidden = nullptr, *shown = nullptr;
    engine.registerScene(0, "A", [&](Scene& s) {
        early = &s.createObject("early");
        early->add<Recorder>(log, "early");
        s.createObject("plain").add<Component>();  // no hooks of its own
        s.createObject("quiet").add<FixedOnly>().log = &log;
        auto& director = s.createObject("director").add<Director>();
        late = &s.createObject("late");
        late->add<Recorder>(log, "late");
        hidden = &s.createObject("hidden");
        hidden->add<Recorder>(log, "hidden");
        shown = &s.createObject("shown");
        shown->setActive(false);
        shown->add<Recorder>(log, "shown");
        // s is a parameter of the builder, which has returned long before act runs. The named
        // capture binds to the Scene object itself.
        director.act = [&, &scene = s] {
            log.push_back("act");
            early->setActive(false);  // already updated this frame
            late->destroy();          // still updated this frame, gone by the next
            hidden->setActive(false);
            shown->setActive(true);  // wakes at once, starts next frame
            scene.createObject("added").add<Recorder>(log, "added");
        };
    });
    engine.startScene("A");
    engine.runFrame();
    log.clear();
    engine.runFrame();
    // All Fixed calls come before the changes, so early, late and hidden still appear there.
    // "Update hidden" is missing because the object was hidden before its turn, and the two new
    // arrivals only wake, with no Update until they have started.
    EXPECT_EQ(log, (Log{"Fixed early", "Fixed quiet", "Fixed late", "Fixed hidden", "Update early",
                        "act", "Awake shown", "Awake added", "Update late", "Destroy late"}));
    log.clear();
    engine.runFrame();
    // The objects hidden and the one destroyed in the last frame have dropped out. Newcomers get
    // Start first and then take part in both phases of the same frame.
    EXPECT_EQ(log, (Log{"Start shown", "Start added", "Fixed quiet", "Fixed shown", "Fixed added",
                        "Update shown", "Update added"}));
    log.clear();
    early->setActive(true);
    engine.runFrame();
    // The returning object goes back to its place in creation order, ahead of "quiet", and is not
    // appended at the end. It gets neither Awake nor Start again.
    EXPECT_EQ(log, (Log{"Fixed early", "Fixed quiet", "Fixed shown", "Fixed added", "Update early",
                        "Update shown", "Update added"}));
}

// A child destroyed along with its parent, directly or from a goodbye, leaves once.
TEST(Engine, DestroyingAParentAndItsChildInOneFrame) {
    Log log;
    Engine engine(headless());
    struct TakesChildAlong : Component {
        SceneObject* child = nullptr;
        // Asks for the child's destruction while the parent's own is already under way, so the
        // child is reached both through its parent and through this call.
        void OnDestroy() override { child->destroy(); }
    };
    SceneObject *parent = nullptr, *child = nullptr, *other = nullptr;
    engine.registerScene(0, "A", [&](Scene& s) {
        parent = &s.createObject("parent");
        parent->add<Recorder>(log, "parent");
        child = &parent->createChild("child");
        child->add<Recorder>(log, "child");
        other = &s.createObject("other");
        auto& grandchild = other->createChild("grandchild");
        grandchild.add<Recorder>(log, "grandchild");
        other->add<TakesChildAlong>().child = &grandchild;
    });
    engine.startScene("A");
    engine.runFrame();
    parent->destroy();
    // The child is still a valid object here, because the parent's destroy() only takes effect in
    // the next frame. It is now due to go twice: by its own request and along with its parent.
    child->destroy();
    other->destroy();
    engine.runFrame();
    EXPECT_EQ(count(log, "Destroy parent"), 1);
    EXPECT_EQ(count(log, "Destroy child"), 1);
    EXPECT_EQ(count(log, "Destroy grandchild"), 1);
    // All three top-level requests have been carried out in the one frame, so no root object is
    // left in the scene.
    EXPECT_TRUE(engine.activeScene()->roots().empty());
}
