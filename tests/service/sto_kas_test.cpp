// The special vehicle's service window: which parts it calls worn, what it says of them and which
// of its two buttons it shows.

#include "service/sto_kas.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine.h"
#include "platform/scene.h"
#include "service/parts_tables.h"
#include "support/fresh_state.h"

namespace {

// Fixture for the wear rules, which are checked on vehicle 57. vehicle() dereferences the lookup
// directly, so it relies on servedModel knowing that number.
class StoKas : public ::testing::Test, protected test_support::FreshState {
protected:
    const catalog::ModelView& vehicle() { return *service::servedModel(57); }
};

// A part is worn only when its current life is strictly below its maximum: 14999 of 15000 is worn,
// 20000 of 15000 is not. A comparison with NaN is false, so a damaged save reads as not worn,
// whichever side holds the NaN.
TEST_F(StoKas, APartIsWornWhileItsLifeIsBelowItsFullLife) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float motorMax, motorCurr, padsMax, padsCurr;
        bool engine, pads;
        const char* verdict;
    };
    const Case cases[] = {
        {"new", 15000, 15000, 3000, 3000, false, false, "Машина в порядке: ремонт не нужен."},
        {"engine one km short", 15000, 14999, 3000, 3000, true, false, "Нужен ремонт: двигатель."},
        {"pads worn out", 15000, 15000, 3000, 0, false, true, "Нужен ремонт: колодки."},
        {"both", 15000, 100, 3000, 2999, true, true, "Нужен ремонт: двигатель и колодки."},
        {"more life than full", 15000, 20000, 3000, 4000, false, false,
         "Машина в порядке: ремонт не нужен."},
        {"not a number in the save", nan, 100, 3000, nan, false, false,
         "Машина в порядке: ремонт не нужен."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The view is const, yet its fields can be assigned; each row sets all four, so nothing
        // carries over from the row before.
        const catalog::ModelView& v = vehicle();
        v.motorResMax = c.motorMax;
        v.motorResCurr = c.motorCurr;
        v.kolodkiResMax = c.padsMax;
        v.kolodkiResCurr = c.padsCurr;
        const KasWear wear = kasWear(v);
        EXPECT_EQ(wear.engine, c.engine);
        EXPECT_EQ(wear.pads, c.pads);
        EXPECT_EQ(kasVerdict(wear), c.verdict);
    }
}

// Calls showKasRepair directly and runs no frame, so the buttons can be created and attached by
// hand after the scene has started.
TEST_F(StoKas, OffersTheRepairOnlyWhileAPartIsWorn) {
    platform::Engine engine{test_support::headlessConfig()};
    engine.registerScene(1, "Window",
                         [](platform::Scene& s) { s.createObject("STO_KAS").add<STO_KAS>(); });
    engine.startScene("Window");
    platform::Scene& scene = *engine.activeScene();
    STO_KAS& kas = *scene.find("STO_KAS")->get<STO_KAS>();
    kas.btnRemont = &scene.createObject("btnRemont");
    kas.btnInstalled = &scene.createObject("btnInstalled");

    for (const KasWear wear : {KasWear{true, false}, KasWear{false, true}, KasWear{true, true}}) {
        showKasRepair(kas, wear);
        EXPECT_TRUE(kas.btnRemont->activeSelf());
        EXPECT_FALSE(kas.btnInstalled->activeSelf());
    }
    // Comes after the worn cases on purpose: the repair button is showing by now, so this also
    // checks that the two buttons swap back. A default KasWear has no part worn.
    showKasRepair(kas, KasWear{});
    EXPECT_FALSE(kas.btnRemont->activeSelf());
    EXPECT_TRUE(kas.btnInstalled->activeSelf());
}

}  // namespace
