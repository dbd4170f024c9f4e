#pragma once

#include <string>

#include "platform/component.h"
#include "platform/draw.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "routes/route_table.h"

class Movecar;

namespace content {

// Draws a gauge needle that follows the rotation of another interface object (the one the
// controller turns): a needle at `zeroAngle` degrees (counter-clockwise from the right, as on
// screen) plus the source's rotation, about the centre of this element.
class NeedleView : public platform::Component {
public:
    platform::SceneObject* source = nullptr;
    float zeroAngle = 0;
    float length = 0.4f;  // of the element's size
    float width = 0.035f;
    platform::Color color = platform::Color::hex(0xF05A3C);

    void Start() override;
    void Update() override;

private:
    void redraw(float degrees);
    float shown_ = 1e9f;
};

// Where the speedometer and the fuel gauge read zero, and how far they turn.
inline constexpr float kSpeedZeroAngle = 225;
inline constexpr float kFuelZeroAngle = 138;
inline constexpr float kSpeedPerDegree = 0.44f;  // the needle turns speed / 0.44 degrees
inline constexpr float kFuelSweep = 96;

// Builds the driving interface of a route scene on a new canvas and binds it to the controller:
// gauges, lamps, ignition, throttle and brake, money, odometer and the route's title.
platform::SceneObject& buildRouteHud(platform::Scene& scene, Movecar& car,
                                     const routes::Route& route);

}  // namespace content
