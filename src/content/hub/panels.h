#pragma once

#include "platform/scene_object.h"

class BrinoCity;

// Builders of the hub's service panels, one file each. Every builder adds its panel (hidden) to
// the canvas under the name the city hub refers to, wires its close button to the hub's close
// operation and returns the panel.
namespace content {

platform::SceneObject& buildCargoBoardPanel(platform::SceneObject& canvas,
                                            BrinoCity& hub);  // Zagruzka
platform::SceneObject& buildDealershipPanel(platform::SceneObject& canvas,
                                            BrinoCity& hub);  // AvtosalonRus
platform::SceneObject& buildGaragePanel(platform::SceneObject& canvas, BrinoCity& hub);  // Garag
platform::SceneObject& buildDrivingSchoolPanel(platform::SceneObject& canvas,
                                               BrinoCity& hub);  // Avtoshk
platform::SceneObject& buildServiceStationPanel(platform::SceneObject& canvas,
                                                BrinoCity& hub);  // AvtoServise
platform::SceneObject& buildFuelStationPanel(platform::SceneObject& canvas, BrinoCity& hub);  // AZS
platform::SceneObject& buildBankPanel(platform::SceneObject& canvas, BrinoCity& hub);  // Bank
platform::SceneObject& buildBusStationPanel(platform::SceneObject& canvas,
                                            BrinoCity& hub);  // AvtoVokzal
// The career ledger, and its button on the hub's top bar (ShowStatistika).
platform::SceneObject& buildStatisticsPanel(platform::SceneObject& canvas,
                                            BrinoCity& hub);  // Statistika

}  // namespace content
