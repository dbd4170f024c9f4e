#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "road/road_controller.h"

// Money lying by the road: a vehicle slowing below 5.0 in the area is offered it, once per
// scene load; each pick-up pays 500 and throws up a copy of the money effect at the spot.
class Spinoff : public platform::Component {
public:
    REYS_COMPONENT(Spinoff)

    // Scene references.
    REYS_REF(platform::SceneObject, Spinoffpanel);
    platform::Prefab Spinoffmoney;  // the money effect

    // Working values.
    float speed = 0;
    int32_t i = 0;                  // offers made
    platform::ObjectRef lastMoney;  // the last copy of the effect (the scene owns it)

    static constexpr int32_t kSum = 500;
    static constexpr float kSlowerThan = 5.0f;

    // Button operations.
    void TakeMoney();  // pays on every call
    void ClosePanel();

    void Start() override;
    void Update() override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    RoadController car_;
};
