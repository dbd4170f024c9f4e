// The cargo board on the real hub: the drawing of the offers from every city, the price and the
// labels of a contract, what the active vehicle may carry, the map's lines and markers, and the
// departure.

#include "routes/cargo_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/number_format.h"
#include "routes/route_access.h"
#include "routes/route_table.h"
#include "routes/scene_manager.h"
#include "state/main_state.h"

namespace {

using routes_test::Game;

// One row per offer button. The rate is a pointer to member, so a single table can read or
// overwrite the matching price field of whichever board is open, written as z.*o.rate.
struct Offer {
    std::string name;  // the button's scene name; its label is "pg" + name
    std::string_view code;
    Zagruzka::Kind kind;
    float Zagruzka::*rate;
};

// Expands the board's own destination list, so a destination added there is tested without editing
// this table. Each entry yields three offers: Omsk gives Omsk, OmskC and OmskZ, tied to
// priceGruzOmsk, priceGruzOmskC and priceGruzOmskZ. The vector is static, so pointers to its
// elements stay valid between calls.
const std::vector<Offer>& allOffers() {
#define REYS_TEST_OFFERS(suffix, op, code)                                 \
    {#suffix, code, Zagruzka::Plain, &Zagruzka::priceGruz##suffix},        \
        {#suffix "C", code, Zagruzka::C, &Zagruzka::priceGruz##suffix##C}, \
        {#suffix "Z", code, Zagruzka::Z, &Zagruzka::priceGruz##suffix##Z},
    static const std::vector<Offer> offers = {REYS_BOARD_DESTINATIONS(REYS_TEST_OFFERS)};
#undef REYS_TEST_OFFERS
    return offers;
}

// Opens the board of a chosen city on a fresh hub. The offers depend on the city, the owned roads
// and the vehicle's state, so tests set those before openIn() and fetch the Zagruzka component
// afterwards, because each visit starts a new scene.
class Board : public Game {
protected:
    void openIn(const std::string& city, uint64_t seed = 1) {
        // The city must be set before the visit, since the offers are drawn for the city that is
        // current when the board opens.
        Main::NameCity = city;
        openBoard(seed);
    }
    bool shownOffer(const Offer& o) { return shown("Zagruzka/" + o.name); }
};

// ---- the drawing ----

TEST_F(Board, EveryCityOffersItsNeighboursAndOnlyThem) {
    for (bool allRoads : {false, true}) {
        for (const routes::City& city : routes::cities()) {
            for (uint64_t seed = 1; seed <= 5; ++seed) {
                SCOPED_TRACE(std::string(city.code) + " seed " + std::to_string(seed) +
                             (allRoads ? " all roads" : " first roads"));
                // Ownership is fixed before the board opens because the drawing takes it into
                // account. The condition groups as (allRoads || g.trass == 1) ? 1 : 0, so the
                // first round owns only the groups with trass 1 and the second owns them all.
                for (const routes::RoadGroup& g : routes::roadGroups())
                    g.bought = allRoads || g.trass == 1 ? 1 : 0;
                openIn(std::string(city.code), seed);
                Zagruzka& z = component<Zagruzka>();
                int visible = 0;
                bool takeable = false, ownedRoad = false;
                for (const Offer& o : allOffers()) {
                    const routes::Route* r = routes::between(city.code, o.code);
                    // This runs before hidden offers are skipped, so ownedRoad covers every
                    // neighbour while takeable covers only what is on show. Moving it below the
                    // continue would make the two agree trivially and hide a board that offers
                    // only closed roads.
                    if (r) ownedRoad = ownedRoad || routes::roadOwned(*r);
                    if (!shownOffer(o)) continue;
                    ASSERT_NE(r, nullptr) << o.name << " is no neighbour";
                    ++visible;
                    takeable = takeable || routes::roadOwned(*r);
                    // The label shows the rate of its own field, to one decimal.
                    EXPECT_EQ(text("Zagruzka/pg" + o.name),
                              platform::formatPattern(z.*o.rate, "0.0 R ЗА КМ"));
                }
                EXPECT_GE(visible, 1);
                // The board's own count has to match the buttons really visible, so an offer shown
                // twice in the count or left over from an earlier pass would be noticed.
                EXPECT_EQ(visible, z.cycleZruz);
                // Some offer can be taken whenever a road from here is open.
                EXPECT_EQ(takeable, ownedRoad);
                EXPECT_FALSE(shown("Zagruzka/NoOffers"));
                EXPECT_TRUE(shown("Zagruzka/" + std::string(city.code) + "Start"));
            }
        }
    }
}

TEST_F(Board, RatesAndDrawsStayInTheirRanges) {
    struct Range {
        float from, to;
        int32_t drawTo;
    };
    // Indexed by Zagruzka::Kind, so the rows must keep the enum's order: Plain at 3.5 to 4.9, C at
    // 10 to 15, Z at 5 to 8. Reordering the enum without this table would check rates against the
    // wrong range.
    const Range kinds[] = {{3.5f, 4.9f, 2}, {10, 15, 4}, {5, 8, 4}};
    int shownByKind[3] = {};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        openIn("STOLICA", seed);
        Zagruzka& z = component<Zagruzka>();
        for (const Offer& o : allOffers()) {
            // Only neighbours are checked, but among them hidden offers count too: a rate must be
            // in range whether or not its button is shown.
            if (!routes::between("STOLICA", o.code)) continue;
            const Range& k = kinds[o.kind];
            EXPECT_GE(z.*o.rate, k.from) << o.name;
            EXPECT_LE(z.*o.rate, k.to) << o.name;
            if (shownOffer(o)) ++shownByKind[o.kind];
        }
        for (int32_t rt : {z.rtBlizkiy, z.rtTomsk, z.rtKemerovo, z.rtOmsk}) {
            EXPECT_GE(rt, 0);
            EXPECT_LT(rt, 4);
        }
    }
    // Plain offers come one time in two, C and Z one in four: 160 chances each.
    EXPECT_GT(shownByKind[0], shownByKind[1]);
    EXPECT_GT(shownByKind[0], shownByKind[2]);
    // By those odds 160 chances give about 40 offers for C and for Z and about 80 for Plain, so a
    // floor of 10 only catches a kind that hardly ever appears.
    EXPECT_GT(shownByKind[1], 10);
    EXPECT_GT(shownByKind[2], 10);
}

// Codes that name no city have no road: the drawing ends at once and the board says so.
TEST_F(Board, ACityCodeOutsideTheTwelveShowsNoOfferAndEnds) {
    // City codes match exactly, so a different case or a trailing blank is enough to make a code
    // unknown.
    for (const char* code : {"hazar", "kobi", "", "stolica", "STOLICA "}) {
        SCOPED_TRACE(code);
        openIn(code);
        Zagruzka& z = component<Zagruzka>();
        EXPECT_EQ(z.cycleZruz, 0);
        for (const Offer& o : allOffers()) EXPECT_FALSE(shownOffer(o)) << o.name;
        EXPECT_TRUE(shown("Zagruzka/NoOffers"));
        // The board itself still opens, with the notice in place of the offers.
        EXPECT_TRUE(shown("Zagruzka/Window"));
    }
}

// With no road of the city bought, the drawing still ends after a pass that shows something.
TEST_F(Board, ACityWithEveryRoadClosedStillDrawsOnce) {
    // A drawing that repeated until it found an offer on an owned road would never finish here,
    // because no such offer exists. One visible offer is enough to end it.
    Main::BuyT1 = 0;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        openIn("STOLICA", seed);
        EXPECT_GE(component<Zagruzka>().cycleZruz, 1);
    }
}

TEST_F(Board, ReopeningKeepsTheOffersAndANewVisitDrawsAgain) {
    openIn("STOLICA", 3);
    Zagruzka& z = component<Zagruzka>();
    // Copied as plain values because z belongs to this visit's scene, which the later openIn()
    // replaces.
    const float rate = z.priceGruzBlizkiy;
    const int32_t offered = z.cycleZruz;
    ok("tap CloseZagruzka");
    ok("tap Menu/ShowZagruzka");
    // Closing and reopening the panel stays within the same visit, so an unchanged rate shows that
    // opening alone does not draw again.
    EXPECT_EQ(component<Zagruzka>().priceGruzBlizkiy, rate);
    EXPECT_EQ(component<Zagruzka>().cycleZruz, offered);
    openIn("STOLICA", 4);
    EXPECT_NE(component<Zagruzka>().priceGruzBlizkiy, rate);
}

// ---- a contract's price and labels ----

TEST_F(Board, AContractIsPricedByRateDistanceAndLoad) {
    struct Case {
        const char* from;
        const char* to;
        Zagruzka::Kind kind;
        float rate;
        int32_t carnumber;
        float cost;
        const char* costText;
        const char* kmText;
        const char* carryingText;
    };
    // The cost is rate times kilometres times load: 6.25 * 275 * 10 = 17187.5 for car 17, and
    // 12.345 * 542 * 2 = 13381.98 for car 57. The field keeps the fraction while the label rounds
    // to whole roubles, giving 17188 and 13382.
    const Case cases[] = {
        {"DALYNIY", "BOLOTA", Zagruzka::Plain, 4.0f, 1, 720, "720 R ", "180 KM ", "1 П "},
        {"BLIZKIY", "PRIBREGHNIY", Zagruzka::Z, 6.25f, 17, 17187.5f, "17188 R ", "275 KM ",
         "10 П "},
        {"STOLICA", "GORNIY", Zagruzka::C, 12.345f, 57, 13381.98f, "13382 R ", "542 KM ", "2 П "},
        {"LESNOY", "STOLICA", Zagruzka::Plain, 3.5f, 53, 4998, "4998 R ", "238 KM ", "6 П "},
        {"OZERNIY", "BOLOTA", Zagruzka::Z, 5.0f, 21, 15825, "15825 R ", "633 KM ", "5 П "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " → " + c.to);
        Main::CarNumber = c.carnumber;
        openIn(c.from);
        run("frames 1");  // the board works out what the vehicle carries
        Zagruzka& z = component<Zagruzka>();
        const Offer* offer = nullptr;
        for (const Offer& o : allOffers())
            if (o.code == c.to && o.kind == c.kind) offer = &o;
        ASSERT_NE(offer, nullptr);
        // Replaces the drawn rate with a known one. It has to happen before choose(), which works
        // out the cost from this field. The expression reads as z.*(offer->rate), since -> binds
        // tighter than .*.
        z.*offer->rate = c.rate;
        z.choose(c.to, c.kind);
        const routes::Route* r = routes::between(c.from, c.to);
        EXPECT_EQ(z.way, r->way);
        EXPECT_EQ(z.rasstoyanie, r->rasstoyanie);
        EXPECT_FLOAT_EQ(z.cost, c.cost);
        EXPECT_EQ(text("Zagruzka/costText"), c.costText);
        EXPECT_EQ(text("Zagruzka/rasstoyanieText"), c.kmText);
        EXPECT_EQ(text("Zagruzka/carryingText"), c.carryingText);
        EXPECT_TRUE(shown("Zagruzka/PanelInfo"));
        // Of the three kinds, only C marks the cargo as forbidden; Plain and Z leave the flag at
        // 0.
        EXPECT_EQ(Main::contrGruz, c.kind == Zagruzka::C ? 1 : 0);
    }
}

// Any offer from any city leaves for the road between the two cities, whatever its kind.
TEST_F(Board, EveryOfferTakesTheRoadBetweenItsTwoCities) {
    for (const routes::Route& r : routes::all()) {
        SCOPED_TRACE(r.way);
        openIn(std::string(r.from));
        Zagruzka& z = component<Zagruzka>();
        // The kind changes the rate and the flag but must not change the road, so all three
        // choices on one board have to give the same way and distance.
        for (Zagruzka::Kind kind : {Zagruzka::Plain, Zagruzka::C, Zagruzka::Z}) {
            z.choose(r.to, kind);
            EXPECT_EQ(z.way, r.way);
            EXPECT_EQ(z.rasstoyanie, r.rasstoyanie);
            EXPECT_TRUE(shown(std::string(r.mapLine)));
        }
        z.GoToLevel();
        EXPECT_EQ(GameMenedjer::levelName, r.way);
        // The departure is requested by GoToLevel() and the scene is checked after a frame has
        // run; levelName is already set before that.
        ok("frames 1");
        EXPECT_EQ(sceneName(), "Loading");
    }
    // A destination no road reaches keeps the last road.
    openIn("BLIZKIY");
    Zagruzka& z = component<Zagruzka>();
    // This choice sets way 6 and 686 km. Tayga has no road from here, so the next call finds no
    // route and both values stay as they are.
    z.choose("PUSTOSH", Zagruzka::Z);
    z.choose("TAYGA", Zagruzka::Plain);
    EXPECT_EQ(z.way, 6);
    EXPECT_EQ(z.rasstoyanie, 686);
}

TEST_F(Board, TheForbiddenFlagFollowsTheLastChoice) {
    openIn("STOLICA");
    Zagruzka& z = component<Zagruzka>();
    z.PlayOmskC();
    EXPECT_EQ(Main::contrGruz, 1);
    // The flag is also written to the store at the moment of choice. The default of -1 tells a
    // missing entry from a stored 0.
    EXPECT_EQ(store.getInt("contrGruz", -1), 1);
    z.PlayBarnaul();
    EXPECT_EQ(Main::contrGruz, 0);
    z.PlayTomskC();
    // A Z offer clears the flag left by a C offer just as a plain one does, so the last choice
    // alone decides.
    z.PlayKemerovoZ();
    EXPECT_EQ(Main::contrGruz, 0);
    z.PlayTomskC();
    ok("tap CloseZagruzka");  // leaving the board keeps the flag
    EXPECT_EQ(Main::contrGruz, 1);
}

// ---- what the active vehicle carries ----

TEST_F(Board, OnlyAVehicleWithFreightMayGo) {
    struct Case {
        int32_t carnumber;
        bool go;
        float carrying;  // what the board holds afterwards
    };
    // Each case follows car number 1 (carrying 1): a vehicle without freight keeps that value.
    const Case cases[] = {{1, true, 1},      {17, true, 10}, {21, true, 5},   {53, true, 6},
                          {58, true, 0.25f}, {0, false, 1},  {7, false, 1},   {33, false, 1},
                          {39, false, 1},    {43, false, 1}, {45, false, 1},  {49, false, 1},
                          {-3, false, 1},    {59, false, 1}, {1000, false, 1}};
    openIn("STOLICA");
    Zagruzka& z = component<Zagruzka>();
    // A contract is chosen first so that the info panel is open and the go button's visibility
    // depends on the vehicle alone.
    z.PlayBarnaul();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carnumber);
        ok("set carnumber 1");
        // The board follows the vehicle number frame by frame, so car 1 needs a frame of its own
        // to set the load back to 1. Without it, car 0 would be checked against the 0.25 left by
        // car 58.
        run("frames 1");
        ok("set carnumber " + std::to_string(c.carnumber));
        run("frames 1");
        EXPECT_EQ(z.carnumber, c.carnumber);
        EXPECT_FLOAT_EQ(z.carrying, c.carrying);
        EXPECT_EQ(shown("Zagruzka/GoButton"), c.go);
        EXPECT_TRUE(shown("Zagruzka/PanelInfo"));  // the last values stay on show
    }
}

