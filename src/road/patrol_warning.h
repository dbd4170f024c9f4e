#pragma once

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// The area before a warned post: leaving it puts up the warning panel, which the post takes
// down once it has stopped or fined the vehicle.
class PatrulPredup : public platform::Component {
public:
    REYS_COMPONENT(PatrulPredup)

    REYS_REF(platform::SceneObject, panelPredup);

    void OnTriggerExit(platform::Collider& other) override;
};
