/*
 * Opens the fuel panel for a stopped vehicle, using the speed cached by Update.
 */
#include "road/roadside_fuel.h"

#include "platform/show.h"

void VizovAZS::Start() { indicatorAzs = false; }

void VizovAZS::Update() { speed = car_.speed(scene(), speed); }

void VizovAZS::OnTriggerStay(platform::Collider& other) {
    if (other.bodyTag() != "player") return;
    // Closing the panel does not clear the flag, so it does not reopen on the next step while the
    // vehicle still stands.
    if (!indicatorAzs && speed <= 1.0f) {
        platform::setShown(AZS, true);
        indicatorAzs = true;
    }
}

void VizovAZS::OnTriggerExit(platform::Collider& other) {
    if (other.bodyTag() == "player") indicatorAzs = false;
}

void VizovAZS::OpenAZStrassa() { platform::setShown(AZS, true); }

void VizovAZS::CloseAZStrassa() { platform::setShown(AZS, false); }
