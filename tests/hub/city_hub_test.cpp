// The city hub: which city is shown, the panels' show and close operations with their click,
// the exit question on Escape, the music switch and the counters in the top bar.

#include "hub/city_hub.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

using namespace platform;

namespace {

using test_support::headlessConfig;

// A hub with plain objects for its views, offer groups and panels: what the component itself
// does, apart from the content drawn around it.
class HubTest : public ::testing::Test, protected test_support::FreshState {
protected:
    // A visit: the scene is built (the state loads from the store) and its first frame runs.
    void visit() {
        // A new engine stands for a new visit, while the store belongs to the fixture and lives
        // on. Whatever a later visit knows therefore came through the store. Assigning the engine
        // destroys the previous one, so object pointers kept from an earlier visit must not be
        // used after this.
        engine = std::make_unique<Engine>(headlessConfig());
        engine->registerScene(0, "Hub", [this](Scene& s) { build(s); });
        engine->startScene("Hub");
        engine->runFrame();
    }

    // Fills the object and component pointers that the tests and the hub work with. The panels are
    // created without a parent, so the active flag of a panel alone tells whether it is open.
    void build(Scene& s) {
        s.createObject("Main").add<Main>();
        auto& root = s.createObject("BrinoCity");
        hub = &root.add<BrinoCity>();
        // Creates an object that starts switched off, as the panels, views and offer groups must,
        // so that a test finding one active knows that the hub switched it on.
        auto hidden = [&](std::string name) {
            auto& o = s.createObject(std::move(name));
            o.setActive(false);
            return &o;
        };
        // Views and offer groups share the index of kCityCodes. Each object is named after its
        // code, with "Start" added for the offer groups, so tests can compare names and need not
        // know the index of a city.
        for (size_t i = 0; i < 12; ++i) {
            std::string code = BrinoCity::kCityCodes[i];
            hub->cityViews[i] = hidden(code);
            hub->cityStarts[i] = hidden(code + "Start");
        }
        hub->Menu = &s.createObject("Menu");
        hub->Zagruzka = hidden("Zagruzka");
        hub->AvtosalonRus = hidden("AvtosalonRus");
        hub->Garag = hidden("Garag");
        hub->Avtoshk = hidden("Avtoshk");
        hub->AvtoServise = hidden("AvtoServise");
        hub->AZS = hidden("AZS");
        hub->Bank = hidden("Bank");
        hub->AvtoVokzal = hidden("AvtoVokzal");
        hub->ExitPanel = hidden("ExitPanel");
        hub->btnMusicOn = &s.createObject("btnMusicOn");
        hub->click = &s.createObject("Click audio").add<AudioSource>();
        hub->musicFon = &s.createObject("musicFon").add<AudioSource>();
        hub->moneytext = &s.createObject("moneytext").add<Label>();
        hub->XPBankKAStxt = &s.createObject("XPBankKAStxt").add<Label>();
    }

    // The city views (or offer groups) shown, by code.
    static std::vector<std::string> shown(const std::array<SceneObject*, 12>& group) {
        // Collects every active object rather than the first one, so a second city left on by
        // mistake would also fail the comparison.
        std::vector<std::string> out;
        for (auto* o : group)
            if (o->activeSelf()) out.push_back(o->name);
        return out;
    }

