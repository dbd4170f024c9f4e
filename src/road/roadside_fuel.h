#pragma once

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "road/road_controller.h"

// A fuel station by the road: stopping in its area (speed 1.0 or less) opens the fuel panel,
// once per stop; leaving the area lets the next stop open it again.
class VizovAZS : public platform::Component {
public:
    REYS_COMPONENT(VizovAZS)

    REYS_REF(platform::SceneObject, AZS);  // the fuel station panel

    float speed = 0;
    bool indicatorAzs = false;  // the panel was opened during this stay

    // Button operations.
    void OpenAZStrassa();
    void CloseAZStrassa();

    void Start() override;
    void Update() override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    RoadController car_;
};
