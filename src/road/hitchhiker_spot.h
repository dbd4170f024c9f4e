#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// Whether someone waits at a hitchhiker spot this trip: two times in three, drawn on the
// spot's first frame.
class AvtostopRandom : public platform::Component {
public:
    REYS_COMPONENT(AvtostopRandom)

    REYS_REF(platform::SceneObject, Avtostop);    // the spot with the hitchhiker
    REYS_REF(platform::SceneObject, AvtostopNo);  // the spot left empty

    int32_t rr = 0;  // 2 leaves the spot empty

    void Start() override;
};
