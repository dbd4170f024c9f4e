// Every panel that content builds: each scene reference that its components declare is filled
// in, and each of its elements can be named by a console path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "support/fresh_state.h"

namespace {

using platform::Component;
using platform::SceneObject;

// Scene references left unbound, as "object path: field".
void collectUnbound(const SceneObject& o, const std::string& path, std::vector<std::string>& out) {
    for (auto& c : o.components())
        for (const Component::SceneRef& ref : c->sceneRefs())
            if (!ref.bound())
                out.push_back(path + ": " + std::string(c->className()) + "::" + ref.name);
    for (auto& child : o.children()) collectUnbound(*child, path + "/" + child->name, out);
}

// Elements whose full chain of names inside the panel still names more than one object.
void collectAmbiguous(const platform::Scene& scene, const SceneObject& o, const std::string& path,
                      std::vector<std::string>& out) {
    auto r = platform::Console::resolve(scene, path);
    if (!r.object) out.push_back(r.error);
    for (auto& child : o.children()) collectAmbiguous(scene, *child, path + "/" + child->name, out);
}

class PanelBinding : public ::testing::TestWithParam<const char*>,
                     protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
};

TEST_P(PanelBinding, EveryReferenceIsBoundAndEveryElementHasAPath) {
    engine.setStore(&store);
    content::registerScenes(engine);
    engine.startScene(GetParam());
    engine.runFrame();
    const platform::Scene& scene = *engine.activeScene();

    std::vector<std::string> unbound, ambiguous;
    for (auto& root : scene.roots()) {
        collectUnbound(*root, root->name, unbound);
        if (root->name != "Canvas") continue;
        // Each panel on the canvas is reached by its own name, and so is each of its elements.
        for (auto& panel : root->children())
            collectAmbiguous(scene, *panel, panel->name, ambiguous);
    }
    EXPECT_TRUE(unbound.empty()) << "unbound scene references:\n  "
                                 << ::testing::PrintToString(unbound);
    EXPECT_TRUE(ambiguous.empty())
        << "elements no path tells apart:\n  " << ::testing::PrintToString(ambiguous);
}

// Route06 and Route24 have every kind of road event between them (the coastal roads name the
// ship's pedals apart from the vehicle's by their canvas).
INSTANTIATE_TEST_SUITE_P(Scenes, PanelBinding,
                         ::testing::Values("Hub", "Loading", "Route01", "Route06", "Route24"));

}  // namespace
