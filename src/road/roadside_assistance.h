#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// The emergency panel: for a call-out fee a fuel truck or a mechanic comes, and the fuel
// station's or the service station's panel opens on the spot; or the trip ends and the vehicle
// goes back to the garage. A fee the player cannot pay shows the not-enough-money panel and
// changes nothing.
class Sosscript : public platform::Component {
public:
    REYS_COMPONENT(Sosscript)

    // Scene references.
    REYS_REF(platform::SceneObject, Sospanel);
    REYS_REF(platform::SceneObject, AZS);  // the fuel station panel
    REYS_REF(platform::SceneObject, Sto);  // the service station panel
    REYS_REF(platform::SceneObject, panelVGarage);
    REYS_REF(platform::SceneObject, panelNoMoney);

    static constexpr int32_t kCallOut = 1000;

    // Button operations.
    void OpenSospanel();
    void OpenAZS();  // a fuel truck, for the call-out fee
    void OpenSTO();  // a mechanic, for the call-out fee
    void OpenVGarage();
    void CloseSospanel();
    void CloseAZS();
    void CloseSTO();
    void CloseVGarage();
    void CloseNoMoney();
};
