/*
 * Builds the window in which a hitchhiker asks for a lift. A table of rows ties the text and the
 * two answer buttons to members of Avtostop, and the builder sets them in a modal window inside a
 * group named by the caller. The spot is handed the hidden panel so that it can show and close it.
 */
#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"
#include "road/hitchhiker.h"

namespace content {

namespace {

// clang-format off
const ui::Row<Avtostop> kOffer[] = {
    {.kind = ui::Text,    .name = "textPlata",  .text = "",         .anchor = ui::kTop,    .offset = {55, 70},    .size = {300, 100}, .style = ui::kOfferFigure, .binds = &Avtostop::textPlata},
    {.kind = ui::Primary, .name = "OkAvtostop", .text = "ПОДВЕЗТИ", .anchor = ui::kBottom, .offset = {-102, -16}, .size = {200, 64},                                                .calls = &Avtostop::OkAvtostop},
    {.kind = ui::Button,  .name = "NoAvtostop", .text = "ОТКАЗАТЬ", .anchor = ui::kBottom, .offset = {104, -16},  .size = {196, 64},                                                .calls = &Avtostop::NoAvtostop},
};
// clang-format on

}  // namespace

platform::SceneObject& buildHitchhikerOffer(platform::SceneObject& canvas, std::string group,
                                            Avtostop& spot) {
    auto g = ui::element(canvas, ui::Group, std::move(group), "", {}, {}, {});
    ui::Modal m = ui::modal(g, "panelAvtostop", "ПОПУТЧИК", road_ui::kAsideSize);
    road_ui::placeAside(m.window);
    auto face = ui::image(m.window, "Hitchhiker",
                          art::asIcon(art::hitchhiker(false), {-0.8f, 0}, {0.5f, 1.9f}),
                          ui::kTopLeft, {14, 70}, {90, 120}, 1);
    // With the pivot at the corner, the offset is where the picture's top left corner lies: it
    // covers x 14 to 104 and y 70 to 190.
    face->get<platform::UiRect>()->pivot = {0, 0};
    ui::build(m.window, spot, kOffer);
    spot.panelAvtostop = m.panel.object;
    // The panel alone is hidden; the group returned to the caller is not switched off here.
    m.panel->setActive(false);
    return g;
}

}  // namespace content
