// One physics step of a route scene with car number 22 (the Zil130b1 tractor and its semi-trailer)
// under full throttle, through the whole game: the engine's frame with every component, the
// controller writing its statistics through to the save, trigger areas along the road. Timed in
// one run against a bare Box2D world holding the same bodies, shapes and joints, whose motors are
// driven at the speeds the game's controller gave them on the same drive (recorded once before
// the timing), so that both worlds make the same motion and meet the same contacts; both start
// over together. Target: the game's step costs at most 1.05 times the bare step.
//
// Both rigs start over before the road ends: the game by building its scene anew (some 5 ms),
// the bare world by copying the one it keeps. That is no physics step, so it is left out of the
// timings: the rigs start over between timed batches, or with the timer paused.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/vehicles/vehicle_templates.h"
#include "driving/keyboard_controls.h"
#include "driving/vehicle_controller.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/sqlite_store.h"
#include "platform/ui.h"
#include "state/game_state.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace {

constexpr int kCarNumber = 22;
constexpr float kRoadEnd = 3000;
// The rig is set back to the start once past this, at most one timed batch later (some 100
// units at the top speed), before the road ends.
constexpr float kTurnBack = 2800;
constexpr int kTriggers = 40;

// Counts what passes, as the road events' areas do.
class Gate : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider&) override { ++passed; }
    void OnTriggerStay(platform::Collider& other) override { seen += other.object().tag.size(); }
    int passed = 0;
    size_t seen = 0;
};

void buildRoute(platform::Scene& s) {
    // Right to left: a Box2D chain is solid on the right of its direction.
    std::vector<platform::Vec2> road;
    for (float x = kRoadEnd; x >= -60; x -= 0.5f) road.push_back({x, 0.7f});
    platform::Collider::chain(s.createObject("Road"), road).friction = 0.9f;
    for (int i = 0; i < kTriggers; ++i) {
        auto& gate = s.createObject("Gate" + std::to_string(i));
        gate.setPosition({20.0f + 70.0f * float(i), 2, 0});
        platform::Collider::trigger(gate, {4, 4});
        gate.add<Gate>();
    }
    auto& hud = s.createObject("Canvas");
    auto& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.setPosition({0, 0, -10});
    cam.add<platform::Camera>().halfHeight = 6;
    auto& m = cam.add<Movecar>();
    m.prefcar[kCarNumber] = content::vehiclePrefab(kCarNumber);
    m.moneytext = &s.createObject("moneytext", &hud).add<platform::Label>();
    m.kmtext = &s.createObject("kmtext", &hud).add<platform::Label>();
    m.strelka = &s.createObject("strelka", &hud);
    m.fuelstrelka = &s.createObject("fuelstrelka", &hud);
    m.OIL = &s.createObject("OIL", &hud);
    m.DBrake = &s.createObject("DBrake", &hud);
    m.DFuel = &s.createObject("DFuel", &hud);
    m.Zazhiganie = &s.createObject("Zazhiganie", &hud);
    m.ZazhiganieVikl = &s.createObject("ZazhiganieVikl", &hud);
    m.BlockGazImage = &s.createObject("BlockGazImage", &hud);
    m.OnZag = &s.createObject("OnZag", &hud);
    cam.add<KeyboardControls>();
}

// A world's joints in the order they were made (Box2D lists the newest first).
std::vector<b2Joint*> jointsInOrder(b2World& world) {
    std::vector<b2Joint*> joints;
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) joints.insert(joints.begin(), j);
    return joints;
}

// A world's wheel joints with a motor, in the order they were made.
std::vector<b2WheelJoint*> motorsOf(b2World& world) {
    std::vector<b2WheelJoint*> motors;
    for (b2Joint* j : jointsInOrder(world))
        if (j->GetType() == e_wheelJoint && static_cast<b2WheelJoint*>(j)->IsMotorEnabled())
            motors.push_back(static_cast<b2WheelJoint*>(j));
    return motors;
}

