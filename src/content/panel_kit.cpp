/*
 * Turns a kind, a text and a place into scene objects that carry the matching interface
 * components. The close button and the windows are put together from the same single elements. A
 * window built here hangs under a full-screen dimmer, and that dimmer is the object to switch on
 * and off, since the window goes with it. Shrinking a text to its width is a separate component,
 * added afterwards, that works by itself from then on.
 */
#include "content/panel_kit.h"

#include <algorithm>

#include "platform/text.h"

namespace content::ui {

using platform::Label;
using platform::Panel;

namespace {

// Windows are opaque, so that no text sits on the city drawing behind them; the city around a
// window is dimmed, and a notice hides the window under it, so that no word of it reads beside
// the notice's own.
constexpr Color kWindowColor = Color::hex(0x141A24, 255);
constexpr Color kDimmer = Color(0, 0, 0, 150);
constexpr Color kNoticeDimmer = Color::hex(0x06080C, 255);

// A style counts as given only when its size is above zero. With a zero size the whole style is
// replaced, so a colour or alignment set without a size is lost.
TextStyle styleFor(Kind kind, TextStyle style) {
    if (style.size > 0) return style;
    switch (kind) {
        case Primary:
            return kPrimaryText;
        case Button:
        case Danger:
            return kButtonText;
        default:
            return kBody;
    }
}

Label& addLabel(SceneObject& o, std::string text, TextStyle style) {
    auto& l = o.add<Label>();
    l.text = std::move(text);
    l.fontSize = style.size;
    l.color = style.color;
    l.align = style.align;
    l.bold = style.bold;
    l.shadow = style.shadow;
    return l;
}

// Shrinks its label's font while the text would overflow the element; measured only when the
// text changes.
class FitText : public platform::Component {
public:
    Label* label = nullptr;
    platform::UiRect* rect = nullptr;
    // The size before any shrinking. Each fit starts from it and not from the current font size,
    // so a shorter text gets its full size back.
    float baseSize = 0;

