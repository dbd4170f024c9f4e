#pragma once

#include "platform/component.h"
#include "platform/draw.h"
#include "platform/math.h"

namespace platform {

// Orthographic view of the object it sits on (placed at z = -10, looking towards +z). The viewport
// runs from (0, 0) at the bottom left to (1, 1) at the top right; viewport z is the distance from
// the camera's plane.
class Camera : public Component {
public:
    float halfHeight = 5.0f;  // world units from the centre to the top edge
    // World units from the centre to the side edges that stay in view on any screen: on one
    // narrower than halfWidth / halfHeight the view grows taller instead of cutting the sides.
    // 0 keeps the height whatever the screen.
    float minHalfWidth = 0;
    Color background = Color::hex(0x8FC7E8);
    Color backgroundBottom = Color::hex(0xDCEFF7);  // sky gradient towards the horizon

    // Width / height of the screen it draws on; set by the engine.
    float aspect = 16.0f / 9.0f;

    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewport) const;
    // The half-height in view on the current screen: halfHeight, or more where minHalfWidth
    // asks for it.
    float viewHalfHeight() const;
    float halfWidth() const { return viewHalfHeight() * aspect; }
};

}  // namespace platform
