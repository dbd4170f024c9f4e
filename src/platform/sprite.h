#pragma once

#include "platform/component.h"
#include "platform/draw.h"

namespace platform {

// A vector drawing in the world, in its object's own axes (world units, y up). Drawn by depth:
// larger z first (farther), then by `order`, then in scene order.
class Sprite : public Component {
public:
    Drawing drawing;
    int order = 0;
    // Moves with the camera by this factor (0 = fixed in the world, 1 = fixed on screen): a cheap
    // parallax for far scenery.
    float parallax = 0;
};

}  // namespace platform
