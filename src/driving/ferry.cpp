/*
 * Throttle and brake buttons just set flags; each physics step turns them, with the ship's tilt,
 * into a rear motor speed and hands it to the joints gathered in Start. Boarding and arrival act
 * on the vehicle's controller and leave the ship's own flags alone. Paying closes the panel but
 * releases neither brake.
 */
#include "driving/ferry.h"

#include "driving/vehicle_controller.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "state/main_state.h"
#include "state/money.h"

namespace {

constexpr int32_t kFare = 1000;

}  // namespace

void TestScript::Acceler() {
    accelclickedIs = true;
    brakeclickedIs = false;
}

void TestScript::Deacceler() {
    accelclickedIs = false;
    brakeclickedIs = true;
}

void TestScript::Braker() { brakeclickedIs = true; }

void TestScript::goShip() {
    Main::Money = addMoney(Main::money, -kFare);
    n += 1;
    if (pnlShip) pnlShip->setActive(false);
}

void TestScript::Start() {
    wheelJoints = object().getAll<platform::WheelJoint>();
    if (wheelJoints.size() >= 2) {
        frontWheel = wheelJoints[0]->motor();
        backWheel = wheelJoints[1]->motor();
    }
}

void TestScript::FixedUpdate() {
    auto* body = object().get<platform::RigidBody>();
    angleCar = body ? body->angleDegrees() : platform::wrapDegrees360(object().rotation());
    // Copied before the rear speed is integrated below, so the front wheel runs one step behind.
    frontWheel.motorSpeed = backWheel.motorSpeed;

    const float dt = float(engine().deltaTime());
    // Slope term, growing with tilt: 10 degrees at gravity 9.8 gives about 137.
    const float s = gravity * 3.1415927f * (angleCar / 180.0f) * 80.0f;
    float v = backWheel.motorSpeed;
    // The brake wins over a throttle still held; at exactly zero speed neither branch runs and the
    // ship stays put.
    if (brakeclickedIs) {
        if (v > 0) {
            v = platform::clampf(v - brakeForce * dt, 0, maxBackSpeed);
        } else if (v < 0) {
            v = platform::clampf(v + brakeForce * dt, maxSpeed, 0);
        }
    } else if (accelclickedIs) {
        v = platform::clampf(v - dt * (acceleration - s), maxSpeed + 2 * s, maxBackSpeed);
    } else if (v < 0 || (v == 0 && angleCar < 0)) {
        v = platform::clampf(v - dt * (deacceleration - 2.5f * s), maxSpeed + 2 * s, 0);
    } else {
        v = platform::clampf(v - dt * (-2.5f * s - deacceleration), 0, maxBackSpeed);
    }
    backWheel.motorSpeed = v;

    // The motors are working copies, so a new speed reaches the joints only through setMotor.
    if (wheelJoints.size() >= 2) {
        wheelJoints[1]->setMotor(backWheel);
        wheelJoints[0]->setMotor(frontWheel);
    }
}

void TestScript::OnTriggerEnter(platform::Collider& other) {
    const std::string& tag = other.bodyTag();
    if (tag == "player") {
        // This hold lasts past payment, until the pier trigger calls DeBraker.
        if (Movecar* car = Movecar::inScene(scene())) car->Braker();
        if (pnlShip) pnlShip->setActive(true);
        if (aparel) aparel->setActive(true);
    }
    if (tag == "prichal") {
        if (Movecar* car = Movecar::inScene(scene())) car->DeBraker();
        n -= 1;
    }
}
