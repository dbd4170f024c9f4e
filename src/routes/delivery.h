#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"

// The finish at the end of a road, tagged with the destination's code. The vehicle's arrival
// brakes it, lowers the forbidden-cargo flag, moves the player to the destination, keeps back the
// bank's share of the pay while a loan is open and shows what was earned; the panel's button pays
// and goes home. The early return goes home without pay.
class FinishScript : public platform::Component {
public:
    REYS_COMPONENT(FinishScript)

    // Scene references.
    REYS_REF(platform::SceneObject, PanelFinish);
    REYS_REF(platform::Label, FinishTextCost);

    // Working values.
    int32_t i = 0;             // arrivals; the arrival runs while it is 0 or less
    std::string nameCity;      // the city kept in the state: departure's, then the destination's
    std::string nameCitytext;  // the destination as the arrival message names it
    float cost = 0;            // the contract's value, as the state holds it
    // The vehicle's odometer when the trip began (its first frame on the road), for the ledger.
    float kmAtStart = 0;
    bool kmStarted = false;

    // Button operations.
    void SmenaSceni();           // take the pay and go home
    void SmenaSceniDosrochno();  // go home before the end, unpaid

    // The message and the share of the pay taken for a loan at the arrival, by the debt.
    struct LoanTier {
        const char* line;  // what the message says after the pay, "" for no loan
        float taken;       // part of the value taken from the money at the arrival
        float shown;       // part of the value the message names
    };
    static const LoanTier& loanTier(int32_t coinsDolg);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    float kmDriven();
};
