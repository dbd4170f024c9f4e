// The garage's buttons, previews and sales, on a small scene holding GarazhMenu, its buttons and
// preview templates that carry three sounds each.

#include "hub/garage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "state/main_state.h"
#include "state/state_registry.h"
#include "support/fresh_state.h"

namespace {

using platform::SceneObject;

// Every combination number, as the garage hides them.
const std::vector<int> kCombinations = {8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                        21, 22, 24, 25, 26, 27, 29, 30, 31, 32, 34, 35, 36,
                                        37, 38, 40, 41, 42, 50, 51, 52, 53, 54, 55, 56};

// The ownership flags of all trailers. Tests clear or set them together, so the combination
// buttons depend only on what the test has chosen and not on what a new game owns.
const char* const kTrailerFlags[] = {"activeCar8",  "activeCar9",  "activeCar10", "activeCar11",
                                     "activeCar12", "activeCar13", "activePr7",   "activePr8",
                                     "activePr9",   "activePr10",  "activePr11",  "activePr12",
                                     "activePr13"};

// Tests choose a vehicle with ChangeCar() and then look at three results: which buttons are
// visible, which preview stands, and what was written to the state. The garage starts with no
// preview and every button hidden.
class GarageTest : public ::testing::Test, protected test_support::FreshState {
protected:
    void SetUp() override {
        engine.registerScene(0, "Garage", [this](platform::Scene& s) { build(s); });
        engine.startScene("Garage");
        engine.runFrame();
    }

    void build(platform::Scene& s) {
        SceneObject& root = s.createObject("Garag");
        g = &root.add<GarazhMenu>();
        auto part = [&root](std::string name) {
            SceneObject& o = root.createChild(std::move(name));
            o.setActive(false);
            return &o;
        };
        // Slots are numbered like the vehicles, from 1. Each number gets its button in Gcar and,
        // in Icar, a function that fills in a preview object once the garage needs one.
        for (int n = 1; n <= GarazhMenu::kCars; ++n) {
            g->Gcar[size_t(n)] = part("Gcar" + std::to_string(n));
            // The number is captured by value because the function runs long after this loop has
            // ended. It becomes part of the preview's name, which is how tests recognise whose
            // preview is standing.
            g->Icar[size_t(n)] = [n](SceneObject& preview) {
                preview.name = "Icar" + std::to_string(n);
                for (int k = 0; k < 3; ++k) {
                    // The sounds are set to start on their own, so a paused one shows that the
                    // garage silenced it.
                    preview.createChild("sound").add<platform::AudioSource>().playOnAwake = true;
                }
            };
        }
        g->ActivButton = part("ActivButton");
        g->CustomButton = part("CustomButton");
        g->SellButton = part("SellButton");
        g->btn_STO_KAS = part("btn_STO_KAS");
        g->STO_KAS = part("STO_KAS");
    }

    static bool shown(const SceneObject* o) { return o->activeInHierarchy(); }
    // Goes through kCombinations, which is in ascending order, so the result is sorted. Vehicle
    // buttons such as 1 or 23 are not in that list and never appear here.
    std::vector<int> shownCombinations() const {
        std::vector<int> out;
        for (int n : kCombinations) {
            if (shown(g->Gcar[size_t(n)])) out.push_back(n);
        }
        return out;
    }
    static void set(std::string_view name, std::string_view value) {
        ASSERT_EQ(registry::set(name, value), registry::SetResult::Ok) << name;
    }
    // Reads the flag through the registry by name, so a table can hold the name as text. The value
    // must be text, or std::get throws and the test fails.
    static std::string flag(std::string_view name) {
        return std::get<std::string>(registry::value(name).value());
    }
    // Sets the flags to "false" rather than resetting the state, so the vehicles owned and the
    // money stay as they were.
    static void ownNoTrailer() {
        for (const char* f : kTrailerFlags) set(f, "false");
    }

