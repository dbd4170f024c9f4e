#pragma once

#include <string>

#include "platform/draw.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "routes/route_table.h"

class Movecar;
class FinishScript;

namespace content {

// Where the speedometer and the fuel gauge read zero, and how far they turn.
inline constexpr float kSpeedZeroAngle = 225;
inline constexpr float kFuelZeroAngle = 138;
inline constexpr float kSpeedPerDegree = 0.44f;  // the needle turns speed / 0.44 degrees
inline constexpr float kFuelSweep = 96;

// Builds the driving interface of a route scene on a new canvas and binds it to the controller:
// gauges, lamps, ignition, throttle and brake, money, odometer, the route's title and, top right,
// the pause button and the one that gives the trip up (both bound by the pause panel).
platform::SceneObject& buildRouteHud(platform::Scene& scene, Movecar& car,
                                     const routes::Route& route);

}  // namespace content
