// The dealership's pages, buy marks and purchases, on a small scene holding Kupicar and the
// objects it shows and hides.

#include "hub/dealership.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "state/main_state.h"
#include "state/state_registry.h"
#include "support/fresh_state.h"

namespace {

using platform::SceneObject;

// The scene is built once per test, so the selection, the open panels and the money carry over
// from one row of a table to the next. Tests that loop over rows therefore close or reset what the
// previous row left behind.
class DealershipTest : public ::testing::Test, protected test_support::FreshState {
protected:
    void SetUp() override {
        engine.registerScene(0, "Salon", [this](platform::Scene& s) { build(s); });
        engine.startScene("Salon");
        engine.runFrame();
    }

    // Kupicar sits on the root, and its parts are direct children of that root. Only Vibor, the
    // choice of categories, starts active, so a part found visible was switched on by a call.
    void build(platform::Scene& s) {
        SceneObject& root = s.createObject("AvtosalonRus");
        k = &root.add<Kupicar>();
        auto part = [&root](std::string name) {
            SceneObject& o = root.createChild(std::move(name));
            o.setActive(false);
            return &o;
        };
        k->Vibor = part("Vibor");
        k->Vibor->setActive(true);
        k->Mashini = part("Mashini");
        // The arrays have kItems + 1 slots so that an item's number is its index. Slot 0 is not
        // filled, and loops over the arrays have to start at 1.
        for (int n = 1; n <= Kupicar::kItems; ++n) {
            k->Car[size_t(n)] = part("Car" + std::to_string(n));
            k->Pcar[size_t(n)] = part("Pcar" + std::to_string(n));
        }
        k->BBuy = part("BBuy");
        k->BBought = part("BBought");
        k->btnBuyKAS = part("btnBuyKAS");
        k->OpnCategori = part("OpnCategori");
        k->PNotEnoughMoney = part("PNotEnoughMoney");
        k->Not_XP = part("Not_XP");
        k->KASpanel = part("KASpanel");
        k->XP_panel = part("XP_panel");
        k->XP_text = &root.createChild("XP_text").add<platform::Label>();
    }

    // Asks for visibility through the parents as well, so a part under a hidden root would not
    // count as shown.
    static bool shown(const SceneObject* o) { return o->activeInHierarchy(); }
    static std::vector<int> shownOf(const std::array<SceneObject*, Kupicar::kItems + 1>& objects) {
        std::vector<int> out;
        for (int n = 1; n <= Kupicar::kItems; ++n) {
            if (shown(objects[size_t(n)])) out.push_back(n);
        }
        return out;
    }
    // Changes the state by its registered name, as text. The ASSERT makes a misspelt name or a bad
    // value fail loudly, but it leaves only this helper; the calling test carries on.
    static void set(std::string_view name, std::string_view value) {
        ASSERT_EQ(registry::set(name, value), registry::SetResult::Ok) << name;
    }
    // Reads the store rather than the state in memory. "none" means that the key was never
    // written, which differs from a stored "false" and lets a test show that a refused purchase
    // saved nothing.
    std::string stored(std::string_view key) const {
        auto v = store.value(key);
        if (!v) return "none";
        if (auto* i = std::get_if<int32_t>(&*v)) return std::to_string(*i);
        if (auto* s = std::get_if<std::string>(&*v)) return *s;
        return "float";
    }

