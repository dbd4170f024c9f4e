// The parts shop: the items a model is offered, the selection an item makes, purchases paid for,
// refused or made on credit, and what reaches the state.

#include <gtest/gtest.h>

#include <string>

#include "service/parts_tables.h"
#include "service/service_station.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "station_fixture.h"

namespace {

using service::Family;
using test_support::StationTest;

// Checks the parts tables directly, then drives the station through its own calls and compares
// what it shows with what reaches the state. A Show call for a family lists the model's items,
// choosing an item number sets that family's selection (k, i, b or r), and the Buy call acts on
// that selection alone. A purchase changes the balance, the installed level and the values the
// part carries, so the tests look at the static state, the store and the buttons. The car number
// and other state are set before open, so the station starts from them.
TEST(PartsTables, ItemNumbersMakeSelections) {
    struct Case {
        Family family;
        int n, selection;
    };
    // Pads run in threes, so item 5 is the second of its group and gives 2, and item 30 gives 3.
    // Tanks and springs run in pairs. Item 33 belongs to no pad or tank group, and the count
    // starts afresh at 34, where tanks give 1 although even numbers before it give 2. An engine's
    // selection is its own number, and anything outside a family gives 0.
    const Case cases[] = {
        {Family::Pads, 1, 1},      {Family::Pads, 5, 2},     {Family::Pads, 30, 3},
        {Family::Pads, 32, 2},     {Family::Pads, 33, 0},    {Family::Pads, 34, 1},
        {Family::Pads, 36, 3},     {Family::Pads, 37, 0},    {Family::Pads, 0, 0},
        {Family::Tanks, 1, 1},     {Family::Tanks, 32, 2},   {Family::Tanks, 33, 0},
        {Family::Tanks, 34, 1},    {Family::Tanks, 35, 2},   {Family::Tanks, 36, 0},
        {Family::Springs, 21, 1},  {Family::Springs, 22, 2}, {Family::Springs, 23, 0},
        {Family::Engines, 36, 36}, {Family::Engines, 37, 0}, {Family::Engines, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(service::selectionOf(c.family, c.n), c.selection)
            << int(c.family) << " item " << c.n;
    // Every model the stations serve has its items and its station row; the engines are whole.
    for (int carnumber = 1; carnumber <= 57; ++carnumber) {
        const service::ShopItems* items = service::shopItems(carnumber);
        ASSERT_NE(items, nullptr) << carnumber;
        EXPECT_NE(service::stationRow(items->model), nullptr) << carnumber;
        EXPECT_TRUE(service::padOffer(carnumber, 1)) << carnumber;
        EXPECT_TRUE(service::tankOffer(carnumber, 2)) << carnumber;
    }
    // An engine is looked up by number, so each entry must carry the number it is found under.
    for (int n = 1; n <= 36; ++n) EXPECT_EQ(service::engine(n)->number, n);
    EXPECT_EQ(service::shopItems(0), nullptr);
    EXPECT_EQ(service::shopItems(58), nullptr);
    EXPECT_FALSE(service::tankOffer(1, 3));
    EXPECT_FALSE(service::springOffer(43, 1)) << "buses have no springs";
}

TEST_F(StationTest, OpeningAFamilyShowsTheModelsItems) {
    struct Case {
        int32_t carnumber;
        const char *pads, *tanks, *springs, *engines;
    };
    // Item numbers need not be consecutive or complete: car 44 gets engines 19, 21 and 22, and
    // only two pads. Car 0 has no items, yet its panels still open, empty.
    const Case cases[] = {
        {8, "NKol1 NKol2 NKol3", "NBak1 NBak2", "NRes1 NRes2", "NMot1 NMot2 NMot3"},
        {21, "NKol1 NKol2 NKol3", "NBak13 NBak14", "NRes13 NRes14", "NMot19 NMot20 NMot21"},
        {44, "NKol21 NKol22", "NBak21 NBak22", "", "NMot19 NMot21 NMot22"},
        {49, "NKol31 NKol32", "NBak31 NBak32", "", "NMot33"},
        {57, "NKol34 NKol35 NKol36", "NBak34 NBak35", "", "NMot34 NMot35 NMot36"},
        {0, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carnumber);
        Main::CarNumber = c.carnumber;
        open();
        // The four families are opened without closing any between, so the checks below also show
        // that opening one leaves the others' items in view.
        sto->ShowKol();
        sto->ShowBak();
        sto->ShowRes();
        sto->ShowMotors();
        EXPECT_TRUE(sto->PanelBuyKol->activeSelf());
        EXPECT_TRUE(sto->PanelBuyMotor->activeSelf());
        EXPECT_EQ(shown(sto->NKol), c.pads);
        EXPECT_EQ(shown(sto->NBak), c.tanks);
        EXPECT_EQ(shown(sto->NRes), c.springs);
        EXPECT_EQ(shown(sto->NMot), c.engines);
        sto->CloseBuyKolPanel();
        sto->CloseBuyMotorPanel();
        EXPECT_FALSE(sto->PanelBuyKol->activeSelf());
        EXPECT_EQ(shown(sto->NKol), "");
        EXPECT_EQ(shown(sto->NMot), "");
    }
}

TEST_F(StationTest, ChoosingAnItemShowsItsDetailAndWhetherItIsInstalled) {
    Main::CarNumber = 2;
    Dvigateli::KolUaz = 2;
    open();
    sto->ShowKol();
    // Item 4 is the first of its group of three, so it selects level 1, which differs from the
    // installed level 2 and leaves the Buy button showing.
    sto->ShowNkol(4);
    EXPECT_EQ(sto->k, 1);
    EXPECT_EQ(shown(sto->PKol), "PKol4");
    EXPECT_TRUE(sto->BBuyKol->activeSelf());
    EXPECT_FALSE(sto->BBoughtKol->activeSelf());
    sto->ShowNkol(5);
    EXPECT_EQ(sto->k, 2);
    EXPECT_EQ(shown(sto->PKol), "PKol5");
    EXPECT_FALSE(sto->BBuyKol->activeSelf());
    EXPECT_TRUE(sto->BBoughtKol->activeSelf()) << "level 2 is installed";
    // A number the family does not have changes nothing.
    sto->ShowNkol(33);
    EXPECT_EQ(sto->k, 2);
    EXPECT_EQ(shown(sto->PKol), "PKol5");
    // The selection outlives closing the family.
    sto->CloseBuyKolPanel();
    EXPECT_EQ(sto->k, 2);
    EXPECT_EQ(shown(sto->PKol), "");
    EXPECT_FALSE(sto->BBuyKol->activeSelf() || sto->BBoughtKol->activeSelf());

    // Items can be chosen without opening their family first, and each family keeps a selection of
    // its own, so none of these disturbs another.
    sto->ShowNmot(5);
    sto->ShowNbak(4);
    sto->ShowNres(3);
    EXPECT_EQ(sto->i, 5);
    EXPECT_EQ(sto->b, 2);
    EXPECT_EQ(sto->r, 1);
    EXPECT_EQ(shown(sto->PMot) + " " + shown(sto->PBak) + " " + shown(sto->PRes),
              "PMot5 PBak4 PRes3");
}

TEST_F(StationTest, PurchasesThatNeedTheBalance) {
    struct Case {
        const char* what;
        int32_t money;
        bool paid;
    };
    // Item 5 is pad level 2 and costs 2500, so the two cases sit on either side of the limit and a
    // balance equal to the price is enough.
    for (const Case& c : {Case{"one rouble short", 2499, false}, Case{"exactly", 2500, true}}) {
        SCOPED_TRACE(c.what);
        Main::CarNumber = 2;
        Main::Money = c.money;
        Dvigateli::KolUaz = 0;
        open();
        sto->ShowKol();
        sto->ShowNkol(5);
        sto->BuyNewKol();
        EXPECT_EQ(Main::money, c.paid ? 0 : c.money);
        EXPECT_EQ(Dvigateli::kolUaz, c.paid ? 2 : 0);
        EXPECT_EQ(store.getInt("kolUaz"), c.paid ? 2 : 0);
        EXPECT_EQ(sto->kol, Dvigateli::kolUaz) << "a refusal discards the copy";
        EXPECT_FLOAT_EQ(Main::brakeForceUaz, c.paid ? 700 : 500);
        EXPECT_FLOAT_EQ(Main::maxbrakeForce2, c.paid ? 700 : 500);
        EXPECT_FLOAT_EQ(Main::kolodkiResMax2, c.paid ? 7000 : 4000);
        // New pads start unworn: the current resource is raised to the new maximum along with it.
        EXPECT_FLOAT_EQ(Main::kolodkiResCurr2, c.paid ? 7000 : 4000);
        EXPECT_EQ(sto->NotMoney->activeSelf(), !c.paid);
        EXPECT_EQ(sto->BBoughtKol->activeSelf(), c.paid);
        EXPECT_EQ(sto->BBuyKol->activeSelf(), !c.paid);
    }

    // Engines and tanks the same way.
    Main::CarNumber = 1;
    Main::Money = 1499;
    open();
    sto->ShowNmot(2);
    sto->BuyNewMotor();
    EXPECT_EQ(Dvigateli::dvigIzh, 1);
    EXPECT_EQ(Main::money, 1499);
    Main::Money = 1500;
    // A nearly worn engine makes it visible that the purchase restores the resource to the full
    // 8000.
    Main::MotorResCurr1 = 10;
    // The refusal has to be dismissed before buying again, or the Buy button would stay in place
    // of the bought sign checked below. The selection survives the refusal, so the engine need not
    // be chosen again.
    sto->CloseNotmoney();
    sto->BuyNewMotor();
    EXPECT_EQ(Main::money, 0);
    EXPECT_EQ(Dvigateli::dvigIzh, 2);
    EXPECT_FLOAT_EQ(Main::accelerationIzh2715, 320);
    EXPECT_FLOAT_EQ(Main::maxacceleration1, 320);
    EXPECT_FLOAT_EQ(Main::maxSpeedIzh2715, -1400);
    EXPECT_FLOAT_EQ(Main::damageIzh2715, 7);
    EXPECT_FLOAT_EQ(Main::maxdamage1, 7);
    EXPECT_FLOAT_EQ(Main::motorResMax1, 8000);
    EXPECT_FLOAT_EQ(Main::motorResCurr1, 8000);
    EXPECT_EQ(Dvigateli::toplivoIzh, "B");
    EXPECT_EQ(shown(sto->Motor), "Motor2");
    EXPECT_TRUE(sto->BBought->activeSelf());

    Main::CarNumber = 23;
    Main::Money = 20000;
    open();
    // Item 16 is the second of its pair, hence level 2 in the store.
    sto->ShowNbak(16);
    sto->BuyNewBak();
    EXPECT_EQ(Main::money, 0);
    EXPECT_FLOAT_EQ(store.getFloat("maxfuelVIS500"), 700);
    EXPECT_FLOAT_EQ(store.getFloat("fuelVIS500"), 700) << "the new tank arrives full";
    EXPECT_EQ(store.getInt("bakVIS500"), 2);
}

TEST_F(StationTest, BusesAndSpringsAreSoldWhateverTheBalance) {
    // An engine of the buses' own.
    Main::CarNumber = 48;
    Main::Money = 0;
    open();
    // With a balance of 0 the full price of 70000 becomes debt, and no refusal is shown. The
    // engine also sets the vehicle's fuel kind, in the state and in the store.
    sto->ShowNmot(31);
    sto->BuyNewMotor();
    EXPECT_EQ(Main::money, -70000);
    EXPECT_EQ(Dvigateli::toplivoliaz, "AI80");
    EXPECT_EQ(store.getString("toplivoliaz"), "AI80");
    EXPECT_FALSE(sto->NotMoney->activeSelf());

    // A bus's tank.
    Main::CarNumber = 43;
    Main::Money = 100;
    open();
    sto->ShowNbak(23);
    sto->BuyNewBak();
    // The tank costs 2000, so 100 becomes -1900, and like other new tanks it comes full, here with
    // 80.
    EXPECT_EQ(Main::money, -1900);
    EXPECT_FLOAT_EQ(Dvigateli::maxfuelclimber452, 80);
    EXPECT_FLOAT_EQ(Main::fuelclimber452, 80);

    // A bus's pads at selection 3 pay and get level 2, but are installed as 3, which the
    // station shows with the first marker and price.
    Main::CarNumber = 44;
    Main::Money = 0;
    open();
    // Item 21 is the third of its group, which is how a bus offered only items 21 and 22 arrives
    // at selection 3.
    sto->ShowNkol(21);
    EXPECT_EQ(sto->k, 3);
    sto->BuyNewKol();
    EXPECT_EQ(Main::money, -4500);
    EXPECT_FLOAT_EQ(Main::brakeForceHarker322, 2250);
    EXPECT_FLOAT_EQ(Main::kolodkiResMaxHarker322, 5000);
    EXPECT_EQ(Dvigateli::kolHarker322, 3);
    EXPECT_EQ(shown(sto->Kolodka), "Kolodka1");
    EXPECT_EQ(sto->costkolodki, 1500);

    // Springs: Izh2715 at level 1 carries less than it came with.
    Main::CarNumber = 1;
    Main::Money = 500;
    open();
    sto->ShowNres(1);
    sto->BuyNewRes();
    // The springs cost 1000, so 500 goes to -500 without a refusal.
    EXPECT_EQ(Main::money, -500);
    EXPECT_FLOAT_EQ(Main::carryingIzh2715, 0.8f);
    EXPECT_EQ(Dvigateli::resIzh, 1);
    EXPECT_TRUE(sto->BBoughtRes->activeSelf());
    EXPECT_FALSE(sto->BBuyRes->activeSelf());
}

TEST_F(StationTest, BuyingAgainPaysAgainAndReinstalls) {
    Main::CarNumber = 57;
    Main::Money = 10000;
    open();
    sto->ShowNmot(36);
    sto->BuyNewMotor();
    Main::MotorResCurrAMOF15 = 100;  // worn on the road
    // The selection is still engine 36, and having it installed does not stop the sale: two
    // payments of 3000 take 10000 to 4000, and the second one undoes the wear.
    sto->BuyNewMotor();
    EXPECT_EQ(Main::money, 4000);
    EXPECT_FLOAT_EQ(Main::motorResCurrAMOF15, 5000);
    EXPECT_EQ(Dvigateli::toplivoAMOF15, "D");
    EXPECT_EQ(shown(sto->Motor), "Motor36");
}

TEST_F(StationTest, BuyingWithoutAChoiceStoresLevelZero) {
    Main::CarNumber = 1;
    Dvigateli::KolIzh = 2;
    Dvigateli::BakIzh = 1;
    open();
    // No item is chosen after this, so the selections are 0. The purchases cost nothing but still
    // overwrite the installed levels, while the tank's size keeps its 70.
    sto->BuyNewKol();
    sto->BuyNewBak();
    sto->BuyNewMotor();
    EXPECT_EQ(Main::money, 5000);
    EXPECT_EQ(store.getInt("kolIzh"), 0);
    EXPECT_EQ(store.getInt("bakIzh"), 0);
    EXPECT_EQ(store.getInt("dvigIzh"), 0);
    EXPECT_FLOAT_EQ(Dvigateli::maxfuelIzh, 70);
    EXPECT_EQ(shown(sto->Motor), "") << "engine 0 has no marker";
}

TEST_F(StationTest, AnUndismissedRefusalKeepsTheBuyButtonAfterAPurchase) {
    Main::CarNumber = 1;
    Main::Money = 0;
    open();
    sto->ShowNkol(3);
    sto->BuyNewKol();
    // Each refusal counts separately and CloseNotmoney takes off one, so after two refusals and
    // one dismissal one is still outstanding. The sale goes through regardless, and only the
    // switch from the Buy button to the bought sign is held back.
    sto->BuyNewKol();
    sto->CloseNotmoney();  // one of the two refusals dismissed
    Main::Money = 1000;
    sto->BuyNewKol();
    EXPECT_EQ(Dvigateli::kolIzh, 3);
    EXPECT_TRUE(sto->BBuyKol->activeSelf());
    EXPECT_FALSE(sto->BBoughtKol->activeSelf());
    // Springs show their sign all the same.
    sto->ShowNres(2);
    sto->BuyNewRes();
    EXPECT_TRUE(sto->BBoughtRes->activeSelf());
}

}  // namespace
