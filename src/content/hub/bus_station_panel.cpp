#include "content/hub/panels.h"
#include "content/ui_kit.h"
#include "hub/city_hub.h"

namespace content {

// The bus station: for now the window with its title and close button.
platform::SceneObject& buildBusStationPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto& panel = ui::old::modal(canvas, "AvtoVokzal", "АВТОВОКЗАЛ", {1100, 620});
    ui::old::closeButton(ui::old::windowOf(panel), "CloseAvtoVokzal", [&hub] { hub.CloseAvtoVokzal(); });
    panel.setActive(false);
    return panel;
}

}  // namespace content
