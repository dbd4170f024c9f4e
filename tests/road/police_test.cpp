// Police posts: the stop at 1.0 and the inspection it opens, the drive-through and what it
// costs, the haggle's texts and sums, the warned posts' signs and warning, and the patrol's
// four places.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "road/inspection.h"
#include "road/patrol_placement.h"
#include "road/patrol_warning.h"
#include "road/police_post.h"
#include "road/road_fixture.h"
#include "road/warned_police_post.h"
#include "state/main_state.h"

namespace {

using platform::Label;
using platform::SceneObject;

// With clean papers this text goes to textProverka and the cargo text stays empty. With forbidden
// cargo it is the other way round, so the pass test checks both labels in each inspected case.
constexpr const char* kAllGood = "ВСЁ ХОРОШО!\nПРОЕЗЖАЙТЕ!";
// The dot in "3.000" groups thousands: the sum taken is 3000, as 5000 falling to 2000 in the pass
// test shows. In the haggle's "451.5" the dot is a decimal point.
constexpr const char* kDriveThrough = "ВЫ НЕ ПРОШЛИ ПРОВЕРКУ:\nШТРАФ 3.000 R";

// A post of kind P on the spot, with the route's inspection panel, its fine panel and the
// inspection panel's own component.
template <class P>
class Post : public road_test::RoadScene {
protected:
    // These pointers belong to the scene built last. Each SetUp aims them at new objects, so a
    // test that calls SetUp again must not keep copies from the scene before.
    P* post = nullptr;
    DPSscript* dps = nullptr;
    SceneObject *panelProverki = nullptr, *panelShtraf = nullptr, *btnOk = nullptr,
                *btnOplata = nullptr, *btnDogovor = nullptr, *sign = nullptr,
                *panelPredup = nullptr;
    Label *textProverka = nullptr, *textShtrafContra2 = nullptr, *textShtraf = nullptr,
          *textShtrafContra = nullptr;

    // Tests with several cases call this again by hand to get an unused post with its panels
    // hidden. Money and the cargo flag are not set here, so such a test sets them itself after the
    // call.
    void SetUp() override {
        build([this](platform::Scene& s, SceneObject& spot) {
            post = &spot.add<P>();
            panelProverki = &part(s, "panelProverki");
            panelShtraf = &part(s, "panelShtraf");
            btnOk = &part(s, "btnOk");
            btnOplata = &part(s, "btnOplata");
            btnDogovor = &part(s, "btnDogovor");
            textProverka = &label(s, "textProverka");
            textShtrafContra2 = &label(s, "textShtrafContra2");
            textShtraf = &label(s, "textShtraf");
            textShtrafContra = &label(s, "textShtrafContra");
            post->panelProverki = panelProverki;
            post->panelShtraf = panelShtraf;
            post->btnOk = btnOk;
            post->btnOplata = btnOplata;
            post->btnDogovor = btnDogovor;
            post->textProverka = textProverka;
            post->textShtrafContra2 = textShtrafContra2;
            post->textShtraf = textShtraf;
            post->textShtrafContra = textShtrafContra;
            // The branch not taken is dropped for the given P, so a post needs only its own kind's
            // sign fields. The objects start in the state opposite to the one an event leaves: the
            // stop sign and warning shown, the go sign hidden. A check after the event therefore
            // can't pass by default.
            if constexpr (std::is_base_of_v<WarnedPolicePost, P>) {
                sign = &part(s, "znakStop", true);
                panelPredup = &part(s, "panelPredup", true);
                post->znakStop = sign;
                post->panelPredup = panelPredup;
            } else {
                sign = &part(s, "znakGo");
                post->znakGo = sign;
            }
            // The inspection panel carries its component, which wakes when it is first shown.
            dps = &panelProverki->add<DPSscript>();
            // The component gets the same objects as the post. What the post shows and writes when
            // it stops a vehicle is then exactly what ClosePanelDPS and Dogovor change later.
            dps->panelProverki = panelProverki;
            dps->panelShtraf = panelShtraf;
            dps->btnOk = btnOk;
            dps->btnOplata = btnOplata;
            dps->btnDogovor = btnDogovor;
            dps->textProverka = textProverka;
            dps->textShtrafContra2 = textShtrafContra2;
        });
    }

