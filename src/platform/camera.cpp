/*
 * Converts between world positions and viewport fractions around the camera object's position;
 * both directions use the same visible half-extents, so they undo each other.
 */
#include "platform/camera.h"

#include "platform/scene_object.h"

namespace platform {

float Camera::viewHalfHeight() const {
    // With halfHeight 5, minHalfWidth 8 and aspect 1.25, 6.25 is too narrow, giving 8 / 1.25 =
    // 6.4.
    if (aspect > 0 && minHalfWidth > halfHeight * aspect) return minHalfWidth / aspect;
    return halfHeight;
}

Vec3 Camera::worldToViewport(Vec3 world) const {
    Vec3 c = object().position();
    float hw = halfWidth();
    return {(world.x - c.x) / (2 * hw) + 0.5f, (world.y - c.y) / (2 * viewHalfHeight()) + 0.5f,
            world.z - c.z};
}

Vec3 Camera::viewportToWorld(Vec3 viewport) const {
    Vec3 c = object().position();
    float hw = halfWidth();
    return {c.x + (viewport.x - 0.5f) * 2 * hw, c.y + (viewport.y - 0.5f) * 2 * viewHalfHeight(),
            c.z + viewport.z};
}

}  // namespace platform
