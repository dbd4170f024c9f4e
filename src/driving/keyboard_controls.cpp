#include "driving/keyboard_controls.h"

#include "driving/vehicle_controller.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

void KeyboardControls::Update() {
    if (!movecar_) movecar_ = object().get<Movecar>();
    if (!movecar_) return;
    const platform::Input& input = engine().input();
    using platform::Key;
    // A press and its release may fall in one frame (a quick tap): press first.
    if (input.pressedThisFrame(Key::Right)) movecar_->Acceler();
    if (input.releasedThisFrame(Key::Right)) movecar_->Deacceler();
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
