// The fuel station: one unit a frame, paid and stored as it is pumped, until the tank is full or
// the money is short.

#include "service/fuel_station.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "support/fresh_state.h"

using namespace platform;

namespace {

// Fixture for the station's tests. SetUp only registers the scene, so a test has to call open()
// before it touches azs. The `store` the tests read and write is inherited from FreshState.
class FuelStationTest : public ::testing::Test, protected test_support::FreshState {
protected:
    // Builds the smallest scene the component can run in: the two state components, the panel, and
    // a child object for each reference the script holds. The builder runs on each startScene, so
    // a second open() in the same test gets a new Azsscript with its counters at zero.
    void SetUp() override {
        engine = std::make_unique<Engine>(test_support::headlessConfig());
        engine->registerScene(0, "AZS", [this](Scene& s) {
            s.createObject("Main").add<Main>();
            s.createObject("Dvigateli").add<Dvigateli>();
            auto& panel = s.createObject("AZS");
            azs = &panel.add<Azsscript>();
            auto child = [&](const char* name) { return &s.createObject(name, &panel); };
            azs->M = child("M");
            azs->B = child("B");
            azs->G = child("G");
            azs->D = child("D");
            azs->NotMoney = child("NotMoney");
            // Hidden here, like azsSound below, so that a test finding either one active knows the
            // pump showed it.
            azs->NotMoney->setActive(false);
            azs->fuelstrelka = child("fuelstrelka");
            azs->azsSound = child("azsSound");
            azs->azsSound->setActive(false);
            azs->litritext = &child("litritext")->add<Label>();
            azs->dengitext = &child("dengitext")->add<Label>();
        });
    }

    // Opens the station on a fresh save holding these values and runs its first frame.
    void open(int32_t money, float fuel, const char* kind = "B", int32_t carnumber = 1) {
        // The arguments go into the store, not the state: the started scene reads them back as it
        // would a save. They must therefore be written before startScene. Clearing the store first
        // keeps keys from an earlier case in the same test out of this one.
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
        store.clear();
        store.setInt("money", money);
        store.setInt("carnumber", carnumber);
        store.setFloat("fuelIzh2715", fuel);
        store.setString("toplivoIzh", kind);
        engine->startScene("AZS");
        engine->runFrame();
    }

    void frames(int n) {
        for (int f = 0; f < n; ++f) engine->runFrame();
    }

    // Both counters in one string, such as "60L 2400R", so a single comparison checks units and
    // roubles together.
    std::string labels() const { return azs->litritext->text + " " + azs->dengitext->text; }

