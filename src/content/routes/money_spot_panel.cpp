#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"
#include "road/money_spot.h"

namespace content {

platform::SceneObject& buildMoneyOffer(platform::SceneObject& canvas, std::string group,
                                       Spinoff& spot) {
    auto g = ui::element(canvas, ui::Group, std::move(group), "", {}, {}, {});
    ui::Modal m = ui::modal(g, "Spinoffpanel", "НАХОДКА", {680, 360});
    auto bag = ui::image(m.window, "Bag", art::asIcon(art::moneyBag(), {-1.0f, 0}, {0.9f, 1.4f}),
                         ui::kTopLeft, {40, 92}, {150, 150}, 1);
    bag->get<platform::UiRect>()->pivot = {0, 0};
    ui::element(m.window, ui::Text, "Text", "У дороги лежат деньги.", ui::kTop, {100, 96},
                {420, 44}, ui::kBody);
    ui::element(m.window, ui::Text, "Sum", "500 R", ui::kTop, {100, 146}, {420, 70},
                ui::kFigure.sized(44));
    // The pick-up pays once and closes the panel: a second tap cannot find it.
    // Both buttons side by side about the window's middle, inside its edges.
    ui::element(m.window, ui::Primary, "TakeMoney", "ПОДОБРАТЬ", ui::kBottom, {-120, -28},
                {250, 72}, {}, [&spot] {
                    spot.TakeMoney();
                    spot.ClosePanel();
                });
    ui::element(m.window, ui::Button, "ClosePanel", "ПРОЕХАТЬ", ui::kBottom, {140, -28}, {230, 72},
                {}, [&spot] { spot.ClosePanel(); });
    spot.Spinoffpanel = m.panel.object;
    m.panel->setActive(false);
    return g;
}

}  // namespace content
