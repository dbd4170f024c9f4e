#include "content/hub/panels.h"
#include "content/ui_kit.h"
#include "hub/city_hub.h"

namespace content {

// The service station: for now the window with its title and close button.
platform::SceneObject& buildServiceStationPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto& panel = ui::old::modal(canvas, "AvtoServise", "АВТОСЕРВИС", {1100, 620});
    ui::old::closeButton(ui::old::windowOf(panel), "CloseAvtoServise", [&hub] { hub.CloseAvtoServise(); });
    panel.setActive(false);
    return panel;
}

}  // namespace content
