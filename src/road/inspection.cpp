/*
 * Settles a police inspection from its panel's buttons. Dogovor draws the outcome of a haggle and
 * only shows the new fine; the charge comes in ClosePanelDPS, which reads that outcome from
 * DogovorOk and ActiveDogovor. Update keeps current the contract price both start from.
 */
#include "road/inspection.h"

#include "platform/engine.h"
#include "platform/show.h"
#include "road/police_texts.h"
#include "state/ledger.h"
#include "state/main_state.h"
#include "state/money.h"

using platform::setShown;

void DPSscript::Start() { DogovorOk = 0; }

void DPSscript::Update() { cost = moneyFromFloat(Main::cost); }

void DPSscript::Dogovor() {
    nastroyDPS = engine().random().range(0, 3);
    ActiveDogovor += 1;
    if (nastroyDPS == 0 || nastroyDPS == 1) {
        // Whole-number division drops the odd rouble: a price of 301 gives 150 here, against 451.5
        // on a refusal.
        if (textShtrafContra2) textShtrafContra2->text = police::haggled(cost / 2);
        // A draw of 0 adds 1 and a draw of 1 adds 2, so either success leaves DogovorOk non-zero
        // for ClosePanelDPS.
        DogovorOk += nastroyDPS + 1;
    } else {
        if (textShtrafContra2) textShtrafContra2->text = police::haggleFailed(1.5f * float(cost));
    }
    setShown(btnDogovor, false);
}

void DPSscript::ClosePanelDPS() {
    if (Main::contrGruz == 1 && ActiveDogovor == 1) {
        if (DogovorOk != 0) {
            ledger::charge(ledger::Fine::Post, cost / 2);
        } else {
            ledger::charge(ledger::Fine::Post, moneyFromFloat(1.5f * float(cost)));
        }
        Main::ContrGruz = Main::contrGruz - 1;
    } else if (Main::contrGruz == 1 && ActiveDogovor == 0) {
        ledger::charge(ledger::Fine::Post, cost);
        Main::ContrGruz = Main::contrGruz - 1;
    }
    setShown(panelProverki, false);
    if (textProverka) textProverka->text.clear();
    if (textShtrafContra2) textShtrafContra2->text.clear();
    setShown(btnOk, false);
    setShown(btnOplata, false);
    setShown(btnDogovor, false);
}

void DPSscript::ClosePanelShtraf() { setShown(panelShtraf, false); }
