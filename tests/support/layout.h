#pragma once

// What the layout tests measure with: the three screens a player has (a 16:9 desktop, a 21:9
// phone, a 4:3 tablet), the smallest readable text, and rectangles in canvas units.

#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "support/fresh_state.h"

namespace test_support {

struct Screen {
    const char* name;
    int width, height;
};
inline const Screen kScreens[] = {
    {"wide16x9", 1280, 720}, {"phone21x9", 2520, 1080}, {"tablet4x3", 1024, 768}};

// The whole game, headless, laid out for a screen of that size and saving into `store`; no
// scene is started yet.
inline std::unique_ptr<platform::Engine> gameOnScreen(const Screen& screen,
                                                      platform::PersistentStore& store) {
    platform::EngineConfig config = headlessConfig();
    config.width = screen.width;
    config.height = screen.height;
    auto engine = std::make_unique<platform::Engine>(config);
    engine->setStore(&store);
    content::registerScenes(*engine);
    return engine;
}

inline constexpr float kSmallestText = 15;  // canvas units: 12 pixels on a 1024x768 screen

inline bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Whether inner lies within outer, up to slack canvas units on each side.
inline bool inside(const platform::Rect& inner, const platform::Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}
inline std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == by)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace test_support