    std::unique_ptr<Engine> engine;
    BrinoCity* hub = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(HubTest, ShowsTheViewOfTheStoredCityOnly) {
    struct Case {
        const char* stored;
        Names views;
    };
    // Codes are compared exactly: lower-case "stolica" is not the capital's code and shows
    // nothing, as does an empty one. Neither is replaced, so Main::nameCity keeps what was stored.
    for (const Case& c : {Case{"TAYGA", {"TAYGA"}}, Case{"PRIBREGHNIY", {"PRIBREGHNIY"}},
                          Case{"stolica", {}}, Case{"", {}}}) {
        SCOPED_TRACE(c.stored);
        store.setString("nameCity", c.stored);
        visit();
        EXPECT_EQ(shown(hub->cityViews), c.views);
        EXPECT_EQ(Main::nameCity, c.stored);
    }
}

TEST_F(HubTest, BrinoMovesTheStateToTheCapitalButThisVisitShowsNoCity) {
    store.setString("nameCity", "brino");
    visit();
    EXPECT_EQ(Main::nameCity, "STOLICA");
    EXPECT_EQ(store.getString("nameCity"), "STOLICA");
    // The hub works from its own copy of the code, taken before the state moved to the capital.
    // That copy still says "brino", which matches no view, and this is why the screen stays
    // without a city.
    EXPECT_EQ(hub->nameCity, "brino");
    EXPECT_EQ(shown(hub->cityViews), Names{});

    // Closing the garage brings the city view back by the hub's own copy, so the round trip still
    // shows nothing while that copy is old.
    hub->ShowGarag();
    hub->CloseGarag();
    EXPECT_EQ(shown(hub->cityViews), Names{});

    // The cargo board reads the code again, and from then on the capital is the city.
    hub->ShowZagruzka();
    EXPECT_EQ(shown(hub->cityStarts), Names{"STOLICAStart"});
    hub->CloseZagruzka();
    EXPECT_EQ(shown(hub->cityStarts), Names{});
    // The same round trip now ends with the capital, because ShowZagruzka() has refreshed the copy
    // that CloseGarag() uses.
    hub->ShowGarag();
    hub->CloseGarag();
    EXPECT_EQ(shown(hub->cityViews), Names{"STOLICA"});
}

TEST_F(HubTest, GarageHidesTheCityAndMenuAndTellsTheRoutesAboutCargo) {
    store.setString("nameCity", "BOLOTA");
    store.setInt("carnumber", 17);
    visit();
    hub->ShowGarag();
    EXPECT_TRUE(hub->Garag->activeSelf());
    EXPECT_FALSE(hub->Menu->activeSelf());
    EXPECT_EQ(shown(hub->cityViews), Names{});
    // The hub picks up the stored car number for its own field as well.
    EXPECT_EQ(hub->carnumber, 17);
    // The flag is 0 while the garage is open and 1 after it closes. The default of -1 is neither,
    // so a key that was never written cannot pass for either state.
    EXPECT_EQ(store.getInt("cargo_condition", -1), 0);

    hub->CloseGarag();
    EXPECT_FALSE(hub->Garag->activeSelf());
    EXPECT_TRUE(hub->Menu->activeSelf());
    EXPECT_EQ(shown(hub->cityViews), Names{"BOLOTA"});
    EXPECT_EQ(store.getInt("cargo_condition", -1), 1);
}

TEST_F(HubTest, EveryPanelOpensAndClosesWithAClick) {
    visit();
    // Members are named by pointer, so one loop can drive panels whose methods have unrelated
    // names. The garage and the cargo board go through it too, although they do more than show a
    // panel.
    struct Case {
        void (BrinoCity::*open)();
        void (BrinoCity::*close)();
        SceneObject* BrinoCity::*panel;
    };
    const Case cases[] = {
        {&BrinoCity::ShowZagruzka, &BrinoCity::CloseZagruzka, &BrinoCity::Zagruzka},
        {&BrinoCity::ShowAvtosalon, &BrinoCity::CloseAvtosalon, &BrinoCity::AvtosalonRus},
        {&BrinoCity::ShowGarag, &BrinoCity::CloseGarag, &BrinoCity::Garag},
        {&BrinoCity::ShowAvtoshkola, &BrinoCity::CloseAvtoshk, &BrinoCity::Avtoshk},
        {&BrinoCity::ShowAvtoservice, &BrinoCity::CloseAvtoServise, &BrinoCity::AvtoServise},
        {&BrinoCity::ShowAZS, &BrinoCity::CloseAZS, &BrinoCity::AZS},
        {&BrinoCity::ShowBank, &BrinoCity::CloseBank, &BrinoCity::Bank},
        {&BrinoCity::ShowAvtoVokzal, &BrinoCity::CloseAvtoVokzal, &BrinoCity::AvtoVokzal},
    };
    for (const Case& c : cases) {
        SceneObject* panel = hub->*c.panel;
        SCOPED_TRACE(panel->name);
        // The click is stopped before each step, so a playing click can only come from the call
        // that follows. No frame runs in between that could let the sound end.
        hub->click->stop();
        std::invoke(c.open, hub);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(hub->click->isPlaying());
        hub->click->stop();
        std::invoke(c.close, hub);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(hub->click->isPlaying());
    }

    // The exit question opens with a click and closes without one.
    hub->click->stop();
    hub->OpenExitPanel();
    EXPECT_TRUE(hub->ExitPanel->activeSelf());
    EXPECT_TRUE(hub->click->isPlaying());
    hub->click->stop();
    hub->CloseExitPanel();
    EXPECT_FALSE(hub->ExitPanel->activeSelf());
    EXPECT_FALSE(hub->click->isPlaying());

    // Quitting only has to raise the request on the engine; the test goes on running after it.
    hub->QuitGame();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(HubTest, EscapeOpensTheExitQuestionOverAnyPanel) {
    visit();
    // A frame without a key comes first and must leave the question closed, so that its opening
    // below is due to Escape and not to the open bank.
    hub->ShowBank();
    engine->runFrame();
    EXPECT_FALSE(hub->ExitPanel->activeSelf());

    // The key is scripted before the frame that is to see it. The bank stays open underneath,
    // since Escape closes no panel.
    engine->scriptKey(Key::Escape);
    engine->runFrame();
    EXPECT_TRUE(hub->ExitPanel->activeSelf());
    EXPECT_TRUE(hub->Bank->activeSelf());

    // Again while it is open: it stays open.
    engine->scriptKey(Key::Escape);
    engine->runFrame();
    EXPECT_TRUE(hub->ExitPanel->activeSelf());
}

TEST_F(HubTest, MusicPlaysAtZeroAndStaysOffForTheNextVisit) {
    visit();
    // Nothing was stored for music, and that counts as 0, which means on.
    EXPECT_TRUE(hub->musicFon->isPlaying());
    EXPECT_TRUE(hub->btnMusicOn->activeSelf());

    // Switching off takes the counter from 0 to -1 and writes it to the store at once, which the
    // second visit depends on.
    hub->MusicOff();
    EXPECT_EQ(hub->musicFon->state(), PlayState::Stopped);
    EXPECT_FALSE(hub->btnMusicOn->activeSelf());
    EXPECT_EQ(store.getInt("music"), -1);

    // This visit has a new hub and new sounds, so the silence and the hidden button can only come
    // from the stored -1.
    visit();
    EXPECT_EQ(hub->musicFon->state(), PlayState::Stopped);
    EXPECT_FALSE(hub->btnMusicOn->activeSelf());

    // One step up from -1 gives 0, the value at which music plays on a visit.
    hub->MusicOn();
    EXPECT_TRUE(hub->musicFon->isPlaying());
    EXPECT_TRUE(hub->btnMusicOn->activeSelf());
    EXPECT_EQ(store.getInt("music"), 0);
}

TEST_F(HubTest, MusicCounterStepsByOneAndStopsAtItsLimits) {
    // Switching counts rather than sets: a counter off at -2 needs two switches on.
    store.setInt("music", -2);
    visit();
    EXPECT_FALSE(hub->musicFon->isPlaying());
    hub->MusicOn();
    EXPECT_EQ(Main::music, -1);
    EXPECT_TRUE(hub->musicFon->isPlaying());  // the sound follows the button, not the counter

    // One step below the smallest int32_t would overflow, so the counter is expected to stay where
    // it is. The same holds for a step above the largest value below.
    Main::Music = std::numeric_limits<int32_t>::min();
    hub->MusicOff();
    EXPECT_EQ(Main::music, std::numeric_limits<int32_t>::min());
    Main::Music = std::numeric_limits<int32_t>::max();
    hub->MusicOn();
    EXPECT_EQ(Main::music, std::numeric_limits<int32_t>::max());
}

TEST_F(HubTest, TopBarShowsMoneyAndXpAsPlainNumbers) {
    store.setInt("money", -350);
    store.setInt("bank_xp_kas", 1250);
    visit();
    EXPECT_EQ(hub->moneytext->text, "-350");
    EXPECT_EQ(hub->XPBankKAStxt->text, "1250");

    // The new amount is written to the state and not to the hub. After one frame both the label
    // and the hub's own money field must have followed, at the largest int32_t and without digit
    // grouping.
    Main::Money = 2147483647;
    engine->runFrame();
    EXPECT_EQ(hub->moneytext->text, "2147483647");
    EXPECT_EQ(hub->money, 2147483647);
}

// The switch of the scenes that have no hub only moves the button and the counter.
TEST_F(HubTest, MusicSwitchWithoutAHub) {
    // From 0 the counter goes to -1 and back to 0. From -1 the button starts hidden and the
    // counter goes to -2 and back to -1, yet the button ends up shown, because it follows the call
    // and not the counter.
    for (int32_t stored : {0, -1}) {
        store.setInt("music", stored);
        // This scene needs no hub, so the test builds its own engine per stored value and leaves
        // the fixture's engine empty. The store is still the shared one.
        Engine e(headlessConfig());
        // Both pointers are filled by the scene builder through its captures by reference, so they
        // are valid only after startScene().
        Music* music = nullptr;
        SceneObject* button = nullptr;
        e.registerScene(0, "Route", [&](Scene& s) {
            s.createObject("Main").add<Main>();
            button = &s.createObject("btnMusicOn");
            music = &s.createObject("Music").add<Music>();
            music->btnMusicOn = button;
        });
        e.startScene("Route");
        e.runFrame();
        EXPECT_EQ(button->activeSelf(), stored == 0);
        music->MusicOff();
        EXPECT_FALSE(button->activeSelf());
        EXPECT_EQ(Main::music, stored - 1);
        music->MusicOn();
        EXPECT_TRUE(button->activeSelf());
        // The default of 99 keeps a missing key from passing for the expected 0.
        EXPECT_EQ(store.getInt("music", 99), stored);
    }
}

}  // namespace