    // Into the area at the speed, and out of it at the other side.
    void pass(float speedIn) {
        // The speed is set while the vehicle is still outside, because one left over from an
        // earlier step could decide the event on entry. The frames inside let a stop be noticed,
        // and the drive-through is settled only on the way out.
        setSpeed(speedIn);
        enter(*player);
        frames(2);
        leave(*player);
    }
    // Leaves the vehicle standing in the area with the inspection open, so that a test can go on
    // to press the panel's buttons through dps.
    void stopInside() {
        setSpeed(0);
        enter(*player);
        frames(2);
    }
    // Sets the price and the forbidden cargo flag, then runs a frame before the test goes on. Call
    // it before entering the area, since the post's texts and fines depend on both values.
    void contract(float cost, int contrGruz) {
        Main::Cost = cost;
        Main::ContrGruz = contrGruz;
        frames(1);
    }
};

using PlainPost = Post<naObjDPS>;

TEST_F(PlainPost, WhatAPassCostsAndShows) {
    struct Case {
        const char* what;
        float speed;
        float cost;
        int contrGruz;
        int32_t money;
        int32_t moneyAfter;
        int contrGruzAfter;
        bool inspected;  // the inspection panel, else the fine panel
    };
    // Driving through takes 3000, plus the whole contract price if the flag is exactly 1: 5000 -
    // 3000 - 10000 = -8000, and the flag drops to 0. With a flag of 2 only the 3000 goes, and the
    // flag stays 2. From INT_MIN + 100 the same 13000 would leave the int32_t range, so the result
    // is held at INT_MIN.
    const Case cases[] = {
        {"crawling at exactly 1.0 is a stop", 1.0f, 720.9f, 0, 5000, 5000, 0, true},
        {"a stop with forbidden cargo costs nothing yet", 0.0f, 10000, 1, 5000, 5000, 1, true},
        {"1.01 drives through", 1.01f, 720.9f, 0, 5000, 2000, 0, false},
        {"through with forbidden cargo", 30.0f, 10000, 1, 5000, -8000, 0, false},
        {"a flag of 2 is not forbidden cargo", 30.0f, 10000, 2, 5000, 2000, 2, false},
        {"in debt already", 30.0f, 0, 0, -5000, -8000, 0, false},
        {"the fine stops at the lowest sum", 30.0f, 10000, 1, INT_MIN + 100, INT_MIN, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The post handles one event per scene, so without a new scene every case after the first
        // would find it used up.
        SetUp();
        Main::Money = c.money;
        contract(c.cost, c.contrGruz);
        pass(c.speed);
        EXPECT_EQ(Main::money, c.moneyAfter);
        // The saved sum must match as well. No case ends at 0, so a key that was never written
        // would return the default and fail here.
        EXPECT_EQ(store.getInt("money", 0), c.moneyAfter);
        EXPECT_EQ(Main::contrGruz, c.contrGruzAfter);
        EXPECT_EQ(panelProverki->activeSelf(), c.inspected);
        EXPECT_EQ(panelShtraf->activeSelf(), !c.inspected);
        EXPECT_TRUE(sign->activeSelf());  // the go sign, either way
        EXPECT_EQ(post->i, 1);
        // Both outcomes raise i, while pp becomes 1 only for an inspection, so pp tells the two
        // apart.
        EXPECT_EQ(post->pp, c.inspected ? 1 : 0);
        if (c.inspected) {
            bool forbidden = c.contrGruz == 1;
            // Clean papers leave just the OK button. Forbidden cargo replaces it with paying and
            // haggling, so the inspection offers no free way out.
            EXPECT_EQ(btnOk->activeSelf(), !forbidden);
            EXPECT_EQ(btnOplata->activeSelf(), forbidden);
            EXPECT_EQ(btnDogovor->activeSelf(), forbidden);
            EXPECT_EQ(textProverka->text, forbidden ? "" : kAllGood);
            EXPECT_EQ(textShtrafContra2->text,
                      forbidden ? "У ВАС ЗАПРЕЩЕННЫЙ ГРУЗ:\nШТРАФ 10000 R" : "");
        } else {
            // The drive-through text appears whatever the cargo. The second label adds the
            // contract price only for flag 1, matching the two parts of the sum taken.
            EXPECT_EQ(textShtraf->text, kDriveThrough);
            EXPECT_EQ(textShtrafContra->text,
                      c.contrGruz == 1 ? "У ВАС ЗАПРЕЩЕННЫЙ ГРУЗ:\nШТРАФ 10000 R" : "");
        }
    }
}

TEST_F(PlainPost, APostRaisesOneEventPerSceneLoad) {
    pass(30);
    EXPECT_EQ(Main::money, 2000);
    // Hidden by hand, so that a second fine would show up as the panel opening again.
    panelShtraf->setActive(false);
    // Back again, stopping this time: nothing more.
    stopInside();
    leave(*player);
    pass(30);
    EXPECT_EQ(Main::money, 2000);
    EXPECT_FALSE(panelProverki->activeSelf());
    EXPECT_FALSE(panelShtraf->activeSelf());
    EXPECT_EQ(post->i, 1);
}

// Moving inside the area isn't fined at once: the post keeps watching the speed, and dropping to
// 0.5 after some frames at 20 still counts as a stop. Leaving afterwards is free.
TEST_F(PlainPost, AVehicleThatSlowsDownInsideIsStillInspected) {
    setSpeed(20);
    enter(*player);
    frames(3);
    EXPECT_FALSE(panelProverki->activeSelf());
    setSpeed(0.5f);
    frames(1);
    EXPECT_TRUE(panelProverki->activeSelf());
    leave(*player);
    EXPECT_EQ(Main::money, 5000);
}

// The trailer both stops inside and leaves at speed, with forbidden cargo aboard, so either kind
// of event would be visible. The count staying at 0 shows that the post's single event is still
// unused.
TEST_F(PlainPost, OnlyTheVehicleItselfIsStoppedOrFined) {
    contract(10000, 1);
    setSpeed(0);
    enter(*trailer);
    frames(3);
    setSpeed(30);
    leave(*trailer);
    EXPECT_FALSE(panelProverki->activeSelf());
    EXPECT_FALSE(panelShtraf->activeSelf());
    EXPECT_EQ(Main::money, 5000);
    EXPECT_EQ(post->i, 0);
}

TEST_F(PlainPost, AStoppedVehicleLeavesFreeAndSettlesAtThePanel) {
    contract(10000, 1);
    stopInside();
    setSpeed(30);
    leave(*player);
    EXPECT_EQ(Main::money, 5000);
    EXPECT_EQ(Main::contrGruz, 1);
    // Paying at the panel: the whole contract price, the flag lowered, the panel cleared.
    dps->ClosePanelDPS();
    // 5000 - 10000 = -5000. The 3000 for driving through isn't added, although the vehicle left at
    // 30, because it had already been stopped.
    EXPECT_EQ(Main::money, -5000);
    EXPECT_EQ(Main::contrGruz, 0);
    EXPECT_FALSE(panelProverki->activeSelf());
    EXPECT_EQ(textShtrafContra2->text, "");
    EXPECT_FALSE(btnOplata->activeSelf());
    EXPECT_FALSE(btnDogovor->activeSelf());
    // Tapped again, after the panel closed: nothing more is taken.
    dps->ClosePanelDPS();
    EXPECT_EQ(Main::money, -5000);
}

// The contract has a price here, so the unchanged money shows that the flag, and not the price,
// decides whether closing costs anything.
TEST_F(PlainPost, ClosingAnInspectionWithoutForbiddenCargoCostsNothing) {
    contract(720.9f, 0);
    stopInside();
    EXPECT_TRUE(btnOk->activeSelf());
    dps->ClosePanelDPS();
    EXPECT_EQ(Main::money, 5000);
    EXPECT_FALSE(panelProverki->activeSelf());
    EXPECT_FALSE(btnOk->activeSelf());
    EXPECT_EQ(textProverka->text, "");
}

TEST_F(PlainPost, TheHaggleNamesItsSumAndTakesIt) {
    struct Case {
        int32_t mood;
        const char* text;
        int32_t moneyAfter;
        int32_t dogovorOk;
    };
    // An odd price of 301 brings out the rounding. Moods 0 and 1 halve it: 150.5 is named and
    // taken as 150, leaving 4850. Mood 2 raises it by half: 451.5 is named in full but 451 is
    // taken, leaving 4549.
    const Case cases[] = {
        {0, "ДОГОВОРИЛИСЬ:\nШТРАФ 150 R", 4850, 1},
        {1, "ДОГОВОРИЛИСЬ:\nШТРАФ 150 R", 4850, 2},
        {2, "НЕ ДОГОВОРИЛИСЬ:\nШТРАФ 451.5 R", 4549, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mood);
        SetUp();
        Main::Money = 5000;
        contract(301, 1);
        stopInside();
        // Seeding comes right before Dogovor, so that its draw from 0 to 2 gives this case's mood
        // whatever the earlier frames drew.
        engine.random().reseed(road_test::seedDrawing(0, 3, c.mood));
        dps->Dogovor();
        EXPECT_EQ(dps->nastroyDPS, c.mood);
        EXPECT_EQ(textShtrafContra2->text, c.text);
        EXPECT_EQ(dps->DogovorOk, c.dogovorOk);
        EXPECT_FALSE(btnDogovor->activeSelf());  // one haggle per inspection
        EXPECT_EQ(Main::money, 5000);            // nothing until the panel is closed
        dps->ClosePanelDPS();
        EXPECT_EQ(Main::money, c.moneyAfter);
        EXPECT_EQ(Main::contrGruz, 0);
    }
}

TEST_F(PlainPost, ASecondHaggleInOneSceneTakesNothing) {
    contract(301, 1);
    stopInside();
    dps->Dogovor();
    dps->Dogovor();  // a later post's inspection, the first one left open
    // The count of haggles runs on to 2, and closing then only hides the panel: the money stays at
    // 5000 and the flag at 1.
    EXPECT_EQ(dps->ActiveDogovor, 2);
    dps->ClosePanelDPS();
    EXPECT_EQ(Main::money, 5000);
    EXPECT_EQ(Main::contrGruz, 1);
    EXPECT_FALSE(panelProverki->activeSelf());
}

TEST_F(PlainPost, TheFinePanelCloses) {
    pass(30);
    ASSERT_TRUE(panelShtraf->activeSelf());
    dps->ClosePanelShtraf();
    EXPECT_FALSE(panelShtraf->activeSelf());
    dps->ClosePanelShtraf();
    EXPECT_FALSE(panelShtraf->activeSelf());
}

using WarnedPost = Post<naObjDPS2>;

TEST_F(WarnedPost, TheStopSignAndTheWarningComeDownWithTheEvent) {
    // One stop and one drive-through, since either event has to take down both the sign and the
    // warning. Only the second costs the 3000.
    for (float speed : {0.0f, 30.0f}) {
        SCOPED_TRACE(speed);
        SetUp();
        Main::Money = 5000;
        EXPECT_TRUE(sign->activeSelf());
        pass(speed);
        EXPECT_FALSE(sign->activeSelf());
        EXPECT_FALSE(panelPredup->activeSelf());
        EXPECT_EQ(Main::money, speed > 1 ? 2000 : 5000);
    }
    EXPECT_EQ(post->className(), "naObjDPS2");
}

// The warning area before a post: leaving it puts the warning up; the trailer does not.
class Warning : public road_test::RoadScene {};

TEST_F(Warning, LeavingTheAreaShowsTheWarning) {
    SceneObject* panel = nullptr;
    build([&](platform::Scene& s, SceneObject& spot) {
        panel = &part(s, "panelPredup");
        spot.add<PatrulPredup>().panelPredup = panel;
    });
    setSpeed(30);
    enter(*player);
    EXPECT_FALSE(panel->activeSelf());
    // The trailer comes and goes while the vehicle is still inside, so its leaving can't be
    // mistaken for the vehicle's.
    enter(*trailer);
    leave(*trailer);
    EXPECT_FALSE(panel->activeSelf());
    leave(*player);
    EXPECT_TRUE(panel->activeSelf());
}

// The patrol keeps one of its four places, each about as often as the others.
class Patrol : public road_test::RoadScene {};

TEST_F(Patrol, KeepsOnePlaceOfFour) {
    int kept[4] = {};
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        SceneObject* places[4] = {};
        PatrulRnd* patrol = nullptr;
        // The patrol draws its place while build runs, so the seed has to be set first. Fixed
        // seeds 1 to 80 also make the counts below the same on every run.
        engine.random().reseed(seed);
        build([&](platform::Scene& s, SceneObject& spot) {
            patrol = &spot.add<PatrulRnd>();
            for (int k = 0; k < 4; ++k) places[k] = &part(s, "Position" + std::to_string(k), true);
            patrol->Position1 = places[0];
            patrol->Position2 = places[1];
            patrol->Position3 = places[2];
            patrol->Position4 = places[3];
        });
        // These are ASSERTs because rp indexes kept further down: a value outside 0 to 3 must end
        // the test before it writes past the array.
        ASSERT_GE(patrol->rp, 0);
        ASSERT_LE(patrol->rp, 3);
        // rp counts from 0 and the fields from 1, so rp 0 keeps Position1 and hides the other
        // three.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(places[k]->activeSelf(), k == patrol->rp);
        ++kept[patrol->rp];
    }
    // An even split of 80 draws is 20 per place. More than 8 leaves room for chance but catches a
    // place that is hardly ever drawn.
    for (int k = 0; k < 4; ++k) EXPECT_GT(kept[k], 8) << k;
}

}  // namespace
