#pragma once

#include <string_view>

#include "platform/draw.h"
#include "service/parts_tables.h"

// The pictures of the fuel and service stations: the pump, the tank gauge, and the parts the
// station repairs and sells. Interface drawings in the 0..1 box, y down; the aspect each is
// drawn for (width / height) is given with it.
namespace content::service_art {

inline constexpr float kPumpAspect = 0.6f;
platform::Drawing fuelDispenser();  // the pump column, its nozzle in the holster
platform::Drawing emptyHolster();   // drawn over the holster while the nozzle is out
inline constexpr float kNozzleAspect = 1.0f;
platform::Drawing nozzle();  // the nozzle in the filler, fuel running

// The tank gauge: the face and the needle, drawn pointing at empty. The needle turns by
// Azsscript::kFullTurn degrees from empty to full about the centre of the square.
inline constexpr float kGaugeEmptyAngle = 141;  // degrees, counter-clockwise from the right
platform::Drawing gaugeFace();
platform::Drawing gaugeNeedle();

inline constexpr float kPartAspect = 1.4f;
platform::Drawing engine(const service::Engine& e);
platform::Drawing brakePads(int level);  // 1 standard, 2 reinforced, 3 sports
platform::Drawing fuelTank(int level);   // 1 or 2
platform::Drawing springs(int level);    // 1 or 2
platform::Drawing antiradar();

// A picture drawn for a square (a vehicle's card) refitted to fill a box `aspect` wide per unit of
// height, its proportions kept.
platform::Drawing fittedTo(const platform::Drawing& d, float aspect);

// The colour that marks a fuel kind in every picture and on the pump.
platform::Color fuelColour(std::string_view kind);

}  // namespace content::service_art
