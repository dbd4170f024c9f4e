#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// The area before a camera where an anti-radar, once bought, warns of it: the first entry in a
// scene load lights the warning and sounds "Antiradarsound"; every exit puts both out.
// Without an anti-radar it does nothing.
class AntiRadarScript : public platform::Component {
public:
    REYS_COMPONENT(AntiRadarScript)

    REYS_REF(platform::SceneObject, RadarSignal);

    int32_t i = 0;  // warnings given

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
