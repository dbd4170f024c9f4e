/*
 * Checks the lookups that lead from a car number or a shop item to its model, trailer, price and
 * load capacity. A view holds references to the properties of Main and Dvigateli instead of
 * copies, so the tests write through a view and then read the field and the store, or write the
 * property and read the view. Lookups answer null or an empty optional for what they do not know,
 * and that is tested along with the hits. The expected tables are written out by hand here, so a
 * change to the catalog's data has to be made in both places.
 */
#include "state/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/store.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "support/fresh_state.h"

namespace {

using catalog::ModelView;
using platform::StoreValue;

// The store that the tests clear and read is inherited from FreshState. Protected inheritance is
// enough, since TEST_F derives each test from this class.
class CatalogTest : public ::testing::Test, protected test_support::FreshState {};

// The grouping rule as the rest of the game states it: which car numbers drive which model.
TEST_F(CatalogTest, CarNumbersGroupByModel) {
    const std::map<std::string, std::vector<int>> groups = {
        {"Izh2715", {1, 8, 9, 10, 54}},
        {"Uaz", {2, 11, 12, 13, 55}},
        {"Uazkomandos", {3, 50, 51, 52, 53}},
        {"Gazel3302", {4, 14, 15, 16, 56}},
        {"Gaz53", {5, 17, 18}},
        {"Zil130", {6, 19, 20}},
        {"Zil130b1", {7, 21, 22}},
        {"VIS500", {23, 24, 25, 26, 27}},
        {"VIS516", {28, 29, 30, 31, 32}},
        {"VIS504", {33, 34, 35, 36, 37, 38}},
        {"VIS515", {39, 40, 41, 42}},
        {"climber452", {43}},
        {"Harker322", {44}},
        {"zac3201", {45}},
        {"Kzac685", {46}},
        {"zac3205", {47}},
        {"liaz", {48}},
        {"ikarus", {49}},
        {"AMOF15", {57}},
        {"click", {58}},
    };
    // The groups are turned round into number to model. A number listed under two models would
    // overwrite its first entry and leave fewer than 58, which the size check catches.
    std::map<int, std::string> expected;
    for (const auto& [key, numbers] : groups) {
        for (int n : numbers) expected[n] = key;
    }
    ASSERT_EQ(expected.size(), 58u);

    // The loop runs past both ends on purpose: -2, -1, 0, 59 and 60 belong to no model and must
    // give an empty key and a null view.
    for (int n = -2; n <= 60; ++n) {
        auto key = catalog::modelKey(n);
        const ModelView* v = catalog::view(n);
        if (expected.count(n) == 0) {
            EXPECT_FALSE(key.has_value()) << n;
            EXPECT_EQ(v, nullptr) << n;
            continue;
        }
        ASSERT_TRUE(key.has_value()) << n;
        EXPECT_EQ(*key, expected[n]) << n;
        ASSERT_NE(v, nullptr) << n;
        EXPECT_EQ(v->modelKey, expected[n]) << n;
        // The pointers are compared, not the contents: the lookup by number and the lookup by key
        // must lead to the same view object.
        EXPECT_EQ(v, catalog::modelView(expected[n])) << n;
    }
}

TEST_F(CatalogTest, TrailersAndGarageOffers) {
    // Null means both "drives without a trailer", as for car 1, and "no such car", as for 0 and
    // 59. A caller cannot tell the two apart from this result.
    EXPECT_EQ(catalog::trailerItem(1), nullptr);
    EXPECT_EQ(catalog::trailerItem(0), nullptr);
    EXPECT_EQ(catalog::trailerItem(59), nullptr);
    ASSERT_NE(catalog::trailerItem(21), nullptr);
    EXPECT_EQ(catalog::trailerItem(21)->item, "car13");
    EXPECT_EQ(catalog::trailerItem(53)->item, "car31");
    EXPECT_EQ(catalog::trailerItem(38)->item, "car21");

    const std::set<int> notInGarage = {0, 10, 13, 14, 15, 34, 38, 54, 55, 58};
    // The list has an entry for number 0 as well, which makes 59 entries for 58 real cars. Number
    // 0 is among those kept out of the garage.
    ASSERT_EQ(catalog::cars().size(), 59u);
    for (const catalog::Car& c : catalog::cars()) {
        EXPECT_EQ(c.garage, notInGarage.count(c.number) == 0) << c.number;
    }
}

TEST_F(CatalogTest, LoadCapacityIsTheModelsCarryingPlusTheTrailers) {
    const struct {
        int carnumber;
        // An empty optional is not the same as a capacity of 0. Car 7 has no freight offers at
        // all, while car 21 drives the same model and carries 0 + 5 = 5 with its trailer.
        std::optional<float> capacity;
    } cases[] = {
        {21, 5.0f},   // Zil130b1 (0) with car13 (5)
        {53, 6.0f},   // Uazkomandos (2) with car31 (4)
        {23, 8.0f},   // VIS500 alone
        {24, 12.0f},  // VIS500 with car11
        {42, 36.0f},  // VIS515 (0) with car21
        {43, 10.0f},  // a bus: seats
        {57, 2.0f},         {58, 0.25f},        {7, std::nullopt},  // the cargo board offers these
                                                                    // no freight
        {33, std::nullopt}, {39, std::nullopt}, {0, std::nullopt}, {-1, std::nullopt},
        {59, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalog::loadCapacity(c.carnumber), c.capacity) << c.carnumber;

    // Springs from the parts shop raise the model's carrying; the capacity follows at once.
    Main::CarryingZil130b1 = 2.0f;
    // The model now carries 2 and the trailer still 5, which makes 7. Car 7 shares the raised
    // model value but stays without a capacity, so the empty result does not depend on the
    // carrying being 0.
    EXPECT_EQ(catalog::loadCapacity(21), 7.0f);
    EXPECT_EQ(catalog::loadCapacity(7), std::nullopt);
}

// Each member of every view must be the property its model's naming calls for: numbered models
// keep their nominal values and wear under the number, everything else under the key.
TEST_F(CatalogTest, EveryViewMemberWritesItsOwnKey) {
    using FloatMember = std::function<Property<float>&(const ModelView&)>;
    struct Member {
        const char* prefix;
        bool numbered;  // carries the model number in the numbered group
        FloatMember get;
    };
// The member's name is used twice, as the accessor and, turned into text, as the start of the
// store key. A row therefore works only while the member and its key prefix are spelled the same.
#define MEMBER(name, numbered)                                                           \
    Member {                                                                             \
#name, numbered, [](const ModelView& v) -> Property < float>& { return v.name; } \
    }
    const Member floats[] = {
        MEMBER(kilometers, false),    MEMBER(fuel, false),           MEMBER(damage, false),
        MEMBER(carrying, false),      MEMBER(maxSpeed, false),       MEMBER(maxBackSpeed, false),
        MEMBER(acceleration, false),  MEMBER(deacceleration, false), MEMBER(brakeForce, false),
        MEMBER(motorResMax, true),    MEMBER(motorResCurr, true),    MEMBER(kolodkiResMax, true),
        MEMBER(kolodkiResCurr, true), MEMBER(maxacceleration, true), MEMBER(maxbrakeForce, true),
        MEMBER(maxdamage, true),
    };
#undef MEMBER
    // These are powertrain names, which differ from the model keys in places: Izh for Izh2715,
    // Uazcomandos for Uazkomandos.
    const std::set<std::string_view> withSprings = {"Izh",    "Uaz",    "Uazcomandos", "Gazel",
                                                    "Gaz53",  "Zil",    "Zilb1",       "VIS500",
                                                    "VIS516", "VIS504", "VIS515"};

    ASSERT_EQ(catalog::views().size(), 20u);
    for (const ModelView& v : catalog::views()) {
        const std::string key(v.modelKey);
        // Models 1 to 7 use their number and the others, whose number is 0, use their key:
        // motorResMax4 but motorResMaxVIS500.
        const std::string tag = v.number > 0 ? std::to_string(v.number) : key;
        const std::string pt(v.powertrain);
        // Clearing first and then expecting a single key catches a member bound to the wrong
        // property, which would write one key too, but not the expected one. The comparison
        // includes the type, so callers pass int32_t or std::string explicitly.
        auto writes = [&](auto& property, auto value, const std::string& expectedKey) {
            store.clear();
            property = value;
            EXPECT_EQ(store.size(), 1u) << expectedKey;
            EXPECT_EQ(store.value(expectedKey), StoreValue{value}) << expectedKey;
            EXPECT_EQ(property.get(), value) << expectedKey;
        };

        for (const Member& m : floats) {
            writes(m.get(v), 1234.5f, m.prefix + (m.numbered ? tag : key));
        }
        writes(v.activeCar, std::string("true"), "activeCar" + tag);
        // A view offers its price for reading only, so there is no write to observe and the key is
        // compared directly.
        EXPECT_EQ(v.priceCar.key(), "priceCar" + tag);

        writes(v.toplivo, std::string("G"), "toplivo" + pt);
        writes(v.dvig, int32_t{9}, "dvig" + pt);
        writes(v.bak, int32_t{2}, "bak" + pt);
        writes(v.kol, int32_t{3}, "kol" + pt);
        writes(v.maxfuel, 77.0f, "maxfuel" + pt);
        // The spring level is a pointer because not every model has one. It must be null exactly
        // for the models outside the list, and has to be tested before use.
        EXPECT_EQ(v.res != nullptr, withSprings.count(pt) == 1) << pt;
        if (v.res != nullptr) writes(*v.res, int32_t{1}, "res" + pt);
    }
}

TEST_F(CatalogTest, ViewsReadTheCurrentFields) {
    const ModelView* gaz = catalog::view(5);
    ASSERT_NE(gaz, nullptr);
    EXPECT_EQ(catalog::view(18), gaz) << "a trailer does not change the model";
    EXPECT_EQ(gaz->number, 5);
    EXPECT_EQ(gaz->priceCar, 300000);
    // The extra parentheses make decltype look at the member as an expression, the way an
    // assignment would use it. The check happens at compile time, so making the price writable
    // stops the build.
    static_assert(!std::is_assignable_v<decltype((gaz->priceCar)), int32_t>);

    gaz->motorResCurr = 7000.0f;
    EXPECT_EQ(Main::motorResCurr5, 7000.0f);
    EXPECT_EQ(store.getFloat("motorResCurr5"), 7000.0f);

    catalog::view(23)->motorResCurr = 9000.0f;
    EXPECT_EQ(store.getFloat("motorResCurrVIS500"), 9000.0f);
    EXPECT_EQ(catalog::view(23)->number, 0);

    EXPECT_EQ(catalog::view(1)->maxfuel, 70.0f);
    Dvigateli::MaxfuelIzh = 90.0f;
    // Car 54 is the same model as car 1, so the tank size set through Dvigateli shows up under
    // either number without any refresh.
    EXPECT_EQ(catalog::view(54)->maxfuel, 90.0f);
    EXPECT_EQ(catalog::view(3)->powertrain, "Uazcomandos");
    EXPECT_EQ(catalog::view(58)->modelKey, "click");
}

TEST_F(CatalogTest, ItemsSellTheirModelOrTrailer) {
    // Pages as the dealership shows them.
    const std::map<catalog::Category, std::vector<int>> pages = {
        {catalog::Category::B, {1, 2, 3, 4}},
        {catalog::Category::C, {5, 6, 7, 14, 15, 16, 17}},
        {catalog::Category::D, {24, 25, 26, 27, 28, 29, 30}},
        {catalog::Category::BE, {8, 9, 10, 31}},
        {catalog::Category::CE, {11, 12, 13, 18, 19, 20, 21, 22, 23}},
        {catalog::Category::XP, {32}},
    };
    int listed = 0;
    for (const auto& [page, numbers] : pages) {
        for (int n : numbers) {
            ++listed;
            const std::string name = "car" + std::to_string(n);
            const catalog::Item* item = catalog::item(name);
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(item->page, page) << name;

            if (const ModelView* v = item->vehicle()) {
                EXPECT_EQ(item->kind(), catalog::ItemKind::Vehicle);
                // Addresses are compared because values would prove little: most items start out
                // as "false", so an item tied to the wrong model could still match.
                EXPECT_EQ(&item->owned, &v->activeCar) << name;
                EXPECT_EQ(&item->price, &v->priceCar) << name;
                EXPECT_EQ(catalog::model(v->modelKey)->item, name);
                EXPECT_EQ(catalog::model(v->modelKey)->category, page) << name;
                EXPECT_EQ(item->trailer(), nullptr);
            } else {
                // An item that sells no vehicle must sell a trailer. Together with the null check
                // above, this makes the two kinds exclude each other.
                const catalog::Trailer* t = item->trailer();
                ASSERT_NE(t, nullptr) << name;
                EXPECT_EQ(&item->owned, &t->owned) << name;
                EXPECT_EQ(&item->price, &t->price) << name;
            }
        }
    }
    // 32 names found on the pages and 32 items in the catalog mean that no item is missing from
    // the pages listed here.
    EXPECT_EQ(listed, 32);
    EXPECT_EQ(catalog::items().size(), 32u);
    EXPECT_EQ(catalog::item("car33"), nullptr);
    EXPECT_EQ(catalog::item(""), nullptr);
    EXPECT_EQ(catalog::model("click")->item, "");

    EXPECT_EQ(catalog::item("car31")->price, 120000);
    EXPECT_EQ(catalog::item("car14")->price, 1000000);
    // The experience price is a pointer and null for items without one, such as car5, so it has to
    // be checked before it is read.
    ASSERT_NE(catalog::item("car32")->xpPrice, nullptr);
    EXPECT_EQ(*catalog::item("car32")->xpPrice, 100);
    EXPECT_EQ(catalog::item("car5")->xpPrice, nullptr);

    catalog::item("car5")->owned = "true";
    EXPECT_EQ(Main::activeCar5, "true");
    EXPECT_EQ(store.getString("activeCar5"), "true");
    // Item numbers and trailer numbers are separate series: car22 is stored under activePr11. A
    // key must not be built from the item's name.
    catalog::item("car22")->owned = "true";
    EXPECT_EQ(store.getString("activePr11"), "true");
}

}  // namespace