    std::unique_ptr<Engine> engine;
    // Owned by the scene. Null until the first open(), and pointed at a new component by each
    // later one.
    Azsscript* azs = nullptr;
};

TEST_F(FuelStationTest, AFillPumpsUntilTheTankIsFullOrTheMoneyIsShort) {
    struct Case {
        const char* what;
        int32_t money;
        float fuel;
        const char* kind;
        int32_t moneyAfter;
        float fuelAfter;
        const char* labels;
        bool notMoney;
    };
    // The price of a unit follows from the rows: B costs 40, D 45, M 16 and G 23. A unit is pumped
    // while the fuel is below 70, so 10.5 goes up to 69.5 and then once more to 70.5. With 100
    // roubles, D sells two units (100, 55, 10) and stops because 10 is less than 45.
    const Case cases[] = {
        {"full fill of B", 5000, 10, "B", 2600, 70, "60L 2400R", false},
        {"half a unit over the size", 5000, 10.5f, "B", 2600, 70.5f, "60L 2400R", false},
        {"short of money for D", 100, 10, "D", 10, 12, "2L 90R", true},
        {"exactly the price buys the unit", 80, 68, "B", 0, 70, "2L 80R", false},
        {"methane", 5000, 60, "M", 4840, 70, "10L 160R", false},
        {"propane", 5000, 60, "G", 4770, 70, "10L 230R", false},
        {"a full tank pumps nothing", 5000, 70, "B", 5000, 70, "0L 0R", false},
        {"no money at all", 0, 10, "B", 0, 10, "0L 0R", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.money, c.fuel, c.kind);
        azs->Buytoplivo();
        // The longest fill here is 60 units and needs 61 frames, the last one to notice the full
        // tank, so 70 frames finish every case.
        frames(70);
        EXPECT_EQ(Main::money, c.moneyAfter);
        EXPECT_FLOAT_EQ(Main::fuelIzh2715, c.fuelAfter);
        EXPECT_FLOAT_EQ(store.getFloat("fuelIzh2715"), c.fuelAfter);
        EXPECT_EQ(store.getInt("money"), c.moneyAfter);
        EXPECT_EQ(labels(), c.labels);
        // The notice depends on why the pump stopped, not on the money left: 80 roubles run down
        // to 0 on a tank that is just full, and nothing is shown.
        EXPECT_EQ(azs->NotMoney->activeSelf(), c.notMoney);
        EXPECT_FALSE(azs->pumping());
        EXPECT_FALSE(azs->azsSound->activeSelf());
    }
}

// Follows one fill frame by frame, so that a station charging or saving only at the end of the
// fill would fail.
TEST_F(FuelStationTest, EachUnitIsPaidAndStoredInTheFrameThatPumpsIt) {
    open(5000, 10);
    azs->Buytoplivo();
    frames(1);
    EXPECT_EQ(store.getInt("money"), 4960);
    EXPECT_FLOAT_EQ(store.getFloat("fuelIzh2715"), 11);
    EXPECT_TRUE(azs->azsSound->activeSelf());
    frames(29);
    EXPECT_EQ(labels(), "30L 1200R");
    EXPECT_FLOAT_EQ(store.getFloat("fuelIzh2715"), 40);
    // The needle turns in proportion to the fill, down to -102 degrees when full: 40 of 70 gives
    // about -58.3.
    EXPECT_NEAR(azs->fuelstrelka->localRotation(), 40.0f / 70 * -102, 1e-3);
    frames(30);
    EXPECT_TRUE(azs->pumping()) << "the frame after the last unit ends the fill";
    frames(1);
    EXPECT_FALSE(azs->pumping());
    EXPECT_FALSE(azs->azsSound->activeSelf());
    EXPECT_NEAR(azs->fuelstrelka->localRotation(), -102, 1e-3);
}

TEST_F(FuelStationTest, KindIndicatorsAndPrices) {
    struct Case {
        const char* kind;
        const char* shown;  // the one indicator shown, or "" for none
    };
    // The buses' engines name petrol "AI80" and diesel "Dizel": they light petrol and diesel.
    const Case cases[] = {{"M", "M"},    {"B", "B"},     {"G", "G"},     {"D", "D"},
                          {"AI80", "B"}, {"Dizel", "D"}, {"КЕРОСИН", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        open(5000, 10, c.kind);
        std::string shown;
        // The order of this list fixes the order of the letters in `shown`, hence "MBGD" when all
        // four are lit.
        for (SceneObject* o : {azs->M.get(), azs->B.get(), azs->G.get(), azs->D.get()})
            if (o->activeSelf()) shown += o->name;
        // The scene shows all four until the first frame decides; a kind no pump sells decides
        // none.
        EXPECT_EQ(shown, std::string(c.shown).empty() ? "MBGD" : c.shown);
    }
}

TEST_F(FuelStationTest, TheBusesKindsArePaidAtThePriceOfWhatTheyBurn) {
    // "AI80" is petrol at 40 a unit, "Dizel" diesel at 45, whatever was on the forecourt before.
    open(5000, 60, "AI80");
    azs->Buytoplivo();
    frames(20);
    EXPECT_EQ(Main::money, 5000 - 10 * 40);
    open(5000, 60, "M");
    // Changes the kind while the station is open. The frame that follows lets the station take up
    // the new kind before the purchase; at the methane price of 16 the ten units would cost 160,
    // not 450.
    Dvigateli::ToplivoIzh = "Dizel";
    frames(1);
    azs->Buytoplivo();
    frames(20);
    EXPECT_EQ(Main::money, 5000 - 10 * 45);
    EXPECT_TRUE(azs->D->activeSelf());
}

TEST_F(FuelStationTest, NoVehicleStopsThePumpAndTakesNothing) {
    // The car sold (or a number outside the catalog) while the pump runs: the fill stops where
    // it is, and a new one does not start.
    for (int32_t n : {0, 58, -3, 1000}) {
        SCOPED_TRACE(n);
        open(5000, 10);
        azs->Buytoplivo();
        frames(5);
        EXPECT_EQ(Main::money, 5000 - 5 * 40);
        Main::CarNumber = n;
        frames(1);
        // With no vehicle all four indicators go out, unlike an unknown kind of fuel, which leaves
        // them as they were.
        for (SceneObject* o : {azs->M.get(), azs->B.get(), azs->G.get(), azs->D.get()})
            EXPECT_FALSE(o->activeSelf());
        EXPECT_FALSE(azs->pumping());
        EXPECT_FALSE(azs->azsSound->activeSelf());
        azs->Buytoplivo();
        // Long enough to pump the 55 units still missing, so a fill that wrongly started would
        // show in the money and the fuel.
        frames(70);
        EXPECT_EQ(Main::money, 5000 - 5 * 40);
        EXPECT_FLOAT_EQ(Main::fuelIzh2715, 15);
        // Number 58 has fuel of its own in fuelclick, which must not be filled either.
        EXPECT_FLOAT_EQ(Main::fuelclick, 8);
        EXPECT_EQ(azs->fillRefusal(), Refusal::NoVehicle);
    }
}

TEST_F(FuelStationTest, TheFillButtonIsOfferedOnlyWhenItWouldPumpSomething) {
    struct Case {
        const char* what;
        float fuel;
        bool owned;
        Refusal why;
    };
    const Case cases[] = {
        {"half empty", 35, true, Refusal::None},
        {"half a unit short", 69.5f, true, Refusal::None},
        {"full", 70, true, Refusal::NotNeeded},
        {"over full", 70.5f, true, Refusal::NotNeeded},
        {"the car named is sold", 35, false, Refusal::NoVehicle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(5000, c.fuel);
        // CarNumber stays 1; only the ownership flag, kept as the text "true" or "false", changes.
        // A number naming a car that isn't owned counts as no vehicle.
        Main::ActiveCar1 = std::string(c.owned ? "true" : "false");
        frames(1);
        EXPECT_EQ(azs->fillRefusal(), c.why);
    }
}

TEST_F(FuelStationTest, AFillIsQuotedInWholeUnitsRoundedUp) {
    // What the panel says a fill costs is what the pump takes: whole units, each at the price
    // cut to whole roubles.
    struct Case {
        float fuel, size, price;
        int32_t units;
        int64_t cost;
    };
    // Examples: 59.5 missing units round up to 60, and a price of 45.9 is cut to 45 before
    // multiplying. A tank of no size quotes zero. For the huge tank the units stop at INT32_MAX,
    // and the cost, 96636764115, needs 64 bits.
    const Case cases[] = {
        {10, 70, 40, 60, 2400},
        {10.5f, 70, 40, 60, 2400},
        {69.9f, 70, 45.9f, 1, 45},
        {70, 70, 40, 0, 0},
        {71, 70, 40, 0, 0},
        {0, 0, 40, 0, 0},
        {0, 1e12f, 45, INT32_MAX, int64_t{INT32_MAX} * 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fuel) + " of " + std::to_string(c.size));
        const service::FillQuote q = service::fillQuote(c.fuel, c.size, c.price);
        EXPECT_EQ(q.units, c.units);
        EXPECT_EQ(q.cost, c.cost);
    }
    // Ties the quote to the pump: the same 10.5 units in a tank of 70 must take from the money
    // exactly what was quoted.
    open(5000, 10.5f);
    azs->Buytoplivo();
    frames(70);
    EXPECT_EQ(5000 - Main::money, service::fillQuote(10.5f, 70, 40).cost);
}

// Fuel divided by a size of zero would be NaN for an empty tank and infinite for 5 units. Both are
// tried, and the needle has to stay at exactly 0.
TEST_F(FuelStationTest, ATankOfNoSizeReadsEmptyAndFillsNothing) {
    open(5000, 10);
    Dvigateli::MaxfuelIzh = 0;
    Main::FuelIzh2715 = 0;
    frames(1);
    azs->Buytoplivo();
    frames(5);
    EXPECT_EQ(Main::money, 5000);
    EXPECT_EQ(azs->fuelstrelka->localRotation(), 0);
    Main::FuelIzh2715 = 5;
    frames(1);
    EXPECT_EQ(azs->fuelstrelka->localRotation(), 0);
    EXPECT_EQ(labels(), "0L 0R");
}

TEST_F(FuelStationTest, CountersAddUpAcrossFillsUntilCloseAZS) {
    open(5000, 60);
    azs->Buytoplivo();
    // Ten units and the frame that ends the fill take 11 frames, so the pump has stopped before
    // the fuel is changed.
    frames(12);
    EXPECT_EQ(labels(), "10L 400R");
    Main::FuelIzh2715 = 65;  // driven a little
    frames(1);
    azs->Buytoplivo();
    frames(7);
    EXPECT_EQ(labels(), "15L 600R");

    // Closing restarts the counters; a fill in progress goes on and counts from 0.
    Main::FuelIzh2715 = 40;
    frames(1);
    azs->Buytoplivo();
    frames(10);
    azs->CloseAZS();
    EXPECT_EQ(azs->pumped(), 0);
    frames(1);
    EXPECT_EQ(labels(), "1L 40R");
    frames(4);
    EXPECT_EQ(labels(), "5L 200R");
    frames(20);
    // Of the 30 units this fill pumps, the ten before CloseAZS are no longer counted; the tank
    // still reaches 70.
    EXPECT_EQ(labels(), "20L 800R");
    EXPECT_FLOAT_EQ(Main::fuelIzh2715, 70);
}

}  // namespace
