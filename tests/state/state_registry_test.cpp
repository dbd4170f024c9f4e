/*
 * Checks the registry that reaches the game's state by field name: its contents, its typed reads,
 * and its writes from text. Main and Dvigateli hold the values; the registry lists their fields
 * with owner, kind and type, and the tests compare what it reports with the state and with the
 * store. A write is parsed for the field's type and then goes through the same property the game
 * uses, so a stored field changes in the state and the store together. Constants can be read but
 * refuse a write.
 */
#include "state/state_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/store.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "support/fresh_state.h"

namespace {

using platform::StoreType;
using platform::StoreValue;
using registry::FieldKind;
using registry::SetResult;

// Adds nothing to FreshState, whose `store` the tests inspect.
class StateRegistryTest : public ::testing::Test, protected test_support::FreshState {};

// The totals have to be updated whenever a field is added or removed. They add up by kind: Main's
// 424 are 390 persisted, 33 constants and one held only in the field, score; the powertrain's 116
// are 112 and 4.
TEST_F(StateRegistryTest, HoldsEveryFieldOnceWithItsKind) {
    struct Counts {
        int all = 0, persisted = 0, loaded = 0, constants = 0;
    };
    Counts main, powertrain;
    std::set<std::string_view> names;
    for (const registry::StateField& f : registry::fields()) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name << " twice";
        Counts& c = f.owner == "Main" ? main : powertrain;
        ++c.all;
        // A NotLoaded field counts as persisted but not as loaded. Main has one, contrGruz, hence
        // 390 against 389.
        c.persisted += f.kind == FieldKind::Stored || f.kind == FieldKind::NotLoaded;
        c.loaded += f.kind == FieldKind::Stored;
        c.constants += f.kind == FieldKind::Constant;
        // Constants are the one kind without a setter.
        EXPECT_EQ(f.hasSetter(), f.kind != FieldKind::Constant);
        EXPECT_EQ(platform::storeTypeOf(f.value()), f.type) << f.name;
    }
    // The career ledger's eleven keys come on top of the rest.
    constexpr int kLedger = 11;
    // So do the settings: two levels, the hints switch and the five hints' seen-flags.
    constexpr int kSettings = 8;
    EXPECT_EQ(main.all, 424 + kLedger + kSettings);
    EXPECT_EQ(main.persisted, 390 + kLedger + kSettings);
    EXPECT_EQ(main.loaded, 389 + kLedger + kSettings);
    EXPECT_EQ(main.constants, 33);
    EXPECT_EQ(powertrain.all, 116);
    EXPECT_EQ(powertrain.persisted, 112);
    EXPECT_EQ(powertrain.loaded, 112);
    EXPECT_EQ(powertrain.constants, 4);

    EXPECT_EQ(registry::find("contrGruz")->kind, FieldKind::NotLoaded);
    EXPECT_EQ(registry::find("score")->kind, FieldKind::FieldOnly);
    EXPECT_EQ(registry::find("Money"), nullptr) << "properties are not fields";
}

TEST_F(StateRegistryTest, LooksUpTypeAndValue) {
    EXPECT_EQ(registry::fieldType("money"), StoreType::Int);
    EXPECT_EQ(registry::fieldType("cost"), StoreType::Float);
    EXPECT_EQ(registry::fieldType("toplivoIzh"), StoreType::String);
    EXPECT_EQ(registry::fieldType("pricetoplivoM"), StoreType::Float);
    EXPECT_EQ(registry::fieldType("nosuch"), std::nullopt);

    EXPECT_EQ(registry::value("pricetoplivoD"), StoreValue{45.0f});
    EXPECT_FALSE(registry::find("priceCar5")->hasSetter());
    // Assigned through the property and read back by field name, which shows that the registry
    // reads the live state.
    Main::NameCity = "TAYGA";
    EXPECT_EQ(registry::value("nameCity"), StoreValue{std::string("TAYGA")});
}

TEST_F(StateRegistryTest, SetParsesForTheFieldsType) {
    const struct {
        const char* name;
        const char* text;
        SetResult result;
        StoreValue after;  // the field's value afterwards
    } cases[] = {
        {"money", "4200", SetResult::Ok, 4200},
        {"money", "+12", SetResult::Ok, 12},
        {"money", "-2147483648", SetResult::Ok, INT32_MIN},
        {"money", "2147483648", SetResult::BadValue, 5000},
        {"money", "12a", SetResult::BadValue, 5000},
        {"money", "1.5", SetResult::BadValue, 5000},
        {"money", "", SetResult::BadValue, 5000},
        {"money", " 1", SetResult::BadValue, 5000},
        {"money", "+-1", SetResult::BadValue, 5000},
        {"cost", "1.5", SetResult::Ok, 1.5f},
        {"cost", "-2e3", SetResult::Ok, -2000.0f},
        {"cost", "7", SetResult::Ok, 7.0f},
        {"cost", "abc", SetResult::BadValue, 0.0f},
        {"cost", "1.5x", SetResult::BadValue, 0.0f},
        {"cost", "nan", SetResult::BadValue, 0.0f},
        {"cost", "inf", SetResult::BadValue, 0.0f},
        {"cost", "1e40", SetResult::BadValue, 0.0f},
        {"nameCity", "", SetResult::Ok, std::string("")},
        {"nameCity", " ГОРОД 1 ", SetResult::Ok, std::string(" ГОРОД 1 ")},
        {"priceCar5", "1", SetResult::NoSetter, 300000},
        {"pricetoplivoB", "1", SetResult::NoSetter, 40.0f},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a key found afterwards was written by this row's set.
        store.clear();
        Main::resetToDefaults();
        EXPECT_EQ(registry::set(c.name, c.text), c.result) << c.name << " = '" << c.text << "'";
        EXPECT_EQ(registry::value(c.name), c.after) << c.name << " = '" << c.text << "'";
        // Only a successful set of a stored field reaches the store.
        EXPECT_EQ(store.hasKey(c.name), c.result == SetResult::Ok) << c.name;
    }
    // Names are case-sensitive: "money" is a field, while "Money" is the property and is unknown
    // here.
    EXPECT_EQ(registry::set("Money", "1"), SetResult::UnknownName);
    EXPECT_EQ(registry::set("nosuch", "1"), SetResult::UnknownName);
}

// One name of each sort: toplivoUaz reaches both the state and the store, whereas score changes in
// the state alone.
TEST_F(StateRegistryTest, SetGoesThroughTheProperty) {
    EXPECT_EQ(registry::set("toplivoUaz", "D"), SetResult::Ok);
    EXPECT_EQ(Dvigateli::toplivoUaz, "D");
    EXPECT_EQ(store.getString("toplivoUaz"), "D");

    EXPECT_EQ(registry::set("score", "7"), SetResult::Ok);
    EXPECT_EQ(Main::score, 7);
    EXPECT_FALSE(store.hasKey("score"));
}

}  // namespace
