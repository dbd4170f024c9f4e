#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// A vehicle's visible load: shown, except on the vehicles made while the garage is open, which
// stand there empty.
class cargo_type : public platform::Component {
public:
    REYS_COMPONENT(cargo_type)

    REYS_REF(platform::SceneObject, cargo);  // the load
    int32_t statusGruz = 0;                  // the garage flag as it was on the first frame

    void Start() override;  // the state is read once: a later change leaves the load as it is
};
