#pragma once

#include <cstddef>

#include "platform/draw.h"
#include "platform/scene.h"

// The twelve city views of the hub and the garage behind the previews: world drawings around the
// hub's camera (world units, y up), wide enough for any phone's screen.
namespace content {

// Half the height of the hub camera's view: 9 world units from the bottom edge to the top.
inline constexpr float kHubHalfHeight = 4.5f;
// Half the width every screen sees of a city, the 16 world units of a 16:9 view: a narrower
// screen sees more sky and ground instead of losing the city's edges.
inline constexpr float kHubHalfWidth = 8.0f;

// The name of city i (in the order of the city table, state/cities.h) as its road sign reads it.
const char* cityTitle(size_t city);

// The landscape and town of city i.
platform::Drawing cityViewDrawing(size_t city);

// The view object of city i, named by its code and hidden: the drawing behind everything else,
// with the city's name on a road sign at the top of the screen.
platform::SceneObject& buildCityView(platform::Scene& scene, size_t city);

// The workshop the garage shows its vehicles in: back wall, floor at y = 0, lamps.
platform::Drawing garageInterior();

}  // namespace content
