/*
 * Offers roadside money: Update keeps the vehicle's speed fresh, and the stay handler compares it
 * on each physics step until the first offer is made.
 */
#include "road/money_spot.h"

#include "platform/show.h"
#include "state/main_state.h"
#include "state/money.h"

void Spinoff::Start() { i = 0; }

void Spinoff::Update() { speed = car_.speed(scene(), speed); }

void Spinoff::OnTriggerStay(platform::Collider& other) {
    if (other.bodyTag() != "player") return;
    // i blocks further offers, so a panel the player closes stays closed while the vehicle stands;
    // 4.9 opens it, 5.0 does not.
    if (i <= 0 && speed < kSlowerThan) {
        i += 1;
        platform::setShown(Spinoffpanel, true);
    }
}

void Spinoff::OnTriggerExit(platform::Collider& other) {
    if (other.bodyTag() != "player") return;
    if (Spinoffpanel && Spinoffpanel->activeInHierarchy()) platform::setShown(Spinoffpanel, false);
}

void Spinoff::TakeMoney() {
    Main::Money = addMoney(Main::money, kSum);
    if (Spinoffmoney) lastMoney = &scene().instantiate(Spinoffmoney, object().position());
}

void Spinoff::ClosePanel() { platform::setShown(Spinoffpanel, false); }
