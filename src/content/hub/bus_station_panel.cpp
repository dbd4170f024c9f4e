/*
 * Builds the bus station's panel: a fixed Brino button, one button per city, and a lower box with
 * the fare, distance, seats and go button. Tapping a city calls PlayTrip() and marks that button;
 * the box's go button calls GoToLevel(). The city buttons and the box start hidden, and their
 * pointers are handed to the AvtoVokzal component. Two kinds of gate sit on top, one per city
 * button and one on the go button, both asking that component for the refusal.
 */
#include <string>

#include "content/gate.h"
#include "content/hub/panels.h"
#include "content/panel_kit.h"
#include "hub/city_hub.h"
#include "routes/bus_station.h"
#include "routes/route_table.h"
#include "state/main_state.h"

namespace content {

namespace {

constexpr ui::Vec2 kWindow{900, 560};
// Where a trip is priced before the first departure: the road out of town is this long.
constexpr int32_t kSceneDistance = 150;

// The rate is wording only; the fare shown in the box comes from the component through costText,
// so the two have to be kept in agreement by hand.
constexpr const char* kAbout =
    "Пассажирские рейсы в соседние города.\n"
    "Оплата: 1 R за километр с каждого места.";

// The trips' buttons, two to a row above the trip's panel.
constexpr ui::Vec2 kTrip{380, 56};
// Rows step by the button's height plus the gap, 56 + 8 = 64: the first is at 196, the second at
// 260.
constexpr float kTripsTop = 196, kTripGap = 8;

// clang-format off
const ui::Row<AvtoVokzal> kStation[] = {
    {.kind = ui::Text,    .name = "About",     .text = kAbout,         .anchor = ui::kTop, .offset = {90, 100}, .size = {620, 90}, .style = ui::kBodySmall},
    {.kind = ui::Primary, .name = "PlayBrino", .text = "РЕЙС В БРИНО", .anchor = ui::kTop, .offset = {0, 206},  .size = {340, 76}, .style = ui::kPrimaryText,  .calls = &AvtoVokzal::PlayBrino},
};

// NoBus and GoButton have the same anchor, offset and size, so they cover each other if both are
// shown.
const ui::Row<AvtoVokzal> kInfo[] = {
    {.kind = ui::Text,    .name = "CostCaption",             .text = "ОПЛАТА, R",                            .anchor = ui::kTopLeft,     .offset = {20, 14},   .size = {260, 26}, .style = ui::kFieldNote},
    {.kind = ui::Text,    .name = "costText",                                                                .anchor = ui::kTopLeft,     .offset = {20, 40},   .size = {260, 50}, .style = ui::kPrice.coloured(ui::kAccent), .binds = &AvtoVokzal::costText},
    {.kind = ui::Text,    .name = "KmCaption",               .text = "ПУТЬ, КМ",                             .anchor = ui::kTopLeft,     .offset = {290, 14},  .size = {240, 26}, .style = ui::kFieldNote},
    {.kind = ui::Text,    .name = "rasstoyanieText",                                                         .anchor = ui::kTopLeft,     .offset = {290, 40},  .size = {240, 50}, .style = ui::kPrice,                       .binds = &AvtoVokzal::rasstoyanieText},
    {.kind = ui::Text,    .name = "SeatsCaption",            .text = "МЕСТ",                                 .anchor = ui::kTopLeft,     .offset = {540, 14},  .size = {240, 26}, .style = ui::kFieldNote},
    {.kind = ui::Text,    .name = "carryingText",                                                            .anchor = ui::kTopLeft,     .offset = {540, 40},  .size = {240, 50}, .style = ui::kPrice,                       .binds = &AvtoVokzal::carryingText},
    {.kind = ui::Text,    .name = "NoBus",                   .text = "Пассажиров возят\nтолько на автобусе", .anchor = ui::kBottomRight, .offset = {-20, -16}, .size = {260, 68}, .style = ui::kFieldNote},
    {.kind = ui::Button,  .name = "CloseAllpanelAvtovokzal", .text = "ОТМЕНА",                               .anchor = ui::kBottomLeft,  .offset = {20, -16},  .size = {200, 68},                                                                                              .calls = &AvtoVokzal::CloseAllpanelAvtovokzal},
    {.kind = ui::Primary, .name = "GoButton",                .text = "В ПУТЬ",                               .anchor = ui::kBottomRight, .offset = {-20, -16}, .size = {260, 68}, .style = ui::kBigPrimaryText,                  .binds = &AvtoVokzal::GoButton,        .calls = &AvtoVokzal::GoToLevel},
};
// clang-format on

}  // namespace

// The bus station: the trips to the neighbouring cities (the old trip to Brino at its own places)
// and, once one is shown, its fare and the go button.
platform::SceneObject& buildBusStationPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto station = ui::servicePanel<AvtoVokzal>(canvas, "AvtoVokzal", "АВТОВОКЗАЛ", kWindow,
                                                [&hub](AvtoVokzal& v) {
                                                    // The trip's box is closed first, then the hub
                                                    // closes the station.
                                                    v.CloseAllpanelAvtovokzal();
                                                    hub.CloseAvtoVokzal();
                                                });
    station.component.rasstoyanie = kSceneDistance;
    ui::image(station.window, "Emblem", ui::icon("bus"), ui::kTopLeft, {40, 96}, {120, 120}, 1);
    ui::build(station.window, station.component, kStation);
    AvtoVokzal& v = station.component;
    v.BrinoTrip = station.window->findDescendant("PlayBrino");
    // One button per city, shown while a road joins it to the city of this visit; the city's
    // neighbours take the first places.
    const auto cities = routes::cities();
    // Counts the neighbours placed so far; it moves on only for a city with a road, so the
    // neighbours' buttons leave no holes between them.
    int slot = 0;
    // Also bounded by kCities, as `k` indexes the component's Trip and TripText; a city past that
    // gets no button.
    for (size_t k = 0; k < cities.size() && k < size_t(AvtoVokzal::kCities); ++k) {
        const bool neighbour = routes::between(Main::nameCity, cities[k].code) != nullptr;
        // A city with no road takes place 0 as well, on top of the first neighbour, so it has to
        // stay hidden. Places are worked out once, here, from the city current at building.
        const int at = neighbour ? slot++ : 0;
        const int row = at / 2;  // two trips a row
        // Even places go left of the centre and odd ones right, by 380 / 2 + 8 / 2 = 194, which
        // leaves 8 between the two. The fourth neighbour has place 3: row 1, offset {194, 260}.
        const ui::Vec2 offset{(at % 2 == 0 ? -1.0f : 1.0f) * (kTrip.x / 2 + kTripGap / 2),
                              kTripsTop + float(row) * (kTrip.y + kTripGap)};
        // The callbacks below run long after the loop, so they hold their own copy of the index;
        // PlayTrip() and tripRefusal() take this index, not the place on the panel.
        const int32_t city = int32_t(k);
        auto trip = ui::element(
            station.window, ui::Button, "Trip" + std::string(cities[k].suffix),
            std::string(cities[k].name), ui::kTop, offset, kTrip, ui::kListButtonText, [&v, city] {
                // Every button is gone over, not just the tapped one, so that the mark leaves the
                // trip chosen before.
                v.PlayTrip(city);
                // The chosen trip is marked, like the board's offer.
                for (size_t n = 0; n < v.Trip.size(); ++n)
                    if (v.Trip[n])
                        ui::markChosen(*v.Trip[n]->get<platform::Button>(), int32_t(n) == city);
            });
        trip->setActive(false);
        v.Trip[k] = trip;
        // The component gets the label too, as it writes this caption itself; that is why the gate
        // below is given false and only disables and dims the button.
        v.TripText[k] = trip.label();
        ui::gate(
            trip, [&v, city] { return v.tripRefusal(city); }, false);
    }
    auto info =
        ui::element(station.window, ui::Box, "PanelInfo", "", ui::kBottom, {0, -20}, {800, 210});
    info.panel()->color = ui::Color::hex(0x1C2433, 252);
    info.panel()->outline = ui::kAccent.withAlpha(200);
    station.component.PanelInfo = info;
    ui::build(info, station.component, kInfo);
    // This gate keeps the default sayWhy, so a refusal replaces the button's caption with its
    // reason until it is lifted.
    if (platform::SceneObject* go = info->findDescendant("GoButton"))
        ui::gate(*go, [&v] { return v.goRefusal(); });
    info->setActive(false);
    return station.panel;
}

}  // namespace content
