/*
 * Offers a fare when a slow vehicle stays in the trigger, then settles it from the panel's
 * buttons. Update refreshes the speed that the trigger test reads, and the offer count keeps the
 * repeating callback from drawing a new fare.
 */
#include "road/hitchhiker.h"

#include "platform/engine.h"
#include "platform/number_format.h"
#include "platform/show.h"
#include "state/main_state.h"
#include "state/money.h"

using platform::setShown;

void Avtostop::Start() { i = 0; }

void Avtostop::Update() {
    cost = moneyFromFloat(Main::cost);
    speed = car_.speed(scene(), speed);
}

void Avtostop::OnTriggerStay(platform::Collider& other) {
    const std::string& tag = other.bodyTag();
    if (tag == "player" && i <= 0 && speed <= 1.0f) {
        setShown(panelAvtostop, true);
        Plata = engine().random().range(0, 1000);
        i += 1;
        if (textPlata)
            textPlata->text =
                Plata > kFreeUpTo ? "ЗА " + platform::formatInt(Plata) + " R?" : kFree;
    }
    // The count is left alone here, so this message does not use up the offer.
    if (tag == "player2" && i <= 0 && speed <= 1.0f) {
        setShown(panelAvtostop, true);
        if (textPlata) textPlata->text = kNoRoom;
    }
}

void Avtostop::OkAvtostop() {
    // The same threshold as the label: 200 pays nothing, 201 pays 201.
    if (Plata > kFreeUpTo) Main::Money = addMoney(Main::money, Plata);
    setShown(Avtostopchik, false);
    setShown(panelAvtostop, false);
}

void Avtostop::NoAvtostop() {
    setShown(AvtostopchikFuck, true);
    setShown(Avtostopchik, false);
    setShown(panelAvtostop, false);
}
