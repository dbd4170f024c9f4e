#pragma once

#include <string_view>

#include "platform/draw.h"
#include "platform/scene.h"

namespace content {

// The driving template of car number N (1..57): a chassis tagged "player" with two wheel joints
// (joint 0 front, joint 1 rear; the heavy tractors' tandem wheel rolls free as joint 2), for
// paired numbers the trailer tagged "player2" on a hitch, three audio sources on the chassis
// (engine, idle, starter) and a load object named "cargo". An empty prefab for any other number.
platform::Prefab vehiclePrefab(int carnumber);

// The same vehicle for the garage: drawn, with its audio sources, without physics.
platform::Prefab vehiclePreviewPrefab(int carnumber);

// A side drawing of car number N (with its trailer), fitted to the 0..1 box, y down, for cards:
// centred, its proportions kept, so it reads right in a square image (Image::aspect = 1).
// Empty for a number without a template.
platform::Drawing vehicleCardDrawing(int carnumber);
// A side drawing of a dealership trailer item ("car8" ... "car31"), fitted the same way.
platform::Drawing trailerCardDrawing(std::string_view item);

}  // namespace content
