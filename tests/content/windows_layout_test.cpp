// The hub's windows as a player with everything sees them, on screens of three shapes: every
// text is large enough to read on a 1024x768 tablet (12 pixels there, 15 canvas units), every
// one-line text and every word fits the element that holds it, and every button lies inside its
// window.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "hub/city_hub.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "state/catalog.h"
#include "support/fresh_state.h"
#include "support/layout.h"

namespace {

using platform::Label;
using platform::Rect;
using platform::SceneObject;

using test_support::inside;
using test_support::kSmallestText;
using test_support::Screen;
using test_support::split;

// Each test runs once per Screen, on a new fixture with its own engine. The tests open windows by
// calling the hub's methods directly, run frames, then measure the elements in canvas units.
class WindowsLayout : public ::testing::TestWithParam<Screen>, protected test_support::FreshState {
protected:
    // The whole state is written before the scene starts, so whatever the hub reads on starting is
    // already the fullest case.
    void SetUp() override {
        // Everything is owned and every licence held; the money has all its digits.
        for (const catalog::Item& item : catalog::items()) item.owned = "true";
        Main::actg = Main::bctg = Main::cctg = Main::dctg = Main::bectg = Main::cectg = 1;
        // A minus sign and ten digits make this one of the longest texts a 32-bit amount can give.
        Main::money = -2147483647;
        Main::coinsDolg = 2147483647;
        Main::carnumber = 45;  // a bus with a long name
        engine = test_support::gameOnScreen(GetParam(), store);
        engine->startScene("Hub");
        engine->runFrame();
        scene = engine->activeScene();
        hub = scene->find("BrinoCity")->get<BrinoCity>();
    }

    // The object must have a UiRect, as the result is used unchecked. Resolving everything against
    // the same canvas size makes the rectangles comparable with each other and with text widths.
    Rect rectOf(const SceneObject& o) const {
        return o.get<platform::UiRect>()->resolve(engine->canvasSize());
    }

    // Calls the button's handler directly, with no touch position involved, so this doesn't show
    // that a finger could reach the button. A missing object ends only this helper; the calling
    // test goes on.
    void tap(const std::string& name) {
        SceneObject* o = scene->find(name);
        ASSERT_NE(o, nullptr) << name;
        o->get<platform::Button>()->onTap();
        engine->runFrame();
        engine->runFrame();
    }

    // Checks what is shown of a window; `what` names the state in the failures.
    void check(const SceneObject& window, const std::string& what) {
        SCOPED_TRACE(what);
        const Rect frame = rectOf(window);
        int texts = 0;
        // A std::function, because a lambda can't call itself by its own name.
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            // A hidden object takes its whole subtree out of the check. activeSelf is enough since
            // the walk comes down from the window and has already passed each parent below it.
            if (!o.activeSelf()) return;
            const auto* ui = o.get<platform::UiRect>();
            const auto* label = o.get<Label>();
            if (ui && label && !label->text.empty()) {
                const Rect r = rectOf(o);
                // Counts labels with text, not their lines.
                ++texts;
                EXPECT_GE(label->fontSize, kSmallestText)
                    << o.name << " \"" << label->text << "\" at " << label->fontSize;
                for (const std::string& line : split(label->text, '\n')) {
                    // A wrapping label may break at spaces, so just its single words must fit;
                    // otherwise the whole line must. Both allow one unit of slack: in an element
                    // 200 wide, a width of 201 passes and 201.5 fails.
                    if (label->wrap) {
                        for (const std::string& word : split(line, ' '))
                            EXPECT_LE(platform::lineWidth(word, label->fontSize, label->bold),
                                      r.w + 1)
                                << o.name << " word \"" << word << "\"";
                    } else {
                        EXPECT_LE(platform::lineWidth(line, label->fontSize, label->bold), r.w + 1)
                            << o.name << " line \"" << line << "\"";
                    }
                }
            }
            // Asked apart from the label, so a button with no text is still held to the frame.
            if (ui && o.get<platform::Button>()) {
                EXPECT_TRUE(inside(rectOf(o), frame)) << "button " << o.name << " outside";
            }
            for (const auto& child : o.children()) walk(*child);
        };
        walk(window);
        // Also catches a window that is itself hidden: the walk then stops at once and the count
        // stays 0.
        EXPECT_GE(texts, 3) << "a window shows a title and what it is about";
    }

