#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// A patrol that stands at one of four places along the road, drawn on its first frame; the
// other three are hidden, and with them their areas.
class PatrulRnd : public platform::Component {
public:
    REYS_COMPONENT(PatrulRnd)

    REYS_REF(platform::SceneObject, Position1);
    REYS_REF(platform::SceneObject, Position2);
    REYS_REF(platform::SceneObject, Position3);
    REYS_REF(platform::SceneObject, Position4);

    int32_t rp = 0;  // the place kept, 0 to 3

    void Start() override;
};
