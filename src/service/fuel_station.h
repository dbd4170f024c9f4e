#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "state/refusal.h"

// The fuel station: fills the active vehicle's tank with its model's fuel kind, one unit per
// frame, paying for and storing each unit in the frame that pumps it. It only ever fills the
// tank completely. Every frame it takes the vehicle afresh from the state, so it always shows
// the vehicle selected now.
class Azsscript : public platform::Component {
public:
    REYS_COMPONENT(Azsscript)

    // Scene references.
    REYS_REF(platform::SceneObject, M);  // the fuel-kind indicators; one is shown
    REYS_REF(platform::SceneObject, B);
    REYS_REF(platform::SceneObject, G);
    REYS_REF(platform::SceneObject, D);
    REYS_REF(platform::SceneObject, NotMoney);
    REYS_REF(platform::SceneObject, fuelstrelka);  // the tank needle
    REYS_REF(platform::SceneObject, azsSound);     // the pump: shown while a unit is pumped
    REYS_REF(platform::Label, litritext);
    REYS_REF(platform::Label, dengitext);

    // The price of one unit; kept while the vehicle's kind is one the station does not sell.
    float price = 0;

    static constexpr float kFullTurn = -102;  // the needle's angle at a full tank, degrees

    void Buytoplivo();  // start a full fill; nothing without a vehicle or with a full tank
    void CloseNotMoney();
    void CloseAZS();      // the counters restart; a fill in progress goes on
    void SetNewParams();  // store the tank's fuel in the model's field

    // What the pump has done, for the panel's texts.
    bool pumping() const { return pokupaem; }
    float tankFuel() const { return fuel; }
    float tankSize() const { return maxfuel; }
    int32_t pumped() const { return litri; }
    int32_t paid() const { return dengi; }
    // Why a fill is not offered now: no vehicle of the player's, or a tank already full.
    Refusal fillRefusal() const;

    void Update() override;

private:
    float fuel = 0;
    float maxfuel = 0;
    std::string toplivo;
    float targetfuel = 0;  // units still to pump in this fill
    int32_t litri = 0;     // units and roubles since the counters last restarted
    int32_t dengi = 0;
    bool pokupaem = false;
};

namespace service {

// The four kinds the pumps sell, listed once: the state's kind (also its indicator's name), the
// kind an engine may name instead, its price per unit and its indicator on the station. The
// buses' own engines name "AI80", a petrol grade, and "Dizel": they are sold as petrol and diesel.
struct FuelKind {
    std::string_view kind;
    std::string_view alias;
    const float& price;
    platform::Ref<platform::SceneObject> Azsscript::*indicator;
};
std::span<const FuelKind> fuelKinds();
// The kind a model's fuel is sold as; nullptr for a kind no pump sells.
const FuelKind* fuelKind(std::string_view toplivo);

// What filling a tank up costs: whole units until it holds its size or more (a tank at 10.5 of
// 70 takes 60), each at the price cut to whole roubles.
struct FillQuote {
    int32_t units = 0;
    int64_t cost = 0;
};
FillQuote fillQuote(float fuel, float size, float price);

}  // namespace service
