/*
 * Shows at most one tip at a time: Update() either ages the tip on screen or looks for the next
 * one due. The first match in `hints` wins, so their order is their priority. buildHints() makes
 * the hidden box and hands it to the component on the canvas.
 */
#include "content/hints.h"

#include "content/panel_kit.h"
#include "platform/engine.h"
#include "platform/show.h"
#include "state/main_state.h"

namespace content {

void Hints::Update() {
    if (showing_) {
        age_ += float(engine().deltaTime());
        // Turning the hints off closes an open tip at once, whatever its age.
        if (age_ >= seconds || Main::hintsOff != 0) {
            platform::setShown(box, false);
            showing_ = false;
        }
        return;
    }
    if (Main::hintsOff != 0) return;
    for (Hint& h : hints) {
        // The seen check comes before due(), so a tip already shown costs no call.
        if (!h.seen || h.seen->get() != 0 || !h.due || !h.due()) continue;
        *h.seen = 1;
        if (text) text->text = h.text;
        platform::setShown(box, true);
        showing_ = true;
        age_ = 0;
        return;
    }
}

Hints& buildHints(platform::SceneObject& canvas, platform::Vec2 offset) {
    auto& box =
        platform::uiElement(canvas, "FirstTripHint", ui::kTopLeft, offset, {430, 96}, {0, 0});
    auto& p = box.add<platform::Panel>();
    p.color = ui::kPanelLight.withAlpha(235);
    p.cornerRadius = 14;
    p.outlineWidth = 2;
    p.outline = ui::kAccent;
    p.blocksTaps = false;
    auto text =
        ui::element(box, ui::Text, "Text", "", ui::kCentre, {0, 0}, {400, 84}, ui::kBodySmall);
    Hints& h = canvas.add<Hints>();
    h.box = &box;
    h.text = text.label();
    box.setActive(false);
    return h;
}

}  // namespace content
