/*
 * Builds the pause panel and the question that guards an early return, and joins both to one
 * RoadPause on the canvas. The HUD's buttons and the panels' own buttons call that component,
 * which reaches the delivery through a callback. The HUD has to be on the canvas before this runs.
 */
#include "content/panel_kit.h"
#include "content/routes/road_panels.h"
#include "driving/road_pause.h"
#include "routes/delivery.h"

namespace content {

namespace {

// clang-format off
const ui::Row<RoadPause> kPause[] = {
    {.kind = ui::Text,    .name = "Note",        .text = "Дорога ждёт: машина, часы и события стоят.", .anchor = ui::kTop,    .offset = {0, 96},    .size = {600, 60},  .style = ui::kNote},
    {.kind = ui::Primary, .name = "Continue",    .text = "ПРОДОЛЖИТЬ",    .anchor = ui::kBottom, .offset = {-160, -32}, .size = {290, 76},                                .calls = &RoadPause::Resume},
    {.kind = ui::Danger,  .name = "PauseGiveUp", .text = "ПРЕРВАТЬ РЕЙС", .anchor = ui::kBottom, .offset = {160, -32},  .size = {290, 76},                                .calls = &RoadPause::AskGiveUp},
};
// The answers swap sides against the first panel: PauseGiveUp and CancelGiveUp both sit at x 160
// in windows of equal size, so a hasty second tap on the same spot drives on instead of ending the
// trip.
const ui::Row<RoadPause> kConfirm[] = {
    {.kind = ui::Text,    .name = "Text",                .text = "Машина вернётся в город, за груз не заплатят.", .anchor = ui::kTop, .offset = {0, 96}, .size = {600, 70}, .style = ui::kBody},
    {.kind = ui::Danger,  .name = "SmenaSceniDosrochno", .text = "ПРЕРВАТЬ",     .anchor = ui::kBottom, .offset = {-160, -32}, .size = {290, 76},                          .calls = &RoadPause::GiveUp},
    {.kind = ui::Primary, .name = "CancelGiveUp",        .text = "ЕХАТЬ ДАЛЬШЕ", .anchor = ui::kBottom, .offset = {160, -32},  .size = {290, 76},                          .calls = &RoadPause::CancelGiveUp},
};
// clang-format on

}  // namespace

RoadPause& buildPausePanel(platform::SceneObject& canvas, FinishScript& finish) {
    // The component sits on the canvas, not on a panel, so hiding either panel does not switch it
    // off.
    RoadPause& pause = canvas.add<RoadPause>();
    ui::Modal panel = ui::modal(canvas, "PausePanel", "ПАУЗА", {700, 300});
    ui::build(panel.window, pause, kPause);
    panel.panel->setActive(false);
    pause.panel = panel.panel;

    ui::Modal confirm = ui::modal(canvas, "GiveUpPanel", "ПРЕРВАТЬ РЕЙС?", {700, 300});
    ui::build(confirm.window, pause, kConfirm);
    confirm.panel->setActive(false);
    pause.confirm = confirm.panel;
    // Captured by reference: the finish must live as long as the callback can be called.
    pause.giveUp = [&finish] { finish.SmenaSceniDosrochno(); };

    // The HUD's buttons: the pause, and the early return that asks first.
    if (platform::SceneObject* b = canvas.findDescendant("PauseButton"))
        b->get<platform::Button>()->onTap = [&pause] { pause.Pause(); };
    // A canvas without this button is accepted and the wiring skipped, but an object found under
    // the name must carry a Button.
    if (platform::SceneObject* b = canvas.findDescendant("GiveUp"))
        b->get<platform::Button>()->onTap = [&pause] { pause.AskGiveUp(); };
    return pause;
}

}  // namespace content
