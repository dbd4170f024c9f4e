#include "hub/bank.h"

#include <cstdint>
#include <string>

#include "platform/number_format.h"
#include "platform/show.h"
#include "state/main_state.h"
#include "state/money.h"

using platform::setShown;

Refusal Bank::borrowRefusal() {
    if (Main::money >= kLoanBalance) return Refusal::NotNeeded;
    const int64_t added = int64_t{kLoanBalance} - Main::money;
    if (int64_t{Main::coinsDolg} + added > INT32_MAX) return Refusal::Limit;
    return Refusal::None;
}

Refusal Bank::repayRefusal() { return Main::coinsDolg > 0 ? Refusal::None : Refusal::NotNeeded; }

void Bank::borrow() {
    // A debt that cannot grow by the whole top-up would give the money for nothing.
    if (borrowRefusal() != Refusal::None) return;
    // The whole top-up at once: money comes to the balance and the debt grows by what was added
    // (checked above to fit in the int32 debt).
    int64_t added = int64_t{kLoanBalance} - Main::money;
    Main::Money = kLoanBalance;
    Main::CoinsDolg = addMoney(Main::coinsDolg, added);
}

void Bank::returndebt() {
    if (Main::coinsDolg <= 0) return;
    if (Main::money >= Main::coinsDolg) {
        Main::Money = Main::money - Main::coinsDolg;
        Main::CoinsDolg = 0;
        setShown(btnBorrow, true);
    }
    if (Main::money < Main::coinsDolg) setShown(panelNoMoney, true);
}

void Bank::closeBank() { setShown(panelBank, false); }

void Bank::CloseNoMoney() { setShown(panelNoMoney, false); }

void Bank::Update() {
    if (textDolg)
        textDolg->text = "ДОЛГ СОСТАВЛЯЕТ\n" + platform::formatInt(Main::coinsDolg) + " R";
}
