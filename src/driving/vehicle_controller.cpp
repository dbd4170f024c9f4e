#include "driving/vehicle_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/show.h"
#include "state/catalog.h"
#include "state/distance.h"
#include "state/main_state.h"

namespace {

using platform::clampf;
using platform::setShown;

// The only car number whose trips earn XP points.
constexpr int kXpCarNumber = 57;
constexpr int kLastTemplate = 57;
// Far beyond any top speed: a motor speed out of this range only comes from a corrupt save, and
// the physics must never see it (nor a NaN).
constexpr float kMotorSpeedLimit = 100000.0f;

// A float cut toward zero into an int, saturating instead of overflowing; NaN gives 0.
int truncToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483520.0f) return INT_MAX;  // the largest float below 2^31
    if (v <= -2147483648.0f) return INT_MIN;
    return int(v);
}

float saneMotorSpeed(float v) {
    if (std::isnan(v)) return 0.0f;
    return clampf(v, -kMotorSpeedLimit, kMotorSpeedLimit);
}

platform::Motor saneMotor(platform::Motor m) {
    m.motorSpeed = saneMotorSpeed(m.motorSpeed);
    if (!std::isfinite(m.maxMotorTorque) || m.maxMotorTorque < 0) m.maxMotorTorque = 0;
    return m;
}

// How full the tank is, 0 for a tank of no size (a corrupt save): the gauge then reads empty.
float tankShare(float fuel, float maxfuel) {
    if (!(maxfuel > 0)) return 0.0f;
    float share = fuel / maxfuel;
    return std::isfinite(share) ? share : 0.0f;
}

// The needles ease from the camera's own turn towards their angle; factors of 1 or more
// saturate, so the needle takes the angle at once.
float needleAngle(float from, float to, float factor) {
    return platform::lerpf(from, to, std::min(factor, 1.0f));
}

}  // namespace

// ---- buttons ----

Movecar* Movecar::inScene(const platform::Scene& scene) {
    platform::SceneObject* camera = scene.find("Main Camera");
    return camera ? camera->get<Movecar>() : nullptr;
}

void Movecar::Acceler() { accelclickedIs = true; }

void Movecar::Deacceler() { accelclickedIs = false; }

void Movecar::Braker() {
    brakeclickedIs = true;
    brkclick += 1;
    if (kolodkiResCurr < 1000 && Scrip) Scrip->play();
}

void Movecar::DeBraker() {
    brakeclickedIs = false;
    brkclick -= 1;
    if (Scrip) Scrip->stop();
}

void Movecar::OnZazhiganie() {
    indicator = 1;
    if (carSound.size() > 2) carSound[2]->play();
    setShown(Zazhiganie, true);
    setShown(ZazhiganieVikl, false);
    if (carSound.size() > 1) {
        carSound[0]->play();
        carSound[1]->play();
    }
    setShown(BlockGazImage, false);
    setShown(OnZag, true);
}

void Movecar::OffZazhiganie() {
    indicator = 0;
    setShown(Zazhiganie, false);
    setShown(ZazhiganieVikl, true);
    if (carSound.size() > 2) carSound[2]->play();
    if (carSound.size() > 1) {
        carSound[0]->pause();
        carSound[1]->pause();
    }
    setShown(BlockGazImage, true);
    setShown(OnZag, false);
}

void Movecar::SetNewParams() {
    carnumber = Main::carnumber;
    const catalog::ModelView* model = catalog::view(carnumber);
    if (!model) return;
    // The first write after the controller wakes (or takes another car) puts every figure in
    // the store; later ones write only what changed: at a standstill nothing, on the move the
    // odometer, the tank and the wear. A figure the stations changed was read at the step's
    // start, so it differs from the model's only when this step changed it again.
    const bool all = writtenFor_ != carnumber;
    writtenFor_ = carnumber;
    auto keep = [all](Property<float>& field, float value) {
        if (all || !platform::sameBits(field.get(), value)) field = value;
    };
    keep(model->kilometers, kilometers);
    if (carnumber == kXpCarNumber) {
        const int xp = truncToInt(XP);
        if (all || Main::BankXpKas.get() != xp) Main::BankXpKas = xp;
    }
    keep(model->fuel, fuel);
    keep(model->motorResCurr, motorResCurr);
    keep(model->kolodkiResCurr, kolodkiResCurr);
    keep(model->brakeForce, brakeForce);
    keep(model->acceleration, acceleration);
    keep(model->damage, damage);
}

