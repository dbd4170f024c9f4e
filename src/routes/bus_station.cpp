/*
 * Sells a bus trip to Brino: Update tracks the current city and vehicle every frame and shows the
 * go button only for a bus, PlayBrino works out road, length and fare from those values, and
 * GoToLevel hands road and fare on and loads the next scene. The fare is worked out in PlayBrino
 * alone, so it must run before GoToLevel.
 */
#include "routes/bus_station.h"

#include <optional>
#include <string_view>

#include "platform/engine.h"
#include "platform/number_format.h"
#include "platform/show.h"
#include "routes/scene_manager.h"
#include "state/catalog.h"
#include "state/main_state.h"

namespace {

// clang-format off
// The places a trip to Brino starts from: the road's build index and its length.
struct Departure {
    std::string_view place;
    int32_t way;
    int32_t rasstoyanie;
};
constexpr Departure kDepartures[] = {
    {"hazar",        1, 100},
    {"kobi",         2, 200},
    {"yugan",        3, 320},
    {"gornozavodsk", 4, 580},
    {"borovsk",      5, 780},
};
// clang-format on

// The seats of a bus, none for a vehicle that is no bus.
std::optional<float> seats(int32_t carnumber) {
    // A number that fails any of the three catalog lookups counts as no bus.
    const catalog::Car* car = catalog::car(carnumber);
    if (!car) return std::nullopt;
    const catalog::Model* model = catalog::model(car->model);
    const catalog::ModelView* view = catalog::view(carnumber);
    if (!model || !view || model->category != catalog::Category::D) return std::nullopt;
    return float(view->carrying);
}

}  // namespace

void AvtoVokzal::Update() {
    nameCity = Main::nameCity;
    carnumber = Main::carnumber;
    if (std::optional<float> s = seats(carnumber)) {
        carrying = *s;
        platform::setShown(GoButton, true);
    } else {
        // carrying keeps the last bus's seats here; only the button goes.
        platform::setShown(GoButton, false);
    }
    priceGruz = 1;
}

void AvtoVokzal::PlayBrino() {
    platform::setShown(PanelInfo, true);
    for (const Departure& d : kDepartures) {
        // A city that is not in the table leaves way and rasstoyanie as they were.
        if (d.place == nameCity) {
            way = d.way;
            rasstoyanie = d.rasstoyanie;
        }
    }
    // From yugan with 40 seats the fare is 1 * 320 * 40 = 12800.
    cost = priceGruz * float(rasstoyanie) * carrying;
    if (costText) costText->text = platform::formatGeneral(cost);
    if (rasstoyanieText) rasstoyanieText->text = platform::formatInt(rasstoyanie);
    if (carryingText) carryingText->text = platform::formatGeneral(carrying);
}

void AvtoVokzal::GoToLevel() {
    platform::setShown(PanelInfo, false);
    GameMenedjer::levelName = way;
    engine().loadScene("Loading");
    Main::Cost = cost;
}

void AvtoVokzal::CloseAllpanelAvtovokzal() { platform::setShown(PanelInfo, false); }
