#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "state/catalog.h"

// The dealership panel: pages of vehicles and trailers by licence category, one card per item,
// and the purchase, which takes the price from the money and marks the item owned. The special
// vehicle "car32" has a page of its own and costs XP points on top of the money.
class Kupicar : public platform::Component {
public:
    REYS_COMPONENT(Kupicar)

    static constexpr int kItems = 32;  // "car1" ... "car32"

    // Scene references. Car and Pcar are indexed by item number, 1 to 32; [0] stays empty.
    REYS_REF(platform::SceneObject, Vibor);    // the category choice
    REYS_REF(platform::SceneObject, Mashini);  // the list of item buttons
    platform::RefArray<platform::SceneObject, kItems + 1> Car{this, "Car", 1};    // item buttons
    platform::RefArray<platform::SceneObject, kItems + 1> Pcar{this, "Pcar", 1};  // item cards
    REYS_REF(platform::SceneObject, BBuy);
    REYS_REF(platform::SceneObject, BBought);
    REYS_REF(platform::SceneObject, btnBuyKAS);
    REYS_REF(platform::SceneObject, OpnCategori);  // "no licence for this page"
    REYS_REF(platform::SceneObject, PNotEnoughMoney);
    REYS_REF(platform::SceneObject, Not_XP);
    REYS_REF(platform::SceneObject, KASpanel);
    REYS_REF(platform::SceneObject, XP_panel);
    REYS_REF(platform::Label, XP_text);

    // Working values: the item on display and copies of the money and the XP bank.
    std::string carname;
    int32_t price = 0;
    int32_t XPprice = 0;
    int32_t money = 0;
    int32_t XPBank = 0;

    // Button operations.
    void CloseAllpanelSalon();  // back to the category choice
    void CloseVibor();
    void CloseNotMoney();
    void CloseNot_XP();
    void CatBShow();
    void CatCShow();
    void CatDShow();
    void CatEBShow();
    void CatECShow();
    void CatAShow();
    // ShowCar1 ... ShowCar32: selects item n of its page; 32 is the special vehicle's card.
    void ShowCar(int n);
    void KASshow();
    void KASshowClose();
    void XPKAStextShow();
    void BuyCar();
    void BuyKAS();

    void Update() override;

private:
    void openPage(int page);
    // The buy mark of an ordinary item, whether the player holds its page's licence or not.
    void showBuyState(catalog::Category licence, int n);
    void showXpCard();
};
