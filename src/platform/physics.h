#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace platform {

class Scene;
class SceneObject;
class Collider;
class PhysicsWorld;

// A wheel-joint motor in the game's units: degrees per second (negative drives a vehicle
// forward, towards larger x) and newton-metres.
struct Motor {
    float motorSpeed = 0;
    float maxMotorTorque = 0;
};

// Base of the components that own Box2D objects; the scene creates them once the object tree
// they belong to is complete, from the objects' world placement at that moment.
class PhysicsComponent : public Component {
public:
    PhysicsComponent() { physicsSelf_ = this; }
    virtual void realize(PhysicsWorld& world) = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Destroys the component's Box2D objects (the object is going away).
    virtual void release() = 0;
    bool realized() const { return realized_; }
    // 0 bodies, 1 shapes, 2 joints: the order in which a new tree is realized.
    virtual int realizeStage() const = 0;

protected:
    bool realized_ = false;
};

// With REYS_STEP_CLOCK set in the environment: says on stderr, once, how often b2World::Step ran
// and how long it took in all. The process's end says it otherwise; a process that ends without
// running its destructors says it first.
void sayStepClock();

enum class BodyType { Static, Kinematic, Dynamic };

class RigidBody : public PhysicsComponent {
public:
    BodyType type = BodyType::Dynamic;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    bool bullet = false;

    b2Body* body() const { return body_; }
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocityDegrees() const;
    void setAngularVelocityDegrees(float w);
    float mass() const;
    // Rotation about the viewing axis in degrees, in [0, 360).
    float angleDegrees() const;
    // Moves the body (and its object) at once, keeping its velocity.
    void teleport(Vec2 position, float degrees);

    void realize(PhysicsWorld& world) override;
    void setEnabled(bool enabled) override;
    void release() override;
    int realizeStage() const override { return 0; }

    // The collider that stands for this body in trigger contacts: a body made of several shapes
    // enters and leaves a trigger area once.
    Collider* triggerProxy() const { return proxy_; }

private:
    friend class Collider;
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Collider* proxy_ = nullptr;
};

enum class ShapeKind { Box, Circle, Polygon, Chain };

// A collision shape in its object's own axes. It belongs to the nearest RigidBody on its object
// or an ancestor; without one it gets a static body of its own. Triggers are sensors.
class Collider : public PhysicsComponent {
public:
    ShapeKind shape = ShapeKind::Box;
    Vec2 size{1, 1};           // box: full width and height
    Vec2 offset{0, 0};         // box and circle centre
    float angle = 0;           // box rotation, degrees
    float radius = 0.5f;       // circle
    std::vector<Vec2> points;  // polygon (convex, at most 8) or chain (open polyline)
    float density = 1.0f;
    float friction = 0.6f;
    float restitution = 0.0f;
    bool isTrigger = false;
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;
    int16_t groupIndex = 0;  // equal negative groups never collide (a vehicle's own parts)

    static Collider& box(SceneObject& o, Vec2 size, Vec2 offset = {}, float angle = 0);
    static Collider& circle(SceneObject& o, float radius, Vec2 offset = {});
    static Collider& polygon(SceneObject& o, std::vector<Vec2> points);
    static Collider& chain(SceneObject& o, std::vector<Vec2> points);
    static Collider& trigger(SceneObject& o, Vec2 size, Vec2 offset = {});

    // The world-space extent of the shape (x0, y0)..(x1, y1).
    struct Bounds {
        Vec2 min, max;
    };
    Bounds worldBounds() const;
    RigidBody* attachedBody() const { return body_; }
    // The tag of the body behind the shape: its own object's, or its body's when the shape sits
    // on an untagged part of it (a vehicle's cab on its chassis).
    const std::string& bodyTag() const;
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

    void realize(PhysicsWorld& world) override;
    void setEnabled(bool enabled) override;
    void release() override;
    int realizeStage() const override { return 1; }
    void forgetFixture(b2Fixture* f);

private:
    RigidBody* body_ = nullptr;
    std::unique_ptr<RigidBody> ownBody_;
    std::vector<b2Fixture*> fixtures_;
    PhysicsWorld* world_ = nullptr;
    bool enabled_ = true;
};

// A wheel on a suspension axis, optionally driven by a motor. Sits on the chassis object; the
// wheel is another object with its own RigidBody.
class WheelJoint : public PhysicsComponent {
public:
    SceneObject* wheel = nullptr;
    Vec2 anchor{0, 0};  // on the chassis, in the chassis object's axes (usually the wheel centre)
    Vec2 axis{0, 1};    // suspension travel, chassis axes
    float frequencyHz = 4.0f;
    float dampingRatio = 0.7f;
    float lowerTranslation = -0.25f, upperTranslation = 0.25f;
    bool enableMotor = true;

    Motor motor() const { return motor_; }
    void setMotor(Motor m);
    // The wheel's spin relative to the chassis, degrees per second.
    float jointSpeedDegrees() const;

    void realize(PhysicsWorld& world) override;
    void setEnabled(bool) override {}
    void release() override;
    int realizeStage() const override { return 2; }
    void forgetJoint() { joint_ = nullptr; }

    Motor initialMotor;  // as the template sets it

private:
    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Motor motor_;
};

// A pin between two bodies (the trailer hitch); sits on one object, names the other.
class HingeJoint : public PhysicsComponent {
public:
    SceneObject* other = nullptr;
    Vec2 anchor{0, 0};  // this object's axes
    bool enableLimit = false;
    float lowerAngle = -30, upperAngle = 30;  // degrees

    void realize(PhysicsWorld& world) override;
    void setEnabled(bool) override {}
    void release() override;
    int realizeStage() const override { return 2; }
    void forgetJoint() { joint_ = nullptr; }

private:
    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

// The scene's Box2D world: gravity -9.8, 0.02 s steps, 8 velocity and 3 position iterations.
// Trigger pairs are tracked so Enter, Stay and Exit reach the components of both objects; a
// solid body takes part as a whole (however many shapes it has), a trigger area as itself.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    b2World& world() { return *world_; }

    void add(PhysicsComponent& c) { pending_.push_back(&c); }
    void addBody(RigidBody& b) { bodies_.push_back(&b); }
    void forgetBody(RigidBody& b);
    void forgetTriggersOf(Collider& c);
    void remove(PhysicsComponent& c);
    // Creates the Box2D objects of components added since the last call: bodies, then shapes,
    // then joints.
    void realizePending();
    // One step, then the trigger events.
    void step(float dt);
    // Copies dynamic bodies' placement into their objects.
    void syncObjects();

    void beginTeardown() { tearingDown_ = true; }
    size_t bodyCount() const;

private:
    struct Listener;
    friend struct Listener;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    bool tearingDown_ = false;
    std::vector<PhysicsComponent*> pending_;
    std::vector<RigidBody*> bodies_;
};

}  // namespace platform
