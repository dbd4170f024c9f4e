/*
 * Each key has three flags: held lasts across frames, while pressed and released last until
 * beginFrame clears them, so that call must come before the frame's key events. Pointer events
 * queue up until they are taken. Two separate tables turn key names into keys and back.
 */
#include "platform/input.h"

#include <iterator>
#include <utility>

namespace platform {

std::optional<Key> keyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"escape", Key::Escape}, {"back", Key::Escape},   {"left", Key::Left},
        {"right", Key::Right},   {"up", Key::Up},         {"down", Key::Down},
        {"space", Key::Space},   {"return", Key::Return}, {"enter", Key::Return},
        {"i", Key::I},           {"m", Key::M},           {"f11", Key::F11},
    };
    for (auto& [n, k] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view keyName(Key key) {
    // Indexed by the Key value, so it must follow the enum's order; the assertion checks only the
    // count.
    static constexpr std::string_view kNames[] = {"escape", "left",   "right", "up", "down",
                                                  "space",  "return", "i",     "m",  "f11"};
    static_assert(std::size(kNames) == size_t(Key::Count));
    return kNames[int(key)];
}

void Input::beginFrame() {
    for (int i = 0; i < int(Key::Count); ++i) pressed_[i] = released_[i] = false;
}

void Input::keyDown(Key k) {
    // A repeated down of a held key is no new press.
    if (!held_[int(k)]) pressed_[int(k)] = true;
    held_[int(k)] = true;
}

void Input::keyUp(Key k) {
    if (held_[int(k)]) released_[int(k)] = true;
    held_[int(k)] = false;
}

std::vector<Input::PointerEvent> Input::takePointers() {
    std::vector<PointerEvent> out;
    out.swap(pointers_);
    return out;
}

}  // namespace platform
