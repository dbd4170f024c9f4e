// Roadside help: the emergency panel's call-outs at exactly 1000 and below, the roadside fuel
// station's once-per-stop panel, and the money spot under and at 5.0.

#include <gtest/gtest.h>

#include <string>

#include "road/money_spot.h"
#include "road/road_fixture.h"
#include "road/roadside_assistance.h"
#include "road/roadside_fuel.h"
#include "state/main_state.h"

namespace {

using platform::SceneObject;

class Emergency : public road_test::RoadScene {
protected:
    Sosscript* sos = nullptr;
    SceneObject *panel = nullptr, *azs = nullptr, *sto = nullptr, *garage = nullptr,
                *noMoney = nullptr;
    // Each chained assignment hands one object to both the component and the fixture, so the
    // checks look at the very panels the buttons switch. All of them start hidden.
    void SetUp() override {
        build([this](platform::Scene& s, SceneObject& spot) {
            sos = &spot.add<Sosscript>();
            sos->Sospanel = panel = &part(s, "Sospanel");
            sos->AZS = azs = &part(s, "AZS");
            sos->Sto = sto = &part(s, "AvtoServise");
            sos->panelVGarage = garage = &part(s, "panelVGarage");
            sos->panelNoMoney = noMoney = &part(s, "panelNoMoney");
        });
    }
};

TEST_F(Emergency, ACallOutCostsOneThousand) {
    struct Case {
        const char* what;
        // A pointer to the button's method lets fuel and mechanic rows share one loop body. It
        // also tells the loop which help panel to expect.
        void (Sosscript::*call)();
        int32_t money;
        bool helped;
    };
    // The price is 1000 and having exactly that is enough, which leaves 0. With 999 or a debt the
    // call-out is refused and the sum stays as it was.
    const Case cases[] = {
        {"fuel with exactly 1000", &Sosscript::OpenAZS, 1000, true},
        {"mechanic with exactly 1000", &Sosscript::OpenSTO, 1000, true},
        {"fuel with 999", &Sosscript::OpenAZS, 999, false},
        {"mechanic in debt", &Sosscript::OpenSTO, -2000, false},
        {"fuel with plenty", &Sosscript::OpenAZS, 2000000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Main::Money = c.money;
        sos->OpenSospanel();
        ASSERT_TRUE(panel->activeSelf());
        std::invoke(c.call, sos);
        SceneObject* help = c.call == &Sosscript::OpenAZS ? azs : sto;
        EXPECT_EQ(help->activeSelf(), c.helped);
        EXPECT_EQ(Main::money, c.helped ? c.money - 1000 : c.money);
        // A refused call-out must leave the saved sum right too: 999 has to read back as 999, not
        // as the default 0.
        EXPECT_EQ(store.getInt("money", 0), c.helped ? c.money - 1000 : c.money);
        // Success closes the emergency panel in favour of the help panel. A refusal leaves it open
        // and shows the no-money panel as well.
        EXPECT_EQ(panel->activeSelf(), !c.helped);
        EXPECT_EQ(noMoney->activeSelf(), !c.helped);
    }
}

TEST_F(Emergency, EveryPanelOpensAndClosesWithItsOwnButton) {
    sos->OpenSospanel();
    sos->OpenSospanel();  // twice: still one panel
    EXPECT_TRUE(panel->activeSelf());
    sos->OpenVGarage();
    EXPECT_TRUE(garage->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    sos->CloseVGarage();
    EXPECT_FALSE(garage->activeSelf());
    sos->OpenSospanel();
    sos->CloseSospanel();
    EXPECT_FALSE(panel->activeSelf());
    // With no money OpenSTO is refused, which is how the no-money panel gets opened for its close
    // button to be tried.
    Main::Money = 0;
    sos->OpenSTO();
    sos->CloseNoMoney();
    EXPECT_FALSE(noMoney->activeSelf());
    Main::Money = 3000;
    sos->OpenAZS();
    sos->CloseAZS();
    sos->OpenSTO();
    sos->CloseSTO();
    EXPECT_FALSE(azs->activeSelf());
    EXPECT_FALSE(sto->activeSelf());
    // Two call-outs were paid from 3000, one for fuel and one for the mechanic: 3000 - 2 * 1000 =
    // 1000. The money goes when a panel opens, and closing is free.
    EXPECT_EQ(Main::money, 1000);
    // Closing what is closed changes nothing.
    sos->CloseAZS();
    sos->CloseNoMoney();
    EXPECT_EQ(Main::money, 1000);
}

class RoadsideFuel : public road_test::RoadScene {
protected:
    VizovAZS* station = nullptr;
    SceneObject* azs = nullptr;
    void SetUp() override {
        build([this](platform::Scene& s, SceneObject& spot) {
            station = &spot.add<VizovAZS>();
            station->AZS = azs = &part(s, "AZS");
        });
    }
};

// A speed of 1.01 is still driving and 1.0 is a stop. Once the panel has opened, only the vehicle
// leaving the area makes the station ready to open it again.
TEST_F(RoadsideFuel, OpensThePanelOncePerStop) {
    setSpeed(1.01f);
    enter(*player);
    EXPECT_FALSE(azs->activeSelf());
    setSpeed(1.0f);
    frames(1);  // the area sees the new speed from the next step on
    EXPECT_TRUE(azs->activeSelf());
    station->CloseAZStrassa();
    // The vehicle still stands in the area during these frames, so a station that looked at the
    // speed alone would reopen the panel.
    frames(5);
    EXPECT_FALSE(azs->activeSelf());  // closed during the stop, it stays closed
    // The trailer coming and going changes nothing.
    enter(*trailer);
    leave(*trailer);
    frames(2);
    EXPECT_FALSE(azs->activeSelf());
    // Off and back: the next stop opens it again.
    leave(*player);
    enter(*player);
    EXPECT_TRUE(azs->activeSelf());
    station->CloseAZStrassa();
    // Called directly, this opens the panel even though the current stop has already had its
    // automatic opening.
    station->OpenAZStrassa();
    EXPECT_TRUE(azs->activeSelf());
}

class MoneySpot : public road_test::RoadScene {
protected:
    Spinoff* money = nullptr;
    SceneObject* panel = nullptr;
    int effects = 0;
    void SetUp() override {
        build([this](platform::Scene& s, SceneObject& spot) {
            money = &spot.add<Spinoff>();
            money->Spinoffpanel = panel = &part(s, "Spinoffpanel");
            // The component calls this with the object made for each pick-up. The test's version
            // only names it and counts the calls in effects.
            money->Spinoffmoney = [this](SceneObject& o) {
                o.name = "Banknotes";
                ++effects;
            };
        });
        spot->setPosition({0, 0, 0});
    }
};

// The limit itself is excluded: 5.0 brings no offer and 4.99 does. Leaving hides the panel, and a
// later full stop in the same scene doesn't bring it back.
TEST_F(MoneySpot, OffersBelowFiveOnce) {
    setSpeed(5.0f);
    enter(*player);
    frames(2);
    EXPECT_FALSE(panel->activeSelf());
    setSpeed(4.99f);
    frames(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(money->i, 1);
    leave(*player);
    EXPECT_FALSE(panel->activeSelf());
    setSpeed(0);
    enter(*player);
    frames(2);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MoneySpot, EveryPickUpPaysAndThrowsTheMoneyUp) {
    Main::Money = -100;
    setSpeed(0);
    enter(*player);
    money->TakeMoney();
    money->TakeMoney();
    // Each pick-up pays 500, so -100 + 2 * 500 = 900, and the effect runs once per payment.
    EXPECT_EQ(Main::money, 900);
    EXPECT_EQ(effects, 2);
    // An ASSERT, because the next lines dereference lastMoney and must not run if it is empty.
    ASSERT_TRUE(money->lastMoney);
    EXPECT_EQ(money->lastMoney->position(), spot->position());
    EXPECT_EQ(money->lastMoney->rotation(), 0);
    EXPECT_TRUE(panel->activeSelf());  // paying does not close the panel
    money->ClosePanel();
    EXPECT_FALSE(panel->activeSelf());
    // Only 47 below the int32_t maximum, so adding 500 would overflow. The sum is held at
    // 2147483647 instead.
    Main::Money = 2147483600;
    money->TakeMoney();
    EXPECT_EQ(Main::money, 2147483647);  // never wraps
}

}  // namespace
