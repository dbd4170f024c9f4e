/*
 * Update caches the speed, entry compares it with the threshold and charges the ledger, and exit
 * hides the notice.
 */
#include "road/speed_camera.h"

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/show.h"
#include "state/ledger.h"
#include "state/main_state.h"
#include "state/money.h"

void SpeedCamera::Start() { i = 0; }

void SpeedCamera::Update() { speed = car_.speed(scene(), speed); }

void SpeedCamera::OnTriggerEnter(platform::Collider& other) {
    if (other.bodyTag() != "player") return;
    // The comparison is strict: with threshold 49, a speed of 49 passes and 49.5 is fined, unless
    // i already counts one.
    if (i > 0 || !(speed > threshold)) return;
    ledger::charge(ledger::Fine::Camera, fine);
    i += 1;
    if (platform::SceneObject* click = scene().find("Click audio"))
        if (auto* source = click->get<platform::AudioSource>()) source->play();
    platform::setShown(prefantimoney, true);
}

void SpeedCamera::OnTriggerExit(platform::Collider&) { platform::setShown(prefantimoney, false); }
