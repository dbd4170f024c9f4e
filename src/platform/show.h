#pragma once

#include "platform/scene_object.h"

namespace platform {

// Shows or hides an object that scene content may have left out.
inline void setShown(SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace platform