// ---- engine calls ----

void Movecar::Awake() {
    carnumber = Main::carnumber;
    const catalog::ModelView* model = catalog::view(carnumber);
    if (!model) return;

    // The statistics are taken even when there is no template to spawn (car number 58, or a
    // scene without that template): every step writes them back, and an odometer left at 0
    // would wipe the model's stored kilometres.
    maxfuel = model->maxfuel;
    const bool hasTemplate =
        carnumber >= 1 && carnumber <= kLastTemplate && bool(prefcar[size_t(carnumber)]);
    if (hasTemplate) {
        platform::SceneObject& clone = scene().instantiate(prefcar[size_t(carnumber)], startpos);
        prefcarclon = &clone;
        target = &clone;
    }
    kilometers = model->kilometers;
    fuel = model->fuel;
    damage = model->damage;
    maxSpeed = model->maxSpeed;
    maxBackSpeed = model->maxBackSpeed;
    acceleration = model->acceleration;
    deacceleration = model->deacceleration;
    brakeForce = model->brakeForce;
    if (carnumber == kXpCarNumber) XP = float(Main::bank_xp_kas);
}

void Movecar::Start() {
    indicator = 0;
    wheelJoints.clear();
    carSound.clear();
    if (platform::SceneObject* car = prefcarclon.get()) {
        wheelJoints = car->getAll<platform::WheelJoint>();
        carSound = car->getAll<platform::AudioSource>();
    }
    if (wheelJoints.size() > 1) backWheel = wheelJoints[1]->motor();
    if (!wheelJoints.empty()) frontWheel = wheelJoints[0]->motor();
    curpos = startpos;
    for (size_t i = 0; i < carSound.size() && i < 2; ++i) carSound[i]->pause();
}

// One physics step, in the order the figures depend on each other: the step reads what the
// stations wrote, counts the way since the last step (which wears the vehicle), shows the
// gauges, moves the view, and only then turns throttle, brake and slope into the motor speed
// that Box2D's step uses.
void Movecar::FixedUpdate() {
    const float dt = float(engine().deltaTime());
    platform::SceneObject* car = prefcarclon.get();

    // The front motor gets the rear motor's speed of the previous step.
    frontWheel.motorSpeed = backWheel.motorSpeed;
    readTilt(car);
    takeStationChanges();
    countTheWay(car ? car->position().x : curpos.x);
    showOdometer();
    // A dying engine's top speed runs down to a standstill, never into reverse.
    if (maxSpeed >= 0) maxSpeed = 0;
    readSpeedometer();
    showGauges();
    followWithCamera(dt);
    driveMotors(dt);
    playEngineSounds();
    // The engine stalls once the tank is dry.
    if (fuel == 0 && indicator == 1) {
        OffZazhiganie();
        indicator = 0;
    }
    SetNewParams();
    showMoney();
}

// Tilt in [-180, 180), nose up positive.
void Movecar::readTilt(platform::SceneObject* car) {
    if (car) {
        auto* body = car->get<platform::RigidBody>();
        angleCar = body ? body->angleDegrees() : platform::wrapDegrees360(car->rotation());
    }
    if (angleCar >= 180) angleCar -= 360;
}

// Whatever the stations changed in the state takes effect now.
void Movecar::takeStationChanges() {
    if (const catalog::ModelView* model = catalog::view(carnumber)) {
        fuel = model->fuel;
        motorResCurr = model->motorResCurr;
        kolodkiResCurr = model->kolodkiResCurr;
        acceleration = model->acceleration;
        brakeForce = model->brakeForce;
        damage = model->damage;
    }
}

// Distance since the last step to x; without a vehicle nothing has moved.
void Movecar::countTheWay(float x) {
    if (curpos.x < x) {
        const float d = (x - curpos.x) / kUnitsPerKm;
        kilometers += d;
        XP += d;
        if (fuel > 0) {
            if (indicator == 1) fuel -= damage * d / 100;
        } else {
            fuel = 0;
        }
        if (motorResCurr > 10) {
            motorResCurr -= d;
            if (motorResCurr < 2000) {
                acceleration -= acceleration * 1.75f * d / 2000;
                damage += damage * 0.75f * d / 2000;
            }
        } else {
            motorResCurr = 0;
            acceleration = 50;
            maxSpeed += 50 * d;
        }
        if (kolodkiResCurr > 10) {
            kolodkiResCurr -= d;
            if (kolodkiResCurr < 1000) brakeForce -= brakeForce * d / 1000;
        } else {
            brakeForce = 200;
            kolodkiResCurr = 0;
        }
        curpos.x = x;
    } else {
        // Rolling back burns fuel whatever the ignition, and earns and wears nothing.
        const float r = (curpos.x - x) / kUnitsPerKm;
        kilometers += r;
        if (fuel > 0) {
            fuel -= damage * r / 100;
        } else {
            fuel = 0;
        }
        curpos.x = x;
    }
}

