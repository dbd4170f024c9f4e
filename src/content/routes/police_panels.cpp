/*
 * Builds the windows of the police post: the roadside inspection, the drive-through fine and the
 * notice that a post lies ahead. The inspection and the fine share one DPSscript, which gets both
 * windows and answers their buttons. The notice has no script here and is simply returned to the
 * caller. The windows start hidden.
 */
#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"
#include "road/inspection.h"

namespace content {

namespace {

// The same value is written out for the lamp on the booth's roof in road_event_art.cpp, so a
// change here does not reach it.
const ui::Color kPoliceBlue = ui::Color::hex(0x3E7BE0);

// clang-format off
// The inspection, beside the vehicle: the officer on the left, what he says on the right, the
// answers below. Both texts share one place: only one of them is ever filled in.
const ui::Row<DPSscript> kInspectionRows[] = {
    {.kind = ui::Text,    .name = "textProverka",      .text = "",             .anchor = ui::kTop,    .offset = {50, 70},    .size = {320, 100}, .style = ui::kSpeechFigure,     .binds = &DPSscript::textProverka},
    {.kind = ui::Text,    .name = "textShtrafContra2", .text = "",             .anchor = ui::kTop,    .offset = {50, 70},    .size = {320, 100}, .style = ui::kSpeechFigure,     .binds = &DPSscript::textShtrafContra2},
    {.kind = ui::Primary, .name = "btnOk",             .text = "ПОЕХАЛИ",      .anchor = ui::kBottom, .offset = {0, -16},    .size = {404, 64},                                  .binds = &DPSscript::btnOk,      .calls = &DPSscript::ClosePanelDPS},
    {.kind = ui::Primary, .name = "btnOplata",         .text = "ЗАПЛАТИТЬ",    .anchor = ui::kBottom, .offset = {-114, -16}, .size = {176, 64},  .style = ui::kSmallPrimaryText, .binds = &DPSscript::btnOplata,  .calls = &DPSscript::ClosePanelDPS},
    {.kind = ui::Button,  .name = "btnDogovor",        .text = "ДОГОВОРИТЬСЯ", .anchor = ui::kBottom, .offset = {94, -16},   .size = {216, 64},  .style = ui::kNarrowButtonText, .binds = &DPSscript::btnDogovor, .calls = &DPSscript::Dogovor},
};

// The drive-through fine, where the event windows stand: the road ahead, the vehicle and the
// pedals stay in view.
const ui::Row<DPSscript> kFineRows[] = {
    {.kind = ui::Text,    .name = "Title",            .text = "ШТРАФ",   .anchor = ui::kTopLeft, .offset = {24, 10},  .size = {200, 40}, .style = ui::kTitle.coloured(ui::kBad.lighter(0.2f)).left()},
    {.kind = ui::Text,    .name = "textShtraf",       .text = "",        .anchor = ui::kTopLeft, .offset = {24, 54},  .size = {392, 56}, .style = ui::kBodySmall.left()},
    {.kind = ui::Text,    .name = "textShtrafContra", .text = "",        .anchor = ui::kTopLeft, .offset = {24, 112}, .size = {392, 52}, .style = ui::kListText.coloured(ui::kTextDim).left()},
    {.kind = ui::Primary, .name = "ClosePanelShtraf", .text = "ПОНЯТНО", .anchor = ui::kBottom,  .offset = {0, -16},  .size = {220, 64},                                                         .calls = &DPSscript::ClosePanelShtraf},
};
// clang-format on

}  // namespace

// Returns the script, which belongs to the inspection panel it is added to and lives no longer
// than that panel.
DPSscript& buildInspectionPanels(platform::SceneObject& canvas) {
    ui::Modal m = ui::modal(canvas, "panelProverki", "ПОСТ ДПС", road_ui::kAsideSize);
    road_ui::placeAside(m.window);
    auto& dps = m.panel->add<DPSscript>();
    dps.panelProverki = m.panel.object;
    auto officer = ui::image(m.window, "Officer",
                             art::asIcon(art::policeOfficer(), {-0.75f, 0}, {0.55f, 2.0f}),
                             ui::kTopLeft, {12, 70}, {98, 104}, 1);
    // The offset now places the top left corner: the officer covers x 12 to 110 and y 70 to 174.
    officer->get<platform::UiRect>()->pivot = {0, 0};
    // This must come before the loop below, since the rows' binds are what fill in the three
    // button members.
    ui::build(m.window, dps, kInspectionRows);
    // The buttons start hidden because they compete for the same strip: btnOk spans x -202 to 202
    // about the middle, and btnOplata (-202 to -26) with btnDogovor (-14 to 202) fills that same
    // width. Show either btnOk or the other two.
    for (auto* b : {dps.btnOk.get(), dps.btnOplata.get(), dps.btnDogovor.get()})
        b->setActive(false);
    m.panel->setActive(false);

    // Placed on the canvas and not inside the inspection panel, so that the fine can be shown
    // while the inspection is hidden.
    auto fine = road_ui::floatingWindow(canvas, "panelShtraf", ui::kTopRight, {-12, 92},
                                        road_ui::kAsideSize, ui::kBad);
    ui::build(fine, dps, kFineRows);
    dps.panelShtraf = fine.object;
    fine->setActive(false);
    return dps;
}

platform::SceneObject& buildPostWarning(platform::SceneObject& canvas) {
    auto w = road_ui::floatingWindow(canvas, "panelPredup", road_ui::kNoticeAnchor,
                                     road_ui::kNoticeOffset, road_ui::kNoticeSize, kPoliceBlue);
    // Anchor and pivot are both the middle of the left edge, so the sign stays centred in height.
    // It covers x 10 to 90, and the texts start at 100.
    ui::image(w, "Sign", art::asIcon(art::postAheadSign(), {-1.0f, 0}, {1.0f, 2.6f}), {0, 0.5f},
              {10, 0}, {80, 80}, 1)
        ->get<platform::UiRect>()
        ->pivot = {0, 0.5f};
    ui::element(w, ui::Text, "Title", "ВПЕРЕДИ ПОСТ ДПС", {0, 0}, {100, 10}, {420, 36},
                ui::kCardTitle.left())
        ->get<platform::UiRect>()
        ->pivot = {0, 0};
    ui::element(w, ui::Text, "Text", "Остановитесь у поста для проверки", {0, 0}, {100, 48},
                {420, 36}, ui::kListText.coloured(ui::kTextDim).left())
        ->get<platform::UiRect>()
        ->pivot = {0, 0};
    w->setActive(false);
    return w;
}

}  // namespace content
