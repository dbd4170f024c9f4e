/*
 * Turns the player's passage through a trigger area into an inspection or a fine. Update refreshes
 * price and speed, the trigger callbacks lead to stop or driveThrough, and i, raised by both, lets
 * only the first of them act. Derived posts change their sign in signalGo.
 */
#include "road/police_post.h"

#include "platform/show.h"
#include "road/police_texts.h"
#include "state/ledger.h"
#include "state/main_state.h"
#include "state/money.h"

using platform::setShown;

namespace {

void setText(platform::Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void PolicePost::Start() {
    i = 0;
    pp = 0;
}

void PolicePost::Update() {
    cost = moneyFromFloat(Main::cost);
    speed = car_.speed(scene(), speed);
}

void PolicePost::OnTriggerStay(platform::Collider& other) {
    if (other.bodyTag() == "player") stop();
}

void PolicePost::OnTriggerExit(platform::Collider& other) {
    if (other.bodyTag() == "player") driveThrough();
}

void PolicePost::stop() {
    // The stay callback can repeat while the vehicle stands here, so i keeps the panel from
    // reopening; exactly 1.0 still counts as stopped.
    if (i > 0 || speed > 1.0f) return;
    beforeEvent();
    setShown(panelProverki, true);
    if (Main::contrGruz == 1) {
        // Nothing is charged yet: DPSscript settles when the panel closes, so a haggle can still
        // change the sum.
        setText(textShtrafContra2, police::forbiddenCargo(cost));
        setShown(btnOplata, true);
        setShown(btnDogovor, true);
    } else {
        setShown(btnOk, true);
        setText(textProverka, police::kAllGood);
    }
    signalGo();
    i += 1;
    pp += 1;
}

void PolicePost::driveThrough() {
    if (pp != 0 || i > 0) return;
    beforeEvent();
    if (Main::contrGruz == 1) {
        // Both fines are charged at once, without a haggle: a price of 500 makes 3500 in all.
        ledger::charge(ledger::Fine::Post, cost);
        ledger::charge(ledger::Fine::DriveThrough, kDriveThroughFine);
        Main::ContrGruz = Main::contrGruz - 1;
        setText(textShtraf, police::kDriveThrough);
        setText(textShtrafContra, police::forbiddenCargo(cost));
        setShown(panelShtraf, true);
    } else {
        ledger::charge(ledger::Fine::DriveThrough, kDriveThroughFine);
        setShown(panelShtraf, true);
        setText(textShtraf, police::kDriveThrough);
    }
    signalGo();
    i += 1;
}

void naObjDPS::signalGo() { setShown(znakGo, true); }
