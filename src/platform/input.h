#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class Key { Escape, Left, Right, Up, Down, Space, Return, I, M, F11, Count };

std::optional<Key> keyFromName(std::string_view name);  // "escape", "left", "i" ...
std::string_view keyName(Key key);                      // the name keyFromName takes

// What the player did in the window, as the engine hands it to a taker of the input (the
// recorder) instead of to the interface: a pointer down or up at a canvas point, a key down or up.
struct PlayerInput {
    enum Kind { PointerDown, PointerUp, KeyDown, KeyUp } kind;
    int pointer = 0;  // finger id; the mouse is 1
    Vec2 at{};        // canvas units
    Key key = Key::Escape;
};

// Keys and pointers of the current frame. The Escape key and the Android back button are one key.
class Input {
public:
    void beginFrame();
    void keyDown(Key k);
    void keyUp(Key k);
    bool held(Key k) const { return held_[int(k)]; }
    bool pressedThisFrame(Key k) const { return pressed_[int(k)]; }
    bool releasedThisFrame(Key k) const { return released_[int(k)]; }

    // Pointer (finger or mouse) events waiting for the interface, in canvas units.
    struct PointerEvent {
        enum Kind { Down, Up } kind;
        int id;  // finger id; the mouse is 1
        Vec2 position;
    };
    void pushPointer(PointerEvent e) { pointers_.push_back(e); }
    std::vector<PointerEvent> takePointers();

private:
    bool held_[int(Key::Count)] = {};
    bool pressed_[int(Key::Count)] = {};
    bool released_[int(Key::Count)] = {};
    std::vector<PointerEvent> pointers_;
};

}  // namespace platform
