/*
 * Runs the service station: shows the selected vehicle's wear and prices, and sells engine
 * repairs, new pads and the antiradar. Updater copies the model's catalog fields into the members
 * and takes the prices from the station tables; a repair changes that copy first and tests the
 * money second. If the player can pay, SetSTO writes the copy back; if not, the closing Updater
 * loads the stored values over it. Repair prices are worked out from the copy, so they fit the
 * current vehicle only after an Updater for it.
 */
#include "service/service_station.h"

#include <cmath>

#include "platform/number_format.h"
#include "platform/show.h"
#include "service/parts_tables.h"
#include "state/catalog.h"
#include "state/ledger.h"
#include "state/main_state.h"
#include "state/money.h"
#include "state/powertrain_state.h"

using platform::setShown;

namespace {

// A float shown or charged in whole units: cut toward zero, saturating; NaN gives 0.
int32_t whole(float value) { return moneyFromFloat(value); }

}  // namespace

void Sto::ShowMagazin() {
    setShown(PanelMagazina, true);
    Updater();
}

void Sto::CloseMagazin() {
    setShown(PanelMagazina, false);
    setShown(BBuyAntiradar, false);
    setShown(BBoughtAntiradar, false);
    Updater();
}

int32_t Sto::motorRepairPrice() const {
    // Single precision, step by step in this order, so that no wider or fused arithmetic moves
    // a price that lies just below a whole rouble (4000 of 5000 km on a 3000 engine is 419).
    if (motorResMax == 0) return 0;
    // Full life gives 0 and so no price. Half worn, 2500 of 5000 km on a base of 1000, this is
    // 0.5, the share 500 and the price 350.
    const float worn = 1.0f - motorResCurr / motorResMax;
    const float share = worn * float(costmotor);
    const float price = share * 0.7f;
    // Life above its maximum makes the price negative; that, NaN and infinity become 0, which
    // motorRefusal reads as nothing to repair.
    if (!std::isfinite(price) || price <= 0) return 0;
    return whole(price);
}

Refusal Sto::motorRefusal() const {
    if (!service::servesOwned(Main::carnumber)) return Refusal::NoVehicle;
    return motorRepairPrice() > 0 ? Refusal::None : Refusal::NotNeeded;
}

Refusal Sto::padsRefusal() const {
    if (!service::servesOwned(Main::carnumber)) return Refusal::NoVehicle;
    // Both must be at their maximum: pads with full life but reduced force can still be renewed.
    const bool asNew = kolodkiResCurr >= kolodkiResMax && brakeForce >= maxbrakeForce;
    return asNew ? Refusal::NotNeeded : Refusal::None;
}

Refusal Sto::shopRefusal() const {
    return service::servesOwned(Main::carnumber) ? Refusal::None : Refusal::NoVehicle;
}

void Sto::RemontMotor() {
    // The copy of no vehicle is the last one's: repairing it would be paid and stored nowhere.
    if (!service::servedModel(Main::carnumber)) return;
    // Taken before the life is restored, since afterwards the wear and the price would be 0.
    const int32_t price = motorRepairPrice();
    acceleration = maxacceleration;
    damage = maxdamage;
    motorResCurr = motorResMax;
    if (Main::money < price) {
        refuse();
    } else {
        Main::Money = addMoney(Main::money, -int64_t{price});
        ledger::repair(price);
        // Without this store the Updater below would load the worn values again after the payment.
        SetSTO();
    }
    Updater();
}

void Sto::RemontKolodki() {
    // New pads for no vehicle, or for pads that are as new, would be paid for nothing.
    if (!service::servedModel(Main::carnumber)) return;
    if (kolodkiResCurr >= kolodkiResMax && brakeForce >= maxbrakeForce) return;
    kolodkiResCurr = kolodkiResMax;
    brakeForce = maxbrakeForce;
    if (Main::money < costkolodki) {
        refuse();
    } else {
        Main::Money = addMoney(Main::money, -int64_t{costkolodki});
        ledger::repair(costkolodki);
        SetSTO();
    }
    Updater();
}

// Needs no served vehicle, since the antiradar is kept in Dvigateli and not in the model's copy.
// Exactly 10000 is enough to buy it.
void Sto::BuyAntiradar() {
    if (Dvigateli::antiradar >= 1) return;  // one is enough: a second would be paid for nothing
    if (Main::money < kAntiradarPrice) {
        refuse();
    } else {
        Main::Money = addMoney(Main::money, -int64_t{kAntiradarPrice});
        Dvigateli::Antiradar = 1;
    }
    SetSTO();
    Updater();
}

