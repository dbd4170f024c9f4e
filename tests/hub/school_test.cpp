// The driving school: prices and counters of the six categories, the not-enough-money panel and
// the marks that follow the counters.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "hub/driving_school.h"
#include "platform/engine.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

using namespace platform;

namespace {

// Checks buying driving categories and the marks that show which ones are held. The fixture wires
// the school to plain scene objects, and open() starts the scene after a test has stored its
// money. Purchases are then made by category number, and the tests compare the static counters,
// the store and the active flags. Marks change only when a frame runs, while money, counters and
// the not-enough-money panel are checked straight after the call.
class SchoolTest : public ::testing::Test, protected test_support::FreshState {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(test_support::headlessConfig());
        engine->registerScene(0, "School", [this](Scene& s) {
            s.createObject("Main").add<Main>();
            school = &s.createObject("Avtoshk").add<Avtoshkola>();
            auto obj = [&](std::string name) { return &s.createObject(std::move(name)); };
            school->BctgBuy = obj("BctgBuy");
            school->CctgBuy = obj("CctgBuy");
            school->DctgBuy = obj("DctgBuy");
            school->BectgBuy = obj("BectgBuy");
            school->CectgBuy = obj("CectgBuy");
            school->Actgopen = obj("Actgopen");
            school->Bctgopen = obj("Bctgopen");
            school->Cctgopen = obj("Cctgopen");
            school->Dctgopen = obj("Dctgopen");
            school->Bectgopen = obj("Bectgopen");
            school->Cectgopen = obj("Cectgopen");
            school->Ca = obj("Ca");
            school->Cb = obj("Cb");
            school->Cc = obj("Cc");
            school->Cd = obj("Cd");
            school->Cbe = obj("Cbe");
            school->Cce = obj("Cce");
            school->NotEnoughMoneyC = obj("NotEnoughMoneyC");
            // Starts hidden, so a case that finds it visible knows the purchase showed it.
            school->NotEnoughMoneyC->setActive(false);
        });
    }

    // Unlike a full reset, this keeps whatever is in the store, so money must be stored before the
    // call. A test that opens the school repeatedly has to clear the state itself.
    void open() {
        engine->startScene("School");
        engine->runFrame();
    }

    std::unique_ptr<Engine> engine;
    Avtoshkola* school = nullptr;
};

