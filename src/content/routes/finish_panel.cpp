#include "content/routes/finish_panel.h"

#include "content/panel_kit.h"
#include "routes/delivery.h"

namespace content {

namespace {

// clang-format off
//   kind          name              text               anchor       offset     size        style                      binds                          calls
const ui::Row<FinishScript> kFinish[] = {
    {ui::Text,    "FinishTextCost", "",                ui::kTop,    {0, 72},   {620, 176}, ui::kBody.sized(28),       &FinishScript::FinishTextCost},
    {ui::Primary, "SmenaSceni",     "ПОЛУЧИТЬ ОПЛАТУ", ui::kBottom, {0, -24},  {360, 76},  ui::kPrimaryText.sized(28), {},                           &FinishScript::SmenaSceni},
};
// clang-format on

}  // namespace

platform::SceneObject& buildFinishPanel(platform::SceneObject& canvas, FinishScript& finish) {
    ui::Modal m = ui::modal(canvas, "PanelFinish", "РЕЙС ЗАВЕРШЁН", {680, 360});
    // Low on the screen, so that the vehicle standing at the finish stays in sight above it.
    m.window->get<platform::UiRect>()->offset = {0, 112};
    ui::image(m.window, "Emblem", ui::icon("coin"), ui::kTopLeft, {24, 8}, {48, 48}, 1);
    ui::build(m.window, finish, kFinish);
    finish.PanelFinish = m.panel;
    m.panel->setActive(false);
    return m.panel;
}

}  // namespace content
