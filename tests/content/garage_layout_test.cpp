// The garage as a player with every vehicle and trailer sees it, on screens of three shapes:
// the preview of each choice stands clear of the button strip and inside the view, the strip's
// buttons lie inside the strip, and the names on them break only between words.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "content/vehicles/vehicle_looks.h"
#include "content/vehicles/vehicle_names.h"
#include "hub/city_hub.h"
#include "hub/garage.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "state/catalog.h"
#include "support/fresh_state.h"
#include "support/layout.h"

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

using test_support::Screen;

// Every drawing of the preview's tree, in canvas units.
void previewBounds(const SceneObject& o, const platform::Camera& camera, Vec2 canvas, Vec2& lo,
                   Vec2& hi) {
    // Widens lo and hi and never resets them, so the caller starts with lo above hi and one pair
    // gathers the whole tree. An object without a sprite adds nothing itself, but its children are
    // still visited.
    if (const auto* sprite = o.get<platform::Sprite>()) {
        Vec2 a, b;
        if (content::vehicles::drawingBounds(sprite->drawing, a, b)) {
            const Vec3 at = o.position();
            for (Vec2 corner : {a, b}) {
                const Vec3 v = camera.worldToViewport({at.x + corner.x, at.y + corner.y, at.z});
                // The viewport's y runs upwards and the canvas's downwards: v.y = 1 lands on
                // canvas y 0. The flip swaps which corner is the upper one, so both go through min
                // and max.
                const Vec2 p{v.x * canvas.x, (1 - v.y) * canvas.y};
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
    }
    for (const auto& child : o.children()) previewBounds(*child, camera, canvas, lo, hi);
}

using test_support::overlap;
// The garage's parts are placed to the unit: a hundredth of one is all the slack they get.
bool inside(const Rect& inner, const Rect& outer) {
    return test_support::inside(inner, outer, 0.01f);
}

// A caption read back as the name it shows: a line break stands for the space it replaced, or
// for nothing after a compound word's hyphen.
std::string unbroken(const std::string& caption) {
    // "A\nB" gives "A B" and "A-\nB" gives "A-B". A break inside a word leaves a stray space,
    // which makes the comparison with the real name fail.
    std::string out;
    for (char c : caption) {
        if (c != '\n') {
            out += c;
        } else if (out.empty() || out.back() != '-') {
            out += ' ';
        }
    }
    return out;
}

class GarageLayout : public ::testing::TestWithParam<Screen>, protected test_support::FreshState {
protected:
    void SetUp() override {
        // Everything the dealership sells is owned.
        for (const catalog::Item& item : catalog::items()) item.owned = "true";
        engine = test_support::gameOnScreen(GetParam(), store);
        engine->startScene("Hub");
        engine->runFrame();
        scene = engine->activeScene();
        scene->find("BrinoCity")->get<BrinoCity>()->ShowGarag();
        engine->runFrame();
        engine->runFrame();
        garage = scene->find("Garag")->get<GarazhMenu>();
    }

    // Gives canvas units, the same space previewBounds works in, so the two can be compared
    // directly. The object must carry a UiRect.
    Rect rectOf(const SceneObject& o) const {
        return o.get<platform::UiRect>()->resolve(engine->canvasSize());
    }

    std::unique_ptr<platform::Engine> engine;
    platform::Scene* scene = nullptr;
    GarazhMenu* garage = nullptr;
};

TEST_P(GarageLayout, EveryPreviewStandsClearOfTheStripWithEverythingOwned) {
    const Vec2 canvas = engine->canvasSize();
    const Rect view{0, 0, canvas.x, canvas.y};
    const SceneObject& strip = *scene->find("Buttons");
    ASSERT_NE(garage->preview(), nullptr) << "the garage opens with the active vehicle on show";

    // Each vehicle, and each of its combinations, as a player taps them.
    std::vector<int> choices;
    for (const catalog::Car& car : catalog::cars()) {
        if (car.number < 1 || car.number > GarazhMenu::kCars || !car.trailer.empty()) continue;
        choices.push_back(car.number);
        for (const catalog::Car& combo : catalog::cars())
            if (combo.number <= GarazhMenu::kCars && combo.model == car.model &&
                !combo.trailer.empty())
                choices.push_back(combo.number);
    }
    int seen = 0;
    for (int n : choices) {
        const catalog::Car& car = *catalog::car(n);
        if (!car.trailer.empty() && !garage->Gcar[size_t(n)]->activeInHierarchy()) continue;
        SCOPED_TRACE("car number " + std::to_string(n));
        garage->ChangeCar(n);
        engine->runFrame();
        engine->runFrame();
        ++seen;

        const SceneObject* preview = garage->preview();
        ASSERT_NE(preview, nullptr);
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        previewBounds(*preview, *scene->mainCamera(), canvas, lo, hi);
        const Rect shown{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        const Rect bar = rectOf(strip);
        EXPECT_FALSE(overlap(shown, bar)) << "preview " << lo.x << "," << lo.y << " .. " << hi.x
                                          << "," << hi.y << " against the strip from y " << bar.y;
        EXPECT_TRUE(inside(shown, view)) << "preview x " << lo.x << " .. " << hi.x;
        EXPECT_TRUE(inside(bar, view));

        std::vector<Rect> buttons;
        for (int k = 1; k <= GarazhMenu::kCars; ++k) {
            const SceneObject& b = *garage->Gcar[size_t(k)];
            if (!b.activeInHierarchy()) continue;
            const Rect r = rectOf(b);
            EXPECT_TRUE(inside(r, bar)) << "button " << k;
            for (const Rect& other : buttons) EXPECT_FALSE(overlap(r, other)) << "button " << k;
            buttons.push_back(r);
        }
    }
    EXPECT_EQ(seen, 49) << "19 vehicles and the 30 combinations their tractors offer";
}

TEST_P(GarageLayout, NamesBreakOnlyBetweenWords) {
    for (int n = 1; n <= GarazhMenu::kCars; ++n) {
        const std::string& caption =
            garage->Gcar[size_t(n)]->findDescendant("Caption")->get<platform::Label>()->text;
        // A combination's chip stands in its tractor's row and names the trailer alone.
        std::string name = content::carName(n);
        if (const size_t plus = name.find(" + "); plus != std::string::npos)
            name = name.substr(plus + 3);
        EXPECT_EQ(unbroken(caption), name) << "car number " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GarageLayout, ::testing::ValuesIn(test_support::kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
