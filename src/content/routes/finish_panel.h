#pragma once

#include "platform/scene_object.h"

class FinishScript;

namespace content {

// The panel the finish shows on arrival: the message with the pay, and the button that takes
// the pay and goes home. Hidden when built; bound to the finish.
platform::SceneObject& buildFinishPanel(platform::SceneObject& canvas, FinishScript& finish);

}  // namespace content
