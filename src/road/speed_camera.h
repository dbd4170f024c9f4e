#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "road/road_controller.h"

// A speed camera: a vehicle that enters its area faster than the threshold is fined once per
// scene load; the camera clicks ("Click audio") and the fine notice shows until a body leaves
// the area. The speed compared is the one read on the last frame before the entry. The four
// cameras differ only in threshold and fine.
class SpeedCamera : public platform::Component {
public:
    REYS_REF(platform::SceneObject, prefantimoney);  // the fine notice

    float speed = 0;
    int32_t i = 0;  // fines raised

    const float threshold;  // fines above this speed
    const int32_t fine;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    SpeedCamera(float threshold_, int32_t fine_) : threshold(threshold_), fine(fine_) {}

private:
    RoadController car_;
};

//                                                           fines above   fine
// A stop line: any vehicle that does not stop before it.
class ShtrafScript2 : public SpeedCamera {
public:
    REYS_COMPONENT(ShtrafScript2)
    ShtrafScript2() : SpeedCamera(1.0f, 1000) {}
};
// The cameras named 40, 60 and 80 let 9 over the number pass.
class ShtrafScript40 : public SpeedCamera {
public:
    REYS_COMPONENT(ShtrafScript40)
    ShtrafScript40() : SpeedCamera(49.0f, 500) {}
};
class ShtrafScript60 : public SpeedCamera {
public:
    REYS_COMPONENT(ShtrafScript60)
    ShtrafScript60() : SpeedCamera(69.0f, 500) {}
};
class ShtrafScript80 : public SpeedCamera {
public:
    REYS_COMPONENT(ShtrafScript80)
    ShtrafScript80() : SpeedCamera(89.0f, 500) {}
};
