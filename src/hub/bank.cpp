#include "hub/bank.h"

#include <string>

#include "platform/number_format.h"
#include "platform/show.h"
#include "state/main_state.h"
#include "state/money.h"

using platform::setShown;

void Bank::borrow() {
    if (Main::money >= kLoanBalance) return;
    // The whole top-up at once: money comes to the balance and the debt grows by what was added
    // (at most the int32 limit, however deep in debt the player already is).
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
