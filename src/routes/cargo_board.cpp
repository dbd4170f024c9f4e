#include "routes/cargo_board.h"

#include <algorithm>
#include <optional>

#include "platform/engine.h"
#include "platform/number_format.h"
#include "platform/show.h"
#include "routes/route_access.h"
#include "routes/route_table.h"
#include "routes/scene_manager.h"
#include "state/catalog.h"
#include "state/cities.h"
#include "state/main_state.h"

using platform::Label;
using platform::Ref;
using platform::SceneObject;

namespace {

using Destination = Zagruzka::Destination;
using MapLine = Zagruzka::MapLine;

// clang-format off
// A row per destination; with Tomsk it reads {"OZERNIY", "Tomsk", "finishTomsk", {&Tomsk,
// &TomskC, &TomskZ}, {&pgTomsk, ...}, {&priceGruzTomsk, ...}, {&PlayTomsk, ...}, &rtTomsk,
// &finishTomsk}.
#define REYS_BOARD_ROW(suffix, op, code)                                                   \
    Destination{code, #suffix, "finish" #suffix,                                           \
                {&Zagruzka::suffix, &Zagruzka::suffix##C, &Zagruzka::suffix##Z},           \
                {&Zagruzka::pg##suffix, &Zagruzka::pg##suffix##C, &Zagruzka::pg##suffix##Z}, \
                {&Zagruzka::priceGruz##suffix, &Zagruzka::priceGruz##suffix##C,            \
                 &Zagruzka::priceGruz##suffix##Z},                                         \
                {&Zagruzka::Play##op, &Zagruzka::Play##op##C, &Zagruzka::Play##op##Z},     \
                &Zagruzka::rt##suffix, &Zagruzka::finish##suffix},
const Destination kDestinations[] = {REYS_BOARD_DESTINATIONS(REYS_BOARD_ROW)};
#undef REYS_BOARD_ROW

// The board's names for a city are the city table's: its suffix, for the city of its code (looked
// up by index: a sanitized build cannot compare the table's addresses in a constant).
#define REYS_BOARD_SUFFIX_IS_THE_CITYS(name, op, code) \
    static_assert(world::indexOf(code) >= 0 &&                      \
                  world::kCities[size_t(world::indexOf(code))].suffix == #name);
REYS_BOARD_DESTINATIONS(REYS_BOARD_SUFFIX_IS_THE_CITYS)
#undef REYS_BOARD_SUFFIX_IS_THE_CITYS
static_assert(std::size(kDestinations) == world::kCityCount);
// clang-format on

// The three kinds of contract: the draw that decides whether the offer is made, the rate per
// kilometre and the forbidden-cargo flag that taking it sets.
struct KindRow {
    int32_t drawTo;   // a whole number drawn from 0 up to this, exclusive
    int32_t shownOn;  // the number that makes the offer
    float rateFrom, rateTo;
    int32_t contrGruz;
};
//                         draw  shown  rate per km    forbidden
constexpr KindRow kKinds[] = {
    /* plain */ {2, 0, 3.5f, 4.9f, 0},
    /* C     */ {4, 1, 10.0f, 15.0f, 1},
    /* Z     */ {4, 1, 5.0f, 8.0f, 0},
};

// {"goStolica", &Zagruzka::goStolica} ... {"goSeverniy2", &Zagruzka::goSeverniy2}.
#define REYS_BOARD_LINE_ROW(name) MapLine{#name, &Zagruzka::name},
const MapLine kMapLines[] = {REYS_BOARD_MAP_LINES(REYS_BOARD_LINE_ROW)};
#undef REYS_BOARD_LINE_ROW
// clang-format on

const Destination* destination(std::string_view code) {
    for (const Destination& d : kDestinations)
        if (d.code == code) return &d;
    return nullptr;
}

// What the vehicle of a car number can take on a contract: its freight capacity; none for a
// number without freight and for the buses, whose seats are sold at the bus station.
std::optional<float> freightCapacity(int32_t carnumber) {
    const catalog::Car* car = catalog::car(carnumber);
    if (!car || !car->freight) return std::nullopt;
    const catalog::Model* model = catalog::model(car->model);
    if (!model || model->category == catalog::Category::D) return std::nullopt;
    return catalog::loadCapacity(carnumber);
}

}  // namespace

std::span<const Destination> Zagruzka::destinations() { return kDestinations; }
std::span<const MapLine> Zagruzka::mapLines() { return kMapLines; }

// ---- the drawing ----

void Zagruzka::drawPass() {
    platform::Random& random = engine().random();
    for (const Destination& d : kDestinations) {
        if (!routes::between(nameCity, d.code)) continue;
        for (int k = 0; k < 3; ++k) {
            const KindRow& kind = kKinds[k];
            this->*d.rt = random.range(0, kind.drawTo);
            float rate = random.range(kind.rateFrom, kind.rateTo);
            this->*d.price[k] = rate;
            if (this->*d.rt != kind.shownOn) continue;
            platform::setShown(this->*d.offer[k], true);
            if (Label* l = this->*d.label[k])
                l->text = platform::formatPattern(rate, "0.0 R ЗА КМ");
            ++cycleZruz;
        }
    }
}

// Whether some shown offer runs along a road the player owns.
bool Zagruzka::takeableShown() const {
    for (const Destination& d : kDestinations) {
        const routes::Route* r = routes::between(nameCity, d.code);
        if (!r || !routes::roadOwned(*r)) continue;
        for (int k = 0; k < 3; ++k) {
            SceneObject* o = this->*d.offer[k];
            if (o && o->activeSelf()) return true;
        }
    }
    return false;
}

void Zagruzka::hideOffers() {
    for (const Destination& d : kDestinations)
        for (int k = 0; k < 3; ++k) platform::setShown(this->*d.offer[k], false);
}

void Zagruzka::Start() {
    nameCity = Main::nameCity;
    if (cycleZruz != 0) return;
    bool anyRoad = false, anyOwned = false;
    for (const routes::Route& r : routes::all()) {
        if (r.from != nameCity) continue;
        anyRoad = true;
        anyOwned = anyOwned || routes::roadOwned(r);
    }
    // A code that names no city has no road to draw offers for: the drawing would never end.
    if (!anyRoad) {
        platform::setShown(NoOffers, true);
        return;
    }
    // A pass that shows nothing is drawn again. So is one whose offers all lie on roads not yet
    // bought while the city has a road that is: the player would have nowhere to go this visit.
    // The pass starts from a clear board, so every shown label carries the rate of its field.
    for (int pass = 1;; ++pass) {
        drawPass();
        bool enough = cycleZruz > 0 && (!anyOwned || takeableShown());
        if (enough || pass == kMaxPasses) break;
        hideOffers();
        cycleZruz = 0;
    }
    platform::setShown(NoOffers, cycleZruz == 0);
}

// ---- every frame ----

void Zagruzka::Update() {
    nameCity = Main::nameCity;
    carnumber = Main::carnumber;
    if (std::optional<float> capacity = freightCapacity(carnumber)) {
        carrying = *capacity;
        platform::setShown(GoButton, true);
    } else {
        platform::setShown(GoButton, false);
    }
}

// ---- taking an offer and leaving ----

void Zagruzka::choose(std::string_view code, Kind kind) {
    const Destination* d = destination(code);
    if (!d) return;
    Main::ContrGruz = kKinds[kind].contrGruz;
    const routes::Route* route = routes::between(nameCity, d->code);
    if (route) {
        for (const MapLine& line : kMapLines)
            if (line.name == route->mapLine) platform::setShown(this->*line.ref, true);
    }
    platform::setShown(this->*d->finish, true);
    platform::setShown(PanelInfo, true);
    if (route) {
        way = route->way;
        rasstoyanie = route->rasstoyanie;
    }
    cost = this->*d->price[kind] * float(rasstoyanie) * carrying;
    if (costText) costText->text = platform::formatPattern(cost, "0 R ");
    if (rasstoyanieText) rasstoyanieText->text = platform::formatPattern(rasstoyanie, "0 KM ");
    if (carryingText) carryingText->text = platform::formatPattern(carrying, "0 П ");
}

// The bodies of the 36 offer operations that REYS_BOARD_OPS declares in cargo_board.h.
#define REYS_BOARD_OP_BODIES(suffix, op, code)         \
    void Zagruzka::Play##op() { choose(code, Plain); } \
    void Zagruzka::Play##op##C() { choose(code, C); }  \
    void Zagruzka::Play##op##Z() { choose(code, Z); }
REYS_BOARD_DESTINATIONS(REYS_BOARD_OP_BODIES)
#undef REYS_BOARD_OP_BODIES

Refusal Zagruzka::goRefusal() const {
    return catalog::owned(carnumber) ? Refusal::None : Refusal::NoVehicle;
}

void Zagruzka::GoToLevel() {
    GameMenedjer::levelName = way;
    engine().loadScene("Loading");
    // The switch comes after this frame, so the value is stored while the board still stands.
    Main::Cost = cost;
}

// ---- the map ----

void Zagruzka::hideMapExcept(std::initializer_list<std::string_view> untouched) {
    auto kept = [&](std::string_view name) {
        return std::find(untouched.begin(), untouched.end(), name) != untouched.end();
    };
    for (const MapLine& line : kMapLines)
        if (!kept(line.name)) platform::setShown(this->*line.ref, false);
    for (const Destination& d : kDestinations)
        if (!kept(d.marker)) platform::setShown(this->*d.finish, false);
    if (!kept("finishYzhniy")) platform::setShown(finishYzhniy, false);
}

void Zagruzka::CloseAllpanelZagruzka() {
    platform::setShown(PanelInfo, false);
    hideMapExcept({});
}

void Zagruzka::ClosePanelInfoGoroda() {
    platform::setShown(PanelInfo, false);
    hideMapExcept({"goSeverniy2"});
}

void Zagruzka::ShowNovosibirsk() { hideMapExcept({"goStolica", "finishStolica", "goSeverniy2"}); }
void Zagruzka::ShowBarnaul() { hideMapExcept({"goBlizkiy", "finishBlizkiy", "goSeverniy2"}); }
void Zagruzka::ShowTomsk() { hideMapExcept({"goTomsk", "finishTomsk"}); }
void Zagruzka::ShowKemerovo() { hideMapExcept({"goKemerovo", "finishKemerovo", "goSeverniy2"}); }
void Zagruzka::ShowOmsk() { hideMapExcept({"goOmsk", "finishOmsk", "goSeverniy2"}); }
void Zagruzka::ShowKrasnoyarsk() {
    hideMapExcept({"goKrasnoyarsk", "finishKrasnoyarsk", "goSeverniy2"});
}
void Zagruzka::ShowYzhniy() { hideMapExcept({"goYzhniy", "finishYzhniy", "goSeverniy2"}); }
void Zagruzka::ShowSeverniy() { hideMapExcept({"goSeverniy", "finishSeverniy", "goSeverniy2"}); }
void Zagruzka::ShowPustosh() { hideMapExcept({"goPustosh", "finishPustosh", "goSeverniy2"}); }
void Zagruzka::ShowBolota() { hideMapExcept({"finishBolota", "goSeverniy2"}); }
void Zagruzka::ShowPribreghniy() {
    hideMapExcept({"goPribreghniy", "finishPribreghniy", "goSeverniy2"});
}
void Zagruzka::ShowBronto() { hideMapExcept({"goBronto", "finishBronto", "goSeverniy2"}); }
void Zagruzka::ShowTayga() { hideMapExcept({"goBolota2", "goSeverniy2"}); }