    void Update() override {
        if (label->text == fitted) return;
        fitted = label->text;
        const float room = rect->size.x;
        const float width = platform::lineWidth(fitted, baseSize, label->bold);
        // Text 250 wide in a room of 200 at size 40 is drawn at 32. The test for a width above
        // zero keeps the division valid when the room is negative.
        label->fontSize = width > room && width > 0 ? baseSize * room / width : baseSize;
    }

private:
    std::string fitted;
};

}  // namespace

// Call this once the label has its final style, because its font size at this moment becomes the
// base for later fits. The element must have a label.
void fitToWidth(const Element& text) {
    auto& fit = text->add<FitText>();
    fit.label = text.label();
    fit.rect = text.rect();
    fit.baseSize = fit.label->fontSize;
}

Label* Element::label() const {
    if (auto* l = object->get<Label>()) return l;
    // A button keeps its text on a child object, so the search goes on there; a button built
    // without text has no such child and gives null.
    if (auto* caption = object->findDescendant("Caption")) return caption->get<Label>();
    return nullptr;
}

Element element(SceneObject& parent, Kind kind, std::string name, std::string text, Vec2 anchor,
                Vec2 offset, Vec2 size, TextStyle style, std::function<void()> onTap) {
    style = styleFor(kind, style);
    // A group fills its parent, so the place, size, text and tap handler passed for it go unused.
    if (kind == Group) {
        auto& o = platform::uiStretch(parent, std::move(name));
        return {&o};
    }
    auto& o = platform::uiElement(parent, std::move(name), anchor, offset, size, anchor);
    switch (kind) {
        case Box: {
            auto& p = o.add<Panel>();
            p.color = kPanelLight;
            p.outlineWidth = 2;
            p.outline = kOutline.withAlpha(160);
            if (!text.empty()) addLabel(o, std::move(text), style);
            break;
        }
        case Text:
            addLabel(o, std::move(text), style);
            break;
        case Button:
        case Primary:
        case Danger: {
            auto& b = o.add<platform::Button>();
            b.onTap = std::move(onTap);
            // A third of the height up to 14: a button 30 high gets 10, one of 42 or more gets 14.
            b.cornerRadius = std::min(14.0f, size.y / 3);
            if (kind == Primary) {
                b.color = kAccent;
                b.pressedColor = kAccentDark;
            } else if (kind == Danger) {
                b.color = kBad;
            } else {
                b.color = kButton;
            }
            if (!text.empty()) {
                auto& caption = platform::uiElement(o, "Caption", kCentre, {0, 0},
                                                    {size.x - 12, size.y - 6}, kCentre);
                addLabel(caption, std::move(text), style);
            }
            break;
        }
        case Group:
            break;
    }
    return {&o};
}

Element image(SceneObject& parent, std::string name, platform::Drawing drawing, Vec2 anchor,
              Vec2 offset, Vec2 size, float aspect) {
    auto& o = platform::uiElement(parent, std::move(name), anchor, offset, size, anchor);
    auto& img = o.add<platform::Image>();
    img.drawing = std::move(drawing);
    img.aspect = aspect;
    return {&o};
}

Element closeButton(SceneObject& window, std::string name, std::function<void()> onTap) {
    Element e = element(window, Button, std::move(name), "✕", kTopRight, {-8, 0},
                        {kCloseButtonSize, kCloseButtonSize}, kArrowText, std::move(onTap));
    e.button()->color = kCloseButton;
    // Half the side turns the square into a circle, replacing the radius of at most 14 that
    // element set.
    e.button()->cornerRadius = kCloseButtonSize / 2;
    return e;
}

namespace {

// The parts of a modal are named apart from those of a modal nested in it (a notice over a
// panel), so that a path tells the two windows apart.
struct ModalNames {
    const char* window;
    const char* bar;
    const char* title;
    Color dimmer;
};
constexpr ModalNames kPanelNames{"Window", "TitleBar", "Title", kDimmer};
constexpr ModalNames kNoticeNames{"Box", "HeadingBar", "Heading", kNoticeDimmer};

Modal modalNamed(SceneObject& parent, std::string name, std::string title, Vec2 size,
                 ModalNames names) {
    auto& dim = platform::uiStretch(parent, std::move(name));
    auto& shade = dim.add<Panel>();
    shade.color = names.dimmer;
    shade.cornerRadius = 0;

    auto& window = platform::uiElement(dim, names.window, kCentre, {0, 0}, size, kCentre);
    auto& w = window.add<Panel>();
    w.color = kWindowColor;
    w.cornerRadius = 18;
    w.outlineWidth = 2;
    w.outline = kOutline.withAlpha(160);

    auto& bar = platform::uiElement(window, names.bar, kTop, {0, 0}, {size.x, 64}, kTop);
    auto& b = bar.add<Panel>();
    b.color = kPanelLight;
    b.cornerRadius = 18;
    // The 140 leaves 70 free on each side of the centred title, which gives a close button in the
    // corner its room.
    element(bar, Text, names.title, std::move(title), kCentre, {0, 0}, {size.x - 140, 60}, kTitle);
    return {{&dim}, {&window}};
}

}  // namespace

Modal modal(SceneObject& parent, std::string name, std::string title, Vec2 size) {
    return modalNamed(parent, std::move(name), std::move(title), size, kPanelNames);
}

// The button does nothing but call onClose, so it is that function that has to hide the notice.
Element notice(SceneObject& parent, std::string name, std::string title, std::string text,
               std::string buttonName, std::function<void()> onClose, std::string buttonCaption) {
    Modal m = modalNamed(parent, std::move(name), std::move(title), {640, 300}, kNoticeNames);
    element(m.window, Text, "Note", std::move(text), kCentre, {0, -14}, {580, 110},
            kBody.coloured(kTextDim));
    element(m.window, Primary, std::move(buttonName), std::move(buttonCaption), kBottom, {0, -26},
            {240, 68}, {}, std::move(onClose));
    m.panel->setActive(false);
    return m.panel;
}

}  // namespace content::ui
