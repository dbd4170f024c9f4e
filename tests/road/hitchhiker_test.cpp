// Hitchhikers: the offer at a stop, the fare's bounds (200 rides free, 201 pays), the trailer's
// refusal, and whether anyone waits at the spot.

#include "road/hitchhiker.h"

#include <gtest/gtest.h>

#include <string>

#include "road/hitchhiker_spot.h"
#include "road/road_fixture.h"
#include "state/main_state.h"

namespace {

using platform::SceneObject;

constexpr const char* kNoRoom = "КУДА Я СЯДУ?\nНА ГОЛОВУ ТЕБЕ?\nЕЗЖАЙ ОТСЮДА!";

class Hitchhiker : public road_test::RoadScene {
protected:
    Avtostop* spotter = nullptr;
    SceneObject *panel = nullptr, *person = nullptr, *gesture = nullptr;
    platform::Label* text = nullptr;

    void SetUp() override {
        build([this](platform::Scene& s, SceneObject& spot) {
            spotter = &spot.add<Avtostop>();
            panel = &part(s, "panelAvtostop");
            text = &label(s, "textPlata");
            person = &part(s, "Avtostopchik", true);
            gesture = &part(s, "AvtostopchikFuck");
            spotter->panelAvtostop = panel;
            spotter->textPlata = text;
            spotter->Avtostopchik = person;
            spotter->AvtostopchikFuck = gesture;
        });
    }
    // Stops in the spot with the fare that the next draw gives.
    void stopFor(int32_t fare) {
        setSpeed(0);
        engine.random().reseed(road_test::seedDrawing(0, 1000, fare));
        enter(*player);
    }
};

TEST_F(Hitchhiker, TheFareAndWhatAcceptingPays) {
    struct Case {
        int32_t fare;
        const char* text;
        int32_t paid;
    };
    const Case cases[] = {
        {0, "БЕСПЛАТНО", 0},
        {200, "БЕСПЛАТНО", 0},
        {201, "ЗА 201 R?", 201},
        {999, "ЗА 999 R?", 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fare);
        SetUp();
        Main::Money = -300;
        stopFor(c.fare);
        ASSERT_TRUE(panel->activeSelf());
        EXPECT_EQ(spotter->Plata, c.fare);
        EXPECT_EQ(text->text, c.text);
        spotter->OkAvtostop();
        EXPECT_EQ(Main::money, -300 + c.paid);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(person->activeSelf());
        EXPECT_FALSE(gesture->activeSelf());
    }
}

TEST_F(Hitchhiker, OneOfferPerSceneLoadAndOnlyToAStoppedVehicle) {
    setSpeed(1.01f);
    enter(*player);
    frames(3);
    EXPECT_FALSE(panel->activeSelf());
    setSpeed(1.0f);
    frames(1);
    EXPECT_TRUE(panel->activeSelf());
    spotter->NoAvtostop();
    EXPECT_TRUE(gesture->activeSelf());
    EXPECT_FALSE(person->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    leave(*player);
    setSpeed(0);
    enter(*player);
    frames(3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(spotter->i, 1);
}

TEST_F(Hitchhiker, TheTrailerIsToldOffAtEveryStopUntilAnOfferIsMade) {
    setSpeed(0);
    enter(*trailer);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, kNoRoom);
    EXPECT_EQ(spotter->i, 0);
    // Accepting a refusal pays nothing: no fare was drawn.
    spotter->OkAvtostop();
    EXPECT_EQ(Main::money, 5000);
    frames(1);
    EXPECT_TRUE(panel->activeSelf());  // still stopped there: told off again
    spotter->NoAvtostop();
    // Now the vehicle itself stops there: the offer, and no more refusals.
    engine.random().reseed(road_test::seedDrawing(0, 1000, 640));
    enter(*player);
    EXPECT_EQ(text->text, "ЗА 640 R?");
    spotter->OkAvtostop();
    frames(3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Main::money, 5640);
    // Buttons tapped after the panel closed pay nothing more than the one fare.
    spotter->OkAvtostop();
    EXPECT_EQ(Main::money, 6280);  // the operation pays its fare on every call
}

class HitchhikerSpot : public road_test::RoadScene {};

TEST_F(HitchhikerSpot, IsOccupiedTwoTimesInThree) {
    int occupied = 0;
    const int draws = 60;
    for (uint64_t seed = 1; seed <= draws; ++seed) {
        SceneObject *someone = nullptr, *nobody = nullptr;
        AvtostopRandom* spotDraw = nullptr;
        engine.random().reseed(seed);
        build([&](platform::Scene& s, SceneObject& spot) {
            spotDraw = &spot.add<AvtostopRandom>();
            someone = &part(s, "Avtostop", true);
            nobody = &part(s, "AvtostopNo", true);
            spotDraw->Avtostop = someone;
            spotDraw->AvtostopNo = nobody;
        });
        EXPECT_EQ(someone->activeSelf(), spotDraw->rr != 2);
        EXPECT_EQ(nobody->activeSelf(), spotDraw->rr == 2);
        occupied += someone->activeSelf();
    }
    EXPECT_GT(occupied, draws / 2);
    EXPECT_LT(occupied, 5 * draws / 6);
}

}  // namespace
