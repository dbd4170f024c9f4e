// The stations' panels as content builds them: every numbered part the station refers to is
// there under its own name, and the panels work in a scene of their own, as the road places them.

#include "content/service/station_panels.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "content/ui_kit.h"
#include "platform/audio.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "service/fuel_station.h"
#include "service/parts_tables.h"
#include "service/service_station.h"
#include "support/fresh_state.h"

using namespace platform;

namespace {

// Both panels are built into one scene next to the two state objects, with no station scene around
// them. The close callbacks only count, which lets a test tell that a button reached its callback
// exactly once.
class StationPanels : public ::testing::Test, protected test_support::FreshState {
protected:
    void SetUp() override {
        // The store is set before the scene starts, so it is already in place when Main and
        // Dvigateli are created.
        engine.setStore(&store);
        engine.registerScene(1, "Roadside", [this](Scene& s) {
            s.createObject("Main").add<Main>();
            s.createObject("Dvigateli").add<Dvigateli>();
            SceneObject& canvas = content::ui::canvas(s);
            fuel = &content::buildFuelStationPanel(canvas, [this] { ++fuelClosed; });
            service = &content::buildServiceStationPanel(canvas, [this] { ++serviceClosed; });
        });
        engine.startScene("Roadside");
        engine.runFrame();
    }

    // Taps a button by its console path, as a finger would.
    void tap(const std::string& path) {
        auto r = Console::resolve(*engine.activeScene(), path);
        // A failed ASSERT leaves only this helper, not the test that called it, so the steps after
        // a failed tap still run and may report follow-up failures.
        ASSERT_TRUE(r.object) << r.error;
        auto* button = r.object->get<Button>();
        // The button must be visible through all its parents. A test therefore has to open the
        // panels in the order a player would, or the tap fails here.
        ASSERT_TRUE(button && r.object->activeInHierarchy()) << path;
        button->onTap();
        engine.runFrame();
    }

    // The store belongs to the base class, so it is built before the engine and destroyed after
    // it. The engine never holds a pointer to a store that is gone.
    Engine engine{test_support::headlessConfig()};
    SceneObject* fuel = nullptr;
    SceneObject* service = nullptr;
    int fuelClosed = 0, serviceClosed = 0;
};

TEST_F(StationPanels, EveryNumberedPartIsThereUnderItsName) {
    const Sto& sto = *service->get<Sto>();
    auto check = [](std::span<SceneObject* const> objects, service::Family family,
                    const std::string& name) {
        for (size_t n = 0; n < objects.size(); ++n) {
            // Slot 0 is unused and some numbers in between are not sold. selectionOf returns 0 for
            // those, and their slots must stay null, so code that walks these arrays has to check
            // for null.
            const bool offered = n > 0 && service::selectionOf(family, int(n)) != 0;
            if (!offered) {
                EXPECT_EQ(objects[n], nullptr) << name << n;
                continue;
            }
            ASSERT_NE(objects[n], nullptr) << name << n;
            EXPECT_EQ(objects[n]->name, name + std::to_string(n));
        }
    };
    check(sto.NKol, service::Family::Pads, "NKol");
    check(sto.PKol, service::Family::Pads, "PKol");
    check(sto.NBak, service::Family::Tanks, "NBak");
    check(sto.PBak, service::Family::Tanks, "PBak");
    check(sto.NRes, service::Family::Springs, "NRes");
    check(sto.PRes, service::Family::Springs, "PRes");
    check(sto.NMot, service::Family::Engines, "NMot");
    check(sto.PMot, service::Family::Engines, "PMot");
    check(sto.Motor, service::Family::Engines, "Motor");
    // Pad markers stand for the three levels and not for the parts on sale, so they are checked by
    // number and not against the Pads family.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(sto.Kolodka[size_t(n)]->name, "Kolodka" + std::to_string(n));
}

TEST_F(StationPanels, TheyWorkInAnySceneAndCloseThroughTheirCallback) {
    fuel->setActive(true);
    // This leaves 10 litres free in the 70 litre tank. At 40 a litre the fill costs 400, which is
    // the sum and the "10L" expected below.
    Main::FuelIzh2715 = 60;
    engine.runFrame();
    tap("AZS/Buytoplivo");
    // The nozzle is out and the pump is heard while it runs.
    SceneObject* pump = fuel->get<Azsscript>()->azsSound;
    EXPECT_TRUE(pump->activeInHierarchy());
    EXPECT_TRUE(pump->get<AudioSource>()->isPlaying());
    // Filling goes on over several frames. The pump object must switch itself off once the tank is
    // full, with no second tap.
    for (int f = 0; f < 12; ++f) engine.runFrame();
    EXPECT_FALSE(pump->activeInHierarchy());
    EXPECT_EQ(Main::money, 5000 - 10 * 40);
    EXPECT_EQ(fuel->get<Azsscript>()->litritext->text, "10L");
    tap("CloseAZS");
    EXPECT_EQ(fuelClosed, 1);
    EXPECT_EQ(fuel->get<Azsscript>()->pumped(), 0) << "closing restarts the counters";

    // The station's close button also puts its shop away for the next visit.
    service->setActive(true);
    engine.runFrame();
    // The three taps build on each other: the shop has to be open before the pad page can be, and
    // that page before part 2 can be picked.
    tap("AvtoServise/ShowMagazin");
    tap("AvtoServise/ShowKol");
    tap("AvtoServise/NKol2");
    tap("CloseAvtoServise");
    EXPECT_EQ(serviceClosed, 1);
    const Sto& sto = *service->get<Sto>();
    // The checks use activeSelf because a hidden parent would make activeInHierarchy false anyway.
    // Only the panels' own flags show that they will still be closed when the station is shown
    // again.
    EXPECT_FALSE(sto.PanelMagazina->activeSelf());
    EXPECT_FALSE(sto.PanelBuyKol->activeSelf());
    EXPECT_FALSE(sto.PKol[2]->activeSelf());
}

}  // namespace
