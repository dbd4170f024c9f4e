#include "content/hub/hub_scene.h"

#include "platform/scene.h"
#include "platform/ui.h"
#include "routes/game_menedjer.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace content {

using platform::Color;
using platform::Vec2;

namespace {

// The title picture: evening sky, hills and the road, drawn in the 0..1 square (y down).
platform::Drawing titleBackdrop() {
    platform::Drawing d;
    d.gradient(0, 0, 1, 0.62f, Color::hex(0x1F3B63), Color::hex(0xF2A65A));
    d.circle({0.72f, 0.5f}, 0.09f, Color::hex(0xFFD98A));
    d.polygon({{0, 0.62f}, {0.12f, 0.5f}, {0.26f, 0.58f}, {0.4f, 0.46f}, {0.55f, 0.57f},
               {0.7f, 0.49f}, {0.86f, 0.56f}, {1, 0.5f}, {1, 0.75f}, {0, 0.75f}},
              Color::hex(0x3B4F5E));
    d.polygon({{0, 0.7f}, {0.2f, 0.63f}, {0.45f, 0.69f}, {0.7f, 0.62f}, {1, 0.68f}, {1, 1}, {0, 1}},
              Color::hex(0x2E3D2F));
    d.rect(0, 0.8f, 1, 0.08f, Color::hex(0x2A2A2E));
    for (int i = 0; i < 10; ++i) d.rect(0.03f + i * 0.1f, 0.835f, 0.05f, 0.01f, Color::hex(0xE8D9A0));
    return d;
}

}  // namespace

void buildHubScene(platform::Scene& scene) {
    // The game state loads first, before any other component reads it.
    scene.createObject("Main").add<Main>();
    scene.createObject("Dvigateli").add<Dvigateli>();
    scene.createObject("GameMenedjer").add<GameMenedjer>();

    auto& canvas = scene.createObject("Canvas");
    canvas.add<platform::UiRect>().stretch = true;

    auto& backdrop = platform::uiStretch(canvas, "Title");
    backdrop.add<platform::Image>().drawing = titleBackdrop();

    auto& title = platform::uiElement(canvas, "TitleText", {0.5f, 0.3f}, {0, 0}, {900, 160});
    auto& label = title.add<platform::Label>();
    label.text = "РЕЙС";
    label.fontSize = 128;
    label.bold = true;
    label.color = Color::hex(0xFFF4DE);

    auto& subtitle = platform::uiElement(canvas, "Subtitle", {0.5f, 0.3f}, {0, 110}, {900, 50});
    auto& sub = subtitle.add<platform::Label>();
    sub.text = "грузоперевозки между двенадцатью городами";
    sub.fontSize = 30;
    sub.color = Color::hex(0xFFE2B8);
}

}  // namespace content