    platform::Engine engine{test_support::headlessConfig()};
    Kupicar* k = nullptr;
};

// One row per category page: the method that opens it, the licence flag it needs, the item numbers
// it lists and what is expected to be selected on opening.
struct PageCase {
    const char* what;
    void (Kupicar::*open)();
    const char* licence;
    std::vector<int> items;
    const char* first;
    int32_t firstPrice;
};

TEST_F(DealershipTest, EachPageListsItsItemsAndSelectsTheFirst) {
    // The numbers on a page need not be consecutive: C jumps from 7 to 14 and BE ends with 31. The
    // first number in each list is also the item selected on opening, so the order within the
    // lists matters.
    const PageCase cases[] = {
        {"B", &Kupicar::CatBShow, "bctg", {1, 2, 3, 4}, "car1", 10000},
        {"C", &Kupicar::CatCShow, "cctg", {5, 6, 7, 14, 15, 16, 17}, "car5", 300000},
        {"D", &Kupicar::CatDShow, "dctg", {24, 25, 26, 27, 28, 29, 30}, "car24", 30000},
        {"BE", &Kupicar::CatEBShow, "bectg", {8, 9, 10, 31}, "car8", 7000},
        {"CE", &Kupicar::CatECShow, "cectg", {11, 12, 13, 18, 19, 20, 21, 22, 23}, "car11", 150000},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        set(c.licence, "1");
        // All rows share one scene, so the previous page has to be cleared or its items would be
        // counted with the next ones.
        k->CloseAllpanelSalon();
        std::invoke(c.open, k);
        EXPECT_TRUE(shown(k->Mashini));
        EXPECT_EQ(shownOf(k->Car), c.items);
        EXPECT_EQ(shownOf(k->Pcar), std::vector<int>{c.items.front()});
        EXPECT_EQ(k->carname, c.first);
        EXPECT_EQ(k->price, c.firstPrice);
        EXPECT_FALSE(shown(k->OpnCategori));
        // Only item 1 is owned in a new game.
        const bool owned = c.items.front() == 1;
        EXPECT_EQ(shown(k->BBought), owned);
        EXPECT_EQ(shown(k->BBuy), !owned);

        // Selecting the last item swaps the card within the page and offers it for sale.
        k->ShowCar(c.items.back());
        EXPECT_EQ(shownOf(k->Pcar), std::vector<int>{c.items.back()});
        EXPECT_EQ(k->carname, "car" + std::to_string(c.items.back()));
        EXPECT_TRUE(shown(k->BBuy));
        EXPECT_FALSE(shown(k->BBought));
    }
}

TEST_F(DealershipTest, BackToTheCategoriesHidesThePage) {
    set("bectg", "1");
    // The page, another card and the XP page are opened on top of each other, and the category
    // choice is closed. Each thing checked at the end thus had a chance to be in the wrong state
    // before CloseAllpanelSalon().
    k->CatEBShow();
    k->CloseVibor();
    k->ShowCar(9);
    k->KASshow();
    k->CloseAllpanelSalon();
    EXPECT_TRUE(shown(k->Vibor));
    EXPECT_TRUE(shownOf(k->Car).empty());
    EXPECT_TRUE(shownOf(k->Pcar).empty());
    for (SceneObject* o :
         {k->Mashini, k->BBuy, k->BBought, k->OpnCategori, k->XP_panel, k->KASpanel}) {
        EXPECT_FALSE(shown(o)) << o->name;
    }
}

TEST_F(DealershipTest, APageWithoutItsLicenceOffersNoBuyButtonButCardsStillBrowse) {
    k->CatCShow();  // cctg is 0 in a new game
    EXPECT_TRUE(shown(k->OpnCategori));
    EXPECT_FALSE(shown(k->BBuy));
    EXPECT_FALSE(shown(k->BBought));
    // Browsing still updates the card and the price, but selecting a card must not bring the buy
    // button back while the licence is missing.
    k->ShowCar(14);
    EXPECT_EQ(shownOf(k->Pcar), std::vector<int>{14});
    EXPECT_EQ(k->price, 1000000);
    EXPECT_TRUE(shown(k->OpnCategori));
    EXPECT_FALSE(shown(k->BBuy));
}

TEST_F(DealershipTest, BuyingTakesThePriceAndMarksTheItemOwned) {
    // Money exactly the price: bought, nothing left, written through to the save.
    set("money", "25000");
    // The page selects item 1 on opening, so item 2 has to be chosen before buying. Its price of
    // 25000 is all the money there is, which shows that an equal amount is enough.
    k->CatBShow();
    k->ShowCar(2);
    k->BuyCar();
    EXPECT_EQ(Main::money, 0);
    EXPECT_EQ(Main::activeCar2, "true");
    EXPECT_EQ(stored("money"), "0");
    EXPECT_EQ(stored("activeCar2"), "true");
    EXPECT_TRUE(shown(k->BBought));
    EXPECT_FALSE(shown(k->BBuy));
    EXPECT_FALSE(shown(k->PNotEnoughMoney));

    // One rouble short: the not-enough-money panel, and nothing else changes.
    set("money", "149999");
    // Item 4 costs 150000. The refused purchase must leave the money, the flag and the buy button
    // alone, and the store must not even have received the key.
    k->ShowCar(4);
    k->BuyCar();
    EXPECT_TRUE(shown(k->PNotEnoughMoney));
    EXPECT_EQ(Main::money, 149999);
    EXPECT_EQ(Main::activeCar4, "false");
    EXPECT_EQ(stored("activeCar4"), "none");
    EXPECT_TRUE(shown(k->BBuy));
    k->CloseNotMoney();
    EXPECT_FALSE(shown(k->PNotEnoughMoney));
}

TEST_F(DealershipTest, TheDPageBuysItsFirstBusStraightAway) {
    set("dctg", "1");
    set("money", "100000");
    k->CatDShow();
    // No card is chosen first: opening the page has already selected item 24, and that is what
    // BuyCar() buys. The expected rest is worked out from the price field, 100000 - 30000 = 70000.
    k->BuyCar();
    EXPECT_EQ(Main::money, 100000 - Main::priceCarclimber452);
    EXPECT_EQ(Main::activeCarclimber452, "true");
    EXPECT_EQ(Main::activeCarHarker322, "false");
}

TEST_F(DealershipTest, AnOwnedItemShowsTheMarkAndASoldOneIsForSaleAgain) {
    set("bectg", "1");
    set("activePr13", "true");
    k->CatEBShow();
    k->ShowCar(31);
    EXPECT_TRUE(shown(k->BBought));
    EXPECT_FALSE(shown(k->BBuy));
    set("activePr13", "false");  // sold in the garage
    // Ownership is looked up when a card is selected, so the same card is selected again to swap
    // the mark for the buy button.
    k->ShowCar(31);
    EXPECT_TRUE(shown(k->BBuy));
    EXPECT_EQ(k->price, 120000);
}

TEST_F(DealershipTest, TheXpItemsPage) {
    engine.runFrame();  // the working copies of money and XP
    k->KASshow();
    for (SceneObject* o :
         {k->KASpanel, k->Mashini, k->Car[32], k->Pcar[32], k->XP_panel, k->btnBuyKAS}) {
        EXPECT_TRUE(shown(o)) << o->name;
    }
    // Item 32 lies outside the category pages and has a buy button of its own, btnBuyKAS, in place
    // of BBuy.
    EXPECT_FALSE(shown(k->BBought));
    EXPECT_EQ(k->XP_text->text, "100");
    EXPECT_EQ(k->carname, "car32");
    EXPECT_EQ(k->price, 11000);
    // This item has two prices: 11000 in money and 100 in points.
    EXPECT_EQ(k->XPprice, 100);

    k->KASshowClose();
    for (SceneObject* o : {k->Mashini, k->XP_panel, k->KASpanel, k->btnBuyKAS}) {
        EXPECT_FALSE(shown(o)) << o->name;
    }
}

TEST_F(DealershipTest, TheXpItemNeedsBothMoneyAndPoints) {
    struct Case {
        const char* what;
        const char* money;
        const char* xp;
        bool bought;
        bool notMoney;
        bool notXp;
    };
    // Having exactly the price is enough for both currencies, and 11000 and 100 then both drop to
    // 0. When both are short only the money panel appears, so the points panel is seen only if the
    // money would have been enough.
    const Case cases[] = {
        {"both exactly enough", "11000", "100", true, false, false},
        {"money enough, one point short", "11000", "99", false, false, true},
        {"one rouble short, points plenty", "10999", "5000", false, true, false},
        {"both short", "10999", "0", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("activeCarAMOF15", "false");
        set("money", c.money);
        set("bank_xp_kas", c.xp);
        // Both refusal panels are closed before each row, since one left open by the row before
        // would look like a refusal in this one.
        k->CloseNotMoney();
        k->CloseNot_XP();
        k->KASshow();
        k->BuyKAS();
        EXPECT_EQ(Main::activeCarAMOF15 == "true", c.bought);
        EXPECT_EQ(shown(k->PNotEnoughMoney), c.notMoney);
        EXPECT_EQ(shown(k->Not_XP), c.notXp);
        if (c.bought) {
            EXPECT_EQ(Main::money, 0);
            EXPECT_EQ(Main::bank_xp_kas, 0);
            EXPECT_EQ(stored("bank_xp_kas"), "0");
            EXPECT_EQ(k->XP_text->text, "0");
            EXPECT_TRUE(shown(k->BBought));
            EXPECT_FALSE(shown(k->btnBuyKAS));
        } else {
            // The row keeps its amounts as text for the registry, so the untouched balances are
            // turned into text for the comparison.
            EXPECT_EQ(std::to_string(Main::money), c.money);
            EXPECT_EQ(std::to_string(Main::bank_xp_kas), c.xp);
        }
    }
}

TEST_F(DealershipTest, TheAPageListsNothingAndItsBuyButtonBuysOnlyItemOne) {
    // Without the licence the page only reports the missing category. It has no items, so neither
    // list buttons nor cards may appear.
    k->CatAShow();
    EXPECT_TRUE(shown(k->OpnCategori));
    EXPECT_TRUE(shownOf(k->Car).empty());
    EXPECT_TRUE(shownOf(k->Pcar).empty());

    // With category A held and the starting car sold, the page offers the buy button of item 1;
    // an earlier page's selection (a C truck the player holds no licence for) is not bought.
    set("actg", "1");
    set("activeCar1", "false");
    set("money", "2000000");
    // Item 15 is left as the last selection on purpose. CatAShow() has to replace it, or the buy
    // button of the A page would buy the truck. The money is ample, so a shortage cannot be what
    // keeps the truck unbought.
    k->CatCShow();
    k->ShowCar(15);
    k->CloseAllpanelSalon();
    k->CatAShow();
    EXPECT_FALSE(shown(k->OpnCategori));
    // The test stops here if the button is hidden, because a purchase made without it would prove
    // nothing about the page.
    ASSERT_TRUE(shown(k->BBuy));
    k->BuyCar();
    EXPECT_EQ(Main::activeCarVIS516, "false");
    EXPECT_EQ(Main::activeCar1, "true");
    EXPECT_EQ(Main::money, 2000000 - 10000);
}

}  // namespace