    // Visibility is tested through the parents here because the walk looks no higher than the
    // window. The panel must have a descendant named "Window", which is the frame its buttons are
    // measured against.
    void checkPanel(SceneObject* panel, const std::string& what) {
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy()) << what;
        check(*panel->findDescendant("Window"), what);
    }

    // As a member of the derived class, the engine is destroyed before the FreshState base.
    std::unique_ptr<platform::Engine> engine;
    platform::Scene* scene = nullptr;
    BrinoCity* hub = nullptr;
};

TEST_P(WindowsLayout, EveryWindowReadsAndHoldsItsParts) {
    struct Case {
        const char* name;
        void (BrinoCity::*open)();
        // A pointer to the hub's field, not to the panel, so the panel is looked up afresh at each
        // use.
        SceneObject* BrinoCity::*panel;
        std::vector<std::string> taps;  // what the player taps in it, each looked at
    };
    // In the dealership each section is closed before the next opens, and the last stays open
    // until the panel is hidden. Its 13 taps give 14 checks, counting the one on opening.
    const Case cases[] = {
        {"cargo board", &BrinoCity::ShowZagruzka, &BrinoCity::Zagruzka, {}},
        {"dealership",
         &BrinoCity::ShowAvtosalon,
         &BrinoCity::AvtosalonRus,
         {"CatBShow", "CloseAllpanelSalon", "CatCShow", "CloseAllpanelSalon", "CatDShow",
          "CloseAllpanelSalon", "CatEBShow", "CloseAllpanelSalon", "CatECShow",
          "CloseAllpanelSalon", "CatAShow", "CloseAllpanelSalon", "KASshow"}},
        {"driving school", &BrinoCity::ShowAvtoshkola, &BrinoCity::Avtoshk, {}},
        {"service station", &BrinoCity::ShowAvtoservice, &BrinoCity::AvtoServise, {}},
        {"fuel station", &BrinoCity::ShowAZS, &BrinoCity::AZS, {}},
        {"bank", &BrinoCity::ShowBank, &BrinoCity::Bank, {}},
        {"bus station", &BrinoCity::ShowAvtoVokzal, &BrinoCity::AvtoVokzal, {}},
        {"exit", &BrinoCity::OpenExitPanel, &BrinoCity::ExitPanel, {}},
        {"statistics", &BrinoCity::ShowStatistika, &BrinoCity::Statistika, {}},
    };
    for (const Case& c : cases) {
        std::invoke(c.open, hub);
        engine->runFrame();
        engine->runFrame();
        checkPanel(std::invoke(c.panel, hub), c.name);
        for (const std::string& t : c.taps) {
            tap(t);
            checkPanel(std::invoke(c.panel, hub), std::string(c.name) + " after " + t);
        }
        // All cases share one hub, so each panel is put away before the next is opened.
        std::invoke(c.panel, hub)->setActive(false);
        engine->runFrame();
    }
}

// While a window is open the top bar and the city's sign are put away, and come back after it.
TEST_P(WindowsLayout, TheTopBarStepsAsideForAWindow) {
    // Found once, while no window is open, and used throughout: these same objects must be hidden
    // and shown again, not replaced.
    SceneObject* bar = scene->find("TopBar");
    SceneObject* sign = scene->find("Banner");  // the shown city's
    ASSERT_TRUE(bar && sign);
    for (void (BrinoCity::*open)() : {&BrinoCity::ShowZagruzka, &BrinoCity::ShowAZS,
                                      &BrinoCity::ShowBank, &BrinoCity::OpenExitPanel}) {
        std::invoke(open, hub);
        engine->runFrame();
        EXPECT_FALSE(bar->activeInHierarchy());
        EXPECT_FALSE(sign->activeInHierarchy());
        // The loop knows just the opening method, so all four panels are hidden whichever was
        // opened.
        for (SceneObject* w : {hub->Zagruzka, hub->AZS, hub->Bank, hub->ExitPanel})
            w->setActive(false);
        engine->runFrame();
        EXPECT_TRUE(bar->activeInHierarchy());
        EXPECT_TRUE(sign->activeInHierarchy());
    }
}

