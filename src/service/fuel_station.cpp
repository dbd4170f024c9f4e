#include "service/fuel_station.h"

#include <cmath>
#include <cstdint>

#include "platform/number_format.h"
#include "platform/show.h"
#include "service/parts_tables.h"
#include "state/catalog.h"
#include "state/ledger.h"
#include "state/main_state.h"
#include "state/money.h"
#include "state/powertrain_state.h"

using platform::setShown;

namespace service {
namespace {

// clang-format off
//   kind  sold for  price per unit             indicator
const FuelKind kKinds[] = {
    {"M",  "",       Dvigateli::pricetoplivoM,  &Azsscript::M},
    {"B",  "AI80",   Dvigateli::pricetoplivoB,  &Azsscript::B},
    {"G",  "",       Dvigateli::pricetoplivoG,  &Azsscript::G},
    {"D",  "Dizel",  Dvigateli::pricetoplivoD,  &Azsscript::D},
};
// clang-format on

}  // namespace

std::span<const FuelKind> fuelKinds() { return kKinds; }

const FuelKind* fuelKind(std::string_view toplivo) {
    for (const FuelKind& k : kKinds)
        if (toplivo == k.kind || (!k.alias.empty() && toplivo == k.alias)) return &k;
    return nullptr;
}

FillQuote fillQuote(float fuel, float size, float price) {
    const float missing = size - fuel;
    if (!(missing > 0)) return {};
    const double units = std::ceil(double(missing));
    if (units >= 2147483647.0) return {INT32_MAX, int64_t{INT32_MAX} * moneyFromFloat(price)};
    return {int32_t(units), int64_t(units) * moneyFromFloat(price)};
}

}  // namespace service

namespace {

// A counter that stops at the int32 limit instead of wrapping round.
int32_t counted(int32_t counter, int32_t by) { return saturateMoney(int64_t{counter} + by); }

// The vehicle the station serves now: the active one, if it is the player's.
const catalog::ModelView* servedNow() {
    return catalog::owned(Main::carnumber) ? service::servedModel(Main::carnumber) : nullptr;
}

}  // namespace

Refusal Azsscript::fillRefusal() const {
    if (!servedNow()) return Refusal::NoVehicle;
    if (!pokupaem && service::fillQuote(fuel, maxfuel, price).units == 0) return Refusal::NotNeeded;
    return Refusal::None;
}

void Azsscript::Buytoplivo() {
    // Fuel for no vehicle would be paid and go nowhere.
    if (!service::servedModel(Main::carnumber)) return;
    pokupaem = true;
    targetfuel = maxfuel - fuel;
}

void Azsscript::CloseNotMoney() { setShown(NotMoney, false); }

void Azsscript::CloseAZS() {
    litri = 0;
    dengi = 0;
}

void Azsscript::SetNewParams() {
    if (const catalog::ModelView* m = service::servedModel(Main::carnumber)) m->fuel = fuel;
}

void Azsscript::Update() {
    // 1. The vehicle selected now, its tank and its kind.
    // Without one (no number, or one outside the catalog) the pump stops: what it would pump
    // would be paid for and go into no tank.
    const int32_t n = Main::carnumber;
    if (const catalog::ModelView* m = service::servedModel(n)) {
        fuel = m->fuel;
        maxfuel = m->maxfuel;
        toplivo = m->toplivo;
        if (const service::FuelKind* k = service::fuelKind(toplivo)) {
            price = k->price;
            for (const service::FuelKind& other : service::fuelKinds())
                setShown(this->*other.indicator, &other == k);
        }
    } else {
        for (const service::FuelKind& k : service::fuelKinds()) setShown(this->*k.indicator, false);
        fuel = maxfuel = targetfuel = 0;
        if (pokupaem) setShown(azsSound, false);
        pokupaem = false;
    }

    // 2. One unit per frame while a fill is on.
    if (pokupaem) {
        if (targetfuel > 0) {
            const int32_t unit = moneyFromFloat(price);
            if (Main::money < unit) {
                pokupaem = false;
                setShown(azsSound, false);
                setShown(NotMoney, true);
            } else {
                litri = counted(litri, 1);
                dengi = counted(dengi, unit);
                targetfuel -= 1;
                fuel += 1;
                Main::Money = addMoney(Main::money, -int64_t{unit});
                ledger::fuel(unit);
                setShown(azsSound, true);
            }
        } else {
            pokupaem = false;
            setShown(azsSound, false);
        }
    }

    // 3. The needle: empty at 0 degrees, full at -102. A tank of no size reads empty.
    if (fuelstrelka) {
        const float turn = fuel / maxfuel * kFullTurn;
        fuelstrelka->setLocalRotation(std::isfinite(turn) ? turn : 0.0f);
    }

    // 4. The tank as it stands now goes to the state.
    SetNewParams();

    // 5. The counters.
    if (litritext) litritext->text = platform::formatInt(litri) + "L";
    if (dengitext) dengitext->text = platform::formatInt(dengi) + "R";
}
