// One road notice at a time: a fine closes itself after a few seconds and whenever anything
// else opens; a panel that opens while another waits for its answer waits its turn; the finish
// closes everything.

#include "content/routes/road_notices.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "support/fresh_state.h"

namespace {

class RoadNoticesTest : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
    platform::Console console{engine, {}, 1};

    void SetUp() override {
        engine.setStore(&store);
        content::registerScenes(engine);
        ASSERT_EQ(console.execute("load 13"), "ok");
        console.execute("frames 2");
    }
    platform::SceneObject& find(const std::string& path) {
        platform::SceneObject* o = nullptr;
        for (auto& root : engine.activeScene()->roots())
            if (!o) o = root->name == path ? root.get() : root->findDescendant(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    void frames(int n) { console.execute("frames " + std::to_string(n)); }
};

TEST_F(RoadNoticesTest, AFineClosesItselfAndWhenAnythingElseOpens) {
    find("panelShtraf").setActive(true);
    frames(60);
    EXPECT_TRUE(shown("panelShtraf"));
    frames(4 * 60);
    EXPECT_FALSE(shown("panelShtraf"));

    find("panelShtraf").setActive(true);
    frames(2);
    find("panelProverki").setActive(true);
    frames(1);
    EXPECT_FALSE(shown("panelShtraf"));
    EXPECT_TRUE(shown("panelProverki"));
}

TEST_F(RoadNoticesTest, APanelWaitsForTheOneBeforeIt) {
    find("panelProverki").setActive(true);
    frames(2);
    find("Spinoffpanel").setActive(true);  // money by the road: a panel, not a notice
    frames(1);
    EXPECT_TRUE(shown("panelProverki"));
    EXPECT_FALSE(shown("Spinoffpanel"));
    find("panelProverki").setActive(false);
    frames(2);
    EXPECT_TRUE(shown("Spinoffpanel"));
}

TEST_F(RoadNoticesTest, TheFinishClosesEverything) {
    find("panelProverki").setActive(true);
    find("panelPredup").setActive(true);
    frames(2);
    find("PanelFinish").setActive(true);
    frames(1);
    EXPECT_FALSE(shown("panelProverki"));
    EXPECT_FALSE(shown("panelPredup"));
    EXPECT_TRUE(shown("PanelFinish"));
}

}  // namespace
