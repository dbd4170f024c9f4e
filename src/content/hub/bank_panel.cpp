/*
 * Builds the bank's panel for the hub: the window, the money line, the emblem, the debt, the terms
 * and two buttons. The rows of kBank tie widgets to the Bank component's fields and methods.
 * buildBankPanel() then adds what the rows don't express: the closing callback, the gates and the
 * notice about a short balance. Both gates ask Bank for the reason, so no lending rule is decided
 * here.
 */
#include "content/gate.h"
#include "content/hub/panels.h"
#include "content/money_line.h"
#include "content/panel_kit.h"
#include "hub/bank.h"
#include "hub/city_hub.h"

namespace content {

namespace {

constexpr ui::Vec2 kWindow{800, 540};

// The limit is plain text, not taken from Bank: if the loan's size changes there, this wording has
// to follow.
constexpr const char* kTerms =
    "Кредит пополняет счёт до 10\u2009000 R. Долг гасится только целиком;\n"
    "пока он не погашен, банк удерживает часть оплаты за каждый рейс.";

// clang-format off
const ui::Row<Bank> kBank[] = {
    {.kind = ui::Text,    .name = "textDolg",                            .anchor = ui::kTop,    .offset = {0, 196},    .size = {720, 100}, .style = ui::kFigure,               .binds = &Bank::textDolg},
    {.kind = ui::Text,    .name = "Terms",      .text = kTerms,          .anchor = ui::kTop,    .offset = {0, 306},    .size = {740, 70},  .style = ui::kTermsNote},
    {.kind = ui::Primary, .name = "btnBorrow",  .text = "ВЗЯТЬ КРЕДИТ",  .anchor = ui::kBottom, .offset = {-180, -40}, .size = {320, 76},                                      .binds = &Bank::btnBorrow, .calls = &Bank::borrow},
    {.kind = ui::Button,  .name = "returndebt", .text = "ПОГАСИТЬ ДОЛГ", .anchor = ui::kBottom, .offset = {180, -40},  .size = {320, 76},  .style = ui::kBigButtonText,                            .calls = &Bank::returndebt},
};
// clang-format on

}  // namespace

platform::SceneObject& buildBankPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    // `hub` is captured by reference, so it must outlive the panel.
    auto bank = ui::servicePanel<Bank>(canvas, "Bank", "БАНК", kWindow, [&hub](Bank& b) {
        hub.CloseBank();
        b.closeBank();
    });
    bank.component.panelBank = bank.panel;
    ui::moneyLine(bank.window, 300, 64, ui::kNote.left());
    ui::image(bank.window, "Emblem", ui::icon("bank"), ui::kTop, {0, 84}, {104, 104}, 1);
    // Runs before the gates, which find the buttons by their names in kBank and dereference the
    // result: renaming a row means renaming its lookup.
    ui::build(bank.window, bank.component, kBank);
    // A loan that adds nothing and a repayment of no debt are not offered.
    ui::gate(*bank.window->findDescendant("btnBorrow"), &Bank::borrowRefusal);
    ui::gate(*bank.window->findDescendant("returndebt"), &Bank::repayRefusal);
    bank.component.panelNoMoney =
        ui::notice(bank.panel, "panelNoMoney", ui::kNoMoneyTitle,
                   "Чтобы погасить долг, на счёте\nдолжна быть вся его сумма.", "CloseNoMoney",
                   bank.component, &Bank::CloseNoMoney);
    return bank.panel;
}

}  // namespace content
