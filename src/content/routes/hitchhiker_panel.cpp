/*
 * Builds the offer to pick up a hitchhiker, a window with his picture, a text and two buttons
 * inside a named group, and ties it to the given spot, whose methods answer the buttons.
 */
#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"
#include "road/hitchhiker.h"

namespace content {

namespace {

// clang-format off
//   kind         name          text         anchor       offset        size        style                  binds               calls
const ui::Row<Avtostop> kOffer[] = {
    {ui::Text,    "textPlata",  "",          ui::kTop,    {110, 100},   {440, 150}, ui::kFigure.sized(36), &Avtostop::textPlata},
    {ui::Primary, "OkAvtostop", "ПОДВЕЗТИ",  ui::kBottom, {-20, -34},   {260, 76},  {},                    {},                 &Avtostop::OkAvtostop},
    {ui::Button,  "NoAvtostop", "ОТКАЗАТЬ",  ui::kBottom, {240, -34},   {220, 76},  {},                    {},                 &Avtostop::NoAvtostop},
};
// clang-format on

}  // namespace

platform::SceneObject& buildHitchhikerOffer(platform::SceneObject& canvas, std::string group,
                                            Avtostop& spot) {
    auto g = ui::element(canvas, ui::Group, std::move(group), "", {}, {}, {});
    ui::Modal m = ui::modal(g, "panelAvtostop", "ПОПУТЧИК", {720, 380});
    // The crop is cut for the polite pose, whose hand ends at x = -0.73 and whose hair ends at y =
    // 1.79. asIcon does not clip, so the rude pose, with a finger at 2.02, would stick out of the
    // top.
    auto face = ui::image(m.window, "Hitchhiker",
                          art::asIcon(art::hitchhiker(false), {-0.8f, 0}, {0.5f, 1.9f}),
                          ui::kTopLeft, {36, 84}, {200, 200}, 1);
    face->get<platform::UiRect>()->pivot = {0, 0};
    ui::build(m.window, spot, kOffer);
    spot.panelAvtostop = m.panel.object;
    m.panel->setActive(false);
    return g;
}

}  // namespace content
