// Road access and the cargo marker: buying road groups, the covers that keep closed roads'
// offers out of reach, and the loads that vehicles show or hide.

#include "routes/route_access.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "content/vehicles/vehicle_templates.h"
#include "game_fixture.h"
#include "platform/ui.h"
#include "routes/cargo_marker.h"
#include "routes/route_table.h"
#include "state/main_state.h"

namespace {

using routes_test::Game;

class Access : public Game {
protected:
    buyTrass& board(const std::string& city = "STOLICA") {
        Main::NameCity = city;
        openBoard();
        return component<buyTrass>();
    }
    // What a finger would press at the middle of an element.
    platform::Button* fingerAt(const std::string& path) {
        auto r = platform::Console::resolve(*engine.activeScene(), path);
        EXPECT_TRUE(r.object) << r.error;
        if (!r.object) return nullptr;
        platform::Rect rect = r.object->get<platform::UiRect>()->resolve(engine.canvasSize());
        return engine.hitTest(rect.centre());
    }
};

TEST_F(Access, AGroupIsBoughtWithEnoughMoneyOnly) {
    struct Case {
        int32_t i;
        int32_t money;
        bool bought;
        int32_t moneyAfter;
    };
    const Case cases[] = {
        {1, 10000, true, 0},      {1, 9999, false, 9999},  {2, 25000, true, 0},
        {2, 24999, false, 24999}, {3, 60000, true, 10000}, {4, 100000, true, 0},
        {4, -50, false, -50},     {0, 5000, true, 0},  // the capital's roads, bought again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        buyTrass& access = board();
        const routes::RoadGroup& g = routes::roadGroups()[size_t(c.i)];
        const int32_t flag = g.bought;
        Main::Money = c.money;
        access.BuyTrass(c.i);
        EXPECT_EQ(Main::money, c.moneyAfter);
        EXPECT_EQ(store.getInt("money", -1), c.moneyAfter);
        EXPECT_EQ(int32_t(g.bought), flag + (c.bought ? 1 : 0));
        EXPECT_EQ(store.getInt(std::string(g.bought.key()), -1), flag + (c.bought ? 1 : 0));
        EXPECT_EQ(shown("Zagruzka/NotEnoughMoneyC"), !c.bought);
        ok("frames 1");
        EXPECT_EQ(shown("Zagruzka/" + std::string(g.button)), !routes::groupOwned(g.trass));
        access.Close();
        EXPECT_FALSE(shown("Zagruzka/NotEnoughMoneyC"));
    }
}

TEST_F(Access, OnlyTheFiveGroupsAreForSaleAndNothingLowersAFlag) {
    buyTrass& access = board();
    Main::Money = INT_MAX;
    for (int32_t i : {-1, 5, 99, INT_MIN}) access.BuyTrass(i);
    EXPECT_EQ(Main::money, INT_MAX);
    EXPECT_FALSE(shown("Zagruzka/NotEnoughMoneyC"));
    access.BuyTrass(2);
    access.BuyTrass(2);
    EXPECT_EQ(Main::buyT3, 2);
    ok("frames 1");
    EXPECT_TRUE(routes::groupOwned(3));
    EXPECT_FALSE(shown("Zagruzka/Trass3Buy"));
    Main::BuyT4 = INT_MAX;
    access.BuyTrass(3);
    EXPECT_EQ(Main::buyT4, INT_MAX);  // stays owned rather than wrapping round
}

// From Blizkiy the capital's road is open and the roads west are not: their offers sit under
// the group's cover until it is bought.
TEST_F(Access, AClosedRoadsOffersCannotBeTakenUntilItsGroupIsBought) {
    board("BLIZKIY");
    ok("frames 1");
    for (const char* dest : {"Pustosh", "Pribreghniy"}) {
        const std::string lock = std::string("Zagruzka/offers") + dest + "/lockBLIZKIY";
        EXPECT_TRUE(shown(lock)) << dest;
        for (const char* kind : {"", "C", "Z"}) {
            const std::string offer = std::string("Zagruzka/") + dest + kind;
            platform::Button* pressed = fingerAt(offer);
            ASSERT_NE(pressed, nullptr);
            EXPECT_EQ(pressed->object().name, "lockBLIZKIY") << offer;
        }
    }
    EXPECT_FALSE(shown("Zagruzka/offersStolica/lockBLIZKIY"));
    // The capital's offers are in reach wherever one is shown.
    for (const char* kind : {"", "C", "Z"}) {
        const std::string offer = std::string("Zagruzka/Stolica") + kind;
        if (!shown(offer)) continue;
        EXPECT_EQ(fingerAt(offer)->object().name, "Stolica" + std::string(kind));
    }
    // The cover sells the group: not enough money first, then enough.
    Main::Money = 100;
    ok("tap Zagruzka/offersPustosh/lockBLIZKIY");
    EXPECT_TRUE(shown("Zagruzka/NotEnoughMoneyC"));
    ok("tap Zagruzka/NotEnoughMoneyC/Close");
    Main::Money = 50000;
    ok("tap Zagruzka/offersPustosh/lockBLIZKIY");
    EXPECT_EQ(Main::buyT4, 1);
    EXPECT_EQ(Main::money, 0);
    ok("frames 1");
    EXPECT_FALSE(shown("Zagruzka/offersPustosh/lockBLIZKIY"));
    EXPECT_FALSE(shown("Zagruzka/offersPribreghniy/lockBLIZKIY"));
    for (const char* kind : {"", "C", "Z"}) {
        const std::string offer = std::string("Zagruzka/Pustosh") + kind;
        if (!shown(offer)) continue;
        EXPECT_EQ(fingerAt(offer)->object().name, "Pustosh" + std::string(kind));
    }
}

// The same destination from another city lies under that city's road's cover.
TEST_F(Access, ACoverBelongsToTheRoadFromTheCurrentCity) {
    Main::BuyT4 = 1;
    board("PUSTOSH");
    ok("frames 1");
    EXPECT_FALSE(shown("Zagruzka/offersBlizkiy/lockPUSTOSH"));  // group 4, bought
    EXPECT_TRUE(shown("Zagruzka/offersBronto/lockPUSTOSH"));    // group 5, not
    EXPECT_FALSE(shown("Zagruzka/offersBronto/lockPRIBREGHNIY"));
    EXPECT_FALSE(shown("Zagruzka/offersStolica"));  // no road from here
}

// ---- the cargo marker ----

TEST_F(Access, EveryVehicleTemplatesLoadCarriesTheMarker) {
    engine.registerScene(90, "Yard", [](platform::Scene&) {});
    ok("load 90");
    for (int n = 1; n <= 57; ++n) {
        SCOPED_TRACE(n);
        for (const platform::Prefab& prefab :
             {content::vehiclePrefab(n), content::vehiclePreviewPrefab(n)}) {
            auto& v = engine.activeScene()->instantiate(prefab, {0, 0, 0});
            std::vector<cargo_type*> markers = v.getAllInChildren<cargo_type>();
            ASSERT_EQ(markers.size(), 1u);
            EXPECT_EQ(markers[0]->cargo.get(), &markers[0]->object());
            EXPECT_EQ(markers[0]->object().name, "cargo");
            v.destroy();
        }
    }
}

TEST_F(Access, AVehicleMadeWhileTheGarageIsOpenStaysEmpty) {
    engine.registerScene(90, "Yard", [](platform::Scene&) {});
    ok("load 90");
    auto load = [&](int n) -> platform::SceneObject& {
        auto& v = engine.activeScene()->instantiate(content::vehiclePreviewPrefab(n), {0, 0, 0});
        return *v.getAllInChildren<cargo_type>()[0]->cargo;
    };
    Main::CargoCondition = 0;
    auto& empty = load(5);
    ok("frames 1");
    Main::CargoCondition = 1;
    ok("frames 1");
    EXPECT_FALSE(empty.activeSelf());  // read once, on its first frame
    auto& loaded = load(17);
    ok("frames 1");
    EXPECT_TRUE(loaded.activeSelf());
    Main::CargoCondition = 0;
    ok("frames 1");
    EXPECT_TRUE(loaded.activeSelf());
}

// In the hub the garage's previews stand empty; on the road the load shows.
TEST_F(Access, TheGarageShowsItsVehiclesEmptyAndTheRoadLoaded) {
    visitHub();
    ok("tap Menu/ShowGarag");
    ok("tap Garag/Gcar1");
    ok("frames 1");
    EXPECT_EQ(run("shown cargo"), "ok false");
    ok("tap CloseGarag");
    EXPECT_EQ(Main::cargo_condition, 1);
    ok("load 1");
    ok("frames 2");
    EXPECT_EQ(run("shown cargo"), "ok true");
}

}  // namespace
