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
// The place of the notices that go by themselves: under the top bar and over the vehicle's roof,
// where they hide nothing of the road ahead, the vehicle or the pedals.
inline constexpr ui::Vec2 kNoticeAnchor{0.5f, 0};
inline constexpr ui::Vec2 kNoticeOffset{0, 92};  // under the top bar, over the vehicle
inline constexpr ui::Vec2 kNoticeSize{580, 96};
// The place of the event windows: at the top right, under the HUD's top buttons, over the
// throttle and clear of the dashboard. The camera keeps the vehicle left of centre, so at 16:9
// and 21:9 the window stands right of the front of every lorry (the front of the longest, with
// its trailer, some 820 units from the left at rest; only the coaches reach further), and on a
// 4:3 screen, whose view shows the vehicle larger, it ends above the roofs of all but the tallest.
inline constexpr ui::Vec2 kAsideSize{440, 256};
// The roadside help's three offers take a taller window, which at 4:3 reaches down beside the
// front of a lorry with a trailer.
inline constexpr ui::Vec2 kTallAsideSize{440, 336};
// Moves a modal's window to that place, its size kept.
void placeAside(const ui::Element& window);
// Lays a kit notice (not enough money ...) out at kAsideSize in that place.
void asideNotice(platform::SceneObject& notice);
}  // namespace road_ui

}  // namespace content
