#include "hub/dealership.h"

#include <string_view>

#include "platform/number_format.h"
#include "platform/show.h"
#include "state/catalog.h"
#include "state/main_state.h"
#include "state/money.h"

namespace {

using catalog::Category;
using platform::setShown;

// The pages with items, in the order of their operations. A page's item buttons are the
// catalog's items of that category, in catalog order; the first of them is selected when the
// page opens, and they are offered while the player holds the category.
constexpr Category kPages[] = {Category::B, Category::C, Category::D, Category::BE, Category::CE};

constexpr int kXpItem = Kupicar::kItems;  // "car32"

// Item n of the dealership: catalog::items() holds "car1" ... "car32" in this order.
const catalog::Item& itemOf(int n) { return catalog::items()[size_t(n - 1)]; }

bool owned(const catalog::Item& item) { return item.owned == "true"; }

}  // namespace

void Kupicar::CloseAllpanelSalon() {
    setShown(Mashini, false);
    for (int n = 1; n <= kItems; ++n) setShown(Pcar[size_t(n)], false);
    setShown(BBuy, false);
    setShown(BBought, false);
    setShown(OpnCategori, false);
    for (int n = 1; n <= kItems; ++n) setShown(Car[size_t(n)], false);
    setShown(XP_panel, false);
    setShown(KASpanel, false);
    setShown(Vibor, true);
}

void Kupicar::CloseVibor() { setShown(Vibor, false); }
void Kupicar::CloseNotMoney() { setShown(PNotEnoughMoney, false); }
void Kupicar::CloseNot_XP() { setShown(Not_XP, false); }

void Kupicar::CatBShow() { openPage(0); }
void Kupicar::CatCShow() { openPage(1); }
void Kupicar::CatDShow() { openPage(2); }
void Kupicar::CatEBShow() { openPage(3); }
void Kupicar::CatECShow() { openPage(4); }

void Kupicar::showBuyState(Category licence, int n) {
    if (catalog::holds(licence)) {
        bool has = owned(itemOf(n));
        setShown(BBought, has);
        setShown(BBuy, !has);
        setShown(OpnCategori, false);
    } else {
        // BBuy and BBought stay as they are; the way back to the categories hides both.
        setShown(OpnCategori, true);
    }
}

void Kupicar::openPage(int page) {
    const Category category = kPages[page];
    int first = 0;
    setShown(Mashini, true);
    for (int n = 1; n < kXpItem; ++n) {
        if (itemOf(n).page != category) continue;
        setShown(Car[size_t(n)], true);
        if (first == 0) first = n;
    }
    setShown(Pcar[size_t(first)], true);
    carname = std::string(itemOf(first).name);
    price = itemOf(first).price;
    showBuyState(category, first);
}

void Kupicar::CatAShow() {
    // No item of category A exists: nothing is listed and no card is shown.
    if (catalog::holds(Category::A)) {
        // The mark shown here is the one of item 1, so the buy button (once item 1 is sold) has
        // to buy item 1 and not whatever an earlier page left selected, which could be an item
        // of a category the player does not hold.
        carname = std::string(itemOf(1).name);
        price = itemOf(1).price;
        bool has = Main::activeCar1 == "true";
        setShown(BBought, has);
        setShown(BBuy, !has);
        setShown(OpnCategori, false);
    } else {
        setShown(OpnCategori, true);
    }
}

void Kupicar::ShowCar(int n) {
    if (n == kXpItem) {
        showXpCard();
        return;
    }
    if (n < 1 || n > kItems) return;
    const catalog::Item& item = itemOf(n);
    for (int other = 1; other < kXpItem; ++other) {
        if (itemOf(other).page == item.page) setShown(Pcar[size_t(other)], other == n);
    }
    carname = std::string(item.name);
    price = item.price;
    showBuyState(item.page, n);
}

// ShowCar32: the special vehicle's card, buy button and XP display.
void Kupicar::showXpCard() {
    const catalog::Item& item = itemOf(kXpItem);
    setShown(Pcar[kXpItem], true);
    setShown(XP_panel, true);
    carname = std::string(item.name);
    price = item.price;
    XPprice = item.xpPrice ? int32_t(*item.xpPrice) : 0;
    bool has = owned(item);
    setShown(BBought, has);
    setShown(btnBuyKAS, !has);
    setShown(OpnCategori, false);
}

void Kupicar::KASshow() {
    setShown(KASpanel, true);
    setShown(Mashini, true);
    setShown(Car[kXpItem], true);
    showXpCard();
    XPKAStextShow();
}

void Kupicar::KASshowClose() {
    setShown(Mashini, false);
    setShown(XP_panel, false);
    setShown(KASpanel, false);
    setShown(btnBuyKAS, false);
}

void Kupicar::XPKAStextShow() {
    if (XP_text) XP_text->text = platform::formatInt(XPBank);
}

void Kupicar::BuyCar() {
    money = Main::money;
    if (money < price) {
        setShown(PNotEnoughMoney, true);
        return;
    }
    money = addMoney(money, -int64_t{price});
    setShown(BBought, true);
    setShown(BBuy, false);
    // Only the ordinary items 1 ... 31 are bought here; "car32" has its own purchase.
    if (const catalog::Item* item = catalog::item(carname); item && item->name != "car32") {
        item->owned = "true";
    }
    Main::Money = money;
}

void Kupicar::BuyKAS() {
    money = Main::money;
    XPBank = Main::bank_xp_kas;
    if (money >= price && XPBank >= XPprice) {
        XPBank = addMoney(XPBank, -int64_t{XPprice});
        money = addMoney(money, -int64_t{price});
        XPKAStextShow();
        setShown(BBought, true);
        setShown(btnBuyKAS, false);
        if (carname == "car32") Main::ActiveCarAMOF15 = "true";
        Main::Money = money;
        Main::BankXpKas = XPBank;
    } else if (money < price) {
        setShown(PNotEnoughMoney, true);
    } else {
        setShown(Not_XP, true);
    }
}

void Kupicar::Update() {
    money = Main::money;
    XPBank = Main::bank_xp_kas;
}
