#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "state/refusal.h"

// The service station and its parts shop. The station works on a working copy of the current
// model's statistics: Updater copies them from Main and Dvigateli, repairs and purchases change
// the copy, and SetSTO stores the whole copy back through the properties and copies it again. A
// change that is not paid for is thrown away by the next copy.
class Sto : public platform::Component {
public:
    REYS_COMPONENT(Sto)

    static constexpr int32_t kAntiradarPrice = 10000;
    static constexpr int kEngines = 36;

    // Scene references of the station.
    REYS_REF(platform::Label, motortextcur);
    REYS_REF(platform::Label, kolodkitextcur);
    REYS_REF(platform::Label, costmotorText);
    REYS_REF(platform::Label, costkolotdkiText);
    REYS_REF(platform::SceneObject, PanelMagazina);
    REYS_REF(platform::SceneObject, BBuyAntiradar);
    REYS_REF(platform::SceneObject, BBoughtAntiradar);
    REYS_REF(platform::SceneObject, NotMoney);
    // Engine markers Motor1 ... Motor36 and pad markers Kolodka1 ... Kolodka3, by number; [0]
    // stays empty.
    std::array<platform::SceneObject*, kEngines + 1> Motor{};
    std::array<platform::SceneObject*, 4> Kolodka{};

    // Scene references of the shop: the four families' panels, items, detail panels, buy
    // buttons and bought signs. Items and details are indexed by item number; the pads and the
    // tanks have no number 33.
    REYS_REF(platform::SceneObject, PanelBuyKol);
    REYS_REF(platform::SceneObject, PanelBuyBak);
    REYS_REF(platform::SceneObject, PanelBuyRessor);
    REYS_REF(platform::SceneObject, PanelBuyMotor);
    std::array<platform::SceneObject*, 37> NKol{}, PKol{};
    std::array<platform::SceneObject*, 36> NBak{}, PBak{};
    std::array<platform::SceneObject*, 23> NRes{}, PRes{};
    std::array<platform::SceneObject*, kEngines + 1> NMot{}, PMot{};
    REYS_REF(platform::SceneObject, BBuyKol);
    REYS_REF(platform::SceneObject, BBoughtKol);
    REYS_REF(platform::SceneObject, BBuyBak);
    REYS_REF(platform::SceneObject, BBoughtBak);
    REYS_REF(platform::SceneObject, BBuyRes);
    REYS_REF(platform::SceneObject, BBoughtRes);
    REYS_REF(platform::SceneObject, BBuy);
    REYS_REF(platform::SceneObject, BBought);

    // The working copy: the current model's fields at the last refresh.
    int32_t carnumber = 0;
    float motorResMax = 0, motorResCurr = 0;
    float kolodkiResMax = 0, kolodkiResCurr = 0;
    float acceleration = 0, maxacceleration = 0;
    float brakeForce = 0, maxbrakeForce = 0;
    float damage = 0, maxdamage = 0;  // fuel per 100 km
    float fuel = 0, carrying = 0, maxspeed = 0;
    float maxfuel = 0;
    std::string toplivo;
    int32_t dvig = 0, bak = 0, kol = 0, res = 0;

    // What the station charges: the installed engine's base price and the installed pads' price.
    int32_t costmotor = 0;
    int32_t costkolodki = 0;

    // The shop's selections: pads, tanks, springs, engine; 0 until an item is chosen.
    int32_t k = 0, b = 0, r = 0, i = 0;

    // The station's buttons.
    void ShowMagazin();
    void CloseMagazin();
    void RemontMotor();    // restore the engine for its wear
    void RemontKolodki();  // new pads of the installed level, at the flat price
    void BuyAntiradar();
    void CloseNotmoney();
    void SetSTO();  // store the working copy, then refresh

    // The shop's buttons, family by family.
    void ShowKol();
    void ShowBak();
    void ShowRes();
    void ShowMotors();
    void ShowNkol(int32_t n);
    void ShowNbak(int32_t n);
    void ShowNres(int32_t n);
    void ShowNmot(int32_t n);
    void BuyNewKol();
    void BuyNewBak();
    void BuyNewRes();
    void BuyNewMotor();
    void CloseBuyKolPanel();
    void CloseBuyBakPanel();
    void CloseResBuyPanel();
    void CloseBuyMotorPanel();

    // What an engine repair costs now: the engine's wear share of its base price, 70 per cent of
    // it, whole roubles. 0 when the copy holds no engine life to divide by.
    int32_t motorRepairPrice() const;
    // Why a repair or a purchase is not offered now: no vehicle of the player's, or (for the
    // repairs) nothing to repair: the engine's repair costs nothing, the pads are as new.
    Refusal motorRefusal() const;
    Refusal padsRefusal() const;
    Refusal shopRefusal() const;
    // Refusals not yet dismissed.
    int32_t notMoneyCount() const { return NotM; }

    void Start() override;
    // A panel shown again shows the vehicle selected now, not the one of its last visit.
    void OnShownChanged(bool shown) override;

private:
    void Updater();
    void refuse();  // show NotMoney and count the refusal
    // After a purchase: the bought sign, or the buy button while a refusal is not dismissed.
    void showBought(platform::SceneObject* buy, platform::SceneObject* bought);
    void CloseAllKol();
    void CloseAllBak();
    void CloseAllRes();
    void CloseAllMotor();

    int32_t NotM = 0;
};
