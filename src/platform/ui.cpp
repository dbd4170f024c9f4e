/*
 * Lays out interface elements and tracks button presses. An element's rectangle is worked out
 * afresh from its ancestors on each call, so moving a parent moves its children with no update
 * step.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/scene_object.h"

namespace platform {

Vec2 canvasSizeFor(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return {kMinCanvasWidth, kCanvasHeight};
    float aspect = float(pixelWidth) / float(pixelHeight);
    float w = std::max(kMinCanvasWidth, kCanvasHeight * aspect);
    // Dividing by the aspect keeps canvas units square: 1024x768 gives 960, raised to 1280 wide,
    // so the height becomes 960 rather than 720.
    return {w, w / aspect};
}

Rect UiRect::resolve(Vec2 canvas) const {
    Rect parentRect{0, 0, canvas.x, canvas.y};
    // The nearest ancestor with a UiRect is the frame, found recursively; plain objects between
    // are skipped, and with none the whole canvas serves.
    for (SceneObject* p = object().parent(); p; p = p->parent()) {
        if (auto* r = p->get<UiRect>()) {
            parentRect = r->resolve(canvas);
            break;
        }
    }
    if (stretch) {
        return {parentRect.x + insetLeft, parentRect.y + insetTop,
                parentRect.w - insetLeft - insetRight, parentRect.h - insetTop - insetBottom};
    }
    float ax = parentRect.x + anchor.x * parentRect.w + offset.x;
    float ay = parentRect.y + anchor.y * parentRect.h + offset.y;
    return {ax - pivot.x * size.x, ay - pivot.y * size.y, size.x, size.y};
}

void Button::pointerDown(int pointerId) {
    // Zero marks a free button, so pointer ids must be nonzero; a second finger is ignored until
    // the first lifts.
    if (!interactable || pressedBy_ != 0) return;
    pressedBy_ = pointerId;
    if (onDown) onDown();
}

void Button::pointerUp(int pointerId, bool over) {
    // Interactable is not checked here: a button disabled while held still gets its release and
    // tap.
    if (pressedBy_ != pointerId) return;
    pressedBy_ = 0;
    if (onUp) onUp();
    if (over && onTap) onTap();
}

SceneObject& uiElement(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                       Vec2 pivot) {
    SceneObject& o = parent.createChild(std::move(name));
    auto& r = o.add<UiRect>();
    r.anchor = anchor;
    r.offset = offset;
    r.size = size;
    r.pivot = pivot;
    return o;
}

SceneObject& uiStretch(SceneObject& parent, std::string name, float inset) {
    SceneObject& o = parent.createChild(std::move(name));
    auto& r = o.add<UiRect>();
    r.stretch = true;
    r.insetLeft = r.insetTop = r.insetRight = r.insetBottom = inset;
    return o;
}

}  // namespace platform