// A copy of a Box2D world: every body with its fixtures, and the wheel and hinge joints.
std::unique_ptr<b2World> cloneWorld(b2World& from, std::vector<b2WheelJoint*>& motors) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    std::vector<std::pair<b2Body*, b2Body*>> map;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        map.push_back({b, copy});
    }
    auto copyOf = [&](b2Body* b) {
        for (auto [a, c] : map)
            if (a == b) return c;
        return static_cast<b2Body*>(nullptr);
    };
    // Joints in the order they were made, as the controller finds them.
    for (b2Joint* j : jointsInOrder(from)) {
        if (j->GetType() == e_wheelJoint) {
            auto* w = static_cast<b2WheelJoint*>(j);
            b2WheelJointDef def;
            def.bodyA = copyOf(w->GetBodyA());
            def.bodyB = copyOf(w->GetBodyB());
            def.localAnchorA = w->GetLocalAnchorA();
            def.localAnchorB = w->GetLocalAnchorB();
            def.localAxisA = w->GetLocalAxisA();
            def.stiffness = w->GetStiffness();
            def.damping = w->GetDamping();
            def.enableLimit = w->IsLimitEnabled();
            def.lowerTranslation = w->GetLowerLimit();
            def.upperTranslation = w->GetUpperLimit();
            def.enableMotor = w->IsMotorEnabled();
            def.maxMotorTorque = w->GetMaxMotorTorque();
            def.motorSpeed = w->GetMotorSpeed();
            auto* made = static_cast<b2WheelJoint*>(to->CreateJoint(&def));
            if (made->IsMotorEnabled()) motors.push_back(made);
        } else if (j->GetType() == e_revoluteJoint) {
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = copyOf(r->GetBodyA());
            def.bodyB = copyOf(r->GetBodyB());
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            to->CreateJoint(&def);
        }
    }
    return to;
}

// The game: a route scene in the engine, the save attached, the throttle held.
class GameRig {
public:
    explicit GameRig(const std::filesystem::path& save) : store_(save) {
        GameState::attach(&store_);
        engine_.setStore(&store_);
        engine_.registerScene(1, "Route", buildRoute);
        start();
    }
    ~GameRig() { GameState::attach(nullptr); }

    void start() {
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
        Main::carnumber = kCarNumber;
        Main::fuelZil130b1 = 1e9f;  // never runs dry
        engine_.startScene("Route");
        engine_.runFrame();  // first frame: Start
        movecar_ = engine_.activeScene()->find("Main Camera")->get<Movecar>();
        movecar_->OnZazhiganie();
        movecar_->Acceler();
    }
    void step() { engine_.runFrame(); }
    bool pastTurnBack() const { return movecar_->prefcarclon->position().x > kTurnBack; }
    float x() const { return movecar_->prefcarclon->position().x; }

    // Drives once from the start to the turn back and starts over: the speed of every motor at
    // every step, as the controller set it, for the bare world to be driven alike.
    std::vector<std::vector<float>> recordDrive() {
        std::vector<std::vector<float>> speeds;
        start();
        while (!pastTurnBack()) {
            step();
            std::vector<float>& now = speeds.emplace_back();
            for (b2WheelJoint* m : motorsOf(world())) now.push_back(m->GetMotorSpeed());
        }
        start();
        return speeds;
    }
    b2World& world() { return engine_.activeScene()->physics().world(); }
    Movecar& movecar() { return *movecar_; }

private:
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.headless = true;
        c.fixedFrameTime = true;
        c.frameDt = 0.02;  // one physics step a frame
        return c;
    }
    platform::SqliteStore store_;
    platform::Engine engine_{config()};
    Movecar* movecar_ = nullptr;
};

