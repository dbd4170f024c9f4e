#pragma once

#include "platform/component.h"
#include "platform/physics.h"
#include "road/road_controller.h"

// The box before a stop line. A vehicle that comes to a stop in it (no faster than the stop
// camera's threshold) has done what the line asks: the camera beyond the line stops watching,
// so driving off is not fined. One that rolls through without stopping meets the camera's rule
// as before: it enters the camera's area too fast and is fined.
class StopLine : public platform::Component {
public:
    REYS_COMPONENT(StopLine)

    platform::Collider* camera = nullptr;  // the camera's area beyond the line
    float threshold = 1.0f;                // the camera's: stopped is at most this
    float speed = 0;
    bool stopped = false;

    void Update() override;
    void OnTriggerStay(platform::Collider& other) override;

private:
    RoadController car_;
};
