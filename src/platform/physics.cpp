#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/scene.h"
#include "platform/scene_object.h"

namespace platform {

namespace {
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// With REYS_STEP_CLOCK set in the environment, the run sums the wall time spent inside
// b2World::Step, two clock reads around each step, and says it on stderr as the process ends:
// what Box2D alone takes of a run, the floor beside which bench/route_bench shows the drive.
// The variable is read once, as the program starts; without it a step pays one test of a flag.
struct StepClock {
    using Clock = std::chrono::steady_clock;
    const bool on = std::getenv("REYS_STEP_CLOCK") != nullptr;
    long long steps = 0;
    Clock::duration inside{};

    bool said = false;

    void say() {
        if (!on || said) return;
        said = true;
        std::fprintf(stderr, "reys: b2World::Step ran %lld times in %.6f s\n", steps,
                     std::chrono::duration<double>(inside).count());
    }
    ~StepClock() { say(); }
};
StepClock stepClock;

// Box2D keeps its user data as an integer.
Collider* colliderOf(b2Fixture* f) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// The components that hear a trigger contact of this collider: its own object's, and the body's
// object's when the shape sits on a child of it. `targets` is scratch space.
void dispatch(Collider& self, Collider& other, void (Component::*hook)(Collider&),
              Component::Hook which, std::vector<Component*>& targets) {
    SceneObject& o = self.object();
    if (!o.activeInHierarchy() || o.destroyed()) return;
    // Copy: a hook may add components.
    targets.clear();
    for (auto& c : o.components())
        if (!c->skips(which)) targets.push_back(c.get());
    if (RigidBody* body = self.attachedBody(); body && &body->object() != &o) {
        for (auto& c : body->object().components())
            if (!c->skips(which)) targets.push_back(c.get());
    }
    for (Component* c : targets) (c->*hook)(other);
}
}  // namespace

void sayStepClock() { stepClock.say(); }

// Contacts that involve a sensor, counted per pair of colliders (a collider may own several
// fixtures). Enter and Exit are decided from the counts after each step.
struct PhysicsWorld::Listener : public b2ContactListener, public b2DestructionListener {
    struct Pair {
        int touching = 0;
        bool wasTouching = false;
    };
    std::map<std::pair<Collider*, Collider*>, Pair> pairs;
    // Scratch lists of a step's trigger events, kept to spare the allocations.
    std::vector<std::pair<Collider*, Collider*>> entered, exited, staying;
    std::vector<Component*> targets;

