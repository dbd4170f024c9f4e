#include "content/hub/panels.h"
#include "content/ui_kit.h"
#include "hub/bank.h"
#include "hub/city_hub.h"
#include "platform/ui.h"

namespace content {

namespace {

using platform::TextAlign;
using platform::Vec2;

constexpr Vec2 kWindow{800, 540};

}  // namespace

platform::SceneObject& buildBankPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto& panel = ui::modal(canvas, "Bank", "БАНК", kWindow);
    auto& window = ui::windowOf(panel);
    auto& bank = panel.add<Bank>();
    bank.panelBank = &panel;
    ui::closeButton(window, "CloseBank", [&hub, &bank] {
        hub.CloseBank();
        bank.closeBank();
    });

    ui::image(window, "Emblem", ui::icon("bank"), ui::kTop, {0, 84}, {104, 104}, 1);
    auto& debt = ui::label(window, "textDolg", "", ui::kTop, {0, 196}, {kWindow.x - 80, 100}, 34);
    debt.bold = true;
    bank.textDolg = &debt;
    ui::label(window, "Terms",
              "Кредит пополняет счёт до 10000 R. Долг гасится только целиком;\n"
              "пока он не погашен, банк удерживает часть оплаты за каждый рейс.",
              ui::kTop, {0, 306}, {kWindow.x - 60, 70}, 19, TextAlign::Centre, ui::kTextDim);

    bank.btnBorrow = &ui::primaryButton(window, "btnBorrow", "ВЗЯТЬ КРЕДИТ", ui::kBottom,
                                        {-180, -40}, {320, 76}, [&bank] { bank.borrow(); });
    ui::button(
        window, "returndebt", "ПОГАСИТЬ ДОЛГ", ui::kBottom, {180, -40}, {320, 76},
        [&bank] { bank.returndebt(); }, 26);

    auto& noMoney = ui::modal(panel, "panelNoMoney", "НЕДОСТАТОЧНО ДЕНЕГ", {640, 300});
    auto& box = ui::windowOf(noMoney);
    ui::label(box, "Note", "Чтобы погасить долг, на счёте\nдолжна быть вся его сумма.", ui::kCentre,
              {0, -14}, {560, 90}, 24, TextAlign::Centre, ui::kTextDim);
    ui::primaryButton(box, "CloseNoMoney", "ПОНЯТНО", ui::kBottom, {0, -26}, {240, 68},
                      [&bank] { bank.CloseNoMoney(); });
    bank.panelNoMoney = &noMoney;
    noMoney.setActive(false);

    panel.setActive(false);
    return panel;
}

}  // namespace content
