/*
 * One draw hides one of two objects: 2 hides Avtostop, 0 or 1 AvtostopNo.
 */
#include "road/hitchhiker_spot.h"

#include "platform/engine.h"
#include "platform/show.h"

void AvtostopRandom::Start() {
    rr = engine().random().range(0, 3);
    if (rr == 2) {
        platform::setShown(Avtostop, false);
    } else {
        platform::setShown(AvtostopNo, false);
    }
}
