/*
 * Checks how the static game state is set up, saved and loaded again. Properties change a field
 * and write its key at once, while Awake on Main and Dvigateli loads the stored keys back, so most
 * tests write, relaunch and compare. The relaunch puts the fields back to their defaults first,
 * which means that a value seen afterwards came either from the store or from the defaults. Some
 * fields break the pattern, being constants, written but not loaded, or not stored at all, and
 * they have tests of their own. The last test walks the registry and covers every field by its
 * kind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/store.h"
#include "state/catalog.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "state/state_registry.h"

namespace {

using platform::StoreValue;

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fields are static and outlive a test, so without this reset a test would start with
        // the values the previous one left.
        freshProcess();
        GameState::attach(&store);
    }
    void TearDown() override {
        // The store is a member of this fixture and is destroyed right after TearDown. It has to
        // be detached first, or the state would keep a pointer to it.
        GameState::attach(nullptr);
        freshProcess();
    }

    static void freshProcess() {
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
    }
    // A new launch: static initial values, then the hub creates the two state objects.
    static void relaunch() {
        freshProcess();
        Main().Awake();
        Dvigateli().Awake();
    }
    // An unknown name is reported as a failure and answered with a default value. The loops that
    // use this can then go on to their next row instead of reading an empty optional.
    static StoreValue valueOf(std::string_view name) {
        auto v = registry::value(name);
        EXPECT_TRUE(v.has_value()) << name;
        return v.value_or(StoreValue{});
    }

    platform::MemoryStore store;
};

TEST_F(GameStateTest, EmptyStoreIsANewGameAndStaysEmpty) {
    relaunch();

    struct Case {
        const char* name;
        StoreValue expected;
    };
    // The comparison covers the type as well as the value, so a whole number here stands for an
    // int field and a float field needs the f suffix.
    const Case cases[] = {
        {"money", 5000},
        {"bank_xp_kas", 100},
        {"carnumber", 1},
        {"bctg", 1},
        {"cctg", 0},
        {"buyT1", 1},
        {"buyT2", 0},
        {"nameCity", std::string("STOLICA")},
        {"language", std::string("rus")},
        {"carname", std::string("Izh2715")},
        {"xp_kas", 100},
        // Floats exactly as the balance table writes them.
        {"maxSpeedclimber452", -3045.6f},
        {"maxSpeedHarker322", -3426.3f},
        {"maxSpeedzac3201", -2664.9f},
        {"carryingclick", 0.25f},
        // Nominal values that differ from the starting ones.
        {"accelerationUazkomandos", 600.0f},
        {"maxacceleration3", 400.0f},
        {"brakeForceGaz53", 500.0f},
        {"maxbrakeForce5", 1300.0f},
        {"maxbrakeForceclick", 1200.0f},
        {"deaccelerationIzh2715", -280.0f},
        {"kolodkiResMaxAMOF15", 2000.0f},
        {"priceCarVIS515", 3000000},
        {"priceCar5", 300000},
        // Dvigateli
        {"toplivoZil", std::string("D")},
        {"toplivoikarus", std::string("D")},
        {"toplivoliaz", std::string("B")},
        {"dvigVIS516", 22},
        {"dvigAMOF15", 34},
        {"maxfuelzac3201", 210.0f},
        {"kolGazel", 0},
        {"antiradar", 0},
        {"pricetoplivoD", 45.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(valueOf(c.name), c.expected) << c.name;

    // Only the starting car is owned.
    for (const catalog::Item& item : catalog::items()) {
        EXPECT_EQ(item.owned.get(), item.name == "car1" ? "true" : "false") << item.name;
    }
    EXPECT_EQ(Main::activeCarclick, "false");
    // Defaults must stay out of the store. Were they saved on the first load, a later change to a
    // starting value would not reach a player who had already launched the game.
    EXPECT_EQ(store.size(), 0u) << "a load never writes";
}

TEST_F(GameStateTest, PropertiesWriteThroughAndSurviveARelaunch) {
    const int32_t price = 800;
    Main::Money = Main::money - price;
    Main::NameCity = "OZERNIY";
    // The property is read and assigned in one statement: 350 - 0.5 gives the 349.5 expected in
    // the store.
    Main::FuelVIS500 = Main::FuelVIS500 - 0.5f;
    Main::Bctg = 1;  // unchanged, but every set writes
    Dvigateli::ToplivoUaz = "D";
    Dvigateli::Antiradar = 1;
    Dvigateli::MaxfuelIzh = 90.0f;

    EXPECT_EQ(Main::money, 4200);
    EXPECT_EQ(Main::Money, 4200);
    // Each value is stored with the field's own type.
    EXPECT_EQ(store.value("money"), StoreValue{4200});
    EXPECT_EQ(store.value("nameCity"), StoreValue{std::string("OZERNIY")});
    EXPECT_EQ(store.value("fuelVIS500"), StoreValue{349.5f});
    EXPECT_EQ(store.value("bctg"), StoreValue{1});
    EXPECT_EQ(store.value("toplivoUaz"), StoreValue{std::string("D")});
    EXPECT_EQ(store.value("maxfuelIzh"), StoreValue{90.0f});
    // Seven assignments make seven keys, and bctg is one of them although its value did not
    // change. A setter that skipped equal values would leave six.
    EXPECT_EQ(store.size(), 7u);

    relaunch();
    EXPECT_EQ(Main::money, 4200);
    EXPECT_EQ(Main::nameCity, "OZERNIY");
    EXPECT_EQ(Main::fuelVIS500, 349.5f);
    EXPECT_EQ(Dvigateli::toplivoUaz, "D");
    EXPECT_EQ(Dvigateli::antiradar, 1);
    EXPECT_EQ(Dvigateli::maxfuelIzh, 90.0f);
}

TEST_F(GameStateTest, AssigningOnePropertyToAnotherCopiesTheValue) {
    Main::CoinsDolg = 300;
    // Both sides are properties, so a plain member-wise copy could carry the key across too. Only
    // the value may move: Money keeps its own key and its 300 after CoinsDolg goes back to 0.
    Main::Money = Main::CoinsDolg;
    Main::CoinsDolg = 0;
    EXPECT_EQ(Main::money, 300);
    EXPECT_EQ(store.value("money"), StoreValue{300});
    EXPECT_EQ(Main::Money.key(), "money");
}

TEST_F(GameStateTest, ContrGruzIsWrittenButNeverLoadedAndScoreIsNeverStored) {
    Main::ContrGruz = 1;
    Main::Score = 7;
    EXPECT_EQ(store.value("contrGruz"), StoreValue{1});
    EXPECT_EQ(Main::score, 7);
    EXPECT_FALSE(store.hasKey("score"));

    // The key is put there by hand, since the property does not write it. The relaunch must still
    // give 0, which shows that score is not read either.
    store.setInt("score", 9);
    relaunch();
    EXPECT_EQ(Main::contrGruz, 0) << "each launch starts without forbidden cargo";
    EXPECT_EQ(store.getInt("contrGruz"), 1);
    EXPECT_EQ(Main::score, 0);
}

TEST_F(GameStateTest, ConstantsIgnoreTheStoreAndHaveNoSetter) {
    // These checks run at compile time. The last one is the counterpart: a price that can be
    // assigned, showing that the test can also come out true.
    static_assert(!std::is_assignable_v<decltype((Main::PriceCar5)), int32_t>);
    static_assert(!std::is_assignable_v<decltype((Main::CarryingPr13)), float>);
    static_assert(!std::is_assignable_v<decltype((Dvigateli::PricetoplivoD)), float>);
    static_assert(std::is_assignable_v<decltype((Main::PriceCarAMOF15)), int32_t>);

    // Keys with the constants' names are planted with other values. If a constant were ever
    // loaded, the relaunch would bring in 1 or 99 instead of the fixed number.
    store.setInt("priceCar5", 1);
    store.setInt("pricePr13", 1);
    store.setFloat("carryingpr6", 99.0f);
    store.setFloat("pricetoplivoD", 1.0f);
    relaunch();
    EXPECT_EQ(Main::PriceCar5, 300000);
    EXPECT_EQ(Main::PricePr13, 120000);
    EXPECT_EQ(Main::Carryingpr6, 5.0f);
    EXPECT_EQ(Dvigateli::PricetoplivoD, 45.0f);
}

TEST_F(GameStateTest, LoadTakesStoredValuesUncheckedButSkipsWrongTypes) {
    struct Case {
        const char* name;
        StoreValue stored;
        StoreValue loaded;
    };
    // The third column is what the field holds after loading. An int stored under a float field
    // counts as a wrong type and is not converted, so fuelUaz stays at 60 although 10 is stored.
    const Case cases[] = {
        // Nothing is validated or clamped.
        {"money", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
        {"fuelGaz53", -5.0f, -5.0f},
        {"carnumber", 99, 99},
        {"nameCity", std::string(""), std::string("")},
        {"toplivoIzh", std::string("AI80"), std::string("AI80")},
        // Keys are independent: each field takes its own.
        {"deaccelerationUaz", -1.0f, -1.0f},
        {"accelerationUaz", 123.0f, 123.0f},
        // A key held with another type leaves the field as it was.
        {"bctg", std::string("lots"), 1},
        {"fuelUaz", 10, 60.0f},
        {"language", 3, std::string("rus")},
        {"dvigIzh", 2.0f, 1},
    };
    // The values go straight into the store because a property would write the field's own type
    // and could not produce the mismatched rows.
    for (const Case& c : cases) store.setValue(c.name, c.stored);
    relaunch();
    for (const Case& c : cases) EXPECT_EQ(valueOf(c.name), c.loaded) << c.name;
}

// Sets every settable field through its property with a value of its own, checks that exactly its
// own key is written, then relaunches and checks what comes back.
TEST_F(GameStateTest, EveryFieldRoundTripsUnderItsOwnKey) {
    std::vector<StoreValue> written;
    int n = 0;
    // Each field gets a value made from its position: the 7th would be 7, 7.5 or "v7" depending on
    // its type. Different values show up a field that is loaded from another field's key.
    for (const registry::StateField& f : registry::fields()) {
        ++n;
        std::string text = std::to_string(n);
        StoreValue v;
        switch (f.type) {
            case platform::StoreType::Int:
                v = n;
                break;
            case platform::StoreType::Float:
                text += ".5";
                v = n + 0.5f;
                break;
            case platform::StoreType::String:
                text = "v" + text;
                v = text;
                break;
        }
        // The value is kept even for fields without a setter, so that written stays in step with
        // the registry when the second loop walks both by index.
        written.push_back(v);
        if (!f.hasSetter()) continue;

        const size_t before = store.size();
        ASSERT_EQ(f.set(text), registry::SetResult::Ok) << f.name;
        EXPECT_EQ(f.value(), v) << f.name;
        if (f.kind == registry::FieldKind::FieldOnly) {
            EXPECT_EQ(store.size(), before) << f.name;
        } else {
            // One more key than before proves that the key is new. If two fields shared a key, the
            // second would overwrite it and the count would not grow.
            EXPECT_EQ(store.size(), before + 1) << f.name;
            EXPECT_EQ(store.value(f.name), v) << f.name;
        }
    }

    relaunch();
    size_t i = 0;
    for (const registry::StateField& f : registry::fields()) {
        const StoreValue& v = written[i++];
        if (f.kind == registry::FieldKind::Stored) {
            EXPECT_EQ(f.value(), v) << f.name << " is loaded";
        } else {
            // Constants, fields that are not stored and fields that are only written must not come
            // back with the test value. This needs their default to differ from the number they
            // got above, and adding a field to the registry shifts the numbers of those after it.
            EXPECT_NE(f.value(), v) << f.name << " is not loaded";
        }
    }
}

}  // namespace
