#include "content/routes/finish_panel.h"

#include "content/panel_kit.h"
#include "routes/delivery.h"

namespace content {

namespace {

// clang-format off
//   kind          name              text               anchor       offset     size        style                      binds                          calls
const ui::Row<FinishScript> kFinish[] = {
    {ui::Text,    "FinishTextCost", "",                ui::kCentre, {0, -24},  {600, 200}, ui::kBody.sized(30),       &FinishScript::FinishTextCost},
    {ui::Primary, "SmenaSceni",     "ПОЛУЧИТЬ ОПЛАТУ", ui::kBottom, {0, -30},  {360, 80},  ui::kPrimaryText.sized(28), {},                           &FinishScript::SmenaSceni},
};
// clang-format on

}  // namespace

platform::SceneObject& buildFinishPanel(platform::SceneObject& canvas, FinishScript& finish) {
    ui::Modal m = ui::modal(canvas, "PanelFinish", "РЕЙС ЗАВЕРШЁН", {680, 420});
    ui::image(m.window, "Emblem", ui::icon("coin"), ui::kTop, {0, 76}, {64, 64}, 1);
    ui::build(m.window, finish, kFinish);
    finish.PanelFinish = m.panel;
    m.panel->setActive(false);
    return m.panel;
}

}  // namespace content