void Sto::CloseNotmoney() {
    NotM -= 1;
    setShown(NotMoney, false);
    Updater();
}

void Sto::refuse() {
    setShown(NotMoney, true);
    NotM += 1;
}

void Sto::SetSTO() {
    // Uses the member carnumber, set by the last Updater, and not Main::carnumber, so the copy
    // returns to the model it came from.
    const catalog::ModelView* m = service::servedModel(carnumber);
    if (m) {
        m->motorResMax = motorResMax;
        m->motorResCurr = motorResCurr;
        m->kolodkiResMax = kolodkiResMax;
        m->kolodkiResCurr = kolodkiResCurr;
        m->brakeForce = brakeForce;
        m->acceleration = acceleration;
        m->damage = damage;
        m->fuel = fuel;
        m->carrying = carrying;
        m->maxSpeed = maxspeed;
        m->maxfuel = maxfuel;
        m->maxbrakeForce = maxbrakeForce;
        m->maxacceleration = maxacceleration;
        m->maxdamage = maxdamage;
        m->dvig = dvig;
        m->toplivo = toplivo;
        // A view may have no res pointer; the member then still holds an earlier value, which is
        // not stored.
        if (m->res) *m->res = res;
        m->bak = bak;
        m->kol = kol;
    }
    Updater();
}

void Sto::Updater() {  // NOLINT(bugprone-virtual-near-miss): the station's own refresh
    const bool owned = Dvigateli::antiradar >= 1;
    setShown(BBuyAntiradar, !owned);
    setShown(BBoughtAntiradar, owned);

    carnumber = Main::carnumber;
    // For a number that is not served the copy keeps the last vehicle's values; only carnumber
    // moves on, which makes SetSTO skip its store.
    if (const catalog::ModelView* m = service::servedModel(carnumber)) {
        // Cleared first, because the code below only turns markers on and an earlier vehicle's
        // would stay lit.
        for (auto* marker : Motor) setShown(marker, false);
        for (auto* marker : Kolodka) setShown(marker, false);

        motorResMax = m->motorResMax;
        motorResCurr = m->motorResCurr;
        kolodkiResMax = m->kolodkiResMax;
        kolodkiResCurr = m->kolodkiResCurr;
        acceleration = m->acceleration;
        maxacceleration = m->maxacceleration;
        brakeForce = m->brakeForce;
        maxbrakeForce = m->maxbrakeForce;
        damage = m->damage;
        maxdamage = m->maxdamage;
        fuel = m->fuel;
        carrying = m->carrying;
        maxspeed = m->maxSpeed;
        maxfuel = m->maxfuel;
        toplivo = m->toplivo;
        dvig = m->dvig;
        bak = m->bak;
        kol = m->kol;
        if (m->res) res = *m->res;

        if (const service::StationRow* row = service::stationRow(m->modelKey)) {
            for (const service::StationEngine& e : row->engines) {
                // Without the zero test a dvig of 0 would match an empty place in the row.
                if (e.number == 0 || e.number != dvig) continue;
                costmotor = e.cost;
                setShown(Motor[size_t(e.number)], true);
            }
            // With kol 2, Uaz gets marker 2 and the price 2500, while the bus climber452 gets
            // marker 3 and 4500.
            const int marker = service::padMarker(kol, row->bus);
            costkolodki = row->padPrices[size_t(marker - 1)];
            setShown(Kolodka[size_t(marker)], true);
        }
    }

    if (motortextcur)
        motortextcur->text = "Ресурс: " + platform::formatInt(whole(motorResCurr)) + " km";
    if (kolodkitextcur)
        kolodkitextcur->text = "Ресурс: " + platform::formatInt(whole(kolodkiResCurr)) + " km";
    // Worked out after the copy and costmotor are set, so the label shows what RemontMotor would
    // charge.
    if (costmotorText)
        costmotorText->text = "Цена: " + platform::formatInt(motorRepairPrice()) + " R";
    if (costkolotdkiText)
        costkolotdkiText->text = "Цена: " + platform::formatInt(costkolodki) + " R";
}

void Sto::Start() { Updater(); }

void Sto::OnShownChanged(bool shown) {
    // Hiding needs no refresh, as the next showing copies the fields again.
    if (shown) Updater();
}
