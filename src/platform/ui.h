#pragma once

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/draw.h"
#include "platform/math.h"

namespace platform {

// The interface canvas is 720 units high and as wide as the screen's aspect makes it; on screens
// narrower than 16:9 it is 1280 wide and taller instead. Canvas coordinates run from (0, 0) at the
// top left, y down.
constexpr float kCanvasHeight = 720.0f;
constexpr float kMinCanvasWidth = 1280.0f;
Vec2 canvasSizeFor(int pixelWidth, int pixelHeight);

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

// Placement of an interface element: anchored in its parent element's rectangle (or the canvas),
// 0..1 in x and y, offset and sized in canvas units. The pivot is the point of the element
// that sits on the anchor. A stretched element fills its parent less the insets.
class UiRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0, 0};
    Vec2 size{100, 100};
    bool stretch = false;
    float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;

    // The rectangle on a canvas of the given size, within the parent elements' rectangles.
    Rect resolve(Vec2 canvas) const;
};

// A filled, optionally rounded and outlined rectangle; blocks taps to what lies below.
class Panel : public Component {
public:
    Color color = Color(16, 20, 28, 215);
    float cornerRadius = 14;
    float outlineWidth = 0;
    Color outline = Color(0, 0, 0, 0);
    bool blocksTaps = true;
};

// A vector drawing stretched over the element's rectangle (0..1 coordinates, y down).
class Image : public Component {
public:
    Drawing drawing;
    bool blocksTaps = false;
    // Keep the drawing's proportions (width / height) inside the rectangle; 0 stretches.
    float aspect = 0;
};

enum class TextAlign { Left, Centre, Right };

class Label : public Component {
public:
    std::string text;
    float fontSize = 28;
    Color color = Color(255, 255, 255);
    TextAlign align = TextAlign::Centre;
    bool verticalCentre = true;
    bool wrap = true;
    bool bold = false;
    bool shadow = true;
};

// A button: its tap operation runs when the pointer comes up over it; held buttons also have
// pointer-down and pointer-up operations (the up runs wherever the finger lifts).
class Button : public Component {
public:
    std::function<void()> onTap;
    std::function<void()> onDown;
    std::function<void()> onUp;
    Color color = Color::hex(0x2B3445, 235);
    Color pressedColor = Color::hex(0xE8A33D, 255);
    float cornerRadius = 12;
    bool drawBackground = true;
    bool interactable = true;

    bool pressed() const { return pressedBy_ != 0; }

    // Called by the input system (and the console).
    void pointerDown(int pointerId);
    void pointerUp(int pointerId, bool over);

private:
    int pressedBy_ = 0;
};

// Helpers for building interface trees in a few flat lines.
class SceneObject;
SceneObject& uiElement(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                       Vec2 pivot = {0.5f, 0.5f});
SceneObject& uiStretch(SceneObject& parent, std::string name, float inset = 0);

}  // namespace platform
