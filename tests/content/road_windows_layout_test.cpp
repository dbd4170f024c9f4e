// The road's windows as a player sees them on screens of three shapes: none covers the player's
// vehicle or the dashboard, none covers a button of the HUD, every button of a window lies inside
// it and is the one a finger reaches at its centre, and every text reads on a 1024x768 tablet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "driving/vehicle_controller.h"
#include "platform/camera.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/render_impl.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "road/police_texts.h"
#include "support/fresh_state.h"
#include "support/layout.h"

namespace {

using platform::Rect;
using platform::SceneObject;

using test_support::inside;
using test_support::kSmallestText;
using test_support::overlap;
using test_support::Screen;
using test_support::split;

// Measured as drawn: at the label's size in pixels on the screen (`scale` pixels a canvas unit),
// where the font's hinting makes small texts relatively wider.
float widthOf(const std::string& text, const platform::Label& label, float scale) {
    return platform::lineWidth(text, std::round(label.fontSize * scale), label.bold) / scale;
}
// The lines a wrapped label takes in its width, its words laid greedily as the renderer lays them.
int linesOf(const platform::Label& label, float width, float scale) {
    int lines = 0;
    for (const std::string& line : split(label.text, '\n')) {
        std::string shown;
        ++lines;
        for (const std::string& word : split(line, ' ')) {
            const std::string longer = shown.empty() ? word : shown + " " + word;
            if (!shown.empty() && widthOf(longer, label, scale) > width) {
                ++lines;
                shown = word;
            } else {
                shown = longer;
            }
        }
    }
    return lines;
}
constexpr float kLineHeight = 1.16f;  // of the font's size

std::string str(const Rect& r) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.0f, %.0f) %.0fx%.0f", r.x, r.y, r.w, r.h);
    return s;
}

class RoadWindows : public ::testing::TestWithParam<Screen>, protected test_support::FreshState {
public:
    // A route scene with the vehicle at rest on the road, where the camera keeps it.
    void load(int way, int carnumber) {
        Main::carnumber = carnumber;
        engine = test_support::gameOnScreen(GetParam(), store);
        console = std::make_unique<platform::Console>(*engine, platform::ConsoleHooks{}, 1);
        ASSERT_EQ(console->execute("load " + std::to_string(way)), "ok");
        console->execute("frames 120");
        scene = engine->activeScene();
        hud = shownButtons();
    }

    SceneObject* find(const std::string& name) const {
        for (auto& root : scene->roots()) {
            if (root->name == name) return root.get();
            if (SceneObject* o = root->findDescendant(name)) return o;
        }
        return nullptr;
    }
    Rect rectOf(const SceneObject& o) const {
        return o.get<platform::UiRect>()->resolve(engine->canvasSize());
    }

    void frames(int n) { console->execute("frames " + std::to_string(n)); }

    // The buttons shown on the interface, each with its rectangle.
    std::vector<std::pair<std::string, Rect>> shownButtons() const {
        std::vector<std::pair<std::string, Rect>> out;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (!o.activeSelf()) return;
            if (o.get<platform::Button>() && o.get<platform::UiRect>())
                out.emplace_back(o.name, rectOf(o));
            for (const auto& child : o.children()) walk(*child);
        };
        for (auto& root : scene->roots()) walk(*root);
        return out;
    }

    // What a player sees of a window: clear of the vehicle, the dashboard and the HUD's
    // buttons; its own buttons inside it and within a finger's reach; its texts readable.
    void check(const SceneObject& window, const std::string& what) {
        SCOPED_TRACE(what);
        const Rect frame = rectOf(window);
        const Rect vehicle = vehicleRect();
        EXPECT_FALSE(overlap(frame, vehicle)) << str(frame) << " over the vehicle " << str(vehicle);
        const Rect dash = rectOf(*find("Dashboard"));
        EXPECT_FALSE(overlap(frame, dash)) << str(frame) << " over the dashboard " << str(dash);
        for (const auto& [name, r] : hud)
            EXPECT_FALSE(overlap(frame, r)) << str(frame) << " over the HUD's " << name;
        EXPECT_TRUE(inside(frame, {0, 0, engine->canvasSize().x, engine->canvasSize().y}))
            << str(frame) << " off the screen";
        const float scale = float(GetParam().width) / engine->canvasSize().x;
        const std::string reachable = " " + console->execute("buttons").value_or("") + " ";
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (!o.activeSelf()) return;
            if (o.get<platform::UiRect>() && o.get<platform::Button>()) {
                EXPECT_TRUE(inside(rectOf(o), frame)) << "button " << o.name << " outside";
                EXPECT_TRUE(reachable.find(" " + o.name + " ") != std::string::npos ||
                            reachable.find("/" + o.name + " ") != std::string::npos)
                    << "button " << o.name << " out of reach: " << reachable;
            }
            if (const auto* label = o.get<platform::Label>(); label && !label->text.empty()) {
                EXPECT_GE(label->fontSize, kSmallestText) << o.name << " \"" << label->text << "\"";
                const Rect r = rectOf(o);
                for (const std::string& line : split(label->text, '\n'))
                    for (const std::string& word : split(line, ' '))
                        EXPECT_LE(widthOf(word, *label, scale), r.w + 1)
                            << o.name << " word \"" << word << "\"";
                EXPECT_TRUE(inside(r, frame)) << "text " << o.name << " outside";
                const int lines = linesOf(*label, r.w, scale);
                EXPECT_LE(float(lines) * label->fontSize * kLineHeight, r.h + 1)
                    << o.name << " \"" << label->text << "\" in " << lines
                    << " lines overflows its height";
            }
            for (const auto& child : o.children()) walk(*child);
        };
        walk(window);
    }

    // The vehicle's drawings on the canvas.
    Rect vehicleRect() const {
        const Movecar* car = Movecar::inScene(*scene);
        const platform::Camera* camera = scene->mainCamera();
        const platform::Vec2 canvas = engine->canvasSize();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (!o.activeSelf()) return;
            platform::Vec2 lo, hi;
            if (const auto* s = o.get<platform::Sprite>();
                s && platform::render_detail::drawingBounds(s->drawing, lo, hi)) {
                const platform::Vec3 at = o.position();
                const float a = o.rotation() * 3.14159265f / 180;
                for (platform::Vec2 p :
                     {lo, hi, platform::Vec2{lo.x, hi.y}, platform::Vec2{hi.x, lo.y}}) {
                    const platform::Vec3 w{at.x + p.x * std::cos(a) - p.y * std::sin(a),
                                           at.y + p.x * std::sin(a) + p.y * std::cos(a), at.z};
                    const platform::Vec3 v = camera->worldToViewport(w);
                    x0 = std::min(x0, v.x * canvas.x);
                    x1 = std::max(x1, v.x * canvas.x);
                    y0 = std::min(y0, (1 - v.y) * canvas.y);
                    y1 = std::max(y1, (1 - v.y) * canvas.y);
                }
            }
            for (const auto& child : o.children()) walk(*child);
        };
        if (car && car->prefcarclon.get()) walk(*car->prefcarclon.get());
        return {x0, y0, x1 - x0, y1 - y0};
    }

    std::vector<std::pair<std::string, Rect>> hud;  // the HUD's buttons, before any window
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::Console> console;
    platform::Scene* scene = nullptr;
};