    // A trigger area takes part as itself, a solid shape as its body's proxy.
    static Collider* participant(b2Fixture* f) {
        Collider* c = colliderOf(f);
        if (!c || f->IsSensor()) return c;
        RigidBody* body = c->attachedBody();
        return body && body->triggerProxy() ? body->triggerProxy() : c;
    }
    static std::pair<Collider*, Collider*> key(b2Contact* contact) {
        Collider* a = participant(contact->GetFixtureA());
        Collider* b = participant(contact->GetFixtureB());
        if (b < a) std::swap(a, b);
        return {a, b};
    }
    static bool isTriggerContact(b2Contact* contact) {
        return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
    void BeginContact(b2Contact* contact) override {
        if (!isTriggerContact(contact)) return;
        auto k = key(contact);
        if (!k.first || !k.second) return;
        pairs[k].touching++;
    }
    void EndContact(b2Contact* contact) override {
        if (!isTriggerContact(contact)) return;
        auto it = pairs.find(key(contact));
        if (it != pairs.end() && it->second.touching > 0) it->second.touching--;
    }
    void SayGoodbye(b2Joint* joint) override {
        auto* c = reinterpret_cast<PhysicsComponent*>(  // NOLINT(performance-no-int-to-ptr)
            joint->GetUserData().pointer);
        if (auto* w = dynamic_cast<WheelJoint*>(c)) w->forgetJoint();
        if (auto* h = dynamic_cast<HingeJoint*>(c)) h->forgetJoint();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider* c = colliderOf(fixture)) c->forgetFixture(fixture);
    }
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.8f))),
      listener_(std::make_unique<Listener>()) {
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

size_t PhysicsWorld::bodyCount() const { return size_t(world_->GetBodyCount()); }

void PhysicsWorld::remove(PhysicsComponent& c) {
    std::erase(pending_, &c);
    if (auto* b = dynamic_cast<RigidBody*>(&c)) std::erase(bodies_, b);
    if (auto* col = dynamic_cast<Collider*>(&c)) forgetTriggersOf(*col);
    if (!tearingDown_ && c.realized()) c.release();
}

void PhysicsWorld::forgetBody(RigidBody& b) { std::erase(bodies_, &b); }

void PhysicsWorld::forgetTriggersOf(Collider& c) {
    std::erase_if(listener_->pairs,
                  [&](const auto& kv) { return kv.first.first == &c || kv.first.second == &c; });
}

void PhysicsWorld::realizePending() {
    if (pending_.empty()) return;
    std::vector<PhysicsComponent*> work;
    work.swap(pending_);
    for (int stage = 0; stage <= 2; ++stage) {
        for (PhysicsComponent* c : work) {
            if (c->realizeStage() != stage || c->realized()) continue;
            c->realize(*this);
            if (!c->object().activeInHierarchy()) c->setEnabled(false);
        }
    }
}

void PhysicsWorld::step(float dt) {
    realizePending();
    if (stepClock.on) {
        const auto start = StepClock::Clock::now();
        world_->Step(dt, 8, 3);
        stepClock.inside += StepClock::Clock::now() - start;
        ++stepClock.steps;
    } else {
        world_->Step(dt, 8, 3);
    }
    syncObjects();

    // Enter and Exit for pairs that began or ended touching, then Stay for every pair touching.
    auto& entered = listener_->entered;
    auto& exited = listener_->exited;
    auto& staying = listener_->staying;
    entered.clear();
    exited.clear();
    staying.clear();
    for (auto& [k, p] : listener_->pairs) {
        bool now = p.touching > 0;
        if (now && !p.wasTouching) entered.push_back(k);
        if (!now && p.wasTouching) exited.push_back(k);
        if (now) staying.push_back(k);
        p.wasTouching = now;
    }
    std::erase_if(listener_->pairs,
                  [](const auto& kv) { return kv.second.touching == 0 && !kv.second.wasTouching; });
    auto send = [&](const std::vector<std::pair<Collider*, Collider*>>& list,
                    void (Component::*hook)(Collider&), Component::Hook which) {
        for (auto& [a, b] : list) {
            // A hook may destroy objects; colliders are only freed at the end of the frame.
            dispatch(*a, *b, hook, which, listener_->targets);
            dispatch(*b, *a, hook, which, listener_->targets);
        }
    };
    send(entered, &Component::OnTriggerEnter, Component::kTriggerEnter);
    send(exited, &Component::OnTriggerExit, Component::kTriggerExit);
    send(staying, &Component::OnTriggerStay, Component::kTriggerStay);
}

void PhysicsWorld::syncObjects() {
    for (RigidBody* rb : bodies_) {
        b2Body* b = rb->body();
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        rb->object().setWorldPlacementFromPhysics(fromB2(b->GetPosition()),
                                                  b->GetAngle() * kRadToDeg);
    }
}

// ---- RigidBody ----

void RigidBody::realize(PhysicsWorld& world) {
    world_ = &world;
    b2BodyDef def;
    def.type = type == BodyType::Static      ? b2_staticBody
               : type == BodyType::Kinematic ? b2_kinematicBody
                                             : b2_dynamicBody;
    Vec3 p = object().position();
    def.position = {p.x, p.y};
    def.angle = object().rotation() * kDegToRad;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    def.bullet = bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.world().CreateBody(&def);
    // Only a moving body has a placement to copy back after a step; a static one stays a type
    // for good (nothing changes a body's type once it is made).
    if (type != BodyType::Static) world.addBody(*this);
    realized_ = true;
}

void RigidBody::setEnabled(bool enabled) {
    if (body_) body_->SetEnabled(enabled);
}

void RigidBody::release() {
    if (world_) world_->forgetBody(*this);
    if (body_ && world_) world_->world().DestroyBody(body_);
    body_ = nullptr;
    realized_ = false;
}

Vec2 RigidBody::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }
void RigidBody::setVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(toB2(v));
}
float RigidBody::angularVelocityDegrees() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f;
}
void RigidBody::setAngularVelocityDegrees(float w) {
    if (body_) body_->SetAngularVelocity(w * kDegToRad);
}
float RigidBody::mass() const { return body_ ? body_->GetMass() : 0.0f; }

float RigidBody::angleDegrees() const {
    float a = body_ ? body_->GetAngle() * kRadToDeg : object().rotation();
    return wrapDegrees360(a);
}

void RigidBody::teleport(Vec2 position, float degrees) {
    if (!body_) return;
    body_->SetTransform(toB2(position), degrees * kDegToRad);
    body_->SetAwake(true);
}

// ---- Collider ----

Collider& Collider::box(SceneObject& o, Vec2 size, Vec2 offset, float angle) {
    auto& c = o.add<Collider>();
    c.shape = ShapeKind::Box;
    c.size = size;
    c.offset = offset;
    c.angle = angle;
    return c;
}

Collider& Collider::circle(SceneObject& o, float radius, Vec2 offset) {
    auto& c = o.add<Collider>();
    c.shape = ShapeKind::Circle;
    c.radius = radius;
    c.offset = offset;
    return c;
}

