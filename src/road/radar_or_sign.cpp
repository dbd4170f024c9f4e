/*
 * Draws 0 or 1 and hides the loser, leaving either the radar or the sign.
 */
#include "road/radar_or_sign.h"

#include "platform/engine.h"
#include "platform/show.h"

void RandomRadar::Start() {
    rr = engine().random().range(0, 2);
    if (rr == 1) platform::setShown(znak, false);
    if (rr == 0) platform::setShown(radar, false);
}
