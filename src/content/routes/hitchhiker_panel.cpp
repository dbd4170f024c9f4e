#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"
#include "road/hitchhiker.h"

namespace content {

namespace {

// clang-format off
//   kind         name          text         anchor       offset        size        style                  binds               calls
const ui::Row<Avtostop> kOffer[] = {
    {ui::Text,    "textPlata",  "",          ui::kTop,    {55, 70},     {300, 100}, ui::kFigure.sized(36), &Avtostop::textPlata},
    {ui::Primary, "OkAvtostop", "ПОДВЕЗТИ",  ui::kBottom, {-102, -16},  {200, 64},  {},                    {},                 &Avtostop::OkAvtostop},
    {ui::Button,  "NoAvtostop", "ОТКАЗАТЬ",  ui::kBottom, {104, -16},   {196, 64},  {},                    {},                 &Avtostop::NoAvtostop},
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
    face->get<platform::UiRect>()->pivot = {0, 0};
    ui::build(m.window, spot, kOffer);
    spot.panelAvtostop = m.panel.object;
    m.panel->setActive(false);
    return g;
}

}  // namespace content
