#include "content/hub/panels.h"
#include "content/ui_kit.h"
#include "hub/city_hub.h"

namespace content {

// The fuel station: for now the window with its title and close button.
platform::SceneObject& buildFuelStationPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto& panel = ui::old::modal(canvas, "AZS", "АЗС", {900, 560});
    ui::old::closeButton(ui::old::windowOf(panel), "CloseAZS", [&hub] { hub.CloseAZS(); });
    panel.setActive(false);
    return panel;
}

}  // namespace content