// The offer taken is framed while its contract is on show, and only that one.
TEST_P(WindowsLayout, TheChosenOfferIsFramed) {
    hub->ShowZagruzka();
    engine->runFrame();
    std::vector<SceneObject*> offers;
    for (const char* name : {"Blizkiy", "BlizkiyC", "BlizkiyZ", "Kemerovo", "KemerovoC",
                             "KemerovoZ", "Tomsk", "TomskC", "TomskZ", "Omsk", "OmskC", "OmskZ"})
        if (SceneObject* o = scene->find(name); o && o->activeInHierarchy()) offers.push_back(o);
    // With a single offer, "only that one" would prove nothing.
    ASSERT_GE(offers.size(), 2u) << "the capital's board shows offers on every seed";
    for (SceneObject* taken : offers) {
        taken->get<platform::Button>()->onTap();
        engine->runFrame();
        // Each offer is compared after each choice: with 3 offers that is 9 checks, 3 of them
        // expecting a frame. Choices aren't cleared in between, so the frame must also leave the
        // previous offer.
        for (SceneObject* o : offers)
            EXPECT_EQ(o->findDescendant("ChosenFrame")->activeInHierarchy(), o == taken)
                << o->name << " with " << taken->name << " taken";
    }
    scene->find("ClosePanelInfoGoroda")->get<platform::Button>()->onTap();
    engine->runFrame();
    // activeSelf asks for the frame's own flag to be off; activeInHierarchy would also be false if
    // merely a parent were hidden.
    for (SceneObject* o : offers) EXPECT_FALSE(o->findDescendant("ChosenFrame")->activeSelf());
}

// The garage's empty trailers row says why it is empty.
TEST_P(WindowsLayout, TheGarageSaysWhyNoTrailerIsShown) {
    // The first two rows differ only in ownership and give different texts. The last two keep
    // trailers owned, so there the car number decides.
    struct Case {
        int carnumber;
        bool trailersOwned;
        const char* text;
    } cases[] = {
        {1, true, "Нажмите «ИЖ-2715», чтобы выбрать её прицеп"},
        {1, false, "У ИЖ-2715 нет купленных прицепов"},
        {48, true, "ЛИАЗ ездит без прицепа"},
        {0, true, "Выберите машину, чтобы увидеть её прицепы"},
    };
    for (const Case& c : cases) {
        // Set again for each case because the previous one may have changed it; the vehicles stay
        // owned from SetUp.
        for (const catalog::Item& item : catalog::items())
            if (item.kind() == catalog::ItemKind::Trailer)
                item.owned = c.trailersOwned ? "true" : "false";
        Main::carnumber = c.carnumber;
        hub->ShowGarag();
        engine->runFrame();
        engine->runFrame();
        SceneObject* row = scene->find("NoTrailers");
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->activeInHierarchy()) << c.carnumber;
        EXPECT_EQ(row->get<Label>()->text, c.text) << c.carnumber;
        // Hidden so that the next case opens the garage anew with its own state.
        hub->Garag->setActive(false);
        engine->runFrame();
    }
}

// The garage fills the screen: its strip of owned vehicles, their trailers and its texts.
TEST_P(WindowsLayout, TheGarageReadsWithEverythingOwned) {
    hub->ShowGarag();
    engine->runFrame();
    engine->runFrame();
    ASSERT_TRUE(hub->Garag->activeInHierarchy());
    // The panel itself is the frame here, not a "Window" inside it.
    check(*hub->Garag, "garage");
    // Up to three pages on. When the button is missing or hidden the tap is skipped, and the page
    // on show is checked again.
    for (const char* page : {"NextCars", "NextCars", "NextCars"}) {
        if (SceneObject* next = scene->find(page); next && next->activeInHierarchy()) tap(page);
        check(*hub->Garag, std::string("garage after ") + page);
    }
}

// GoogleTest builds test names from this, so each screen's name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, WindowsLayout, ::testing::ValuesIn(test_support::kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
