/*
 * Warns the player near a camera; entry and exit each look the sound up by name and skip it if the
 * object or its audio source is missing.
 */
#include "road/radar_warning.h"

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/show.h"
#include "state/powertrain_state.h"

namespace {

platform::AudioSource* warningSound(const platform::Scene& scene) {
    platform::SceneObject* o = scene.find("Antiradarsound");
    return o ? o->get<platform::AudioSource>() : nullptr;
}

}  // namespace

void AntiRadarScript::Start() { i = 0; }

void AntiRadarScript::OnTriggerEnter(platform::Collider& other) {
    if (other.bodyTag() != "player") return;
    // Without an anti-radar i is not raised, so the one warning is not used up.
    if (Dvigateli::antiradar > 0 && i <= 0) {
        i += 1;
        platform::setShown(RadarSignal, true);
        if (auto* sound = warningSound(scene())) sound->play();
    }
}

void AntiRadarScript::OnTriggerExit(platform::Collider& other) {
    if (other.bodyTag() != "player") return;
    // i is not checked, so an exit after a later, silent entry clears the signal too.
    if (Dvigateli::antiradar > 0) {
        platform::setShown(RadarSignal, false);
        if (auto* sound = warningSound(scene())) sound->stop();
    }
}
