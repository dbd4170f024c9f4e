/*
 * Gathers the road events' shared panels into one RoadPanels of plain pointers and gives their
 * windows a common look and place. The builders called here add panels to the canvas, and the
 * lookups that follow pick out the parts that events use, so each lookup has to come after its
 * builder.
 */
#include "content/routes/road_panels.h"

#include "platform/ui.h"
#include "road/inspection.h"
#include "road/roadside_assistance.h"

namespace content {

namespace road_ui {

// The anchor serves as the pivot too, so the offset runs between matching points of window and
// parent.
ui::Element floatingWindow(platform::SceneObject& parent, std::string name, ui::Vec2 anchor,
                           ui::Vec2 offset, ui::Vec2 size, ui::Color edge) {
    auto& o = platform::uiElement(parent, std::move(name), anchor, offset, size, anchor);
    auto& p = o.add<platform::Panel>();
    p.color = ui::Color::hex(0x141A24, 245);
    p.cornerRadius = 16;
    p.outlineWidth = 3;
    p.outline = edge;
    return {&o};
}

// With anchor and pivot both at the top right, a window of any size keeps its right edge 12 units
// in and its top 92 down, growing left and downwards.
void placeAside(const ui::Element& window) {
    platform::UiRect& r = *window.rect();
    r.anchor = ui::kTopRight;
    r.pivot = ui::kTopRight;
    r.offset = {-12, 92};
}

// The notice must already hold Box, HeadingBar, Heading and Note, since each is dereferenced
// unchecked. Texts get 440 - 40 = 400 units of width.
void asideNotice(platform::SceneObject& notice) {
    platform::SceneObject& box = *notice.findDescendant("Box");
    placeAside({&box});
    box.get<platform::UiRect>()->size = kAsideSize;
    box.findDescendant("HeadingBar")->get<platform::UiRect>()->size.x = kAsideSize.x;
    platform::SceneObject& heading = *box.findDescendant("Heading");
    heading.get<platform::UiRect>()->size.x = kAsideSize.x - 40;
    heading.get<platform::Label>()->fontSize = 24;
    auto& note = *box.findDescendant("Note")->get<platform::UiRect>();
    note.offset = {0, -2};
    note.size = {kAsideSize.x - 40, 72};
    note.object().get<platform::Label>()->fontSize = 18;
    // Dimmed as the road's other windows are, the road and the vehicle seen through.
    notice.get<platform::Panel>()->color = platform::Color(0, 0, 0, 150);
}

}  // namespace road_ui

RoadPanels buildRoadPanels(platform::SceneObject& canvas, FinishScript& finish) {
    RoadPanels p;
    p.panelPredup = &buildPostWarning(canvas);
    p.speedFine = &buildFineNotice(canvas, "SpeedFine", "ПРЕВЫШЕНИЕ СКОРОСТИ",
                                   "Камера зафиксировала нарушение. Штраф 500 R");
    p.stopFine = &buildFineNotice(canvas, "StopFine", "ПРОЕЗД БЕЗ ОСТАНОВКИ",
                                  "Камера зафиксировала нарушение. Штраф 1000 R");
    DPSscript& dps = buildInspectionPanels(canvas);
    p.inspection = &dps;
    // Without a fine panel both labels stay null.
    if (platform::SceneObject* fine = dps.panelShtraf.get()) {
        p.textShtraf = fine->findDescendant("textShtraf")->get<platform::Label>();
        p.textShtrafContra = fine->findDescendant("textShtrafContra")->get<platform::Label>();
    }
    // Built by the route HUD, which must therefore fill the canvas first.
    p.radarSignal = canvas.findDescendant("RadarSignal");
    p.sos = &buildEmergencyPanel(canvas, finish);
    p.azs = p.sos->AZS.get();
    return p;
}

}  // namespace content