void Movecar::showOdometer() {
    kiloint = truncToInt(kilometers);
    if (kmtext && kiloint != shownKilometers_) {
        kmtext->text = std::to_string(kiloint);
        shownKilometers_ = kiloint;
    }
}

// The rear motor speed, unsigned, over 20.
void Movecar::readSpeedometer() {
    const float v0 = backWheel.motorSpeed;
    speed = v0 < 0 ? v0 / -20 : v0 / 20;
}

// Needles, turned as seen on the screen, whatever their dials are turned by; the lamps; and the
// squeal dies once a braked car is nearly stopped.
void Movecar::showGauges() {
    const float turn = object().rotation();
    // The needle stops at the end of its scale instead of coming round again.
    const float shown = std::min(speed, speedScaleTop * 1.04f);
    if (strelka && speedPerDegree > 0)
        strelka->setRotation(needleAngle(turn, shown / -speedPerDegree, 5));
    const float share = tankShare(fuel, maxfuel);
    if (fuelstrelka) fuelstrelka->setRotation(needleAngle(turn, share * -96, 7));

    setShown(DFuel, share < 0.2f);
    setShown(OIL, motorResCurr < 2000);
    if (kolodkiResCurr < 1000) {
        setShown(DBrake, true);
        if (brkclick == 1 && speed < 10 && Scrip) Scrip->stop();
        if (brkclick == 0 && Scrip) Scrip->stop();
    } else {
        setShown(DBrake, false);
    }
}

float Movecar::sightNeeded() const {
    platform::SceneObject* car = prefcarclon.get();
    auto* body = car ? car->get<platform::RigidBody>() : nullptr;
    // Gathering speed, the vehicle is faster by the time the driver brakes.
    const float vx = (body ? body->velocity().x : 0.0f) + std::max(gain_, 0.0f) * kReactionTime;
    if (!(vx > 0) || !std::isfinite(vx)) return 0;
    // The brake slows the motor at brakeForce degrees per second each second; the body follows
    // as far as the motors' torque and the tyres' grip can hold the whole vehicle.
    const float motor = std::abs(backWheel.motorSpeed);
    float decel = motor > 1 ? vx * std::max(brakeForce, 1.0f) / motor : gripDecel_;
    // Downhill the grip holds the slope's pull as well.
    const float slope = gravity * std::sin(angleCar * 3.1415927f / 180);
    decel = std::min(decel, gripDecel_ + std::min(slope, 0.0f));
    if (!(decel > 0.1f)) decel = 0.1f;
    return vx * kReactionTime + vx * vx / (2 * decel);
}

void Movecar::measureGrip() {
    platform::SceneObject* car = prefcarclon.get();
    gripDecel_ = kTyreGrip * gravity;
    if (!car) return;
    float mass = 0, tractor = 0;
    for (auto* rb : car->getAllInChildren<platform::RigidBody>()) {
        mass += rb->mass();
        if (rb->object().tag != "player2" &&
            (!rb->object().parent() || rb->object().parent()->tag != "player2"))
            tractor += rb->mass();
    }
    float torque = 0, radius = 0;
    for (auto* joint : wheelJoints) {
        torque += joint->motor().maxMotorTorque;
        if (platform::SceneObject* wheel = joint->wheel)
            if (auto* tyre = wheel->get<platform::Collider>())
                radius = std::max(radius, tyre->radius);
    }
    if (!(mass > 0)) return;
    gripMeasured_ = true;
    gripDecel_ = kTyreGrip * gravity * tractor / mass;
    if (radius > 0 && torque > 0) gripDecel_ = std::min(gripDecel_, torque / (radius * mass));
}