    platform::Engine engine{test_support::headlessConfig()};
    GarazhMenu* g = nullptr;
};

TEST_F(GarageTest, EachTractorOffersTheCombinationsOfTheTrailersOwned) {
    struct Case {
        int tractor;
        std::vector<std::pair<const char*, int>> trailers;  // flag -> combination button
    };
    // A button number stands for a pair of tractor and trailer, so one trailer has several:
    // activeCar8 is button 8 behind tractor 1, 11 behind tractor 2 and 50 behind tractor 3.
    const Case cases[] = {
        {1, {{"activeCar8", 8}, {"activeCar9", 9}}},
        {2, {{"activeCar8", 11}, {"activeCar9", 12}}},
        {3, {{"activeCar8", 50}, {"activeCar9", 51}, {"activeCar10", 52}, {"activePr13", 53}}},
        {4, {{"activeCar10", 16}, {"activePr13", 56}}},
        {5, {{"activeCar11", 17}, {"activeCar12", 18}}},
        {6, {{"activeCar11", 19}, {"activeCar12", 20}}},
        {7, {{"activeCar13", 21}, {"activePr7", 22}}},
        {23, {{"activeCar11", 24}, {"activeCar12", 25}, {"activePr11", 26}, {"activePr12", 27}}},
        {28, {{"activeCar11", 29}, {"activeCar12", 30}, {"activePr11", 31}, {"activePr12", 32}}},
        {33, {{"activePr7", 35}, {"activePr8", 36}, {"activePr9", 37}}},
        {39, {{"activePr8", 40}, {"activePr9", 41}, {"activePr10", 42}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tractor " + std::to_string(c.tractor));
        // No trailer: only the vehicle's own buttons.
        ownNoTrailer();
        g->ChangeCar(c.tractor);
        EXPECT_EQ(Main::carnumber, c.tractor);
        EXPECT_TRUE(shownCombinations().empty());
        EXPECT_TRUE(shown(g->ActivButton) && shown(g->CustomButton) && shown(g->SellButton));

        // One trailer at a time adds exactly its combination.
        for (auto [trailer, combination] : c.trailers) {
            ownNoTrailer();
            set(trailer, "true");
            g->ChangeCar(c.tractor);
            EXPECT_EQ(shownCombinations(), std::vector<int>{combination}) << trailer;
        }

        // Every trailer owned: this tractor's combinations and no other.
        for (const char* f : kTrailerFlags) set(f, "true");
        // Combinations that are in no row, such as 10, 14 or 38, must stay hidden even with every
        // trailer owned, and the comparison of whole lists covers them too.
        g->ChangeCar(c.tractor);
        std::vector<int> expected;
        for (auto [trailer, combination] : c.trailers) expected.push_back(combination);
        // Sorted to match the ascending order of shownCombinations(), so rows may list their
        // trailers in any order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shownCombinations(), expected);
    }
}

// Sits on a combination button and notes which preview stands when the button is hidden.
class PreviewWhenHidden : public platform::Component {
public:
    const GarazhMenu* garage = nullptr;
    std::vector<std::string> seen;
    void OnShownChanged(bool shown) override {
        // Only hiding is recorded. The call that shows the button says nothing about the order
        // being tested.
        if (shown) return;
        // Read at the very moment of the change: the name tells whether the new preview was
        // already up or the old one still stood, and "none" would mean that the old one had gone
        // too early.
        const SceneObject* p = garage->preview();
        seen.push_back(p ? p->name : "none");
    }
};

TEST_F(GarageTest, LightTractorsPutTheirPreviewUpBeforeClearingTheCombinations) {
    // 1 to 4 show their own preview first and then hide the combination buttons; the trucks and
    // the buses hide the buttons while the previous preview still stands.
    const std::pair<int, const char*> cases[] = {
        {2, "Icar2"},  {3, "Icar3"},  {4, "Icar4"},  {5, "Icar1"},  {6, "Icar1"},  {7, "Icar1"},
        {23, "Icar1"}, {28, "Icar1"}, {33, "Icar1"}, {39, "Icar1"}, {43, "Icar1"}, {49, "Icar1"},
    };
    set("activeCar8", "true");
    // The probe sits on button 8, which tractor 1 shows as long as activeCar8 is owned. No other
    // vehicle in the table offers that button, so each of them has to hide it.
    auto& probe = g->Gcar[8]->add<PreviewWhenHidden>();
    probe.garage = g;
    for (auto [next, expected] : cases) {
        SCOPED_TRACE(next);
        // Every round starts from tractor 1, so the old preview is always Icar1. Going on to 2
        // must then record Icar2, while going on to 5 must record Icar1.
        g->ChangeCar(1);
        ASSERT_TRUE(shown(g->Gcar[8]));
        // Choosing tractor 1 may itself have touched the button, so the notes are cleared just
        // before the change under test. The single expected entry also means that the button is
        // hidden only once.
        probe.seen.clear();
        g->ChangeCar(next);
        EXPECT_FALSE(shown(g->Gcar[8]));
        EXPECT_EQ(probe.seen, std::vector<std::string>{expected});
        EXPECT_EQ(g->preview()->name, "Icar" + std::to_string(next));
        EXPECT_EQ(Main::carnumber, next);
    }
}

TEST_F(GarageTest, CombinationsBusesAndTheSpecialVehicle) {
    for (const char* f : kTrailerFlags) set(f, "true");
    g->ChangeCar(3);
    // A combination keeps its tractor's other combinations to switch between.
    g->ChangeCar(52);
    // The state takes the number of the combination, not that of its tractor; later calls such as
    // SellCar() work from this number.
    EXPECT_EQ(Main::carnumber, 52);
    EXPECT_EQ(shownCombinations(), (std::vector<int>{50, 51, 52, 53}));

    // A bus hides the combinations.
    g->ChangeCar(45);
    EXPECT_EQ(Main::carnumber, 45);
    EXPECT_TRUE(shownCombinations().empty());
    EXPECT_TRUE(shown(g->ActivButton) && shown(g->CustomButton) && shown(g->SellButton));
    // The service button belongs to vehicle 57 and must not appear for a bus.
    EXPECT_FALSE(shown(g->btn_STO_KAS));

    // Called directly with a bus chosen and the service button hidden. The panel is expected to
    // open all the same, so the method does not depend on the vehicle.
    g->OpenStoKAS();
    EXPECT_TRUE(shown(g->STO_KAS));
}

TEST_F(GarageTest, TheSpecialVehicleHasItsServiceButtonInsteadOfTuning) {
    g->ChangeCar(57);
    EXPECT_EQ(Main::carnumber, 57);
    EXPECT_TRUE(shown(g->ActivButton) && shown(g->btn_STO_KAS) && shown(g->SellButton));
    // Vehicle 57 gets btn_STO_KAS in the place where other vehicles offer CustomButton.
    EXPECT_FALSE(shown(g->CustomButton));
}

TEST_F(GarageTest, CombinationsNineAndTwelveShowNoActivateButton) {
    for (int n : {9, 12}) {
        SCOPED_TRACE(n);
        // Hidden by hand before each choice, since a button left on by an earlier vehicle would
        // look as if 9 or 12 had shown it. Whether these two would hide a visible button is not
        // checked here.
        g->ActivButton->setActive(false);
        g->ChangeCar(n);
        EXPECT_EQ(Main::carnumber, n);
        EXPECT_FALSE(shown(g->ActivButton));
        EXPECT_TRUE(shown(g->CustomButton) && shown(g->SellButton));
    }
    g->ChangeCar(8);
    EXPECT_TRUE(shown(g->ActivButton));
}

TEST_F(GarageTest, ANumberOutsideTheCatalogIsWrittenAndDoesNothingElse) {
    // 57 is the highest vehicle number, so 58 is the first one past the end, and 0 and -1 lie
    // below the start. These numbers must never be used as an index into the arrays.
    for (int n : {0, 58, -1, 1000}) {
        SCOPED_TRACE(n);
        g->ChangeCar(n);
        EXPECT_EQ(Main::carnumber, n);
        // The number reaches the store as well. The default of -99 is not among the numbers tried,
        // so a missing key cannot pass.
        EXPECT_EQ(store.getInt("carnumber", -99), n);
        EXPECT_EQ(g->preview(), nullptr);
        EXPECT_FALSE(shown(g->ActivButton) || shown(g->CustomButton) || shown(g->SellButton));
    }
}

TEST_F(GarageTest, ThePreviewStandsSilentAtItsPlaceAndIsReplaced) {
    struct Case {
        int car;
        float x, y;
    };
    // The expected x and y of the preview; z is 0 throughout. Neighbouring numbers do not always
    // share a place: 38 and 39 have the same x but stand at 2 and 1.6.
    const Case cases[] = {{1, -5.6f, 0.6f}, {5, 0, 0.6f},      {6, -1.4f, 1},
                          {18, 0, 0.6f},    {20, -1.4f, 1},    {22, -5.6f, 0.6f},
                          {23, 2, 1.6f},    {32, 3.3f, 2},     {38, 4, 2},
                          {39, 4, 1.6f},    {49, -5.6f, 0.6f}, {57, -5.6f, 0.8f}};
    // A reference that turns false once its object is gone. A plain pointer could not be asked
    // that after the object was destroyed.
    platform::ObjectRef previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        // Shows the preview alone, without the buttons and the car number that ChangeCar() would
        // also change.
        g->ShowImageCar(c.car);
        SceneObject* p = g->preview();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name, "Icar" + std::to_string(c.car));
        EXPECT_FLOAT_EQ(p->position().x, c.x);
        EXPECT_FLOAT_EQ(p->position().y, c.y);
        EXPECT_FLOAT_EQ(p->position().z, 0);
        auto sounds = p->getAllInChildren<platform::AudioSource>();
        ASSERT_EQ(sounds.size(), 3u);
        // The first two sounds in child order are paused and the third goes on playing, so the
        // order of the sounds inside a preview matters.
        EXPECT_EQ(sounds[0]->state(), platform::PlayState::Paused);
        EXPECT_EQ(sounds[1]->state(), platform::PlayState::Paused);
        EXPECT_EQ(sounds[2]->state(), platform::PlayState::Playing);
        // The replaced preview is checked only after a frame, which gives the engine the chance to
        // remove it. In the first row there is no earlier preview and the check passes by itself.
        engine.runFrame();
        EXPECT_FALSE(previous) << "the preview it replaced is gone";
        previous = p;
    }
    // Numbers without a template keep the preview in place.
    g->ShowImageCar(0);
    g->ShowImageCar(58);
    EXPECT_EQ(g->preview(), previous.get());

    set("cargo_condition", "0");
    // The flag was set to 0 just before, so the 1 below must come from this call. The preview goes
    // with it and is looked for after the next frame.
    g->DestroyCarClose();
    engine.runFrame();
    EXPECT_FALSE(previous);
    EXPECT_EQ(g->preview(), nullptr);
    EXPECT_EQ(Main::cargo_condition, 1);
}

TEST_F(GarageTest, TheVehicleButtonsFollowOwnershipEveryFrame) {
    // A new game owns car 1 and not 23, so the first frame alone must show one button and leave
    // the other hidden.
    engine.runFrame();
    EXPECT_TRUE(shown(g->Gcar[1]));
    EXPECT_FALSE(shown(g->Gcar[23]));
    set("activeCar1", "false");
    set("activeCarVIS500", "true");
    set("activeCarAMOF15", "true");
    set("activeCar8", "true");
    // No vehicle is chosen here: the frame itself reads the flags again, which hides a vehicle no
    // longer owned and shows new ones. The trailer flag activeCar8 must not show button 8 in this
    // way.
    engine.runFrame();
    EXPECT_FALSE(shown(g->Gcar[1]));
    EXPECT_TRUE(shown(g->Gcar[23]));
    EXPECT_TRUE(shown(g->Gcar[57]));
    EXPECT_TRUE(shownCombinations().empty()) << "combinations follow the tractor chosen";
}

TEST_F(GarageTest, SellingRefundsTheItemTheCarNumberDesignates) {
    // One row per item that can be sold. Several numbers in cars mean the same trailer behind
    // different tractors, and selling under any of them sells that trailer.
    struct Row {
        std::vector<int> cars;
        const char* flag;
        int32_t refund;
    };
    // Half the price field; the starting car returns its whole price.
    const Row rows[] = {
        {{1}, "activeCar1", 10000},
        {{2}, "activeCar2", 12500},
        {{3}, "activeCar3", 100000},
        {{4}, "activeCar4", 75000},
        {{5}, "activeCar5", 150000},
        {{6}, "activeCar6", 250000},
        {{7}, "activeCar7", 27500},
        {{8, 11, 14, 50}, "activeCar8", 3500},
        {{9, 12, 15, 51}, "activeCar9", 17500},
        {{10, 13, 16, 52}, "activeCar10", 30000},
        {{17, 19, 24, 29}, "activeCar11", 75000},
        {{18, 20, 25, 30}, "activeCar12", 90000},
        {{21, 34}, "activeCar13", 40000},
        {{22, 35}, "activePr7", 125000},
        {{36, 40}, "activePr8", 175000},
        {{37, 41}, "activePr9", 250000},
        {{38, 42}, "activePr10", 500000},
        {{26, 31}, "activePr11", 125000},
        {{27, 32}, "activePr12", 160000},
        {{53, 54, 55, 56}, "activePr13", 60000},
        {{23}, "activeCarVIS500", 500000},
        {{28}, "activeCarVIS516", 575000},
        {{33}, "activeCarVIS504", 1000000},
        {{39}, "activeCarVIS515", 1500000},
        {{43}, "activeCarclimber452", 15000},
        {{44}, "activeCarHarker322", 30000},
        {{45}, "activeCarzac3201", 50000},
        {{46}, "activeCarKzac685", 45000},
        {{47}, "activeCarzac3205", 60000},
        {{48}, "activeCarliaz", 90000},
        {{49}, "activeCarikarus", 100000},
    };
    std::vector<int> covered;
    for (const Row& r : rows) {
        for (int n : r.cars) {
            SCOPED_TRACE(n);
            covered.push_back(n);
            set(r.flag, "true");
            set("money", "1000");
            set("cargo_condition", "0");
            // SellCar() takes no argument and works from the number that ChangeCar() writes. For 8
            // the money goes from 1000 to 1000 + 3500 = 4500.
            g->ChangeCar(n);
            g->SellCar();
            EXPECT_EQ(flag(r.flag), "false");
            EXPECT_EQ(Main::money, 1000 + r.refund);
            EXPECT_EQ(store.getInt("money"), 1000 + r.refund);
            // After a sale no vehicle is chosen: the number is 0, the combination buttons are
            // hidden, and the preview is gone by the next frame.
            EXPECT_EQ(Main::carnumber, 0);
            EXPECT_EQ(Main::cargo_condition, 1);
            EXPECT_TRUE(shownCombinations().empty());
            engine.runFrame();
            EXPECT_EQ(g->preview(), nullptr);
        }
    }
    // Sorted, the numbers must be exactly 1 to 56, so a number that is left out or listed twice
    // shifts the rest and fails. 57 is absent because it cannot be sold.
    std::sort(covered.begin(), covered.end());
    for (int n = 1; n <= 56; ++n) EXPECT_EQ(covered[size_t(n - 1)], n);
}

TEST_F(GarageTest, SellingACombinationKeepsTheTractor) {
    set("activeCar5", "true");
    set("activeCar11", "true");
    // The tractor is chosen first and then the combination, as a player would do it. Number 17
    // stands for tractor 5 with trailer activeCar11, and only the trailer may go; the 5000 is the
    // money of a new game.
    g->ChangeCar(5);
    g->ChangeCar(17);
    g->SellCar();
    EXPECT_EQ(Main::activeCar5, "true");
    EXPECT_EQ(Main::activeCar11, "false");
    EXPECT_EQ(Main::money, 5000 + 75000);
}

TEST_F(GarageTest, TheSpecialVehicleAndNoVehicleSellNothing) {
    // Neither number designates an item for sale, so the flag and the money stay as they are, yet
    // SellCar() still resets the car number to 0.
    for (int n : {57, 0}) {
        SCOPED_TRACE(n);
        set("activeCarAMOF15", "true");
        set("carnumber", std::to_string(n));
        g->SellCar();
        EXPECT_EQ(Main::activeCarAMOF15, "true");
        EXPECT_EQ(Main::money, 5000);
        EXPECT_EQ(Main::carnumber, 0);
    }
}

TEST_F(GarageTest, TheRefundHalvesTheCurrentPriceTowardZeroAndSaturates) {
    set("priceCarVIS500", "1000001");
    set("activeCarVIS500", "true");
    set("carnumber", "23");
    set("money", std::to_string(std::numeric_limits<int32_t>::max() - 10));
    // Half of 1000001 is 500000.5, and the fraction is dropped. The price was changed above, so
    // the refund must come from the current field and not from a fixed table.
    EXPECT_EQ(garage::saleOf(23).refund, 500000);
    // The money is 10 below the largest int32_t, so adding 500000 would overflow; it is expected
    // to stop at the largest value instead.
    g->SellCar();
    EXPECT_EQ(Main::money, std::numeric_limits<int32_t>::max());
}

}  // namespace
