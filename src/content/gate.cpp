/*
 * Lets a button follow the refusal its owner reports. apply() asks `why`, switches `interactable`,
 * and can put the reason in the caption's place. The button's own look is saved on the step into
 * refusal and restored on the step out, with `refused_` and `said_` carrying the last outcome from
 * one call to the next.
 */
#include "content/gate.h"

#include "content/ui_kit.h"
#include "platform/ui.h"

namespace content::ui {

namespace {

// A label on the button itself wins over a "Caption" child; with neither, apply() only switches
// the button.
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
    // Saved only on the step into refusal: a later call would store the reason as the button's own
    // text.
    if (refused && !refused_) {
        caption_ = caption->text;
        colour_ = caption->color;
        size_ = caption->fontSize;
        wrap_ = caption->wrap;
    }
    if (refused) {
        if (sayWhy && reason != said_) {
            // The reason fits the caption's box, smaller if it must, never broken inside a word.
            caption->fontSize = size_;
            const auto* rect = caption->object().get<platform::UiRect>();
            const Vec2 box = rect ? rect->size : Vec2{200, 60};
            setFitted(*caption, refusalText(reason), box, 14);
        }
        caption->color = kTextDim.withAlpha(200);
    } else if (refused_) {
        // With sayWhy false the text was never replaced, so only the colour goes back.
        if (sayWhy) {
            caption->text = caption_;
            caption->fontSize = size_;
            caption->wrap = wrap_;
        }
        caption->color = colour_;
    }
    refused_ = refused;
    said_ = reason;
}

Gate& gate(platform::SceneObject& button, std::function<Refusal()> why, bool sayWhy) {
    Gate& g = button.add<Gate>();
    g.why = std::move(why);
    g.sayWhy = sayWhy;
    return g;
}

}  // namespace content::ui
