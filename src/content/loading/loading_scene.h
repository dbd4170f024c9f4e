#pragma once

#include "platform/scene.h"

namespace content {

// The scene "Loading" between the hub and the roads: a picture drawn at random with a line of
// advice under it, the prompt to go on, and a button over the whole screen that lets the next
// scene in.
void buildLoadingScene(platform::Scene& scene);

}  // namespace content
