#include "driving/keyboard_controls.h"

#include "driving/vehicle_controller.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

bool KeyboardControls::throttleCovered() const {
    // A scene without the cover has none over its pedal either; the ignition then decides.
    if (movecar_->BlockGazImage) return movecar_->BlockGazImage->activeInHierarchy();
    return movecar_->indicator == 0;
}

void KeyboardControls::Update() {
    if (!movecar_) movecar_ = object().get<Movecar>();
    if (!movecar_) return;
    const platform::Input& input = engine().input();
    using platform::Key;
    // A press and its release may fall in one frame (a quick tap): press first. A press on the
    // covered pedal is no press, and its release lets go of nothing.
    if (input.pressedThisFrame(Key::Right) && !throttleCovered()) {
        movecar_->Acceler();
        throttleHeld_ = true;
    }
    if (input.releasedThisFrame(Key::Right) && throttleHeld_) {
        movecar_->Deacceler();
        throttleHeld_ = false;
    }
    if (input.pressedThisFrame(Key::Left)) movecar_->Braker();
    if (input.releasedThisFrame(Key::Left)) movecar_->DeBraker();
    if (input.pressedThisFrame(Key::I)) {
        if (movecar_->indicator == 0) {
            movecar_->OnZazhiganie();
        } else {
            movecar_->OffZazhiganie();
        }
    }
}