// The same bodies stepped bare, the motors driven step by step at the speeds the game's
// controller gave them on the same drive, so both worlds make the same motion.
class BareRig {
public:
    // Keeps its own copy of the world as it was built, to start over from.
    BareRig(b2World& built, std::vector<std::vector<float>> speeds)
        : pristine_(cloneWorld(built, unused_)), speeds_(std::move(speeds)) {
        start();
    }
    void start() {
        motors_.clear();
        world_ = cloneWorld(*pristine_, motors_);
        chassis_ = motors_.empty() ? nullptr : motors_.front()->GetBodyA();
        next_ = 0;
    }
    void step() {
        if (next_ < speeds_.size()) {
            const std::vector<float>& now = speeds_[next_++];
            for (size_t i = 0; i < motors_.size() && i < now.size(); ++i)
                motors_[i]->SetMotorSpeed(now[i]);
        }
        world_->Step(0.02f, 8, 3);
    }
    bool pastTurnBack() const { return chassis_ && chassis_->GetPosition().x > kTurnBack; }
    float x() const { return chassis_ ? chassis_->GetPosition().x : 0; }

private:
    std::vector<b2WheelJoint*> unused_;
    std::unique_ptr<b2World> pristine_;
    std::unique_ptr<b2World> world_;
    std::vector<std::vector<float>> speeds_;
    std::vector<b2WheelJoint*> motors_;
    b2Body* chassis_ = nullptr;
    size_t next_ = 0;
};

std::filesystem::path benchSave(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("reys-driving-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / "save.db";
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A step per iteration; the start over past the turn back is left out of the timing.
template <class Rig>
void stepTimed(benchmark::State& state, Rig& rig) {
    for (auto _ : state) {
        rig.step();
        if (rig.pastTurnBack()) {
            state.PauseTiming();
            rig.start();
            state.ResumeTiming();
        }
    }
}

void BM_GameStep(benchmark::State& state) {
    auto save = benchSave("game");
    {
        GameRig game(save);
        stepTimed(state, game);
    }
    std::filesystem::remove_all(save.parent_path());
}
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond);

void BM_BareBox2dStep(benchmark::State& state) {
    auto save = benchSave("bare");
    {
        GameRig game(save);  // lends its freshly built world and its drive
        auto speeds = game.recordDrive();
        BareRig bare(game.world(), std::move(speeds));
        stepTimed(state, bare);
    }
    std::filesystem::remove_all(save.parent_path());
}
BENCHMARK(BM_BareBox2dStep)->Unit(benchmark::kMicrosecond);

// Both in one run, in alternating batches, so the machine's mood weighs on them alike: each
// pair of batches gives a ratio, which rig goes first alternates from pair to pair, and the
// figure is the median of the pairs' ratios, which a batch that met another process (a slice of
// the machine taken away for milliseconds) cannot sway as it sways the totals.
void BM_GameStepAgainstBareBox2d(benchmark::State& state) {
    constexpr int kBatch = 500;
    auto save = benchSave("compare");
    auto game = std::make_unique<GameRig>(save);
    auto speeds = game->recordDrive();
    BareRig bare(game->world(), std::move(speeds));
    double apart = 0;  // how far apart the two vehicles came, at most
    double gameSeconds = 0, bareSeconds = 0;
    int64_t steps = 0;
    std::vector<double> ratios;
    auto timed = [](auto& rig) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) rig.step();
        return secondsSince(start);
    };
    for (auto _ : state) {
        double g = 0, b = 0;
        if (ratios.size() % 2 == 0) {
            g = timed(*game);
            b = timed(bare);
        } else {
            b = timed(bare);
            g = timed(*game);
        }
        gameSeconds += g;
        bareSeconds += b;
        ratios.push_back(g / b);
        steps += kBatch;
        apart = std::max(apart, double(std::abs(game->x() - bare.x())));
        // Both start over together, so each pair of batches times the same stretch of the drive.
        if (game->pastTurnBack() || bare.pastTurnBack()) {
            game->start();
            bare.start();
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["game_us"] = gameSeconds * 1e6 / double(steps);
    state.counters["bare_us"] = bareSeconds * 1e6 / double(steps);
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["ratio_of_totals"] = gameSeconds / bareSeconds;
    state.counters["apart_units"] = apart;
    game.reset();
    std::filesystem::remove_all(save.parent_path());
}
BENCHMARK(BM_GameStepAgainstBareBox2d)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
