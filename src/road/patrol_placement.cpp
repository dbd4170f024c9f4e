/*
 * Draws a number from 0 to 3 and shows the place of that index, hiding the others.
 */
#include "road/patrol_placement.h"

#include "platform/engine.h"
#include "platform/show.h"

void PatrulRnd::Start() {
    rp = engine().random().range(0, 4);
    platform::SceneObject* places[] = {Position1, Position2, Position3, Position4};
    for (int32_t k = 0; k < 4; ++k) platform::setShown(places[k], k == rp);
}
