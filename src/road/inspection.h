#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"

// The inspection panel's buttons: haggle over the fine for forbidden cargo, close the panel and
// settle, close the drive-through fine. One panel serves every post of a route; its haggle
// count lives as long as the route scene.
class DPSscript : public platform::Component {
public:
    REYS_COMPONENT(DPSscript)

    // Scene references, the same objects the posts use.
    REYS_REF(platform::SceneObject, panelProverki);
    REYS_REF(platform::SceneObject, panelShtraf);
    REYS_REF(platform::SceneObject, btnOk);
    REYS_REF(platform::SceneObject, btnOplata);
    REYS_REF(platform::SceneObject, btnDogovor);
    REYS_REF(platform::Label, textProverka);
    REYS_REF(platform::Label, textShtrafContra2);

    // Working values.
    int32_t cost = 0;           // the contract price, whole roubles
    int32_t nastroyDPS = 0;     // the mood of the last haggle: 0 or 1 agrees, 2 refuses
    int32_t ActiveDogovor = 0;  // haggles made in this scene
    int32_t DogovorOk = 0;      // above 0 once a haggle has succeeded

    // Button operations.
    void Dogovor();           // one haggle: two chances in three to halve the fine
    void ClosePanelDPS();     // settle what the inspection found and close the panel
    void ClosePanelShtraf();  // close the drive-through fine

    void Start() override;
    void Update() override;
};
