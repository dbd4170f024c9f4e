#include <string>

#include "content/hub/panels.h"
#include "content/ui_kit.h"
#include "hub/city_hub.h"
#include "platform/ui.h"

namespace content {

// The cargo board. For now the window with its title and close button, and the twelve cities'
// groups of offers (hidden; the hub shows the current city's group when the board opens).
platform::SceneObject& buildCargoBoardPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto& panel = ui::old::modal(canvas, "Zagruzka", "ГРУЗЫ", {1180, 640});
    auto& window = ui::old::windowOf(panel);
    ui::old::closeButton(window, "CloseZagruzka", [&hub] { hub.CloseZagruzka(); });
    for (const char* code : BrinoCity::kCityCodes)
        platform::uiStretch(window, std::string(code) + "Start").setActive(false);
    panel.setActive(false);
    return panel;
}

}  // namespace content
