/*
 * Puts together the loading screen: camera, canvas, the stacked pictures, the prompt and a button
 * covering the screen. Each picture becomes a hidden frame whose reference is stored in the
 * GameLoading component, as is the prompt's, and a tap on the button calls that component's
 * GoLevel(). The button is created last so that it lies over the rest.
 */
#include "content/loading/loading_scene.h"

#include <string>

#include "content/loading/loading_pictures.h"
#include "content/panel_kit.h"
#include "content/vehicles/vehicle_templates.h"
#include "platform/camera.h"
#include "routes/loading_screen.h"
#include "routes/scene_manager.h"

namespace content {

namespace {

// Must stay 2:1 like loading::kAspect, or the vehicle would leave the road painted in the scene.
constexpr ui::Vec2 kPicture{1200, 600};

// Picture n: the scene, the vehicle on its road, what lies over it, and the tip under it.
platform::SceneObject& buildPicture(platform::SceneObject& canvas, int n, int carnumber) {
    const loading::Picture p = loading::picture(n, carnumber);
    auto frame = ui::element(canvas, ui::Group, "ImgLoad" + std::to_string(n), "", {}, {}, {});
    auto* rect = frame->get<platform::UiRect>();
    rect->stretch = false;
    rect->anchor = rect->pivot = {0.5f, 0};
    rect->offset = {0, 24};
    rect->size = kPicture;
    // Scene, vehicle and overlay are added back to front, so night and weather fall over the
    // vehicle too.
    ui::image(frame, "Scene", p.scene, ui::kTopLeft, {0, 0}, kPicture);
    // truckSize is a part of the height, so the square's side comes from y: 0.65 gives 390 units.
    const float side = p.truckSize * kPicture.y;
    // Uses the number picture() settled on, not the argument, which may be 0; the size and place
    // were measured on this very card.
    ui::image(frame, "Truck", vehicleCardDrawing(p.carnumber), ui::kTopLeft,
              {p.truckAt.x * kPicture.x, p.truckAt.y * kPicture.y}, {side, side}, 1);
    ui::image(frame, "Over", p.over, ui::kTopLeft, {0, 0}, kPicture);
    auto border = ui::element(frame, ui::Box, "Border", "", ui::kTopLeft, {0, 0}, kPicture);
    border.panel()->color = ui::Color(0, 0, 0, 0);
    border.panel()->outline = ui::Color::hex(0x000000, 200);
    border.panel()->outlineWidth = 3;
    border.panel()->cornerRadius = 10;
    // The border spans the whole picture, so it must let taps through.
    border.panel()->blocksTaps = false;
    auto tip =
        ui::element(frame, ui::Box, "Tip", p.tip, ui::kBottom, {0, -16}, {1000, 48}, ui::kTipText);
    tip.panel()->color = ui::kPanel.withAlpha(215);
    tip.panel()->blocksTaps = false;
    // All the frames share one place on the canvas, so each starts switched off.
    frame->setActive(false);
    return frame;
}

}  // namespace

void buildLoadingScene(platform::Scene& scene) {
    scene.createObject("GameMenedjer").add<GameMenedjer>();
    auto& cameraObject = scene.createObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.setLocalPosition({0, 0, -10});
    auto& camera = cameraObject.add<platform::Camera>();
    camera.background = ui::Color::hex(0x0E121A);
    camera.backgroundBottom = ui::Color::hex(0x1A2130);

    auto& canvas = ui::canvas(scene);
    auto& loader = scene.createObject("GameLoading").add<GameLoading>();
    // Pointers to members let the loop fill the numbered fields by index. The list needs one entry
    // for each of kPictureCount pictures, in order, since picture n goes to entry n - 1.
    platform::Ref<platform::SceneObject> GameLoading::*pictures[] = {
        &GameLoading::ImgLoad1,  &GameLoading::ImgLoad2,  &GameLoading::ImgLoad3,
        &GameLoading::ImgLoad4,  &GameLoading::ImgLoad5,  &GameLoading::ImgLoad6,
        &GameLoading::ImgLoad7,  &GameLoading::ImgLoad8,  &GameLoading::ImgLoad9,
        &GameLoading::ImgLoad10, &GameLoading::ImgLoad11, &GameLoading::ImgLoad12,
        &GameLoading::ImgLoad13, &GameLoading::ImgLoad14, &GameLoading::ImgLoad15};
    // A bus leaving on a trip is the vehicle on every picture; a truck's trip shows the trucks.
    const int bus = GameLoading::busOnTrip();
    for (int n = 1; n <= loading::kPictureCount; ++n)
        loader.*pictures[n - 1] = &buildPicture(canvas, n, bus);

    auto prompt = ui::element(canvas, ui::Text, "loadingInfo", "Нажмите, чтобы продолжить",
                              ui::kBottom, {0, -26}, {900, 56}, ui::kTitle);
    loader.loadingInfo = prompt;
    // Hidden at first; the loader holds the reference through which it can be shown.
    prompt->setActive(false);
    // Over everything: a tap anywhere goes on.
    auto go = ui::element(canvas, ui::Button, "GoLevel", "", {}, {}, {}, {},
                          [&loader] { loader.GoLevel(); });
    // Created with no size of its own, the button is stretched over its parent, and without a
    // background it stays invisible while still taking taps.
    auto* rect = go->get<platform::UiRect>();
    rect->stretch = true;
    go.button()->drawBackground = false;
}

}  // namespace content
