#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"

// The bus station: a passenger trip to Brino for the buses, paid by the kilometre and the seat.
// The trip's road depends on the place of departure; from the twelve cities it leads back home.
class AvtoVokzal : public platform::Component {
public:
    REYS_COMPONENT(AvtoVokzal)

    // Scene references.
    REYS_REF(platform::SceneObject, PanelInfo);
    REYS_REF(platform::Label, costText);
    REYS_REF(platform::Label, carryingText);
    REYS_REF(platform::Label, rasstoyanieText);
    REYS_REF(platform::SceneObject, GoButton);

    // Working values; rasstoyanie and carrying start as the scene sets them.
    std::string nameCity;
    int32_t carnumber = 0;
    float carrying = 0;   // seats of the active bus
    float priceGruz = 1;  // roubles per kilometre and seat
    int32_t rasstoyanie = 0;
    int32_t way = 0;  // build index of the trip's road
    float cost = 0;   // the fare

    // Button operations.
    void PlayBrino();                // show the trip to Brino
    void GoToLevel();                // leave on it
    void CloseAllpanelAvtovokzal();  // hide the trip

    void Update() override;
};
