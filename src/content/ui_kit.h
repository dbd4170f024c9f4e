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

// The same styles at the other sizes panels use, each named by what it shows, largest first in
// each family. Every text size of the interface stands in this table: builders take a style by
// name and may colour or align it, never size it.
// clang-format off
// Titles.
inline constexpr TextStyle kSubtitle         = kTitle.sized(28);        // a heading inside a window (the dealership's categories)
inline constexpr TextStyle kCardTitle        = kTitle.sized(26);        // a card's own title (a shop page, a police or camera notice)
inline constexpr TextStyle kSmallTitle       = kTitle.sized(22);        // the title of a small panel (the ferry's controls)
// Figures.
inline constexpr TextStyle kBigFigure        = kFigure.sized(48);       // the pump's counters
inline constexpr TextStyle kPrizeFigure      = kFigure.sized(44);       // the money found on the road
inline constexpr TextStyle kHeadline         = kFigure.sized(36);       // a name heading a card (a vehicle, a passenger)
inline constexpr TextStyle kOfferFigure      = kFigure.sized(36);       // the pay a hitchhiker offers
inline constexpr TextStyle kPrice            = kFigure.sized(32);       // a price on a card, a trip's figures at the bus station, a fine
inline constexpr TextStyle kCardFigure       = kFigure.sized(30);       // a cost or points beside other figures (repairs, the board's pay)
inline constexpr TextStyle kRowFigure        = kFigure.sized(28);       // figures standing several in a row (the hub's counters, a gauge)
inline constexpr TextStyle kSpeechFigure     = kFigure.sized(22);       // what an officer says, in a narrow box beside him
// Body text.
inline constexpr TextStyle kLead             = kBody.sized(28);         // a hint on an empty page, the finish's summary
inline constexpr TextStyle kStateText        = kBody.sized(26);         // what a part or the tank is now
inline constexpr TextStyle kBodySmall        = kBody.sized(22);         // body text in a narrow box
inline constexpr TextStyle kTipText          = kBody.sized(21);         // a loading tip, a verdict on a part
inline constexpr TextStyle kListText         = kBody.sized(20);         // a line among others (the board's towns, a notice's lines)
inline constexpr TextStyle kSpecText         = kBody.sized(19);         // a vehicle's or a part's figures, one a line
inline constexpr TextStyle kSpecTextSmall    = kBody.sized(18);         // the figures beside a part's picture
// Notes.
inline constexpr TextStyle kNoteLarge        = kNote.sized(24);         // a caption beside a figure on a wide bar
inline constexpr TextStyle kSideNote         = kNote.sized(22);         // a money line, a word beside a list
inline constexpr TextStyle kHintNote         = kNote.sized(21);         // a hint under a window's title
inline constexpr TextStyle kTermsNote        = kNote.sized(19);         // terms under a figure (the bank's)
inline constexpr TextStyle kCardNote         = kNote.sized(18);         // what a card is about
inline constexpr TextStyle kFieldNote        = kNote.sized(17);         // the caption over a figure, a note on a small card
inline constexpr TextStyle kFieldNoteSmall   = kNote.sized(16);         // the same on a crowded card
inline constexpr TextStyle kTinyNote         = kNote.sized(15);         // a word under a town on the map
// Captions.
inline constexpr TextStyle kCaptionLarge     = kCaption.sized(24);      // a caption standing alone on a road panel
inline constexpr TextStyle kCardHeading      = kCaption.sized(22);      // the heading of a small card
inline constexpr TextStyle kHudCaption       = kCaption.sized(20);      // a caption on the road's controls
inline constexpr TextStyle kCapitalName      = kCaption.sized(19);      // the capital's name on the map
inline constexpr TextStyle kItemCaption      = kCaption.sized(17);      // a town's or an item's name, a fuel kind
inline constexpr TextStyle kSmallCaption     = kCaption.sized(16);      // a name under a picture or on a menu button
inline constexpr TextStyle kPairCaption      = kCaption.sized(15);      // a vehicle and its trailer named on one button
inline constexpr TextStyle kMarkCaption      = kCaption.sized(15);      // a road's badge, a price on a road's tile
inline constexpr TextStyle kTinyCaption      = kCaption.sized(15);      // a cargo kind's mark, an owned road
// Button captions.
inline constexpr TextStyle kArrowText        = kButtonText.sized(30);   // an arrow or a cross alone on a button
inline constexpr TextStyle kBigButtonText    = kButtonText.sized(26);   // a wide button's caption
inline constexpr TextStyle kSmallButtonText  = kButtonText.sized(22);   // a card's button
inline constexpr TextStyle kHudButtonText    = kButtonText.sized(21);   // a button among the road's controls
inline constexpr TextStyle kNarrowButtonText = kButtonText.sized(20);   // a long word on a road card's button (ДОГОВОРИТЬСЯ)
inline constexpr TextStyle kListButtonText   = kButtonText.sized(19);   // an item on a list
inline constexpr TextStyle kTightButtonText  = kButtonText.sized(18);   // a long word on a small button
inline constexpr TextStyle kBigPrimaryText   = kPrimaryText.sized(28);  // the main action of a trip (В ПУТЬ)
inline constexpr TextStyle kSmallPrimaryText = kPrimaryText.sized(22);  // a card's main action
inline constexpr TextStyle kTightPrimaryText = kPrimaryText.sized(20);  // a long main action on a card
// Stamps and pills: text on a light or coloured plate, without the shadow that light text takes.
inline constexpr TextStyle kStampLetter{40, Color::hex(0x1B2233), platform::TextAlign::Centre, true, false};  // a licence category's letter
inline constexpr TextStyle kPillText{18, kTextDim, platform::TextAlign::Centre, true, false};                  // a word on a pill (ОТКРЫТА)
// How small text laid out for a box (setFitted) may become, by what it shows.
inline constexpr float kSmallestPrice        = 22;  // a price on a card
inline constexpr float kSmallestItemName     = 13;  // a vehicle's name on a list button
inline constexpr float kSmallestVehicleName  = 15;  // a vehicle's name on a garage button: 12 px at 1024x768
// clang-format on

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

// Small icons for menus, in the 0..1 box.
platform::Drawing icon(std::string_view kind);  // "cargo", "car", "garage", "school",
                                                // "service", "fuel", "bank", "bus", "exit",
                                                // "music", "coin", "xp"

}  // namespace content::ui