// Every window of a road's events, with what it shows at its fullest, beside the starting car
// and beside the longest lorry with its trailer (the coaches are longer still: see the place's
// comment in road_panels.h).
TEST_P(RoadWindows, EveryEventWindowStandsClearOfTheVehicleAndTheDashboard) {
    struct Case {
        const char* what;
        const char* shown;   // the object opened
        const char* window;  // the rectangle a player sees, under it ("" for the object itself)
        std::function<void(RoadWindows&)> fill = {};
        bool besideLorries = true;  // false: checked beside the starting car only
    };
    const auto say = [](const char* label, std::string text, std::vector<const char*> buttons) {
        return [=](RoadWindows& t) {
            t.find(label)->get<platform::Label>()->text = text;
            for (const char* b : {"btnOk", "btnOplata", "btnDogovor"}) t.find(b)->setActive(false);
            for (const char* b : buttons) t.find(b)->setActive(true);
        };
    };
    const Case cases[] = {
        {"inspection, forbidden cargo", "panelProverki", "Window",
         say("textProverka", police::forbiddenCargo(2147483647), {"btnOplata", "btnDogovor"})},
        {"inspection, haggled", "panelProverki", "Window",
         say("textShtrafContra2", police::haggleFailed(3.2e9f), {"btnOk"})},
        {"inspection, all good", "panelProverki", "Window",
         say("textProverka", police::kAllGood, {"btnOk"})},
        {"hitchhiker", "panelAvtostop", "Window",
         [](RoadWindows& t) { t.find("textPlata")->get<platform::Label>()->text = "ЗА 99999 R?"; }},
        {"money", "Spinoffpanel", "Window"},
        {"roadside help", "Sospanel", "Window", {}, false},
        {"roadside help, no money", "panelNoMoney", "Box",
         [](RoadWindows& t) { t.find("Sospanel")->setActive(true); }},
        {"tow to the garage", "panelVGarage", "Window"},
    };
    for (int car : {1, 46}) {
        load(13, car);
        for (const Case& c : cases) {
            if (car != 1 && !c.besideLorries) continue;
            SCOPED_TRACE("car " + std::to_string(car));
            SceneObject* panel = find(c.shown);
            ASSERT_NE(panel, nullptr) << c.shown;
            if (c.fill) c.fill(*this);
            panel->setActive(true);
            frames(2);
            ASSERT_TRUE(panel->activeInHierarchy()) << c.what;
            check(*(*c.window ? panel->findDescendant(c.window) : panel), c.what);
            panel->setActive(false);
            find("Sospanel")->setActive(false);
            frames(2);
        }
    }
}

// The notices of the road, under the top bar over the vehicle's roof (the drive-through fine,
// which waits for its answer, where the event windows stand), and the ferry's panels.
TEST_P(RoadWindows, TheNoticesAndTheFerrysPanelsStandClear) {
    for (int car : {1, 46}) {
        load(13, car);
        for (const char* notice : {"panelShtraf", "panelPredup", "SpeedFine", "StopFine"}) {
            SceneObject* o = find(notice);
            ASSERT_NE(o, nullptr) << notice;
            if (SceneObject* w = o->findDescendant("prefantimoney")) o = w;
            if (o->name == "panelShtraf") {
                o->findDescendant("textShtraf")->get<platform::Label>()->text =
                    police::kDriveThrough;
                o->findDescendant("textShtrafContra")->get<platform::Label>()->text =
                    police::forbiddenCargo(2147483647);
            }
            o->setActive(true);
            frames(1);
            check(*o, std::string(notice) + " beside car " + std::to_string(car));
            o->setActive(false);
            frames(1);
        }
    }
    for (int car : {1, 46}) {
        load(17, car);
        for (const char* panel : {"pnlShip", "ShipControls"}) {
            SceneObject* o = find(panel);
            ASSERT_NE(o, nullptr) << panel;
            o->setActive(true);
            frames(1);
            check(*o, std::string(panel) + " beside car " + std::to_string(car));
            o->setActive(false);
            frames(1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RoadWindows, ::testing::ValuesIn(test_support::kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
