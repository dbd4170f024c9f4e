#pragma once

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/draw.h"
#include "platform/scene_object.h"
#include "state/refusal.h"

// A button whose operation may be refused (it would take money and give nothing) follows the
// reason every frame: while there is one the button is disabled (greyed, not tappable, skipped
// by the monkey) and its caption says why; once there is none it is its own again. The reason
// comes from the game component that owns the operation.
namespace content::ui {

class Gate : public platform::Component {
public:
    std::function<Refusal()> why;
    bool sayWhy = true;  // false: the caption is the component's to write

    // Kept in step from the moment the button is first shown, so no tap finds it stale.
    void Awake() override { apply(); }
    void Update() override { apply(); }
    void OnShownChanged(bool shown) override {
        if (shown) apply();
    }

private:
    void apply();
    bool refused_ = false;
    Refusal said_ = Refusal::None;  // the reason on the caption now
    // The button's own caption, kept while a reason stands in for it: text, colour, size, wrap.
    std::string caption_;
    platform::Color colour_;
    float size_ = 0;
    bool wrap_ = true;
};

// Puts a gate on the button at `button` (an object with a Button, its caption a "Caption"
// child or none).
Gate& gate(platform::SceneObject& button, std::function<Refusal()> why, bool sayWhy = true);

}  // namespace content::ui