Collider& Collider::polygon(SceneObject& o, std::vector<Vec2> points) {
    auto& c = o.add<Collider>();
    c.shape = ShapeKind::Polygon;
    c.points = std::move(points);
    return c;
}

Collider& Collider::chain(SceneObject& o, std::vector<Vec2> points) {
    auto& c = o.add<Collider>();
    c.shape = ShapeKind::Chain;
    c.points = std::move(points);
    return c;
}

Collider& Collider::trigger(SceneObject& o, Vec2 size, Vec2 offset) {
    auto& c = box(o, size, offset);
    c.isTrigger = true;
    return c;
}

void Collider::realize(PhysicsWorld& world) {
    world_ = &world;
    // The nearest body on this object or above it.
    for (SceneObject* o = &object(); o; o = o->parent()) {
        if (auto* rb = o->get<RigidBody>(); rb && rb->realized()) {
            body_ = rb;
            break;
        }
    }
    if (!body_) {
        ownBody_ = std::make_unique<RigidBody>();
        ownBody_->type = BodyType::Static;
        // The private body follows this object; it is not one of the object's components.
        ownBody_->object_ = &object();
        ownBody_->realize(world);
        body_ = ownBody_.get();
    }
    if (!isTrigger && !body_->proxy_) body_->proxy_ = this;
    b2Body* b = body_->body();
    const SceneObject& bodyObject = body_->object();
    auto toBody = [&](Vec2 local) { return toB2(bodyObject.toLocal(object().toWorld(local))); };

    b2FixtureDef def;
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    def.isSensor = isTrigger;
    def.filter.categoryBits = categoryBits;
    def.filter.maskBits = maskBits;
    def.filter.groupIndex = groupIndex;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);

    switch (shape) {
        case ShapeKind::Box: {
            Vec2 h = size * 0.5f;
            b2Vec2 corners[4];
            Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            for (int i = 0; i < 4; ++i) corners[i] = toBody(offset + local[i].rotated(angle));
            b2PolygonShape poly;
            poly.Set(corners, 4);
            def.shape = &poly;
            fixtures_.push_back(b->CreateFixture(&def));
            break;
        }
        case ShapeKind::Circle: {
            b2CircleShape circle;
            circle.m_p = toBody(offset);
            circle.m_radius = radius;
            def.shape = &circle;
            fixtures_.push_back(b->CreateFixture(&def));
            break;
        }
        case ShapeKind::Polygon: {
            if (points.size() < 3) break;
            std::vector<b2Vec2> pts;
            for (size_t i = 0; i < points.size() && i < b2_maxPolygonVertices; ++i)
                pts.push_back(toBody(points[i]));
            float area = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                const b2Vec2& a = pts[i];
                const b2Vec2& b2 = pts[(i + 1) % pts.size()];
                area += a.x * b2.y - b2.x * a.y;
            }
            if (std::abs(area) < 1e-4f) break;  // degenerate: no shape
            b2PolygonShape poly;
            poly.Set(pts.data(), int(pts.size()));
            def.shape = &poly;
            fixtures_.push_back(b->CreateFixture(&def));
            break;
        }
        case ShapeKind::Chain: {
            if (points.size() < 2) break;
            std::vector<b2Vec2> pts;
            pts.reserve(points.size());
            for (Vec2 p : points) {
                b2Vec2 q = toBody(p);
                // Box2D refuses vertices closer than its linear slop.
                if (!pts.empty() && b2DistanceSquared(pts.back(), q) < 0.005f * 0.005f * 4)
                    continue;
                pts.push_back(q);
            }
            if (pts.size() < 2) break;
            b2ChainShape chainShape;
            b2Vec2 prev = pts.front() + (pts.front() - pts[1]);
            b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
            chainShape.CreateChain(pts.data(), int(pts.size()), prev, next);
            def.shape = &chainShape;
            fixtures_.push_back(b->CreateFixture(&def));
            break;
        }
    }
    realized_ = true;
}

void Collider::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (ownBody_) ownBody_->setEnabled(enabled);
    for (b2Fixture* f : fixtures_) {
        b2Filter filter = f->GetFilterData();
        filter.maskBits = enabled ? maskBits : 0;
        filter.categoryBits = enabled ? categoryBits : 0;
        f->SetFilterData(filter);
    }
}

void Collider::forgetFixture(b2Fixture* f) { std::erase(fixtures_, f); }

