/*
 * Update caches the speed; the first slow enough stay latches stopped and disables camera.
 */
#include "road/stop_line.h"

void StopLine::Update() { speed = car_.speed(scene(), speed); }

void StopLine::OnTriggerStay(platform::Collider& other) {
    if (stopped || other.bodyTag() != "player" || speed > threshold) return;
    stopped = true;
    if (camera) camera->setEnabled(false);
}
