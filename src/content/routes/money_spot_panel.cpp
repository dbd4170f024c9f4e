#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"
#include "road/money_spot.h"

namespace content {

platform::SceneObject& buildMoneyOffer(platform::SceneObject& canvas, std::string group,
                                       Spinoff& spot) {
    auto g = ui::element(canvas, ui::Group, std::move(group), "", {}, {}, {});
    ui::Modal m = ui::modal(g, "Spinoffpanel", "НАХОДКА", road_ui::kAsideSize);
    road_ui::placeAside(m.window);
    auto bag = ui::image(m.window, "Bag", art::asIcon(art::moneyBag(), {-1.0f, 0}, {0.9f, 1.4f}),
                         ui::kTopLeft, {18, 74}, {96, 96}, 1);
    bag->get<platform::UiRect>()->pivot = {0, 0};
    ui::element(m.window, ui::Text, "Text", "У дороги лежат деньги.", ui::kTop, {60, 70}, {300, 40},
                ui::kBodySmall);
    ui::element(m.window, ui::Text, "Sum", "500 R", ui::kTop, {60, 112}, {300, 56},
                ui::kPrizeFigure);
    // The pick-up pays once and closes the panel: a second tap cannot find it.
    // Both buttons side by side about the window's middle, inside its edges.
    ui::element(m.window, ui::Primary, "TakeMoney", "ПОДОБРАТЬ", ui::kBottom, {-102, -16},
                {206, 64}, {}, [&spot] {
                    spot.TakeMoney();
                    spot.ClosePanel();
                });
    ui::element(m.window, ui::Button, "ClosePanel", "ПРОЕХАТЬ", ui::kBottom, {104, -16}, {196, 64},
                {}, [&spot] { spot.ClosePanel(); });
    spot.Spinoffpanel = m.panel.object;
    m.panel->setActive(false);
    return g;
}

}  // namespace content
