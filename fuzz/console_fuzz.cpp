// The automation console fed arbitrary text: its line reader, word splitter, paths and every
// command, on a small headless scene with the game state behind `state` and `set`.
//
// What must hold for any input: no crash, no sanitizer report, every command answers one line
// starting with "ok" or "error: ", and the run ends. Commands that could run for a long time
// (frames, until, monkey with large counts) or write files (screenshot) are dropped before the
// run, so that one input stays within a few thousand frames.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "state/game_state.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "state/state_registry.h"

using namespace platform;

namespace {

constexpr long kMaxFramesPerCommand = 120;
constexpr long kMaxMonkeyActions = 8;  // a held pedal may keep one action for 6000 frames
constexpr long kMaxFramesPerInput = 4000;

// A car that rolls while its throttle is held, so that `vehicle` and `until x/speed` have
// something to read.
class Roller : public Component {
public:
    float speed = 0;
    bool throttle = false;
    void Update() override {
        speed += throttle ? 0.5f : -0.25f;
        if (speed < 0) speed = 0;
        Vec3 p = object().position();
        p.x += speed * float(engine().deltaTime());
        object().setPosition(p);
    }
};

void buildHub(Scene& s, Engine& engine) {
    auto& canvas = s.createObject("Canvas");
    canvas.add<UiRect>().stretch = true;
    auto& menu = uiElement(canvas, "Menu", {0.5f, 0.5f}, {}, {400, 400});
    auto& azs = uiElement(menu, "ShowAZS", {0.5f, 0.2f}, {}, {100, 64});
    azs.add<Button>().onTap = [] {
        if (Main::money >= 10) Main::Money = Main::money - 10;
    };
    auto& road = uiElement(menu, "GoLevel", {0.5f, 0.5f}, {}, {100, 64});
    road.add<Button>().onTap = [&engine] { engine.loadScene(1); };
    auto& quit = uiElement(menu, "QuitGame", {0.5f, 0.8f}, {}, {100, 64});
    quit.add<Button>().onTap = [&engine] { engine.quit(); };
    for (int i = 0; i < 2; ++i) {
        auto& p = uiElement(canvas, "panelProverki", {0, 0}, {}, {10, 10});
        auto& t = uiElement(p, "textProverka", {0, 0}, {}, {10, 10});
        t.add<Label>().text = i ? "второй\nряд" : "первый";
    }
    auto& hidden = uiElement(canvas, "Hidden", {0, 0}, {}, {10, 10});
    hidden.add<Button>();
    hidden.setActive(false);
    auto& panel = uiElement(canvas, "AZS", {0.2f, 0.2f}, {}, {200, 200});
    auto& close = uiElement(panel, "Close", {0.5f, 0.5f}, {}, {50, 50});
    close.add<Button>().onTap = [&panel] { panel.setActive(false); };
    auto& open = uiElement(canvas, "OpenAZS", {0.9f, 0.9f}, {}, {50, 50});
    open.add<Button>().onTap = [&panel] { panel.setActive(true); };
}

void buildRoad(Scene& s, Engine& engine) {
    auto& car = s.createObject("car");
    auto& roller = car.add<Roller>();
    auto& canvas = s.createObject("Canvas");
    canvas.add<UiRect>().stretch = true;
    auto& gas = uiElement(canvas, "Acceler", {0.9f, 0.1f}, {}, {100, 100});
    auto& b = gas.add<Button>();
    b.onDown = [&roller] { roller.throttle = true; };
    b.onUp = [&roller] { roller.throttle = false; };
    auto& back = uiElement(canvas, "Menu", {0.1f, 0.1f}, {}, {100, 100});
    back.add<Button>().onTap = [&engine] { engine.loadScene("Hub"); };
    uiElement(canvas, "kmText", {0.5f, 0.9f}, {}, {100, 40}).add<Label>().text = "0 km";
}

// The count a word gives the console, when it is a whole number; nullopt for anything else,
// which the console refuses without running a frame.
std::optional<unsigned long long> countOf(std::string_view word) {
    if (word.starts_with('+')) word.remove_prefix(1);
    if (word.empty()) return std::nullopt;
    for (char c : word)
        if (c < '0' || c > '9') return std::nullopt;
    while (word.size() > 1 && word.front() == '0') word.remove_prefix(1);
    if (word.size() > 9) return 1'000'000'000ull;
    return std::strtoull(std::string(word).c_str(), nullptr, 10);
}

bool small(std::string_view word, long limit) {
    auto n = countOf(word);
    return !n || *n <= static_cast<unsigned long long>(limit);
}

// Whether the line runs quickly and writes no file.
bool cheap(std::string_view line) {
    auto words = Console::split(line, nullptr);
    if (!words || words->empty()) return true;
    const auto& w = *words;
    if (w[0] == "screenshot") return false;
    if (w[0] == "frames") return w.size() != 2 || small(w[1], kMaxFramesPerCommand);
    if (w[0] == "monkey") return w.size() != 2 || small(w[1], kMaxMonkeyActions);
    if (w[0] == "until") {
        // Without "max N" it may wait 36000 frames.
        return w.size() >= 3 && w[w.size() - 2] == "max" && small(w.back(), kMaxFramesPerCommand);
    }
    return true;
}

ConsoleHooks stateHooks(Engine& engine) {
    ConsoleHooks hooks;
    hooks.stateValue = [](std::string_view name) { return registry::value(name); };
    hooks.setState = [](std::string_view name, std::string_view value) -> std::string {
        return registry::set(name, value) == registry::SetResult::Ok ? "" : "refused";
    };
    hooks.vehicle = [&engine]() -> std::optional<ConsoleHooks::Vehicle> {
        Scene* scene = engine.activeScene();
        SceneObject* car = scene ? scene->find("car") : nullptr;
        if (!car) return std::nullopt;
        auto* roller = car->get<Roller>();
        return ConsoleHooks::Vehicle{car->position().x, roller->speed, 50, car->position().x};
    };
    return hooks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string script;
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        if (cheap(line)) {
            script.append(line);
            if (end < input.size()) script.push_back('\n');
        }
        start = end + 1;
    }

    Main::resetToDefaults();
    Dvigateli::resetToDefaults();
    MemoryStore store;
    GameState::attach(&store);
    {
        EngineConfig config;
        config.headless = true;
        config.fixedFrameTime = true;
        Engine engine(config);
        engine.setStore(&store);
        engine.registerScene(0, "Hub", [&engine](Scene& s) { buildHub(s, engine); });
        engine.registerScene(1, "Route01", [&engine](Scene& s) { buildRoad(s, engine); });
        engine.startScene("Hub");
        Console console(engine, stateHooks(engine), size);

        // Line by line, as run() reads them, with a bound on the frames one input may take.
        std::istringstream in(script);
        std::ostringstream out;
        std::string rest;
        while (!console.quitRequested() && !engine.quitRequested() &&
               engine.frameCount() < kMaxFramesPerInput && std::getline(in, rest)) {
            std::istringstream one(rest + "\n");
            console.run(one, out);
        }
        // Whatever came, each answer is a line of its own with the console's two forms.
        std::istringstream answers(out.str());
        for (std::string a; std::getline(answers, a);) {
            if (!(a == "ok" || a.starts_with("ok ") || a.starts_with("error: "))) {
                std::fprintf(stderr, "bad answer: %s\n", a.c_str());
                std::abort();
            }
        }
    }
    GameState::attach(nullptr);
    return 0;
}
