#include "content/gate.h"

#include "content/ui_kit.h"
#include "platform/ui.h"

namespace content::ui {

namespace {

platform::Label* captionOf(platform::SceneObject& button) {
    if (auto* l = button.get<platform::Label>()) return l;
    if (auto* c = button.findDescendant("Caption")) return c->get<platform::Label>();
    return nullptr;
}

}  // namespace

void Gate::apply() {
    auto* button = object().get<platform::Button>();
    if (!button || !why) return;
    const Refusal reason = why();
    const bool refused = reason != Refusal::None;
    button->interactable = !refused;
    platform::Label* caption = captionOf(object());
    if (!caption) return;
    if (refused && !refused_) {
        caption_ = caption->text;
        colour_ = caption->color;
    }
    if (refused) {
        if (sayWhy) caption->text = std::string(refusalText(reason));
        caption->color = kTextDim.withAlpha(200);
    } else if (refused_) {
        if (sayWhy) caption->text = caption_;
        caption->color = colour_;
    }
    refused_ = refused;
}

Gate& gate(platform::SceneObject& button, std::function<Refusal()> why, bool sayWhy) {
    Gate& g = button.add<Gate>();
    g.why = std::move(why);
    g.sayWhy = sayWhy;
    return g;
}

}  // namespace content::ui
