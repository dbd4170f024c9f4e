#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "routes/route_table.h"
#include "state/refusal.h"

// The bus station: passenger trips for the buses, paid by the kilometre and the seat. From each
// of the twelve cities a trip runs along every road out of it to the neighbouring city, paid on
// arrival like a contract; the old trip to Brino leaves only from the five places of its table.
class AvtoVokzal : public platform::Component {
public:
    REYS_COMPONENT(AvtoVokzal)

    static constexpr int kCities = int(world::kCityCount);

    // Scene references.
    REYS_REF(platform::SceneObject, PanelInfo);
    REYS_REF(platform::Label, costText);
    REYS_REF(platform::Label, carryingText);
    REYS_REF(platform::Label, rasstoyanieText);
    REYS_REF(platform::SceneObject, GoButton);
    // Per city of routes::cities(), in its order: the trip's button (shown while a road joins it
    // to the city in the state) and the line on it (destination, distance, fare).
    std::array<platform::SceneObject*, kCities> Trip{};
    std::array<platform::Label*, kCities> TripText{};
    // The button of the trip to Brino: shown only at the five places it leaves from.
    platform::SceneObject* BrinoTrip = nullptr;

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
    void PlayTrip(int32_t city);     // show the trip to city `city` of routes::cities()
    void GoToLevel();                // leave on the trip shown; nothing when it pays nothing
    void CloseAllpanelAvtovokzal();  // hide the trip

    // Why the trip to that city, or the departure, is not offered now.
    Refusal tripRefusal(int32_t city) const;
    Refusal goRefusal() const;

    void Update() override;
};
