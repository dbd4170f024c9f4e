#pragma once

#include "platform/scene.h"

namespace content {

// Builds route scene `way` (1 to 28): the road from its origin to its destination through the
// destination's landscape, the vehicle controller on "Main Camera" with its interface, the finish
// tagged with the destination's code and, on coastal roads, the ferry.
void buildRouteScene(platform::Scene& scene, int way);

// The camera's half-height in world units on the roads.
inline constexpr float kRouteHalfHeight = 6.0f;

}  // namespace content
