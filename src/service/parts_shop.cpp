// The parts shop of the service station: four families (pads, tanks, springs, engines) that
// work alike. Opening a family shows the model's items, choosing an item shows its detail panel
// and records the selection, buying installs the part in the working copy, pays and stores it.

#include <span>

#include "platform/show.h"
#include "service/parts_tables.h"
#include "service/service_station.h"
#include "state/main_state.h"
#include "state/money.h"

using platform::SceneObject;
using platform::setShown;
using service::Family;

namespace {

// The loop covers the whole array, slot 0 and the unused number 33 included, so setShown gets
// whatever pointer stands there.
template <size_t N>
void hideAll(const std::array<SceneObject*, N>& objects) {
    for (SceneObject* o : objects) setShown(o, false);
}

// Shows the items numbered in `numbers` (0 ends the list).
template <size_t N, size_t M>
void showItems(const std::array<SceneObject*, N>& items, const std::array<int, M>& numbers) {
    // Nothing is hidden here, so items shown earlier stay until the family's panel is closed. For
    // Harker322 the pads {21, 22, 0} show two items and the 0 is skipped.
    for (int n : numbers)
        if (n > 0 && size_t(n) < N) setShown(items[size_t(n)], true);
}

// A number outside the array gives nullptr instead of an out-of-range read.
SceneObject* at(std::span<SceneObject* const> objects, int n) {
    return n >= 0 && size_t(n) < objects.size() ? objects[size_t(n)] : nullptr;
}

// Writes the balance to Main at once, not to the working copy, so a later Updater cannot undo a
// payment. The price is widened to 64 bits before it is negated, so the negation cannot overflow.
void pay(int32_t price) { Main::Money = addMoney(Main::money, -int64_t{price}); }

}  // namespace

// --- opening a family ---

void Sto::ShowKol() {
    setShown(PanelBuyKol, true);
    if (const service::ShopItems* items = service::shopItems(carnumber))
        showItems(NKol, items->pads);
    // The refresh comes after the lookup, so the items belong to the carnumber of the previous
    // refresh.
    Updater();
}

void Sto::ShowBak() {
    setShown(PanelBuyBak, true);
    if (const service::ShopItems* items = service::shopItems(carnumber))
        showItems(NBak, items->tanks);
    Updater();
}

void Sto::ShowRes() {
    setShown(PanelBuyRessor, true);
    if (const service::ShopItems* items = service::shopItems(carnumber))
        showItems(NRes, items->springs);
    Updater();
}

void Sto::ShowMotors() {
    setShown(PanelBuyMotor, true);
    // The engines follow the active car number itself, not the copy's.
    if (const service::ShopItems* items = service::shopItems(Main::carnumber))
        showItems(NMot, items->engines);
    Updater();
}

// --- choosing an item ---

void Sto::ShowNkol(int32_t n) {
    // A number the family lacks gives 0, which counts as false: the old selection and detail panel
    // stay. Item 5 gives (5 - 1) % 3 + 1 = 2, so k becomes 2.
    if (const int selection = service::selectionOf(Family::Pads, n)) {
        k = selection;
        // Must come before the comparisons below: its Updater reloads kol from the model, so they
        // test against the pads installed there.
        CloseAllKol();
        setShown(at(PKol, n), true);
        setShown(BBoughtKol, kol == k);
        setShown(BBuyKol, kol != k);
    }
    Updater();
}

void Sto::ShowNbak(int32_t n) {
    if (const int selection = service::selectionOf(Family::Tanks, n)) {
        b = selection;
        CloseAllBak();
        setShown(at(PBak, n), true);
        setShown(BBoughtBak, bak == b);
        setShown(BBuyBak, bak != b);
    }
    Updater();
}

void Sto::ShowNres(int32_t n) {
    if (const int selection = service::selectionOf(Family::Springs, n)) {
        r = selection;
        CloseAllRes();
        setShown(at(PRes, n), true);
        setShown(BBoughtRes, res == r);
        setShown(BBuyRes, res != r);
    }
    Updater();
}

void Sto::ShowNmot(int32_t n) {
    // For engines the selection is the engine number itself, so it can be compared with dvig
    // directly.
    if (const int selection = service::selectionOf(Family::Engines, n)) {
        i = selection;
        CloseAllMotor();
        setShown(at(PMot, n), true);
        setShown(BBought, dvig == i);
        setShown(BBuy, dvig != i);
    }
    Updater();
}