// ---- the map ----

TEST_F(Board, ChoicesLightTheirRoadsUntilTheMapIsCleared) {
    openIn("SEVERNIY");
    Zagruzka& z = component<Zagruzka>();
    z.PlayTayga();
    EXPECT_TRUE(shown("goSeverniy2"));
    EXPECT_TRUE(shown("finishTayga"));
    z.PlayTomskZ();
    EXPECT_TRUE(shown("goSeverniy"));
    EXPECT_TRUE(shown("finishTomsk"));
    EXPECT_TRUE(shown("goSeverniy2"));  // a second choice adds to what is lit
    z.ClosePanelInfoGoroda();
    EXPECT_FALSE(shown("Zagruzka/PanelInfo"));
    EXPECT_FALSE(shown("goSeverniy"));
    EXPECT_FALSE(shown("finishTomsk"));
    EXPECT_FALSE(shown("finishTayga"));
    EXPECT_TRUE(shown("goSeverniy2"));  // this close leaves the northern road lit
    // Chosen again to light the road and reopen the panel, so that the full close has both to
    // clear.
    z.PlayTayga();
    z.CloseAllpanelZagruzka();
    EXPECT_FALSE(shown("goSeverniy2"));
    EXPECT_FALSE(shown("Zagruzka/PanelInfo"));
}

