#pragma once

#include "content/routes/road_profile.h"
#include "platform/component.h"
#include "platform/scene.h"

class TestScript;

namespace content {

// The deck's own fittings around the ship's logic: the bow gate that holds a boarding vehicle
// stays shut until the ship touches the far pier, the stern ramp folds up once the vehicle is
// aboard, and the ship's controls are offered from the moment the fare is paid until the
// vehicle has left the deck.
class FerryDeck : public platform::Component {
public:
    platform::SceneObject* gate = nullptr;       // bow gate with its collider
    platform::SceneObject* bowRamp = nullptr;    // bow ramp, lowered at the far pier
    platform::SceneObject* sternRamp = nullptr;  // stern ramp lying on the near pier
    platform::SceneObject* aparel = nullptr;     // the stern ramp raised
    platform::SceneObject* pnlShip = nullptr;
    platform::SceneObject* controls = nullptr;

    bool boarded = false, moored = false, left = false;

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

struct Ferry {
    TestScript* ship = nullptr;
    FerryDeck* deck = nullptr;
};

// Quays, water, the rail under it and the ship lying at the near quay.
Ferry buildFerryWorld(platform::Scene& scene, const FerrySite& site);
// The fare panel and the ship's controls, on a canvas of their own ("FerryCanvas") so that the
// ship's Acceler, Deacceler and Braker are told from the vehicle's by their path.
void buildFerryPanels(platform::Scene& scene, Ferry& ferry);

// The ship's handling as the scene sets it: the vehicle's signs, so that the throttle sails
// towards larger x, where the far pier is.
struct ShipHandling {
    float maxSpeed = -420, maxBackSpeed = 200;
    float acceleration = 120, deacceleration = -120, brakeForce = 300;
    float torque = 60000;
};
inline constexpr ShipHandling kShipHandling{};

}  // namespace content
