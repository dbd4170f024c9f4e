/*
 * Builds the bank's panel in the hub: a window with the debt, the loan terms and the buttons to
 * borrow and repay, and a notice for too little money. The table ties widgets to members of the
 * Bank component, which fills in the text and answers the clicks.
 */
#include "content/hub/panels.h"
#include "content/panel_kit.h"
#include "hub/bank.h"
#include "hub/city_hub.h"

namespace content {

namespace {

constexpr ui::Vec2 kWindow{800, 540};

constexpr const char* kTerms =
    "Кредит пополняет счёт до 10000 R. Долг гасится только целиком;\n"
    "пока он не погашен, банк удерживает часть оплаты за каждый рейс.";

// clang-format off
//   kind         name          text             anchor       offset       size        style                      binds             calls
const ui::Row<Bank> kBank[] = {
    {ui::Text,    "textDolg",   "",              ui::kTop,    {0, 196},    {720, 100}, ui::kFigure,               &Bank::textDolg},
    {ui::Text,    "Terms",      kTerms,          ui::kTop,    {0, 306},    {740, 70},  ui::kNote.sized(19)},
    {ui::Primary, "btnBorrow",  "ВЗЯТЬ КРЕДИТ",  ui::kBottom, {-180, -40}, {320, 76},  {},                        &Bank::btnBorrow, &Bank::borrow},
    {ui::Button,  "returndebt", "ПОГАСИТЬ ДОЛГ", ui::kBottom, {180, -40},  {320, 76},  ui::kButtonText.sized(26), {},               &Bank::returndebt},
};
// clang-format on

}  // namespace

platform::SceneObject& buildBankPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    // The callback keeps a reference to the hub, so the hub must outlive the panel.
    auto bank = ui::servicePanel<Bank>(canvas, "Bank", "БАНК", kWindow, [&hub](Bank& b) {
        hub.CloseBank();
        b.closeBank();
    });
    // The root panel and the notice are not rows of the table, so their members are set by hand.
    bank.component.panelBank = bank.panel;
    ui::image(bank.window, "Emblem", ui::icon("bank"), ui::kTop, {0, 84}, {104, 104}, 1);
    ui::build(bank.window, bank.component, kBank);
    bank.component.panelNoMoney =
        ui::notice(bank.panel, "panelNoMoney", ui::kNoMoneyTitle,
                   "Чтобы погасить долг, на счёте\nдолжна быть вся его сумма.", "CloseNoMoney",
                   bank.component, &Bank::CloseNoMoney);
    return bank.panel;
}

}  // namespace content