void Collider::release() {
    if (world_) world_->forgetTriggersOf(*this);
    if (body_ && body_->proxy_ == this) body_->proxy_ = nullptr;
    if (ownBody_) {
        ownBody_->release();  // takes the fixtures along
        ownBody_.reset();
    } else if (body_ && body_->body()) {
        for (b2Fixture* f : fixtures_) body_->body()->DestroyFixture(f);
    }
    fixtures_.clear();
    body_ = nullptr;
    realized_ = false;
}

const std::string& Collider::bodyTag() const {
    if (object().tag == "Untagged" && body_) return body_->object().tag;
    return object().tag;
}

Collider::Bounds Collider::worldBounds() const {
    Bounds out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    auto grow = [&](Vec2 p) {
        out.min.x = std::min(out.min.x, p.x);
        out.min.y = std::min(out.min.y, p.y);
        out.max.x = std::max(out.max.x, p.x);
        out.max.y = std::max(out.max.y, p.y);
    };
    switch (shape) {
        case ShapeKind::Box: {
            Vec2 h = size * 0.5f;
            Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            for (Vec2 p : local) grow(object().toWorld(offset + p.rotated(angle)));
            break;
        }
        case ShapeKind::Circle: {
            Vec2 c = object().toWorld(offset);
            grow(c - Vec2{radius, radius});
            grow(c + Vec2{radius, radius});
            break;
        }
        default:
            for (Vec2 p : points) grow(object().toWorld(p));
    }
    if (out.min.x > out.max.x) {
        Vec3 p = object().position();
        out = {{p.x, p.y}, {p.x, p.y}};
    }
    return out;
}

// ---- WheelJoint ----

void WheelJoint::realize(PhysicsWorld& world) {
    world_ = &world;
    realized_ = true;
    motor_ = initialMotor;
    auto* chassis = object().get<RigidBody>();
    auto* wheelBody = wheel ? wheel->get<RigidBody>() : nullptr;
    if (!chassis || !wheelBody || !chassis->body() || !wheelBody->body()) return;
    b2WheelJointDef def;
    Vec2 worldAnchor = object().toWorld(anchor);
    Vec2 worldAxis = axis.rotated(object().rotation()).normalized();
    def.Initialize(chassis->body(), wheelBody->body(), toB2(worldAnchor), toB2(worldAxis));
    def.enableMotor = enableMotor;
    def.motorSpeed = motor_.motorSpeed * kDegToRad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.enableLimit = true;
    def.lowerTranslation = lowerTranslation;
    def.upperTranslation = upperTranslation;
    b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, chassis->body(),
                      wheelBody->body());
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsComponent*>(this));
    joint_ = world.world().CreateJoint(&def);
}

void WheelJoint::setMotor(Motor m) {
    motor_ = m;
    if (auto* j = static_cast<b2WheelJoint*>(joint_)) {
        j->SetMotorSpeed(m.motorSpeed * kDegToRad);
        j->SetMaxMotorTorque(m.maxMotorTorque);
        j->GetBodyA()->SetAwake(true);
    }
}

float WheelJoint::jointSpeedDegrees() const {
    auto* j = static_cast<b2WheelJoint*>(joint_);
    return j ? j->GetJointAngularSpeed() * kRadToDeg : 0.0f;
}

void WheelJoint::release() {
    if (joint_ && world_) world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
    realized_ = false;
}

// ---- HingeJoint ----

void HingeJoint::realize(PhysicsWorld& world) {
    world_ = &world;
    realized_ = true;
    auto* a = object().get<RigidBody>();
    auto* b = other ? other->get<RigidBody>() : nullptr;
    if (!a || !b || !a->body() || !b->body()) return;
    b2RevoluteJointDef def;
    def.Initialize(a->body(), b->body(), toB2(object().toWorld(anchor)));
    def.enableLimit = enableLimit;
    def.lowerAngle = lowerAngle * kDegToRad;
    def.upperAngle = upperAngle * kDegToRad;
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsComponent*>(this));
    joint_ = world.world().CreateJoint(&def);
}

void HingeJoint::release() {
    if (joint_ && world_) world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
    realized_ = false;
}

}  // namespace platform

// ---- Box2D's profile timers ----
//
// b2World::Step times its phases for b2World::GetProfile with b2Timer, a pair of clock reads
// around every phase and island: some thirty reads a step, about a sixth of a step of our roads.
// The game never reads the profile, so the timers are defined here to do nothing, and the
// profile reads zero. They take over from Box2D's own by the linker's usual rules: linked
// statically, Box2D's b2_timer object (which holds nothing else) is never pulled in, as these
// definitions already answer its three symbols; linked as a shared library, Box2D calls them
// through its PLT and the loader binds those calls to the program's definitions first, which
// the program exports for that (see reys_platform in the top CMakeLists.txt). A Box2D
// that binds its calls inside itself would keep its own timers: slower, never wrong, and the
// physics tests say so (a stepped world whose profile reads other than zero).
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
