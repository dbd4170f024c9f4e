/*
 * Brakes the vehicle through its controller, working from the speed Update cached.
 */
#include "road/speed_zone.h"

void SpeedLimit::Update() { speed = car_.speed(scene(), speed); }

void SpeedLimit::OnTriggerStay(platform::Collider& other) {
    if (other.bodyTag() != "player") return;
    Movecar* car = car_.get(scene());
    if (!car) return;
    // The gap between the limits stops the brake from flickering: at 39.5 neither line acts.
    if (speed >= kBrakeFrom) car->Braker();
    if (speed <= kReleaseBelow) car->DeBraker();
}

void SpeedLimit::OnTriggerExit(platform::Collider&) {
    if (Movecar* car = car_.get(scene())) car->DeBraker();
}
