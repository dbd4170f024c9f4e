// The service station: the working copy, the repair prices, repairs paid for or refused, the
// pad markers, the anti-radar and the not-enough-money count.

#include "service/service_station.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "state/catalog.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "station_fixture.h"

namespace {

using test_support::StationTest;

// The table fixes the wear share and the rounding. Base 1000 at half wear costs 350, which is 35%
// of the base price. The row that expects 419 shows that single-precision arithmetic lands just
// under 420 and the fraction is then cut off, so computing in double or rounding to nearest would
// change a price the player sees.
TEST_F(StationTest, EngineRepairPriceInSinglePrecision) {
    struct Case {
        const char* what;
        int32_t carnumber, engine;
        float max, curr;
        int32_t price;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last four rows are the inputs where a wear ratio makes no sense: zero life would divide
    // by zero, more life than the maximum would give a negative price, and a NaN maximum compares
    // false with everything. All of them must come out as 0.
    const Case cases[] = {
        {"half worn, base 1000", 1, 1, 5000, 2500, 350},
        {"just below 420 is 419", 1, 3, 5000, 4000, 419},
        {"unworn", 1, 2, 8000, 8000, 0},
        {"worn out, VIS500 engine 24", 23, 24, 15000, 0, 98000},
        {"a bus's own base price", 48, 32, 30000, 15000, 29750},
        {"zero engine life in the save", 1, 1, 0, 0, 0},
        {"zero life, some wear left", 1, 1, 0, 2500, 0},
        {"more life than the engine has", 1, 1, 5000, 6000, 0},
        {"not a number", 1, 1, nan, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main::CarNumber = c.carnumber;
        const catalog::ModelView* m = catalog::view(c.carnumber);
        // The view is const but its members refer to the game's own properties, so these
        // assignments change the state of the model that c.carnumber drives.
        m->dvig = c.engine;
        m->motorResMax = c.max;
        m->motorResCurr = c.curr;
        // The state has to be complete before this call, because the station takes its working
        // copy in the first frame. Starting the scene again also builds a new Sto, so nothing
        // carries over from the previous row.
        open();
        EXPECT_EQ(sto->motorRepairPrice(), c.price);
        EXPECT_EQ(sto->costmotorText->text, "Цена: " + std::to_string(c.price) + " R");
    }
}

TEST_F(StationTest, TheCopyAndTheLabelsFollowTheModel) {
    Main::CarNumber = 1;
    Main::MotorResCurr1 = 2500.9f;
    Main::KolodkiResCurr1 = 1200;
    open();
    EXPECT_EQ(sto->carnumber, 1);
    // The label drops the fraction instead of rounding: 2500.9 is shown as 2500.
    EXPECT_EQ(sto->motortextcur->text, "Ресурс: 2500 km");
    EXPECT_EQ(sto->kolodkitextcur->text, "Ресурс: 1200 km");
    EXPECT_EQ(sto->costkolotdkiText->text, "Цена: 500 R");
    EXPECT_EQ(shown(sto->Motor), "Motor1");
    EXPECT_EQ(shown(sto->Kolodka), "Kolodka1");
    EXPECT_EQ(sto->toplivo, "B");
    EXPECT_FLOAT_EQ(sto->maxfuel, 70);

    // An engine the model's table does not know: no marker, the price of the last known one.
    // (Any operation refreshes; the write-back would store the copy over the change first.)
    Dvigateli::DvigIzh = 22;
    sto->ShowMagazin();
    // Engine 22 is not in this model's list, so no marker is lit, while costmotor keeps the 1000
    // it had for engine 1.
    EXPECT_EQ(shown(sto->Motor), "");
    EXPECT_EQ(sto->costmotor, 1000);

    // No vehicle: the copy, the markers and the prices stay; nothing is written back.
    Dvigateli::DvigIzh = 1;
    // This refresh lights Motor1 again before the vehicle is taken away. Without it the marker
    // check further down could not tell a marker that stayed from one that was already dark.
    sto->ShowMagazin();
    Main::CarNumber = 0;
    sto->ShowMagazin();
    // Setting properties writes to the store as well, so it is emptied here. Whatever is counted
    // afterwards can only come from SetSTO.
    store.clear();
    sto->SetSTO();
    EXPECT_EQ(sto->carnumber, 0);
    EXPECT_EQ(sto->motortextcur->text, "Ресурс: 2500 km");
    EXPECT_EQ(shown(sto->Motor), "Motor1");
    EXPECT_EQ(store.size(), 0u);
    Main::CarNumber = 58;  // click has fields, but no station serves it
    sto->ShowMagazin();
    store.clear();
    sto->SetSTO();
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(StationTest, EngineRepairIsPaidOrRefused) {
    struct Case {
        int32_t money;
        bool paid;
    };
    // Half wear on engine 1 costs 350, so the rows are one short, the exact amount and a negative
    // balance. Having exactly the price is enough and leaves 0.
    for (const Case& c : {Case{349, false}, Case{350, true}, Case{-20, false}}) {
        SCOPED_TRACE(c.money);
        Main::CarNumber = 1;
        Main::Money = c.money;
        Main::MotorResMax1 = 5000;
        Main::MotorResCurr1 = 2500;
        Main::AccelerationIzh2715 = 150;  // worn engines lose pull and burn more
        Main::DamageIzh2715 = 11;
        open();
        sto->RemontMotor();
        // The lower-case names are the fields behind the properties. They show what reached the
        // game state, while sto->motorResCurr below is the station's own copy, and the two must
        // agree after a payment and after a refusal.
        EXPECT_EQ(Main::money, c.paid ? 0 : c.money);
        EXPECT_FLOAT_EQ(Main::motorResCurr1, c.paid ? 5000 : 2500);
        EXPECT_FLOAT_EQ(Main::accelerationIzh2715, c.paid ? 220 : 150);
        EXPECT_FLOAT_EQ(Main::damageIzh2715, c.paid ? 8 : 11);
        EXPECT_FLOAT_EQ(sto->motorResCurr, Main::motorResCurr1) << "a refusal discards the copy";
        EXPECT_EQ(sto->NotMoney->activeSelf(), !c.paid);
        EXPECT_EQ(sto->notMoneyCount(), c.paid ? 0 : 1);
        if (c.paid) {
            EXPECT_FLOAT_EQ(store.getFloat("motorResCurr1"), 5000);
        }
    }

    // The engine's nominal pull is what a repair restores, not the starting value.
    Main::CarNumber = 3;
    // Model 3 starts with a pull of 600 but has a nominal 400, so here the repair lowers the
    // value. A model whose two numbers match could not show which one is used.
    Main::Money = 100000;
    open();
    sto->RemontMotor();
    EXPECT_FLOAT_EQ(Main::accelerationUazkomandos, 400);
}

TEST_F(StationTest, AnUnwornEngineRepairsForNothingAndWritesEveryField) {
    Main::CarNumber = 4;
    open();
    // Opening and the CarNumber assignment may have left keys behind. Clearing the store now means
    // that the keys found below were written by RemontMotor itself.
    store.clear();
    sto->RemontMotor();
    EXPECT_EQ(Main::money, 5000);
    // A repair writes the whole working copy back, not just the engine. The keys follow three
    // naming schemes for the same vehicle: the number 4 for wear and nominal values, Gazel3302 for
    // the driving values and Gazel for the installed parts.
    for (const char* key : {"motorResMax4",
                            "motorResCurr4",
                            "kolodkiResMax4",
                            "kolodkiResCurr4",
                            "brakeForceGazel3302",
                            "accelerationGazel3302",
                            "damageGazel3302",
                            "fuelGazel3302",
                            "carryingGazel3302",
                            "maxSpeedGazel3302",
                            "maxfuelGazel",
                            "maxbrakeForce4",
                            "maxacceleration4",
                            "maxdamage4",
                            "dvigGazel",
                            "toplivoGazel",
                            "resGazel",
                            "bakGazel",
                            "kolGazel",
                            "money"})
        EXPECT_TRUE(store.hasKey(key)) << key;
    // Models without springs have no spring key.
    Main::CarNumber = 49;
    // The first call lets the station move on from car 4 to car 49. The store is then cleared, so
    // only the second call, made with car 49 already in the copy, is checked for keys.
    sto->SetSTO();
    store.clear();
    sto->SetSTO();
    EXPECT_TRUE(store.hasKey("kolikarus"));
    EXPECT_FALSE(store.hasKey("resikarus"));
}

TEST_F(StationTest, NewPadsCostTheFlatPriceOfTheInstalledLevel) {
    // Uaz at level 2: 2500 whatever the wear.
    Main::CarNumber = 2;
    Dvigateli::KolUaz = 2;
    Main::KolodkiResCurr2 = 3999;
    Main::Money = 2499;
    open();
    sto->RemontKolodki();
    EXPECT_EQ(Main::money, 2499);
    EXPECT_TRUE(sto->NotMoney->activeSelf());
    Main::Money = 2500;
    sto->RemontKolodki();
    EXPECT_EQ(Main::money, 0);

    // Gaz53's pads come back to their nominal braking, above the starting one.
    Main::CarNumber = 5;
    Main::Money = 5000;
    Main::KolodkiResCurr5 = 100;
    open();
    sto->RemontKolodki();
    EXPECT_EQ(Main::money, 2000);
    EXPECT_FLOAT_EQ(Main::brakeForceGaz53, 1300);
    EXPECT_FLOAT_EQ(Main::kolodkiResCurr5, 5000);
}

TEST_F(StationTest, PadMarkersAndPricesByLevel) {
    struct Case {
        int32_t carnumber;
        int32_t level;
        const char* marker;
        int32_t price;
    };
    // Levels are counted in two ways. Cars 1 and 57 use 1 to 3 for the three markers, and car 1
    // treats 0 like 1. The buses count from 0, so level 2 is already Kolodka3. A level outside the
    // range, such as 4 on car 1 or 7 on car 48, falls back to the first marker and its price.
    const Case cases[] = {
        {1, 0, "Kolodka1", 500},   {1, 1, "Kolodka1", 500},    {1, 2, "Kolodka2", 700},
        {1, 3, "Kolodka3", 1000},  {1, 4, "Kolodka1", 500},    {57, 3, "Kolodka3", 1000},
        {43, 0, "Kolodka1", 1500}, {43, 1, "Kolodka2", 3000},  {43, 2, "Kolodka3", 4500},
        {43, 3, "Kolodka1", 1500}, {49, 2, "Kolodka3", 21000}, {46, 1, "Kolodka2", 6000},
        {48, 7, "Kolodka1", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.carnumber) + " at level " + std::to_string(c.level));
        Main::CarNumber = c.carnumber;
        catalog::view(c.carnumber)->kol = c.level;
        open();
        EXPECT_EQ(shown(sto->Kolodka), c.marker);
        EXPECT_EQ(sto->costkolodki, c.price);
    }
}

TEST_F(StationTest, AntiradarIsSoldForTenThousandOnce) {
    Main::Money = 25000;
    open();
    EXPECT_TRUE(sto->BBuyAntiradar->activeSelf());
    EXPECT_FALSE(sto->BBoughtAntiradar->activeSelf());
    sto->BuyAntiradar();
    EXPECT_EQ(Dvigateli::antiradar, 1);
    EXPECT_EQ(store.getInt("antiradar"), 1);
    EXPECT_FALSE(sto->BBuyAntiradar->activeSelf());
    EXPECT_TRUE(sto->BBoughtAntiradar->activeSelf());
    // One is all a car needs: a second purchase takes nothing.
    sto->BuyAntiradar();
    EXPECT_EQ(Main::money, 15000);
    EXPECT_EQ(Dvigateli::antiradar, 1);
    EXPECT_FALSE(sto->NotMoney->activeSelf());

    // Closing the shop puts both away, and the refresh brings the right one back.
    sto->CloseMagazin();
    EXPECT_TRUE(sto->BBoughtAntiradar->activeSelf());
}

TEST_F(StationTest, RefusalsCountUntilDismissed) {
    Main::Money = 0;
    Main::MotorResCurr1 = 0;
    Main::KolodkiResCurr1 = 0;
    open();
    sto->RemontMotor();
    sto->RemontKolodki();
    EXPECT_EQ(sto->notMoneyCount(), 2);
    sto->CloseNotmoney();
    EXPECT_FALSE(sto->NotMoney->activeSelf());
    EXPECT_EQ(sto->notMoneyCount(), 1);
    EXPECT_FLOAT_EQ(Main::motorResCurr1, 0) << "nothing refused reaches the state";
}

TEST_F(StationTest, APanelShownAgainShowsTheVehicleSelectedNow) {
    open();
    EXPECT_EQ(sto->carnumber, 1);
    sto->object().setActive(false);
    Main::CarNumber = 23;  // chosen in the garage meanwhile
    // No frame runs between this line and the checks, so the copy must be taken again as part of
    // activation and not wait for the next update.
    sto->object().setActive(true);
    EXPECT_EQ(sto->carnumber, 23);
    EXPECT_EQ(shown(sto->Motor), "Motor22");
    EXPECT_FLOAT_EQ(sto->maxfuel, 350);
}

}  // namespace

namespace {

// Nothing is charged for nothing: with no vehicle, pads as new or an engine that costs nothing to
// repair, the repairs and purchases are refused with their reason and take no money.
TEST_F(StationTest, NothingIsChargedForNothing) {
    struct Case {
        const char* what;
        std::function<void()> state;
        Refusal motor, pads, shop;
    };
    const Case cases[] = {
        {"worn engine and pads", [] { Main::MotorResCurr1 = 100, Main::KolodkiResCurr1 = 10; },
         Refusal::None, Refusal::None, Refusal::None},
        {"all as new", [] {}, Refusal::NotNeeded, Refusal::NotNeeded, Refusal::None},
        {"worn a rouble's worth", [] { Main::MotorResCurr1 = 4999; }, Refusal::NotNeeded,
         Refusal::NotNeeded, Refusal::None},
        {"no vehicle", [] { Main::MotorResCurr1 = 100, Main::CarNumber = 0; }, Refusal::NoVehicle,
         Refusal::NoVehicle, Refusal::NoVehicle},
        {"the car named is sold", [] { Main::MotorResCurr1 = 100, Main::ActiveCar1 = "false"; },
         Refusal::NoVehicle, Refusal::NoVehicle, Refusal::NoVehicle},
        {"a number outside the catalog", [] { Main::CarNumber = 1000; }, Refusal::NoVehicle,
         Refusal::NoVehicle, Refusal::NoVehicle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main::resetToDefaults();
        store.clear();
        Main::Money = 50000;
        c.state();
        open();
        EXPECT_EQ(sto->motorRefusal(), c.motor);
        EXPECT_EQ(sto->padsRefusal(), c.pads);
        EXPECT_EQ(sto->shopRefusal(), c.shop);
    }

    // The operations themselves take nothing for nothing: pads as new, no vehicle, and the
    // engine chosen in the shop before the vehicle went.
    Main::resetToDefaults();
    store.clear();
    Main::Money = 5000;
    open();
    sto->RemontKolodki();
    EXPECT_EQ(Main::money, 5000);
    sto->ShowMotors();
    sto->ShowNmot(2);
    Main::CarNumber = 0;
    sto->BuyNewMotor();
    sto->RemontMotor();
    Main::KolodkiResCurr1 = 10;
    sto->RemontKolodki();
    EXPECT_EQ(Main::money, 5000);
    EXPECT_EQ(Dvigateli::dvigIzh, 1);
    EXPECT_FALSE(sto->NotMoney->activeSelf());
}

}  // namespace
