#pragma once

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// The special vehicle's service window, opened from the garage. It only holds its window's
// parts; what the window shows and does is the scene's.
class STO_KAS : public platform::Component {
public:
    REYS_COMPONENT(STO_KAS)

    REYS_REF(platform::SceneObject, panelSTO_KAS);
    REYS_REF(platform::SceneObject, panelRemPart);
    REYS_REF(platform::SceneObject, panelDVS);
    REYS_REF(platform::SceneObject, panelKPP);
    REYS_REF(platform::SceneObject, panelBreak);
    REYS_REF(platform::SceneObject, panelBak);
    REYS_REF(platform::SceneObject, NoMoney);
    REYS_REF(platform::SceneObject, NoXP);
    REYS_REF(platform::SceneObject, btnBuy);
    REYS_REF(platform::SceneObject, btnInstalled);
    REYS_REF(platform::SceneObject, btnRemont);
};
