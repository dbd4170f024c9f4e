#pragma once

#include <string>

#include "content/panel_kit.h"
#include "driving/road_pause.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

class Avtostop;
class DPSscript;
class FinishScript;
class Sosscript;
class Spinoff;

// The panels of the road events on a route's canvas, one builder file each: the police's
// inspection and fine panels and the warning before a post (police_panels.cpp), the cameras'
// fine notices (camera_notices.cpp), the emergency panel with its to-the-garage panel
// (emergency_panel.cpp), a hitchhiker's offer (hitchhiker_panel.cpp) and a money spot's
// (money_spot_panel.cpp).
namespace content {

// What the events of a road share.
struct RoadPanels {
    DPSscript* inspection = nullptr;  // on panelProverki, with the posts' buttons and texts
    platform::Label* textShtraf = nullptr;
    platform::Label* textShtrafContra = nullptr;
    platform::SceneObject* panelPredup = nullptr;
    platform::SceneObject* speedFine = nullptr;  // the notice of the cameras 40, 60 and 80
    platform::SceneObject* stopFine = nullptr;   // the notice of the stop-line cameras
    platform::SceneObject* radarSignal = nullptr;
    Sosscript* sos = nullptr;
    platform::SceneObject* azs = nullptr;  // the fuel station panel
};

// Every shared panel of a road, with the HUD's emergency button and radar light bound, and the
// fuel and service stations' panels.
RoadPanels buildRoadPanels(platform::SceneObject& canvas, FinishScript& finish);

DPSscript& buildInspectionPanels(platform::SceneObject& canvas);  // panelProverki, panelShtraf
platform::SceneObject& buildPostWarning(platform::SceneObject& canvas);  // panelPredup
// A notice in a group of its own ("SpeedFine/prefantimoney").
platform::SceneObject& buildFineNotice(platform::SceneObject& canvas, std::string group,
                                       std::string title, std::string text);
// Sospanel, panelVGarage (whose way home is the finish's early return), panelNoMoney, and the
// stations' panels "AZS" and "AvtoServise" that the call-outs open.
// «ПАУЗА» and the question before giving a trip up; binds the HUD's PauseButton and GiveUp.
RoadPause& buildPausePanel(platform::SceneObject& canvas, FinishScript& finish);
Sosscript& buildEmergencyPanel(platform::SceneObject& canvas, FinishScript& finish);
// Each spot's offer has a group of its own, named after the spot ("Hitchhiker62Offer").
platform::SceneObject& buildHitchhikerOffer(platform::SceneObject& canvas, std::string group,
                                            Avtostop& spot);
platform::SceneObject& buildMoneyOffer(platform::SceneObject& canvas, std::string group,
                                       Spinoff& spot);

// Shared parts.
namespace road_ui {
// A window that floats over the road without dimming it, so the pedals stay in reach: the
// dark window colour with a coloured edge.
ui::Element floatingWindow(platform::SceneObject& parent, std::string name, ui::Vec2 anchor,
                           ui::Vec2 offset, ui::Vec2 size, ui::Color edge);
// The place of the notices: over the ground between the road and the dashboard, where they hide
// nothing of the road, the vehicle or the pedals.
inline constexpr ui::Vec2 kNoticeAnchor{0.5f, 0};
inline constexpr ui::Vec2 kNoticeOffset{0, 92};  // under the top bar, over the vehicle
inline constexpr ui::Vec2 kNoticeSize{580, 96};
}  // namespace road_ui

}  // namespace content
