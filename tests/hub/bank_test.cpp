// The bank: a loan tops the money up to 10000, repaying takes the whole debt or nothing.

#include "hub/bank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

using namespace platform;

namespace {

// Runs the loan and repayment rules of the bank panel against a small headless scene. Each test
// seeds the saved money and debt, starts the scene so the state is loaded, then calls the panel's
// methods directly. Results are read from the static state, the store and the active flags of the
// panel's objects. The tables put cases on both sides of each limit, including the ends of the
// 32-bit range.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class BankTest : public ::testing::Test, protected test_support::FreshState {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(test_support::headlessConfig());
        engine->registerScene(0, "Bank", [this](Scene& s) {
            s.createObject("Main").add<Main>();
            auto& panel = s.createObject("Bank");
            bank = &panel.add<Bank>();
            bank->panelBank = &panel;
            bank->panelNoMoney = &s.createObject("panelNoMoney", &panel);
            // Starts hidden, so a later visible panel can only come from a refused repayment.
            bank->panelNoMoney->setActive(false);
            bank->btnBorrow = &s.createObject("btnBorrow", &panel);
            bank->textDolg = &s.createObject("textDolg", &panel).add<Label>();
        });
    }

    // Both the static state and the store outlive a case, so both are cleared before the new
    // values go in. The values must be stored before the scene starts, and the one frame lets the
    // label fill in its text.
    void open(int32_t money, int32_t debt) {
        Main::resetToDefaults();
        store.clear();
        store.setInt("money", money);
        store.setInt("coinsDolg", debt);
        engine->startScene("Bank");
        engine->runFrame();
    }

    std::unique_ptr<Engine> engine;
    // Set by the scene builder, so tests use it only after open().
    Bank* bank = nullptr;
};

TEST_F(BankTest, BorrowTopsTheMoneyUpTo10000AndOwesTheDifference) {
    struct Case {
        const char* what;
        int32_t money, debt;
        int32_t moneyAfter, debtAfter;
        Refusal why;  // what the button says before the tap
    };
    // The loan is 10000 minus the money: at -3000 it is 13000, which turns a debt of 500 into
    // 13500. With 9000 the loan is 1000, so a debt of kMax - 1000 just fits and kMax - 10 does
    // not. From kMin the loan alone exceeds 32 bits.
    const Case cases[] = {
        {"2500", 2500, 0, 10000, 7500, Refusal::None},
        {"after fines", -3000, 500, 10000, 13500, Refusal::None},
        {"one rouble short", 9999, 0, 10000, 1, Refusal::None},
        {"exactly 10000", 10000, 0, 10000, 0, Refusal::NotNeeded},
        {"rich", 12000, 300, 12000, 300, Refusal::NotNeeded},
        // A top-up the debt cannot record in full would give money for nothing: refused.
        {"deepest possible hole", kMin, 0, kMin, 0, Refusal::Limit},
        {"debt near the top", 9000, kMax - 10, 9000, kMax - 10, Refusal::Limit},
        {"debt at the top", 9999, kMax, 9999, kMax, Refusal::Limit},
        {"just fits", 9000, kMax - 1000, 10000, kMax, Refusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.money, c.debt);
        // Must be read before borrowing: a granted loan leaves 10000, which would then give
        // NotNeeded.
        EXPECT_EQ(Bank::borrowRefusal(), c.why);
        bank->borrow();
        EXPECT_EQ(Main::money, c.moneyAfter);
        EXPECT_EQ(Main::coinsDolg, c.debtAfter);
        // No frame runs after the tap, so the new values must be saved by borrow() itself.
        EXPECT_EQ(store.getInt("money"), c.moneyAfter);
        EXPECT_EQ(store.getInt("coinsDolg"), c.debtAfter);
    }
}

// The first loan is 7500 and the second 6000, together 13500.
TEST_F(BankTest, LoansAddUp) {
    open(2500, 0);
    bank->borrow();
    Main::Money = 4000;  // spent at the fuel station
    bank->borrow();
    EXPECT_EQ(Main::money, 10000);
    EXPECT_EQ(Main::coinsDolg, 13500);
}

TEST_F(BankTest, RepayTakesTheWholeDebtOrShowsThatMoneyIsShort) {
    struct Case {
        const char* what;
        int32_t money, debt;
        int32_t moneyAfter, debtAfter;
        bool borrowShown, noMoneyShown;
    };
    const Case cases[] = {
        {"exact", 7500, 7500, 0, 0, true, false},
        {"more than enough", 20000, 7500, 12500, 0, true, false},
        {"one short: no part payment", 7499, 7500, 7499, 7500, false, true},
        {"in the red", -50, 100, -50, 100, false, true},
        {"no debt", 5000, 0, 5000, 0, false, false},
        {"a debt below zero is none", 5000, -20, 5000, -20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.money, c.debt);
        // Hidden first, so the check below shows whether the repayment brought it back. With no
        // debt to repay it must stay hidden.
        bank->btnBorrow->setActive(false);
        bank->returndebt();
        EXPECT_EQ(Main::money, c.moneyAfter);
        EXPECT_EQ(Main::coinsDolg, c.debtAfter);
        EXPECT_EQ(store.getInt("coinsDolg"), c.debtAfter);
        EXPECT_EQ(bank->btnBorrow->activeSelf(), c.borrowShown);
        EXPECT_EQ(bank->panelNoMoney->activeSelf(), c.noMoneyShown);
    }
}

TEST_F(BankTest, DebtLabelAndCloseOperations) {
    open(2500, 0);
    EXPECT_EQ(bank->textDolg->text, "ДОЛГ СОСТАВЛЯЕТ\n0 R");
    bank->borrow();
    // The label follows the debt on the next frame, not inside borrow().
    engine->runFrame();
    EXPECT_EQ(bank->textDolg->text, "ДОЛГ СОСТАВЛЯЕТ\n7500 R");
    Main::CoinsDolg = -40;
    engine->runFrame();
    EXPECT_EQ(bank->textDolg->text, "ДОЛГ СОСТАВЛЯЕТ\n-40 R");

    bank->panelNoMoney->setActive(true);
    bank->CloseNoMoney();
    EXPECT_FALSE(bank->panelNoMoney->activeSelf());
    bank->closeBank();
    EXPECT_FALSE(bank->panelBank->activeSelf());
}

}  // namespace
