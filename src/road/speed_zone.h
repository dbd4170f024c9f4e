#pragma once

#include "platform/component.h"
#include "platform/physics.h"
#include "road/road_controller.h"

// A stretch that holds the vehicle to 40 by braking it: at 40 or faster the brake is pressed,
// every physics step; at 39 or slower it is released; in between it stays as it was. Any body
// leaving the area releases it.
class SpeedLimit : public platform::Component {
public:
    REYS_COMPONENT(SpeedLimit)

    float speed = 0;

    static constexpr float kBrakeFrom = 40.0f;
    static constexpr float kReleaseBelow = 39.0f;

    void Update() override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    RoadController car_;
};
