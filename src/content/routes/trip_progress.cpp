/*
 * Turns the car's x position into the filled part of the progress line and the kilometres left,
 * and rewrites the label only when the whole number changes.
 */
#include "content/routes/trip_progress.h"

#include <algorithm>
#include <cmath>

#include "driving/vehicle_controller.h"
#include "state/distance.h"

namespace content {

void TripProgress::Update() {
    if (!car || !(finishX > startX)) return;
    const float x = car->curpos.x;
    const float share = std::clamp((x - startX) / (finishX - startX), 0.0f, 1.0f);
    if (fill) fill->size.x = share * width;
    const float rest = std::max(0.0f, (finishX - x) / kUnitsPerKm);
    // Rounds up: 0.2 km left still reads 1.
    const int km = std::isfinite(rest) ? int(std::ceil(rest)) : 0;
    if (left && km != shownKm_) {
        shownKm_ = km;
        left->text = destination + ": ещё " + std::to_string(km) + " км";
    }
}

}  // namespace content
