#pragma once

#include "driving/vehicle_controller.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

// How the road events see the player's vehicle: through the controller on the object tagged
// "MainCamera". The object is looked up once and kept while it lives, so that the many spots
// of a road do not walk the scene every frame.
class RoadController {
public:
    // The controller, or null where the scene has none.
    Movecar* get(const platform::Scene& scene) {
        if (!camera_) {
            camera_ = scene.findWithTag("MainCamera");
            car_ = nullptr;
        }
        platform::SceneObject* o = camera_.get();
        if (!o) return nullptr;
        // A component lives as long as its object: found once, it is kept.
        if (!car_) car_ = o->get<Movecar>();
        return car_;
    }
    // Its speed; `last` when there is no controller to read.
    float speed(const platform::Scene& scene, float last) {
        Movecar* car = get(scene);
        return car ? car->speed : last;
    }

private:
    platform::ObjectRef camera_;
    Movecar* car_ = nullptr;  // the camera's, while camera_ holds it
};
