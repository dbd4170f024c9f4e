#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// A spot that holds a radar on one trip and a plain sign on another, drawn on its first frame.
class RandomRadar : public platform::Component {
public:
    REYS_COMPONENT(RandomRadar)

    REYS_REF(platform::SceneObject, radar);
    REYS_REF(platform::SceneObject, znak);

    int32_t rr = 0;  // 1 keeps the radar, 0 the sign

    void Start() override;
};
