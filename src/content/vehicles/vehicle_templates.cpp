#include "content/vehicles/vehicle_templates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sounds.h"
#include "content/vehicles/vehicle_looks.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "routes/cargo_marker.h"
#include "state/catalog.h"

namespace content {

namespace {

using namespace vehicles;
using platform::SceneObject;

constexpr int kLastTemplate = 57;
// The parts of one vehicle never collide with each other.
constexpr int16_t kVehicleGroup = -7;
constexpr float kGravity = 9.8f;

// Wheel bodies weigh a share of their body, each.
constexpr float kChassisWheelShare = 0.06f;
constexpr float kTrailerWheelShare = 0.05f;
// The frame carries most of the mass low down; the upper body is light, so the centre of mass
// sits near the axles and the vehicle does not roll over on a crest.
constexpr float kFrameShare = 0.82f;
// Springs: how far the loaded body settles, and how firmly its bounce dies away.
constexpr float kSag = 0.05f;
constexpr float kBodyDamping = 0.6f;

// Sprite orders: trailers behind the puller, wheels in front of their body.
constexpr int kTrailerOrder = 5;
constexpr int kTrailerWheelOrder = 7;
constexpr int kBodyOrder = 10;
constexpr int kWheelOrder = 12;

struct Combo {
    const ModelLook* model = nullptr;
    const TrailerLook* trailer = nullptr;
};

Combo comboOf(int carnumber) {
    Combo c;
    if (carnumber < 1 || carnumber > kLastTemplate) return c;
    const catalog::Car* car = catalog::car(carnumber);
    if (!car) return c;
    c.model = modelLook(car->model);
    if (!car->trailer.empty()) c.trailer = trailerLook(car->trailer);
    return c;
}

// The body's two colliders: a heavy frame around the axles and a light upper body.
struct BodyBoxes {
    float x0, x1, frameBottom, frameTop, top;
};

BodyBoxes chassisBoxes(const ModelLook& m) {
    const float r = m.wheelRadius;
    return {m.rear + 0.05f, m.front - 0.05f, r + 0.05f, r + 0.4f,
            std::max(m.roof - 0.3f, r + 0.7f)};
}

BodyBoxes trailerBoxes(const TrailerFrame& f) {
    return {f.rear + 0.05f, f.front - 0.05f, f.frameBottom, f.frameTop,
            std::max(f.top - 0.1f, f.frameTop + 0.1f)};
}

void addBodyColliders(SceneObject& o, const BodyBoxes& b, float mass) {
    const float w = b.x1 - b.x0, cx = (b.x0 + b.x1) / 2;
    const float frameH = b.frameTop - b.frameBottom, upperH = b.top - b.frameTop;
    auto& frame = platform::Collider::box(o, {w, frameH}, {cx, (b.frameBottom + b.frameTop) / 2});
    frame.density = mass * kFrameShare / (w * frameH);
    frame.friction = 0.4f;
    frame.groupIndex = kVehicleGroup;
    auto& upper = platform::Collider::box(o, {w, upperH}, {cx, (b.frameTop + b.top) / 2});
    upper.density = mass * (1 - kFrameShare) / (w * upperH);
    upper.friction = 0.4f;
    upper.groupIndex = kVehicleGroup;
}

// The spring of a wheel carrying `load` kg of its body: stiff enough to settle kSag under it,
// damped for the body's bounce, expressed for the joint, which rates springs by the two bodies'
// reduced mass.
void tuneSpring(platform::WheelJoint& joint, float load, float wheelMass, float bodyMass) {
    load = std::max(load, bodyMass * 0.1f);
    const float k = load * kGravity / kSag;
    const float c = 2 * kBodyDamping * std::sqrt(k * load);
    const float reduced = wheelMass * bodyMass / (wheelMass + bodyMass);
    const float omega = std::sqrt(k / reduced);
    joint.frequencyHz = omega / (2 * platform::kPi);
    joint.dampingRatio = c / (2 * reduced * omega);
}

// Shares of a weight resting on supports at the given x positions, by the lever rule: the
// supports behind the centre of mass and those ahead of it act as two groups.
std::vector<float> leverShares(float com, const std::vector<float>& xs) {
    std::vector<float> out(xs.size(), 0.0f);
    if (xs.size() == 1) {
        out[0] = 1;
        return out;
    }
    float lo = xs[0], hi = xs[0];
    for (float x : xs) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // Front group: supports ahead of the middle; rear group: the rest.
    const float mid = (lo + hi) / 2;
    float frontX = 0, rearX = 0;
    int nf = 0, nr = 0;
    for (float x : xs) {
        if (x > mid) {
            frontX += x;
            ++nf;
        } else {
            rearX += x;
            ++nr;
        }
    }
    if (nf == 0 || nr == 0) {
        for (float& s : out) s = 1.0f / float(xs.size());
        return out;
    }
    frontX /= float(nf);
    rearX /= float(nr);
    const float front = std::clamp((com - rearX) / (frontX - rearX), 0.0f, 1.0f);
    for (size_t i = 0; i < xs.size(); ++i)
        out[i] = xs[i] > mid ? front / float(nf) : (1 - front) / float(nr);
    return out;
}

struct Sounds3 {
    platform::ClipPtr clip;
    bool loop;
};

void addSounds(SceneObject& o) {
    const Sounds& s = sounds();
    for (const Sounds3& entry :
         {Sounds3{s.engineHum(), true}, Sounds3{s.idle(), true}, Sounds3{s.starter(), false}}) {
        auto& source = o.add<platform::AudioSource>();
        source.clip = entry.clip;
        source.loop = entry.loop;
        source.playOnAwake = false;
    }
}

SceneObject& addSprite(SceneObject& o, Drawing drawing, int order) {
    auto& sprite = o.add<platform::Sprite>();
    sprite.drawing = std::move(drawing);
    sprite.order = order;
    return o;
}

// One wheel: a child at its axle with its drawing, and with physics its own body, a joint on the
// body it belongs to (driven or free) and a spring for its share of the load.
void addWheel(SceneObject& body, std::string name, Vec2 axle, float radius, Color rim, int order,
              bool physics, bool driven, float torque, float wheelMass, float bodyMass,
              float load) {
    SceneObject& wheel = body.createChild(std::move(name));
    wheel.setLocalPosition({axle.x, axle.y, 0});
    addSprite(wheel, wheelDrawing(radius, rim), order);
    if (!physics) return;
    auto& rb = wheel.add<platform::RigidBody>();
    rb.angularDamping = 0.05f;
    auto& tyre = platform::Collider::circle(wheel, radius);
    tyre.density = wheelMass / (platform::kPi * radius * radius);
    tyre.friction = 0.95f;
    tyre.groupIndex = kVehicleGroup;
    auto& joint = body.add<platform::WheelJoint>();
    joint.wheel = &wheel;
    joint.anchor = axle;
    joint.axis = {0, 1};
    joint.lowerTranslation = -0.35f * radius;
    joint.upperTranslation = 0.3f * radius;
    joint.enableMotor = driven;
    joint.initialMotor = {0, driven ? torque : 0};
    tuneSpring(joint, load, wheelMass, bodyMass);
}

// The load, which hides itself on vehicles made while the garage is open.
SceneObject& addCargo(SceneObject& body, const CargoLook& cargo, int bodyOrder) {
    SceneObject& o = body.createChild("cargo");
    o.setLocalPosition({cargo.at.x, cargo.at.y, 0});
    o.add<cargo_type>().cargo = &o;
    return addSprite(o, cargo.drawing, bodyOrder + cargo.order);
}

// The weight (kg) a trailer puts on its coupling, by the lever rule between the coupling and
// the middle of its axles: a semi-trailer leans on the fifth wheel, a balanced drawbar trailer
// hardly touches its hook.
float couplingLoad(const TrailerLook& t, const TrailerFrame& f) {
    float axles = 0;
    for (float x : f.axles) axles += x;
    axles /= float(f.axles.size());
    const float com = (f.front + f.rear) / 2;
    return std::clamp((com - axles) / (0 - axles), 0.0f, 1.0f) * t.mass;
}

void buildTrailer(SceneObject& root, const ModelLook& m, const TrailerLook& t, bool physics) {
    const Vec2 hitch = couplingOf(m, t);
    const TrailerFrame f = trailerFrame(t, hitch.y);
    SceneObject& trailer = root.createChild("Pricep");
    trailer.setLocalPosition({hitch.x, 0, 0});
    addSprite(trailer, trailerDrawing(t, f), kTrailerOrder);
    if (physics) {
        trailer.tag = "player2";
        auto& rb = trailer.add<platform::RigidBody>();
        rb.angularDamping = 1.5f;
        rb.linearDamping = 0.02f;
        addBodyColliders(trailer, trailerBoxes(f), t.mass);
    }
    const float wheelMass = t.mass * kTrailerWheelShare;
    const float perAxle = (t.mass - couplingLoad(t, f)) / float(f.axles.size());
    int i = 0;
    for (float x : f.axles) {
        addWheel(trailer, "PricepWheel" + std::to_string(i++), {x, t.wheelRadius}, t.wheelRadius,
                 rimColor(t.paint), kTrailerWheelOrder, physics, false, 0, wheelMass, t.mass,
                 perAxle);
    }
    if (physics) {
        auto& hinge = trailer.add<platform::HingeJoint>();
        hinge.other = &root;
        hinge.anchor = {0, hitch.y};
        hinge.enableLimit = true;
        const float limit = t.kind == TrailerKind::Semi ? 20.0f : 30.0f;
        hinge.lowerAngle = -limit;
        hinge.upperAngle = limit;
    }
    addCargo(trailer, trailerCargo(t, f), kTrailerOrder);
}

void buildVehicle(SceneObject& root, const Combo& c, bool physics) {
    const ModelLook& m = *c.model;
    addSprite(root, bodyDrawing(m), kBodyOrder);
    if (physics) {
        root.tag = "player";
        auto& rb = root.add<platform::RigidBody>();
        rb.angularDamping = 2.0f;
        rb.linearDamping = 0.02f;
        addBodyColliders(root, chassisBoxes(m), m.mass);
    }

    // The loads on the axles: the body's own weight by the lever rule, plus what a trailer puts
    // on its coupling, carried by the rear axles.
    std::vector<float> axles{m.frontAxle, m.rearAxle};
    if (m.tandemAxle != 0) axles.push_back(m.tandemAxle);
    std::vector<float> loads = leverShares((m.front + m.rear) / 2, axles);
    for (float& l : loads) l *= m.mass;
    if (c.trailer) {
        const TrailerFrame f = trailerFrame(*c.trailer, couplingOf(m, *c.trailer).y);
        const float extra = couplingLoad(*c.trailer, f) / float(axles.size() - 1);
        for (size_t i = 1; i < loads.size(); ++i) loads[i] += extra;
    }
    // Joint 0 drives the front wheel, joint 1 the rear; a tandem wheel rolls free after them.
    static const char* kNames[] = {"WheelFront", "WheelRear", "WheelTandem"};
    const float wheelMass = m.mass * kChassisWheelShare;
    for (size_t i = 0; i < axles.size(); ++i) {
        addWheel(root, kNames[i], {axles[i], m.wheelRadius}, m.wheelRadius, rimColor(m.paint),
                 kWheelOrder, physics, i < 2, m.torque, wheelMass, m.mass, loads[i]);
    }
    addSounds(root);
    if (c.trailer) {
        buildTrailer(root, m, *c.trailer, physics);
    } else {
        addCargo(root, bodyCargo(m), kBodyOrder);
    }
}

// A drawing fitted into the unit box, proportions kept, centred, y down.
Drawing fitToCard(const Drawing& d) {
    Vec2 lo, hi;
    if (!drawingBounds(d, lo, hi)) return d;
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    const float margin = 0.04f;
    const float s = (1 - 2 * margin) / std::max(w, h);
    const Vec2 offset{0.5f - (lo.x + w / 2) * s, 0.5f + (lo.y + h / 2) * s};
    return d.transformed(offset, {s, -s});
}

// A body's drawing with its cargo and wheels, placed in the body's axes.
void appendWithParts(Drawing& out, const Drawing& body, const CargoLook& cargo,
                     const std::vector<float>& axles, float radius, Color rim, Vec2 at) {
    Drawing wheel = wheelDrawing(radius, rim);
    Drawing load = cargo.drawing.transformed(at + cargo.at, {1, 1});
    if (cargo.order < 0) out.append(load);
    out.append(body.transformed(at, {1, 1}));
    if (cargo.order >= 0) out.append(load);
    for (float x : axles) out.append(wheel.transformed(at + Vec2{x, radius}, {1, 1}));
}

void appendTrailer(Drawing& out, const TrailerLook& t, float couplingHeight, Vec2 at) {
    const TrailerFrame f = trailerFrame(t, couplingHeight);
    appendWithParts(out, trailerDrawing(t, f), trailerCargo(t, f), f.axles, t.wheelRadius,
                    rimColor(t.paint), at);
}

}  // namespace

platform::Prefab vehiclePrefab(int carnumber) {
    const Combo c = comboOf(carnumber);
    if (!c.model) return {};
    return [c](SceneObject& root) { buildVehicle(root, c, true); };
}

platform::Prefab vehiclePreviewPrefab(int carnumber) {
    const Combo c = comboOf(carnumber);
    if (!c.model) return {};
    return [c](SceneObject& root) { buildVehicle(root, c, false); };
}

platform::Drawing vehicleCardDrawing(int carnumber) {
    const Combo c = comboOf(carnumber);
    if (!c.model) return {};
    const ModelLook& m = *c.model;
    Drawing d;
    if (c.trailer) {
        Vec2 hitch = couplingOf(m, *c.trailer);
        appendTrailer(d, *c.trailer, hitch.y, {hitch.x, 0});
    }
    std::vector<float> axles{m.frontAxle, m.rearAxle};
    if (m.tandemAxle != 0) axles.push_back(m.tandemAxle);
    CargoLook cargo = c.trailer ? CargoLook{} : bodyCargo(m);
    appendWithParts(d, bodyDrawing(m), cargo, axles, m.wheelRadius, rimColor(m.paint), {0, 0});
    return fitToCard(d);
}

platform::Drawing trailerCardDrawing(std::string_view item) {
    const TrailerLook* t = trailerLook(item);
    if (!t) return {};
    Drawing d;
    appendTrailer(d, *t, defaultCouplingHeight(*t), {0, 0});
    return fitToCard(d);
}

}  // namespace content
