/*
 * Handles the emergency panel's buttons; the two paid services check the fee first, then open
 * their panel, charge and hide the emergency panel.
 */
#include "road/roadside_assistance.h"

#include "platform/show.h"
#include "state/main_state.h"
#include "state/money.h"

using platform::setShown;

void Sosscript::OpenSospanel() { setShown(Sospanel, true); }

void Sosscript::OpenAZS() {
    // Exactly 1000 is enough; with 999 the method returns before charging and leaves the emergency
    // panel as it was.
    if (Main::money < kCallOut) {
        setShown(panelNoMoney, true);
        return;
    }
    setShown(AZS, true);
    Main::Money = addMoney(Main::money, -kCallOut);
    setShown(Sospanel, false);
}

void Sosscript::OpenSTO() {
    if (Main::money < kCallOut) {
        setShown(panelNoMoney, true);
        return;
    }
    setShown(Sto, true);
    Main::Money = addMoney(Main::money, -kCallOut);
    setShown(Sospanel, false);
}

// No fee is taken here, so there is no balance check.
void Sosscript::OpenVGarage() {
    setShown(panelVGarage, true);
    setShown(Sospanel, false);
}

void Sosscript::CloseSospanel() { setShown(Sospanel, false); }
void Sosscript::CloseAZS() { setShown(AZS, false); }
void Sosscript::CloseSTO() { setShown(Sto, false); }
void Sosscript::CloseVGarage() { setShown(panelVGarage, false); }
void Sosscript::CloseNoMoney() { setShown(panelNoMoney, false); }
