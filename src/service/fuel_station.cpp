#include "service/fuel_station.h"

#include <cmath>

#include "platform/number_format.h"
#include "platform/show.h"
#include "service/parts_tables.h"
#include "state/catalog.h"
#include "state/main_state.h"
#include "state/money.h"
#include "state/powertrain_state.h"

using platform::setShown;

namespace {

// The kinds the station sells, with their price and indicator.
struct FuelKind {
    const char* kind;
    const float& price;
    platform::Ref<platform::SceneObject> Azsscript::*indicator;
};

// clang-format off
//   kind  price per unit                indicator
const FuelKind kKinds[] = {
    {"M",  Dvigateli::pricetoplivoM,    &Azsscript::M},
    {"B",  Dvigateli::pricetoplivoB,    &Azsscript::B},
    {"G",  Dvigateli::pricetoplivoG,    &Azsscript::G},
    {"D",  Dvigateli::pricetoplivoD,    &Azsscript::D},
};
// clang-format on

// A counter that stops at the int32 limit instead of wrapping round.
int32_t counted(int32_t counter, int32_t by) { return saturateMoney(int64_t{counter} + by); }

}  // namespace

void Azsscript::Buytoplivo() {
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
    const int32_t n = Main::carnumber;
    if (n == 0) {
        for (const FuelKind& k : kKinds) setShown(this->*k.indicator, false);
    } else if (const catalog::ModelView* m = service::servedModel(n)) {
        fuel = m->fuel;
        maxfuel = m->maxfuel;
        toplivo = m->toplivo;
        for (const FuelKind& k : kKinds) {
            if (toplivo != k.kind) continue;
            price = k.price;
            for (const FuelKind& other : kKinds) setShown(this->*other.indicator, &other == &k);
        }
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
