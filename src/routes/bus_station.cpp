#include "routes/bus_station.h"

#include <optional>
#include <string_view>

#include "platform/engine.h"
#include "platform/number_format.h"
#include "platform/show.h"
#include "routes/route_access.h"
#include "routes/scene_manager.h"
#include "state/catalog.h"
#include "state/main_state.h"
#include "state/money.h"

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

// The road of a trip to city k from the city in the state, or nullptr.
const routes::Route* roadTo(const std::string& from, int32_t k) {
    if (k < 0 || k >= AvtoVokzal::kCities) return nullptr;
    return routes::between(from, routes::cities()[size_t(k)].code);
}

}  // namespace

void AvtoVokzal::Update() {
    nameCity = Main::nameCity;
    carnumber = Main::carnumber;
    if (std::optional<float> s = seats(carnumber)) {
        carrying = *s;
        platform::setShown(GoButton, true);
    } else {
        platform::setShown(GoButton, false);
    }
    priceGruz = 1;

    bool brino = false;
    for (const Departure& d : kDepartures) brino = brino || d.place == nameCity;
    platform::setShown(BrinoTrip, brino);

    // The trips from here, like the board's offers: one per road, with its fare for this bus, or
    // what keeps it from leaving.
    for (int32_t k = 0; k < kCities; ++k) {
        const routes::Route* road = roadTo(nameCity, k);
        platform::setShown(Trip[size_t(k)], road != nullptr);
        if (!road || !TripText[size_t(k)]) continue;
        std::string line = std::string(routes::cities()[size_t(k)].name) + " · " +
                           platform::formatThousands(road->rasstoyanie) + " км · ";
        if (routes::roadOwned(*road))
            line += platform::formatMoney(
                moneyFromFloat(priceGruz * float(road->rasstoyanie) * carrying));
        else
            line += std::string(refusalText(Refusal::NoRoad));
        TripText[size_t(k)]->text = line;
    }
}

Refusal AvtoVokzal::tripRefusal(int32_t city) const {
    const routes::Route* road = roadTo(nameCity, city);
    if (!road) return Refusal::NoTrip;
    return routes::roadOwned(*road) ? Refusal::None : Refusal::NoRoad;
}

Refusal AvtoVokzal::goRefusal() const {
    if (!seats(carnumber) || !catalog::owned(carnumber)) return Refusal::NoVehicle;
    if (!(carrying > 0)) return Refusal::NoSeats;
    // The trip to Brino from anywhere but its five places keeps no road: it would lead home
    // with nothing paid.
    const routes::Route* road = routes::byIndex(way);
    if (!road) return Refusal::NoTrip;
    if (road->from == nameCity && !routes::roadOwned(*road)) return Refusal::NoRoad;
    return Refusal::None;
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

void AvtoVokzal::PlayTrip(int32_t city) {
    const routes::Route* road = roadTo(nameCity, city);
    if (!road) return;
    // Passengers are no forbidden cargo: a C contract chosen on the board and left is dropped.
    Main::ContrGruz = 0;
    way = road->way;
    rasstoyanie = road->rasstoyanie;
    platform::setShown(PanelInfo, true);
    cost = priceGruz * float(rasstoyanie) * carrying;
    if (costText) costText->text = platform::formatGeneral(cost);
    if (rasstoyanieText) rasstoyanieText->text = platform::formatInt(rasstoyanie);
    if (carryingText) carryingText->text = platform::formatGeneral(carrying);
}

void AvtoVokzal::GoToLevel() {
    if (goRefusal() != Refusal::None) return;
    platform::setShown(PanelInfo, false);
    GameMenedjer::levelName = way;
    engine().loadScene("Loading");
    Main::Cost = cost;
}

void AvtoVokzal::CloseAllpanelAvtovokzal() { platform::setShown(PanelInfo, false); }