// The camera keeps the vehicle low enough that the road sits above the dashboard, and leads
// it by the way it needs to stop: at speed the vehicle moves left on the screen, then the view
// widens, so that whatever the driver must obey shows while there is room to obey it.
void Movecar::followWithCamera(float dt) {
    platform::SceneObject* followed = target.get();
    if (!followed) return;
    if (!camera_) {
        camera_ = object().get<platform::Camera>();
        if (camera_) baseHalfHeight_ = camera_->halfHeight;
    }
    platform::Camera* camera = camera_;
    if (!camera) return;
    if (!gripMeasured_) measureGrip();
    if (auto* body = followed->get<platform::RigidBody>(); body && dt > 0) {
        const float vx = body->velocity().x;
        gain_ = platform::lerpf(gain_, (vx - lastVx_) / dt, 0.1f);
        if (!std::isfinite(gain_)) gain_ = 0;
        lastVx_ = vx;
    }

    const float aspect = std::max(camera->aspect, 0.2f);
    const float baseWidth = 2 * baseHalfHeight_ * aspect;
    const float ahead = sightNeeded() * kSlideAllowance - kSignInsideStop;
    const float lead = std::clamp(1 - ahead / baseWidth, kFastLead, kRestLead);
    const float width = std::max(baseWidth, ahead / (1 - lead));
    // Widening is quick, narrowing slow: a driver braking keeps what he saw.
    const float w0 = 2 * camera->halfHeight * aspect;
    const float wTime = width > w0 ? kWidenTime : kNarrowTime;
    const float w = platform::smoothDamp(w0, width, widthVelocity_, wTime, dt);
    if (std::isfinite(w) && w > 0) camera->halfHeight = std::max(baseHalfHeight_, w / (2 * aspect));
    shownLead_ = platform::smoothDamp(shownLead_, lead, leadVelocity_, kWidenTime, dt);

    // The dashboard covers the bottom 210 of the 720-high canvas (more of a tall screen's).
    const float canvasHeight = std::max(720.0f, 1280.0f / aspect);
    const float height = kAboveDashboard + 210.0f / canvasHeight;

    platform::Vec3 p = followed->position();
    auto* body = followed->get<platform::RigidBody>();
    // Aimed where the vehicle will be, so the spring's lag does not eat the lead.
    if (body) p.x += body->velocity().x * dampTime;
    const float z = camera->worldToViewport(p).z;
    const platform::Vec3 a = camera->viewportToWorld({shownLead_, height, z});
    const platform::Vec3 here = object().position();
    platform::Vec3 next = platform::smoothDamp(here, here + (p - a), velocity, dampTime, dt);
    next.z = here.z;
    if (std::isfinite(next.x) && std::isfinite(next.y)) object().setPosition(next);
}

// Motor speed. S is the slope term, positive nose up.
void Movecar::driveMotors(float dt) {
    const float S = gravity * 3.1415927f * (angleCar / 180) * 80;
    float v = backWheel.motorSpeed;
    if (brakeclickedIs) {
        if (v > 0) {
            v = clampf(v - brakeForce * dt, 0, maxBackSpeed);
        } else if (v < 0) {
            v = clampf(v + brakeForce * dt, maxSpeed, 0);
        }
    } else if (fuel > 0 && accelclickedIs) {
        v = clampf(v - dt * (acceleration - S), maxSpeed + 2 * S, maxBackSpeed);
    } else {
        if (v < 0 || (v == 0 && angleCar < 0)) {
            v = clampf(v - dt * (deacceleration - 2.5f * S), maxSpeed + 2 * S, 0);
        } else {
            v = clampf(v - dt * (-2.5f * S - deacceleration), 0, maxBackSpeed);
        }
    }
    backWheel.motorSpeed = saneMotorSpeed(v);

    if (wheelJoints.size() > 1) wheelJoints[1]->setMotor(saneMotor(backWheel));
    if (!wheelJoints.empty()) wheelJoints[0]->setMotor(saneMotor(frontWheel));
}

void Movecar::playEngineSounds() {
    const float v = backWheel.motorSpeed;
    if (carSound.size() > 1) {
        carSound[0]->setPitch(clampf(v / -750, 0.1f, 5));
        carSound[0]->setVolume(clampf(v / -500, 0, 1));
        carSound[1]->setVolume(v >= -350 && v < 1500 ? 0.3f : 0.0f);
    }
}

void Movecar::showMoney() {
    if (moneytext && Main::money != shownMoney_) {
        shownMoney_ = Main::money;
        moneytext->text = std::to_string(Main::money);
    }
}
