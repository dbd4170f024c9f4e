#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/draw.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

// The look of the game's interface in one place: dark translucent panels, one warm accent,
// white DejaVu Sans text, Russian captions. Builders place elements in a few flat lines.
namespace content::ui {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

inline constexpr Color kPanel = Color::hex(0x141A24, 225);
inline constexpr Color kPanelLight = Color::hex(0x222B3A, 235);
inline constexpr Color kOutline = Color::hex(0x0A0D12, 255);
inline constexpr Color kAccent = Color::hex(0xE8A33D);
inline constexpr Color kAccentDark = Color::hex(0xB87A22);
inline constexpr Color kButton = Color::hex(0x2B3445, 240);
inline constexpr Color kText = Color::hex(0xFFFFFF);
inline constexpr Color kTextDim = Color::hex(0xB9C2CF);
inline constexpr Color kGood = Color::hex(0x5DBB63);
inline constexpr Color kBad = Color::hex(0xD9534F);

// Anchors.
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTopLeft{0, 0};
inline constexpr Vec2 kTopRight{1, 0};
inline constexpr Vec2 kBottomLeft{0, 1};
inline constexpr Vec2 kBottomRight{1, 1};
inline constexpr Vec2 kTop{0.5f, 0};
inline constexpr Vec2 kBottom{0.5f, 1};

// Named text styles. Titles and buttons are in capitals; figures are the numbers a panel is
// about; body text explains, notes add what is good to know, captions name small things.
struct TextStyle {
    float size = 0;  // canvas units; 0 = the element's own default
    Color color = kText;
    platform::TextAlign align = platform::TextAlign::Centre;
    bool bold = false;
    bool shadow = true;

    constexpr TextStyle sized(float s) const { return {s, color, align, bold, shadow}; }
    constexpr TextStyle coloured(Color c) const { return {size, c, align, bold, shadow}; }
    constexpr TextStyle left() const {
        return {size, color, platform::TextAlign::Left, bold, shadow};
    }
    constexpr TextStyle right() const {
        return {size, color, platform::TextAlign::Right, bold, shadow};
    }
    constexpr TextStyle plain() const { return {size, color, align, false, shadow}; }
};
inline constexpr TextStyle kTitle{30, kAccent, platform::TextAlign::Centre, true};
inline constexpr TextStyle kFigure{34, kText, platform::TextAlign::Centre, true};
inline constexpr TextStyle kBody{24, kText, platform::TextAlign::Centre, false};
inline constexpr TextStyle kNote{20, kTextDim, platform::TextAlign::Centre, false};
inline constexpr TextStyle kCaption{18, kText, platform::TextAlign::Centre, true};
inline constexpr TextStyle kButtonText{24, kText, platform::TextAlign::Centre, true};
// Dark text on the accent reads crisper without the drop shadow of light captions.
inline constexpr TextStyle kPrimaryText{26, Color::hex(0x1B1408), platform::TextAlign::Centre, true,
                                        false};

// The highlight of a chosen item (a selected vehicle, offer or part).
inline constexpr Color kHighlight = kAccent;
// A chosen item's button: the highlight dimmed to 40 %, so that its white caption still reads.
inline constexpr Color kHighlightFill{uint8_t(kHighlight.r * 2 / 5), uint8_t(kHighlight.g * 2 / 5),
                                      uint8_t(kHighlight.b * 2 / 5), 245};
// Gives an item's button the chosen look, or the plain one.
inline void markChosen(platform::Button& button, bool chosen) {
    button.color = chosen ? kHighlightFill : kButton;
}
// The close button's look: a round dark button with a cross.
inline constexpr Color kCloseButton = Color::hex(0x3A4457, 240);
inline constexpr float kCloseButtonSize = 64;

// Text laid out for a box: broken into lines only between words (and, for a compound word too
// wide for a line, after its hyphen), at the style's size or smaller (not below `smallest`), so
// that each line fits the box's width and the lines its height where any size can. A word is
// never cut: at the smallest size a word too wide for the box stays whole.
struct FittedText {
    std::string text;  // with "\n" between the lines
    float size;
};
FittedText fitLines(std::string_view text, Vec2 box, const TextStyle& style, float smallest);
// Puts text on a label laid out by fitLines; the label then breaks lines only where it says.
void setFitted(platform::Label& label, std::string_view text, Vec2 box, float smallest);

// The scene's interface root, stretched over the canvas.
SceneObject& canvas(platform::Scene& scene, std::string name = "Canvas");

// The first-generation helpers, kept until every builder is on the panel kit (panel_kit.h).
namespace old {

// A rounded panel; pivot = anchor unless given.
SceneObject& panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                   Color color = kPanel);
// A full-screen dimmer that blocks taps, with a centred window of the given size on it; the
// window carries a title label "Title". Returns the dimmer (the panel object to show and hide).
SceneObject& modal(SceneObject& parent, std::string name, std::string title, Vec2 size);
// The window of a modal built by modal().
SceneObject& windowOf(SceneObject& modal);

platform::Label& label(SceneObject& parent, std::string name, std::string text, Vec2 anchor,
                       Vec2 offset, Vec2 size, float fontSize = 26,
                       platform::TextAlign align = platform::TextAlign::Centre,
                       Color color = kText);

// A button with a caption label child named "Caption".
SceneObject& button(SceneObject& parent, std::string name, std::string caption, Vec2 anchor,
                    Vec2 offset, Vec2 size, std::function<void()> onTap, float fontSize = 24,
                    Color color = kButton);
// An accent-coloured button for the main action of a panel.
SceneObject& primaryButton(SceneObject& parent, std::string name, std::string caption, Vec2 anchor,
                           Vec2 offset, Vec2 size, std::function<void()> onTap);
// A round close button in the top right corner of a window.
SceneObject& closeButton(SceneObject& window, std::string name, std::function<void()> onTap);
// A vector picture element.
platform::Image& image(SceneObject& parent, std::string name, platform::Drawing drawing,
                       Vec2 anchor, Vec2 offset, Vec2 size, float aspect = 0);

}  // namespace old

// Small icons for menus, in the 0..1 box.
platform::Drawing icon(std::string_view kind);  // "cargo", "car", "garage", "school",
                                                // "service", "fuel", "bank", "bus", "exit",
                                                // "music", "coin", "xp"

}  // namespace content::ui
