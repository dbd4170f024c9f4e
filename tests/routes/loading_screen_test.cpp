// The loading screen: the picture drawn, the gate over the first frames, the tap that lets the
// next scene in, and the scenes it leads to.

#include "routes/loading_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game_fixture.h"
#include "routes/scene_manager.h"

namespace {

using routes_test::Game;

class Loading : public Game {
protected:
    // The loading scene entered as a leaving operation enters it, and its first frame run.
    GameLoading& enter(int32_t levelName, uint64_t seed = 1) {
        GameMenedjer::levelName = levelName;
        engine.random().reseed(seed);
        engine.startScene("Loading");
        engine.runFrame();
        return component<GameLoading>();
    }
    // The pictures shown, by number.
    std::vector<int> picturesShown() {
        std::vector<int> out;
        for (int n = 1; n <= 15; ++n)
            if (shown("ImgLoad" + std::to_string(n))) out.push_back(n);
        return out;
    }
};

TEST_F(Loading, TheGateClosesOnTheSecondFrameAndATapLetsTheSceneIn) {
    GameLoading& g = enter(3);
    ASSERT_TRUE(g.async);
    EXPECT_EQ(g.async->buildIndex(), 3);
    // The first frame: the load is started with its gate open, the prompt not yet shown.
    EXPECT_TRUE(g.async->allowSceneActivation);
    EXPECT_FALSE(shown("loadingInfo"));
    EXPECT_EQ(picturesShown().size(), 1u);
    // The second frame: the gate closes and the prompt shows, whatever the load has done.
    engine.runFrame();
    EXPECT_FALSE(g.async->allowSceneActivation);
    EXPECT_TRUE(shown("loadingInfo"));
    EXPECT_EQ(text("loadingInfo"), "Нажмите, чтобы продолжить");
    // Loaded, it waits for the player.
    ok("frames 120");
    EXPECT_EQ(sceneName(), "Loading");
    EXPECT_FLOAT_EQ(g.async->progress(), 1.0f);
    ok("tap GoLevel");
    EXPECT_EQ(sceneName(), "Route03");
}

TEST_F(Loading, ItLeadsHomeFromZeroAndFromAnyIndexWithoutAScene) {
    for (int32_t level : {0, 29, 99, -1, -2147483647 - 1}) {
        SCOPED_TRACE(level);
        enter(level);
        ok("frames 2");
        ok("tap GoLevel");
        EXPECT_EQ(sceneName(), "Hub");
    }
}

TEST_F(Loading, OnlyTheFirstThirteenPicturesAppearEachAboutAsOften) {
    std::array<int, 16> seen{};
    const int loads = 260;
    for (int k = 0; k < loads; ++k) {
        enter(0, uint64_t(k) + 1);
        std::vector<int> pictures = picturesShown();
        ASSERT_EQ(pictures.size(), 1u);
        ++seen[size_t(pictures[0])];
        EXPECT_EQ(pictures[0], component<GameLoading>().r + 1);
        // On to the hub, so that no load is left waiting behind the next screen.
        ok("frames 1");
        ok("tap GoLevel");
        ASSERT_EQ(sceneName(), "Hub");
    }
    for (int n = 1; n <= 13; ++n) {
        EXPECT_GT(seen[size_t(n)], loads / 13 / 3) << "ImgLoad" << n;
        EXPECT_LT(seen[size_t(n)], loads / 13 * 3) << "ImgLoad" << n;
    }
    EXPECT_EQ(seen[14], 0);
    EXPECT_EQ(seen[15], 0);
}

}  // namespace
