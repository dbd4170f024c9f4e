/*
 * Assembles the hub's object tree once, bottom up: state components, camera, workshop backdrop,
 * city views, audio, then the canvas with its panels. The BrinoCity component is the meeting
 * point: each builder receives it to wire its buttons, and the panel it returns is stored there.
 * After that the only logic here running per frame is a small component that ties the workshop
 * backdrop to the garage panel.
 */
#include "content/hub/hub_scene.h"

#include <string>

#include "content/hub/city_views.h"
#include "content/hub/menu.h"
#include "content/hub/panels.h"
#include "content/sounds.h"
#include "content/ui_kit.h"
#include "hub/city_hub.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "routes/scene_manager.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace content {

namespace {

// Keeps an object shown exactly while another one is: the workshop behind the garage's
// previews appears with the garage panel.
class ShownWhile : public platform::Component {
public:
    platform::SceneObject* target = nullptr;
    platform::SceneObject* leader = nullptr;
    void Update() override {
        // A missing leader counts as hidden, so the target is then switched off.
        bool shown = leader && leader->activeInHierarchy();
        if (target && target->activeSelf() != shown) target->setActive(shown);
    }
};

}  // namespace

void buildHubScene(platform::Scene& scene) {
    // The game state loads first, before any other component reads it.
    scene.createObject("Main").add<Main>();
    scene.createObject("Dvigateli").add<Dvigateli>();
    scene.createObject("GameMenedjer").add<GameMenedjer>();

    auto& cameraObject = scene.createObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.setLocalPosition({0, 0, -10});
    auto& camera = cameraObject.add<platform::Camera>();
    // Not fixed: while the garage strip is shown it sets the larger of this and 7.75 / aspect,
    // about 5.81 at 4:3, and it puts this same constant back on hiding.
    camera.halfHeight = kHubHalfHeight;
    camera.minHalfWidth = kHubHalfWidth;  // narrow screens see the whole city, not a cut of it
    camera.background = ui::Color::hex(0x232836);
    camera.backgroundBottom = ui::Color::hex(0x3A4254);

    auto& garageFloor = scene.createObject("GarageFloor");
    garageFloor.setLocalPosition({0, 0, 40});
    garageFloor.add<platform::Sprite>().drawing = garageInterior();
    garageFloor.setActive(false);

    auto& hubObject = scene.createObject("BrinoCity");
    auto& hub = hubObject.add<BrinoCity>();
    for (size_t i = 0; i < hub.cityViews.size(); ++i) hub.cityViews[i] = &buildCityView(scene, i);

    auto& click = scene.createObject("Click audio").add<platform::AudioSource>();
    click.clip = sounds().click();
    hub.click = &click;
    auto& music = scene.createObject("musicFon").add<platform::AudioSource>();
    music.clip = sounds().music();
    music.loop = true;
    music.music = true;  // heard at the music level
    hub.musicFon = &music;

    // The top bar looks for open windows among the canvas's direct children, so panels must be
    // built straight onto it.
    auto& canvas = ui::canvas(scene);
    buildTopBar(canvas, hub);
    hub.Menu = &buildMenu(canvas, hub);
    hub.Zagruzka = &buildCargoBoardPanel(canvas, hub);
    // The start buttons are looked up by name, city code plus "Start", inside the cargo board, so
    // the board has to exist by now.
    for (size_t i = 0; i < hub.cityStarts.size(); ++i)
        hub.cityStarts[i] =
            hub.Zagruzka->findDescendant(std::string(BrinoCity::kCityCodes[i]) + "Start");
    hub.AvtosalonRus = &buildDealershipPanel(canvas, hub);
    hub.Garag = &buildGaragePanel(canvas, hub);
    hub.Avtoshk = &buildDrivingSchoolPanel(canvas, hub);
    hub.AvtoServise = &buildServiceStationPanel(canvas, hub);
    hub.AZS = &buildFuelStationPanel(canvas, hub);
    hub.Bank = &buildBankPanel(canvas, hub);
    hub.AvtoVokzal = &buildBusStationPanel(canvas, hub);
    hub.Statistika = &buildStatisticsPanel(canvas, hub);
    // Last, so that it lies over every panel.
    hub.ExitPanel = &buildExitPanel(canvas, hub);

    // Sits on the hub object, not on the floor it switches off. The leader pointer is copied once,
    // so this must follow the building of the garage panel.
    auto& garageSwitch = hubObject.add<ShownWhile>();
    garageSwitch.target = &garageFloor;
    garageSwitch.leader = hub.Garag;
}

}  // namespace content
