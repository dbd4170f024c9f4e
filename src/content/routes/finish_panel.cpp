#include "content/routes/finish_panel.h"

#include "content/panel_kit.h"
#include "routes/delivery.h"

namespace content {

namespace {

// clang-format off
const ui::Row<FinishScript> kFinish[] = {
    {.kind = ui::Text,    .name = "FinishTextCost", .text = "",                .anchor = ui::kTop,    .offset = {0, 72},  .size = {620, 176}, .style = ui::kLead,           .binds = &FinishScript::FinishTextCost},
    {.kind = ui::Primary, .name = "SmenaSceni",     .text = "ПОЛУЧИТЬ ОПЛАТУ", .anchor = ui::kBottom, .offset = {0, -24}, .size = {360, 76},  .style = ui::kBigPrimaryText,                                         .calls = &FinishScript::SmenaSceni},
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