// --- buying ---

void Sto::showBought(SceneObject* buy, SceneObject* bought) {
    setShown(bought, NotM < 1);
    setShown(buy, NotM >= 1);
}

void Sto::BuyNewKol() {
    // The level is set before the payment is decided. The refusal branch therefore has to refresh
    // before SetSTO, or the unpaid level would be stored.
    kol = k;
    if (auto offer = service::padOffer(carnumber, k)) {
        // A balance equal to the price is enough. For Uaz with k = 2, 2500 roubles buy braking
        // force 700 and 7000 km of pad life.
        if (offer->needsBalance && Main::money < offer->part.price) {
            refuse();
            Updater();  // the copy is taken again: the level set above is gone
        } else {
            pay(offer->part.price);
            brakeForce = maxbrakeForce = offer->part.brakeForce;
            kolodkiResMax = kolodkiResCurr = offer->part.life;
        }
    }
    showBought(BBuyKol, BBoughtKol);
    SetSTO();
    Updater();
}

void Sto::BuyNewBak() {
    bak = b;
    if (auto offer = service::tankOffer(carnumber, b)) {
        if (offer->needsBalance && Main::money < offer->part.price) {
            refuse();
            Updater();
        } else {
            pay(offer->part.price);
            maxfuel = fuel = offer->part.size;  // the new tank comes full
        }
    }
    showBought(BBuyBak, BBoughtBak);
    // After a refusal this stores the values just reloaded, so the model's tank stays as it was.
    SetSTO();
    Updater();
}

void Sto::BuyNewRes() {
    res = r;
    if (auto offer = service::springOffer(carnumber, r)) {
        pay(offer->part.price);  // springs are sold whatever the balance
        carrying = offer->part.carrying;
    }
    // No refusal can happen here, so the signs are set directly instead of through showBought.
    setShown(BBoughtRes, true);
    setShown(BBuyRes, false);
    SetSTO();
    Updater();
}

void Sto::BuyNewMotor() {
    // With no vehicle the engine would be paid for and fitted to nothing.
    if (!service::servedModel(Main::carnumber)) return;
    dvig = i;
    if (const service::Engine* e = service::engine(i)) {
        if (e->needsBalance && Main::money < e->price) {
            refuse();
            Updater();
        } else {
            pay(e->price);
            acceleration = maxacceleration = e->acceleration;
            maxspeed = e->topSpeed;
            damage = maxdamage = e->consumption;
            motorResMax = motorResCurr = e->life;  // a new engine is unworn
            toplivo = std::string(e->fuel);
        }
    }
    showBought(BBuy, BBought);
    SetSTO();
    Updater();
}

// --- closing a family ---

void Sto::CloseBuyKolPanel() {
    setShown(PanelBuyKol, false);
    CloseAllKol();
    // Opening a family only adds items. Without this, one model's items would still be shown when
    // another model opens the panel.
    hideAll(NKol);
    Updater();
    setShown(BBuyKol, false);
    setShown(BBoughtKol, false);
}

void Sto::CloseBuyBakPanel() {
    setShown(PanelBuyBak, false);
    CloseAllBak();
    hideAll(NBak);
    Updater();
    setShown(BBuyBak, false);
    setShown(BBoughtBak, false);
}

void Sto::CloseResBuyPanel() {
    setShown(PanelBuyRessor, false);
    CloseAllRes();
    hideAll(NRes);
    Updater();
    setShown(BBuyRes, false);
    setShown(BBoughtRes, false);
}

void Sto::CloseBuyMotorPanel() {
    setShown(PanelBuyMotor, false);
    CloseAllMotor();
    hideAll(NMot);
    Updater();
    setShown(BBuy, false);
    setShown(BBought, false);
}

void Sto::CloseAllKol() {
    hideAll(PKol);
    Updater();
}

void Sto::CloseAllBak() {
    hideAll(PBak);
    Updater();
}

void Sto::CloseAllRes() {
    hideAll(PRes);
    Updater();
}

// Drops unsaved changes to the copy through Updater, but the selection i survives, as the refresh
// does not touch it.
void Sto::CloseAllMotor() {
    hideAll(PMot);
    Updater();
}
