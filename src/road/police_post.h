#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "road/road_controller.h"

// What every police post does. A vehicle that stops in the post's area (speed 1.0 or less) is
// inspected: the inspection panel opens and, with forbidden cargo aboard, asks for the contract
// price. A vehicle that leaves the area without having stopped is fined 3000, and the contract
// price on top with forbidden cargo. A post raises one event per scene load, either one.
// The plain post and its three warned variants differ only in the signs they turn.
class PolicePost : public platform::Component {
public:
    // Scene references: the route's inspection and fine panels, which every post shares.
    REYS_REF(platform::SceneObject, panelProverki);
    REYS_REF(platform::SceneObject, panelShtraf);
    REYS_REF(platform::SceneObject, btnOk);
    REYS_REF(platform::SceneObject, btnOplata);
    REYS_REF(platform::SceneObject, btnDogovor);
    REYS_REF(platform::Label, textProverka);
    REYS_REF(platform::Label, textShtrafContra2);
    REYS_REF(platform::Label, textShtraf);
    REYS_REF(platform::Label, textShtrafContra);

    // Working values.
    int32_t cost = 0;  // the contract price, whole roubles
    float speed = 0;
    int32_t i = 0;   // events raised: a stop or a drive-through
    int32_t pp = 0;  // stops registered

    static constexpr int32_t kDriveThroughFine = 3000;

    void Start() override;
    void Update() override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    // The variants take their warning down first.
    virtual void beforeEvent() {}
    // The post's sign once it has raised its event: the go sign shown, or the stop sign taken
    // down.
    virtual void signalGo() = 0;

private:
    void stop();
    void driveThrough();
    RoadController car_;
};

// The plain post: a booth and an officer; the go sign comes up once the post is done with the
// vehicle.
class naObjDPS : public PolicePost {
public:
    REYS_COMPONENT(naObjDPS)
    REYS_REF(platform::SceneObject, znakGo);

protected:
    void signalGo() override;
};
