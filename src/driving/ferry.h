#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene_object.h"

// The ship that carries the player's vehicle across the water. The ship is a body of its own on
// two motor-driven wheel joints, steered with its own throttle and brake the way the vehicle's
// motor is integrated, without fuel, wear or gauges. A vehicle that drives into the ship's
// trigger area is braked and the ferry panel opens; the pier's arrival releases the brake.
class TestScript : public platform::Component {
public:
    REYS_COMPONENT(TestScript)

    // Scene references.
    platform::SceneObject* pnlShip = nullptr;  // the ferry panel, shown on boarding
    platform::SceneObject* aparel = nullptr;   // the ramp, shown on boarding

    // Working values. The limits and rates are the component's own: their signs are the
    // reverse of the vehicle's, and a scene may set others.
    std::vector<platform::WheelJoint*> wheelJoints;
    platform::Motor frontWheel, backWheel;
    int n = 0;  // fares paid minus pier arrivals
    float maxSpeed = 300;
    float maxBackSpeed = -300;
    float acceleration = -100;
    float deacceleration = 100;
    float brakeForce = -300;
    float gravity = 9.8f;
    float angleCar = 0;  // degrees in [0, 360), as the engine reports the ship's rotation
    bool accelclickedIs = false;
    bool brakeclickedIs = true;  // the ship starts held

    // Button operations.
    void Acceler();    // throttle on, brake off
    void Deacceler();  // throttle off, brake on
    void Braker();     // brake on, throttle as it was
    void goShip();     // pays the fare of 1000, whatever the balance, and closes the panel

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