TEST_F(SchoolTest, BuyingTakesThePriceAndRaisesTheCounter) {
    struct Case {
        const char* what;
        int32_t money, category;
        int32_t moneyAfter;
        const char* counter;
        int32_t counterAfter;
        bool notEnough;
    };
    // Category numbers run 0 to 5 for A, B, C, D, BE and CE. B is left out because it is held from
    // the start and cannot be bought. Each row gives the price by difference: CE takes 60000 down
    // to 10000, and C at 29999 is one short, so nothing changes.
    const Case cases[] = {
        {"exact money buys and leaves 0", 1000, 0, 0, "actg", 1, false},
        {"C costs 30000", 30000, 2, 0, "cctg", 1, false},
        {"C is out of reach at 29999", 29999, 2, 29999, "cctg", 0, true},
        {"D costs only 15000", 20000, 3, 5000, "dctg", 1, false},
        {"BE", 1000, 4, 0, "bectg", 1, false},
        {"CE costs 50000", 60000, 5, 10000, "cectg", 1, false},
        {"negative money buys nothing", -100, 0, -100, "actg", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters are static, so without this reset the A bought in the first row would still
        // be held in the last one, which expects 0.
        Main::resetToDefaults();
        store.clear();
        store.setInt("money", c.money);
        open();
        school->BuyCategory(c.category);
        // The fallback value matches no row, so a missing money entry fails the check.
        EXPECT_EQ(store.getInt("money", -999999), c.notEnough ? c.money : c.moneyAfter);
        EXPECT_EQ(Main::money, c.moneyAfter);
        // The order must match the category numbers, because the row's category is the index.
        const int32_t counters[] = {Main::actg, Main::bctg,  Main::cctg,
                                    Main::dctg, Main::bectg, Main::cectg};
        EXPECT_EQ(counters[c.category], c.counterAfter) << c.counter;
        // A refused purchase need not write its counter, so the stored value is checked only after
        // a sale.
        if (!c.notEnough) {
            EXPECT_EQ(store.getInt(c.counter, -1), c.counterAfter);
        }
        EXPECT_EQ(school->NotEnoughMoneyC->activeSelf(), c.notEnough);
        school->Close();
        EXPECT_FALSE(school->NotEnoughMoneyC->activeSelf());
    }
}

TEST_F(SchoolTest, NumbersOutsideTheTableBuyNothing) {
    store.setInt("money", 100000);
    open();
    // Covers one below the table, one past its end and the lowest possible number. There is plenty
    // of money, so the price cannot be what stops the purchase.
    for (int32_t i : {-1, 6, std::numeric_limits<int32_t>::min()}) school->BuyCategory(i);
    EXPECT_EQ(Main::money, 100000);
    EXPECT_FALSE(school->NotEnoughMoneyC->activeSelf());
    EXPECT_EQ(store.size(), 1u);  // only the money put there by the test
}

TEST_F(SchoolTest, AHeldCategoryIsNotSoldAgain) {
    // Enough for two purchases at 1000, so a wrongly repeated sale would show up as 0 instead of
    // 1000.
    store.setInt("money", 2000);
    open();
    EXPECT_EQ(Avtoshkola::refusal(0), Refusal::None);
    school->BuyCategory(0);
    EXPECT_EQ(Avtoshkola::refusal(0), Refusal::Held);
    school->BuyCategory(0);  // once held, a second purchase takes nothing
    EXPECT_EQ(Main::actg, 1);
    EXPECT_EQ(Main::money, 1000);
    EXPECT_EQ(Avtoshkola::refusal(1), Refusal::Held) << "B is held from the start";
    school->BuyCategory(1);
    EXPECT_EQ(Main::bctg, 1);
    EXPECT_EQ(Main::money, 1000);
    EXPECT_EQ(Avtoshkola::refusal(7), Refusal::None) << "no category: nothing to refuse";

    // A counter a save left negative is not held; a purchase makes it held.
    Main::Cctg = std::numeric_limits<int32_t>::min();
    // Exactly the price of C, so the money ends at 0. The counter must end at 1: merely adding one
    // to the lowest number would leave it negative and the category still not held.
    Main::Money = 30000;
    school->BuyCategory(2);
    EXPECT_EQ(Main::cctg, 1);
    EXPECT_EQ(Main::money, 0);
}

TEST_F(SchoolTest, MarksFollowTheCountersEveryFrame) {
    // Exactly enough for category C, which is bought further down.
    store.setInt("money", 30000);
    open();
    // B is held from the start; C, D, BE and CE are not.
    EXPECT_TRUE(school->Bctgopen->activeSelf());
    EXPECT_FALSE(school->BctgBuy->activeSelf());
    EXPECT_FALSE(school->Cb->activeSelf());
    // Everything that marks a category as not held is visible, and the open marks below are the
    // reverse.
    for (SceneObject* o : {school->CctgBuy, school->Cc, school->DctgBuy, school->Cd,
                           school->BectgBuy, school->Cbe, school->CectgBuy, school->Cce})
        EXPECT_TRUE(o->activeSelf()) << o->name;
    for (SceneObject* o :
         {school->Cctgopen, school->Dctgopen, school->Bectgopen, school->Cectgopen})
        EXPECT_FALSE(o->activeSelf()) << o->name;

    school->BuyCategory(2);
    // The purchase changes the counter, but the marks are only brought in line by the next frame.
    engine->runFrame();
    EXPECT_TRUE(school->Cctgopen->activeSelf());
    EXPECT_FALSE(school->CctgBuy->activeSelf());
    EXPECT_FALSE(school->Cc->activeSelf());

    // A counter of 0 or less is not held.
    Main::Bctg = -3;
    // The marks also go back when a counter drops, so they follow its current value rather than
    // the act of buying.
    engine->runFrame();
    EXPECT_FALSE(school->Bctgopen->activeSelf());
    EXPECT_TRUE(school->BctgBuy->activeSelf());
    EXPECT_TRUE(school->Cb->activeSelf());
}

}  // namespace
