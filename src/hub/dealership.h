#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

// The dealership panel: pages of vehicles and trailers by licence category, one card per item,
// and the purchase, which takes the price from the money and marks the item owned. The special
// vehicle "car32" has a page of its own and costs XP points on top of the money.
class Kupicar : public platform::Component {
public:
    REYS_COMPONENT(Kupicar)

    static constexpr int kItems = 32;  // "car1" ... "car32"

    // Scene references. Car and Pcar are indexed by item number, 1 to 32; [0] stays empty.
    platform::SceneObject* Vibor = nullptr;                 // the category choice
    platform::SceneObject* Mashini = nullptr;               // the list of item buttons
    std::array<platform::SceneObject*, kItems + 1> Car{};   // item buttons
    std::array<platform::SceneObject*, kItems + 1> Pcar{};  // item cards
    platform::SceneObject* BBuy = nullptr;
    platform::SceneObject* BBought = nullptr;
    platform::SceneObject* btnBuyKAS = nullptr;
    platform::SceneObject* OpnCategori = nullptr;  // "no licence for this page"
    platform::SceneObject* PNotEnoughMoney = nullptr;
    platform::SceneObject* Not_XP = nullptr;
    platform::SceneObject* KASpanel = nullptr;
    platform::SceneObject* XP_panel = nullptr;
    platform::Label* XP_text = nullptr;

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
    // The buy mark of an ordinary item under the licence counter of its page.
    void showBuyState(int32_t counter, int n);
    void show(platform::SceneObject* o, bool shown);
    void showXpCard();
};
