#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"
#include "road/inspection.h"

namespace content {

namespace {

const ui::Color kPoliceBlue = ui::Color::hex(0x3E7BE0);

// clang-format off
// The inspection, beside the vehicle: the officer on the left, what he says on the right, the
// answers below. Both texts share one place: only one of them is ever filled in.
//   kind         name                 text            anchor       offset        size        style                    binds                           calls
const ui::Row<DPSscript> kInspectionRows[] = {
    {ui::Text,    "textProverka",      "",             ui::kTop,    {50, 70},     {320, 100}, ui::kFigure.sized(22),   &DPSscript::textProverka},
    {ui::Text,    "textShtrafContra2", "",             ui::kTop,    {50, 70},     {320, 100}, ui::kFigure.sized(22),   &DPSscript::textShtrafContra2},
    {ui::Primary, "btnOk",             "ПОЕХАЛИ",      ui::kBottom, {0, -16},     {404, 64},  {},                      &DPSscript::btnOk,              &DPSscript::ClosePanelDPS},
    {ui::Primary, "btnOplata",         "ЗАПЛАТИТЬ",    ui::kBottom, {-114, -16},  {176, 64},  ui::kPrimaryText.sized(22), &DPSscript::btnOplata,     &DPSscript::ClosePanelDPS},
    {ui::Button,  "btnDogovor",        "ДОГОВОРИТЬСЯ", ui::kBottom, {94, -16},    {216, 64},  ui::kButtonText.sized(20), &DPSscript::btnDogovor,      &DPSscript::Dogovor},
};

// The drive-through fine, where the event windows stand: the road ahead, the vehicle and the
// pedals stay in view.
//   kind         name                 text            anchor       offset        size        style                    binds
const ui::Row<DPSscript> kFineRows[] = {
    {ui::Text,    "Title",             "ШТРАФ",        ui::kTopLeft, {24, 10},    {200, 40},  ui::kTitle.coloured(ui::kBad.lighter(0.2f)).left()},
    {ui::Text,    "textShtraf",        "",             ui::kTopLeft, {24, 54},    {392, 56},  ui::kBody.sized(22).left()},
    {ui::Text,    "textShtrafContra",  "",             ui::kTopLeft, {24, 112},   {392, 52},  ui::kBody.sized(20).coloured(ui::kTextDim).left()},
    {ui::Primary, "ClosePanelShtraf",  "ПОНЯТНО",      ui::kBottom,  {0, -16},    {220, 64},  {},                      {},                             &DPSscript::ClosePanelShtraf},
};
// clang-format on

}  // namespace

DPSscript& buildInspectionPanels(platform::SceneObject& canvas) {
    ui::Modal m = ui::modal(canvas, "panelProverki", "ПОСТ ДПС", road_ui::kAsideSize);
    road_ui::placeAside(m.window);
    auto& dps = m.panel->add<DPSscript>();
    dps.panelProverki = m.panel.object;
    auto officer = ui::image(m.window, "Officer",
                             art::asIcon(art::policeOfficer(), {-0.75f, 0}, {0.55f, 2.0f}),
                             ui::kTopLeft, {12, 70}, {98, 104}, 1);
    officer->get<platform::UiRect>()->pivot = {0, 0};
    ui::build(m.window, dps, kInspectionRows);
    for (auto* b : {dps.btnOk.get(), dps.btnOplata.get(), dps.btnDogovor.get()})
        b->setActive(false);
    m.panel->setActive(false);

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
    ui::image(w, "Sign", art::asIcon(art::postAheadSign(), {-1.0f, 0}, {1.0f, 2.6f}), {0, 0.5f},
              {10, 0}, {80, 80}, 1)
        ->get<platform::UiRect>()
        ->pivot = {0, 0.5f};
    ui::element(w, ui::Text, "Title", "ВПЕРЕДИ ПОСТ ДПС", {0, 0}, {100, 10}, {420, 36},
                ui::kTitle.sized(26).left())
        ->get<platform::UiRect>()
        ->pivot = {0, 0};
    ui::element(w, ui::Text, "Text", "Остановитесь у поста для проверки", {0, 0}, {100, 48},
                {420, 36}, ui::kBody.sized(20).coloured(ui::kTextDim).left())
        ->get<platform::UiRect>()
        ->pivot = {0, 0};
    w->setActive(false);
    return w;
}

}  // namespace content