TEST_F(Board, EachCityOfTheMapClearsAllButItsOwnRoad) {
    // Every road line and finish marker on the map. A new one has to be added here, or no case
    // will notice whether it is cleared.
    const std::vector<std::string> lines = {
        "goStolica",     "goBlizkiy",         "goTomsk",       "goKemerovo",     "goOmsk",
        "goKrasnoyarsk", "goYzhniy",          "goSeverniy",    "goPustosh",      "goBolota",
        "goBolota2",     "goPribreghniy",     "goBronto",      "goPustosh2",     "goTayga",
        "goSeverniy2",   "finishStolica",     "finishBlizkiy", "finishTomsk",    "finishKemerovo",
        "finishOmsk",    "finishKrasnoyarsk", "finishYzhniy",  "finishSeverniy", "finishPustosh",
        "finishBolota",  "finishPribreghniy", "finishBronto",  "finishTayga"};
    struct Case {
        const char* button;
        std::vector<std::string> untouched;
    };
    // The lists record where the buttons differ. ShowTomsk is the only one that clears
    // goSeverniy2; ShowBolota keeps its marker but not goBolota; ShowTayga keeps goBolota2 yet
    // clears its own line and marker. ShowNovosibirsk goes with the Stolica names and ShowBarnaul
    // with the Blizkiy ones.
    const Case cases[] = {
        {"ShowNovosibirsk", {"goStolica", "finishStolica", "goSeverniy2"}},
        {"ShowBarnaul", {"goBlizkiy", "finishBlizkiy", "goSeverniy2"}},
        {"ShowTomsk", {"goTomsk", "finishTomsk"}},
        {"ShowKemerovo", {"goKemerovo", "finishKemerovo", "goSeverniy2"}},
        {"ShowOmsk", {"goOmsk", "finishOmsk", "goSeverniy2"}},
        {"ShowKrasnoyarsk", {"goKrasnoyarsk", "finishKrasnoyarsk", "goSeverniy2"}},
        {"ShowYzhniy", {"goYzhniy", "finishYzhniy", "goSeverniy2"}},
        {"ShowSeverniy", {"goSeverniy", "finishSeverniy", "goSeverniy2"}},
        {"ShowPustosh", {"goPustosh", "finishPustosh", "goSeverniy2"}},
        {"ShowBolota", {"finishBolota", "goSeverniy2"}},
        {"ShowPribreghniy", {"goPribreghniy", "finishPribreghniy", "goSeverniy2"}},
        {"ShowBronto", {"goBronto", "finishBronto", "goSeverniy2"}},
        {"ShowTayga", {"goBolota2", "goSeverniy2"}},
    };
    openIn("STOLICA");
    Zagruzka& z = component<Zagruzka>();
    z.PlayBarnaul();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Everything is lit again before each tap, because the previous button has put most of it
        // out and a dark line could not show whether this one clears it.
        for (const std::string& name : lines)
            platform::Console::resolve(*engine.activeScene(), name).object->setActive(true);
        ok(std::string("tap Zagruzka/") + c.button);
        for (const std::string& name : lines) {
            // Checked in both directions: a listed name must stay lit and any other must go dark.
            bool kept =
                std::find(c.untouched.begin(), c.untouched.end(), name) != c.untouched.end();
            EXPECT_EQ(shown(name), kept) << name;
        }
        EXPECT_TRUE(shown("Zagruzka/PanelInfo"));
    }
}

// ---- leaving ----

TEST_F(Board, TheGoButtonStoresTheValueAndLeavesThroughTheLoadingScreen) {
    openIn("STOLICA");
    Zagruzka& z = component<Zagruzka>();
    // Set before the choice so that the price is predictable: 12.5 * 542 * 1 = 6775 with a load of
    // 1.
    z.priceGruzOmskC = 12.5f;
    z.PlayOmskC();
    // Copied because the tap on the go button leaves this scene, and the value must then be found
    // both in Main::cost and in the store.
    const float cost = z.cost;
    EXPECT_FLOAT_EQ(cost, 12.5f * 542);
    ok("set carnumber 5");  // a change of vehicle after the choice leaves the value alone
    ok("tap Zagruzka/GoButton");
    EXPECT_EQ(GameMenedjer::levelName, 4);
    EXPECT_FLOAT_EQ(Main::cost, cost);
    EXPECT_FLOAT_EQ(store.getFloat("cost", 0), cost);
    EXPECT_EQ(sceneName(), "Loading");
}

}  // namespace
