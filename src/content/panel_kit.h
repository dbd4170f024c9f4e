#pragma once

#include <functional>
#include <span>
#include <string>
#include <type_traits>

#include "content/ui_kit.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"

// Panels as tables. A panel is a list of rows, one per element: what kind of element it is, its
// scene name, its text, where it sits, its text style, the component field it fills and the
// operation it calls. The scene name and the field stand in one row, so they cannot drift apart.
//
// clang-format off
//   const ui::Row<Bank> kBank[] = {
//       {.kind = ui::Text,    .name = "textDolg",  .anchor = ui::kTop,    .offset = {0, 196},    .size = {720, 100}, .style = ui::kFigure, .binds = &Bank::textDolg},
//       {.kind = ui::Primary, .name = "btnBorrow", .text = "ВЗЯТЬ КРЕДИТ", .anchor = ui::kBottom, .offset = {-180, -40}, .size = {320, 76}, .binds = &Bank::btnBorrow, .calls = &Bank::borrow},
//   };
//   auto bank = ui::servicePanel<Bank>(canvas, "Bank", "БАНК", {800, 540}, hub, &BrinoCity::CloseBank);
//   ui::build(bank.window, bank.component, kBank);
//   bank.component.panelNoMoney = ui::notice(bank.panel, "panelNoMoney", "НЕДОСТАТОЧНО ДЕНЕГ",
//                                            kNoMoneyText, "CloseNoMoney", bank.component,
//                                            &Bank::CloseNoMoney);
// clang-format on
//
// Names laid out for a box (vehicle names on buttons) break only between words: ui::setFitted
// in ui_kit.h. A chosen item's button takes ui::markChosen.
namespace content::ui {

// What a row builds.
enum Kind {
    Group,    // an empty, stretched container for other rows
    Box,      // a filled panel (light)
    Text,     // a label
    Button,   // a plain button with a caption
    Primary,  // the panel's main action, in the accent colour
    Danger,   // a button that loses something (sell, quit)
};

// Every helper returns an Element: the object, with its interface parts one call away.
struct Element {
    SceneObject* object = nullptr;

    SceneObject& operator*() const { return *object; }
    SceneObject* operator->() const { return object; }
    operator SceneObject&() const { return *object; }
    operator SceneObject*() const { return object; }

    // A label's text, or a button's caption; null where there is none.
    platform::Label* label() const;
    platform::Button* button() const { return object->get<platform::Button>(); }
    platform::Panel* panel() const { return object->get<platform::Panel>(); }
    platform::Image* image() const { return object->get<platform::Image>(); }
    platform::UiRect* rect() const { return object->get<platform::UiRect>(); }
    // The element a field of type T points at: the object itself, or one of its components.
    template <class T>
    T* as() const {
        if constexpr (std::is_same_v<T, SceneObject>)
            return object;
        else if constexpr (std::is_same_v<T, platform::Label>)
            return label();
        else
            return object->get<T>();
    }
};

namespace detail {
template <class M>
struct Pointee;
template <class T>
struct Pointee<T*> {
    using type = T;
};
template <class T>
struct Pointee<platform::Ref<T>> {
    using type = T;
};
}  // namespace detail

// The component field a row fills: a scene reference (REYS_REF or a plain pointer) to the
// object or to one of its components (a Label, Button, Image ...).
template <class C>
struct Bind {
    std::function<void(C&, const Element&)> assign;

    Bind() = default;
    // A null field binds nothing (a row whose element no field of this component names).
    template <class M>
    Bind(M C::*field) {
        if (field)
            assign = [field](C& c, const Element& e) {
                c.*field = e.as<typename detail::Pointee<M>::type>();
            };
    }
};

// The operation a button row calls on the component: a plain one, or one that takes the row's
// number (ShowCar(n)).
template <class C>
struct Op {
    std::function<void(C&, int)> call;

