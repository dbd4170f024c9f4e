#pragma once

#include <functional>

#include "platform/scene_object.h"

class BrinoCity;
class Sto;

// The fuel and service stations' panels, placeable in any scene: the hub puts them on its canvas
// for its menu, the road puts them on a route's canvas for the roadside stations and the
// emergency call. Each builder adds its panel, hidden, under the name the scene's components
// refer to, calls `onClose` from the panel's close button (after its own closing work) and
// returns the panel. The hub's own builders (panels.h) wrap these.
namespace content {

// "AZS" with the Azsscript component.
platform::SceneObject& buildFuelStationPanel(platform::SceneObject& canvas,
                                             const std::function<void()>& onClose);

// "AvtoServise" with the Sto component, its parts shop ("PanelMagazina") inside.
platform::SceneObject& buildServiceStationPanel(platform::SceneObject& canvas,
                                                const std::function<void()>& onClose);

// The parts shop, built into the station's window: the shop panel and its four families.
void buildPartsShop(platform::SceneObject& window, Sto& sto);

// The special vehicle's service window ("STO_KAS", with the STO_KAS component) on its parent.
// Its buttons open the service station, or the station's parts shop.
platform::SceneObject& buildStoKasPanel(platform::SceneObject& parent,
                                        std::function<void()> openStation,
                                        std::function<void()> openShop);
// The same in the hub, where both open the hub's service station.
platform::SceneObject& buildStoKasPanel(platform::SceneObject& parent, BrinoCity& hub);

}  // namespace content
