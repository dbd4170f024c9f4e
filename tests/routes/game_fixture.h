#pragma once

// The real game in a test: every scene registered, Main and Dvigateli on a store in memory, the
// automation console to play it, and a look-up of a component in the active scene.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "routes/scene_manager.h"
#include "state/main_state.h"
#include "state/state_registry.h"
#include "support/fresh_state.h"

namespace routes_test {

class Game : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
    platform::Console console{engine, hooks(engine), 1};

    Game() {
        GameMenedjer::levelName = 0;  // a new run
        engine.setStore(&store);
        content::registerScenes(engine);
    }

    // A fresh visit to the hub in the state's city, drawing with the seed; its first frame runs.
    void visitHub(uint64_t seed = 1) {
        engine.random().reseed(seed);
        engine.startScene("Hub");
        engine.runFrame();
    }
    // A visit with the cargo board open: its offers are drawn.
    void openBoard(uint64_t seed = 1) {
        visitHub(seed);
        ok("tap Menu/ShowZagruzka");
    }

    std::string run(const std::string& line) { return console.execute(line).value_or(""); }
    void ok(const std::string& line) { EXPECT_EQ(run(line), "ok") << line; }
    bool shown(const std::string& path) {
        std::string a = run("shown " + path);
        EXPECT_TRUE(a == "ok true" || a == "ok false") << path << ": " << a;
        return a == "ok true";
    }
    // A label's text as it stands (the console writes its line breaks as \n).
    std::string text(const std::string& path) {
        std::string a = run("text " + path);
        if (a.rfind("ok ", 0) != 0) return a;
        std::string out;
        for (size_t i = 3; i < a.size(); ++i) {
            if (a[i] == '\\' && i + 1 < a.size()) {
                out += a[i + 1] == 'n' ? '\n' : a[i + 1];
                ++i;
            } else {
                out += a[i];
            }
        }
        return out;
    }
    std::string sceneName() const { return engine.activeScene()->name(); }

    // The first component of the class in the active scene.
    template <class C>
    C& component() {
        C* found = nullptr;
        engine.activeScene()->forEachObject([&](platform::SceneObject& o) {
            if (!found) found = o.get<C>();
        });
        if (!found) ADD_FAILURE() << "no such component in " << sceneName();
        return *found;
    }

private:
    static platform::ConsoleHooks hooks(platform::Engine& engine) {
        platform::ConsoleHooks h;
        h.stateValue = [](std::string_view name) { return registry::value(name); };
        h.setState = [](std::string_view name, std::string_view value) -> std::string {
            return registry::set(name, value) == registry::SetResult::Ok ? "" : "cannot set";
        };
        h.vehicle = [&engine] { return content::vehicleInfo(*engine.activeScene()); };
        return h;
    }
};

}  // namespace routes_test
