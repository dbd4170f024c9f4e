/*
 * Builds a warning window with a camera picture on the left and a heading over a text beside it.
 * The window starts hidden and is what the caller gets back, not the group around it, so showing
 * the notice means activating the window.
 */
#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"

namespace content {

platform::SceneObject& buildFineNotice(platform::SceneObject& canvas, std::string group,
                                       std::string title, std::string text) {
    auto g = ui::element(canvas, ui::Group, std::move(group), "", {}, {}, {});
    auto w = road_ui::floatingWindow(g, "prefantimoney", road_ui::kNoticeAnchor,
                                     road_ui::kNoticeOffset, road_ui::kNoticeSize, ui::kBad);
    ui::image(w, "Camera", art::cameraIcon(), {0, 0.5f}, {10, 0}, {80, 80}, 1)
        ->get<platform::UiRect>()
        ->pivot = {0, 0.5f};
    // The picture ends at 90 across, so both texts start at 100.
    ui::element(w, ui::Text, "Title", std::move(title), {0, 0}, {100, 10}, {420, 36},
                ui::kCardTitle.coloured(ui::kBad.lighter(0.2f)).left())
        ->get<platform::UiRect>()
        ->pivot = {0, 0};
    ui::element(w, ui::Text, "Text", std::move(text), {0, 0}, {100, 46}, {430, 46},
                ui::kListText.coloured(ui::kTextDim).left())
        ->get<platform::UiRect>()
        ->pivot = {0, 0};
    w->setActive(false);
    return w;
}

}  // namespace content