    Op() = default;
    Op(void (C::*op)()) : call([op](C& c, int) { (c.*op)(); }) {}
    template <class Arg>
    requires std::is_integral_v<Arg> Op(void (C::*op)(Arg))
        : call([op](C& c, int n) { (c.*op)(Arg(n)); }) {}
};

// A row names its fields ({.kind = ui::Button, .name = "Buy", .text = "КУПИТЬ", ...}); a row
// leaves out what it does not use: a text, a style of its own, a field to fill, an operation. A
// kind and a name it always has.
template <class C>
struct Row {
    Kind kind;
    std::string name;
    std::string text = {};
    Vec2 anchor = {};
    Vec2 offset = {};
    Vec2 size = {};  // left out where the builder sizes the element itself
    TextStyle style = {};  // a zero size takes the kind's own style
    Bind<C> binds = {};
    Op<C> calls = {};
    int arg = 0;  // the number passed to an operation that takes one
};

// One element, built straight away; the row kinds without a component.
Element element(SceneObject& parent, Kind kind, std::string name, std::string text, Vec2 anchor,
                Vec2 offset, Vec2 size, TextStyle style = {}, std::function<void()> onTap = {});

template <class C>
Element build(SceneObject& parent, C& component, const Row<C>& row) {
    std::function<void()> onTap;
    if (row.calls.call)
        onTap = [&component, call = row.calls.call, arg = row.arg] { call(component, arg); };
    Element e = element(parent, row.kind, row.name, row.text, row.anchor, row.offset, row.size,
                        row.style, std::move(onTap));
    if (row.binds.assign) row.binds.assign(component, e);
    return e;
}

template <class C>
void build(SceneObject& parent, C& component, std::span<const Row<C>> rows) {
    for (const Row<C>& row : rows) build(parent, component, row);
}
template <class C, size_t N>
void build(SceneObject& parent, C& component, const Row<C> (&rows)[N]) {
    build(parent, component, std::span<const Row<C>>(rows, N));
}

// A vector picture; aspect (width / height) keeps its proportions, 0 stretches it.
Element image(SceneObject& parent, std::string name, platform::Drawing drawing, Vec2 anchor,
              Vec2 offset, Vec2 size, float aspect = 0);
// The round close button in a window's top right corner.
Element closeButton(SceneObject& window, std::string name, std::function<void()> onTap);

// A modal window: a dimmer over the whole screen that blocks taps (the object to show and hide),
// the window centred on it with a title bar ("Window", "TitleBar", "Title").
struct Modal {
    Element panel;
    Element window;
};
Modal modal(SceneObject& parent, std::string name, std::string title, Vec2 size);

// A service panel: the modal, its close button (named "Close" + name unless given), the
// component on the panel object; hidden when built.
template <class C>
struct Service {
    Element panel;
    Element window;
    C& component;
};
template <class C>
Service<C> servicePanel(SceneObject& parent, std::string name, std::string title, Vec2 size,
                        std::function<void(C&)> onClose, std::string closeName = {}) {
    if (closeName.empty()) closeName = "Close" + name;
    Modal m = modal(parent, std::move(name), std::move(title), size);
    C& c = m.panel->template add<C>();
    closeButton(m.window, std::move(closeName), [&c, onClose] {
        if (onClose) onClose(c);
    });
    m.panel->setActive(false);
    return {m.panel, m.window, c};
}
// The same, closed by an operation of another component (the hub's CloseBank, say).
template <class C, class Owner>
Service<C> servicePanel(SceneObject& parent, std::string name, std::string title, Vec2 size,
                        Owner& owner, void (Owner::*close)(), std::string closeName = {}) {
    return servicePanel<C>(
        parent, std::move(name), std::move(title), size, [&owner, close](C&) { (owner.*close)(); },
        std::move(closeName));
}

// A small message window over a panel (not enough money, a warning): title, text and one button
// that closes it; its parts are "Box", "HeadingBar", "Heading" and "Note". Hidden when built.
Element notice(SceneObject& parent, std::string name, std::string title, std::string text,
               std::string buttonName, std::function<void()> onClose,
               std::string buttonCaption = "ПОНЯТНО");
template <class C>
Element notice(SceneObject& parent, std::string name, std::string title, std::string text,
               std::string buttonName, C& component, void (C::*close)(),
               std::string buttonCaption = "ПОНЯТНО") {
    return notice(
        parent, std::move(name), std::move(title), std::move(text), std::move(buttonName),
        [&component, close] { (component.*close)(); }, std::move(buttonCaption));
}

// Keeps a one-line label inside its element: while its text is wider than the element at the
// label's own size, the text is drawn smaller (a money counter at -2147483648, say).
void fitToWidth(const Element& text);

// The common not-enough-money notice.
inline constexpr const char* kNoMoneyTitle = "НЕДОСТАТОЧНО ДЕНЕГ";

}  // namespace content::ui
