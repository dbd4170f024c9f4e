#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "road/road_controller.h"

// A hitchhiker by the road. A vehicle that stops at the spot (speed 1.0 or less) is asked for a
// ride once per scene load, for a fare drawn from 0 to 999 that is paid at once on accepting
// (a draw of 200 or less rides free). A trailer stopping there is told off instead, at every
// stop, until an offer has been made.
class Avtostop : public platform::Component {
public:
    REYS_COMPONENT(Avtostop)

    // Scene references.
    REYS_REF(platform::SceneObject, panelAvtostop);  // the offer
    REYS_REF(platform::Label, textPlata);
    REYS_REF(platform::SceneObject, Avtostopchik);      // the hitchhiker
    REYS_REF(platform::SceneObject, AvtostopchikFuck);  // the same, refused

    // Working values.
    float speed = 0;
    int32_t i = 0;      // offers made
    int32_t Plata = 0;  // the fare drawn
    int32_t cost = 0;   // the contract price, kept up to date and not used

    static constexpr int32_t kFreeUpTo = 200;
    static constexpr const char* kFree = "БЕСПЛАТНО";
    static constexpr const char* kNoRoom = "КУДА Я СЯДУ?\nНА ГОЛОВУ ТЕБЕ?\nЕЗЖАЙ ОТСЮДА!";

    // Button operations.
    void OkAvtostop();  // take the fare, and the hitchhiker goes
    void NoAvtostop();  // refuse: the hitchhiker shows what he thinks of it

    void Start() override;
    void Update() override;
    void OnTriggerStay(platform::Collider& other) override;

private:
    RoadController car_;
};
