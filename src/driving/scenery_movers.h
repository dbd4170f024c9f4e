#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

// Small components that bring the roadside to life. They touch no game state.

// Glides at a constant rate: every physics step the object moves by `speed` along the direction
// of `mover`, in its own axes. The step is a distance per step, not scaled by time.
class MoveObj : public platform::Component {
public:
    REYS_COMPONENT(MoveObj)
    platform::Vec2 mover{1, 0};
    float speed = 0;

    void FixedUpdate() override;

private:
    // The step in the parent's axes, worked out again only when what it comes from changes: a
    // sky holds dozens of these, each moving every physics step. It starts as the step of a
    // glider at rest (no direction, no speed, unturned), which is no step.
    struct Step {
        platform::Vec2 mover{0, 0};
        float speed = 0, rotation = 0;
        platform::Vec2 step{0, 0};
    } step_;
};

// Rises to the height 5.34 and is gone five seconds after its first frame (smoke, a bird taking
// off). The target keeps the object's x; its depth is the height the object started at.
class Liftmove : public platform::Component {
public:
    REYS_COMPONENT(Liftmove)
    float speed = 4;  // distance per second
    platform::Vec3 target;

    void Start() override;
    void Update() override;

private:
    platform::Routine vanish();
};

// Keeps one of five alternative placements of an object, drawn on its first frame, and hides
// the other four.
class RndPosition : public platform::Component {
public:
    REYS_COMPONENT(RndPosition)
    platform::SceneObject* Position1 = nullptr;
    platform::SceneObject* Position2 = nullptr;
    platform::SceneObject* Position3 = nullptr;
    platform::SceneObject* Position4 = nullptr;
    platform::SceneObject* Position5 = nullptr;
    int rp = 0;  // the choice, 0 to 4

    void Start() override;
};

// Parts of a roadside vehicle display: they carry values for the scene and do nothing.
class DVS : public platform::Component {
public:
    REYS_COMPONENT(DVS)
    float acceleration = 0;
    float damge = 0;
    float resurs = 0;
};

class GAZ_AA : public platform::Component {
public:
    REYS_COMPONENT(GAZ_AA)
    platform::SceneObject* DVS1 = nullptr;
    platform::SceneObject* DVS2 = nullptr;
    platform::SceneObject* KPP1 = nullptr;
    platform::SceneObject* KPP2 = nullptr;
    platform::SceneObject* Kuzov1 = nullptr;
    platform::SceneObject* Kuzov2 = nullptr;
    platform::SceneObject* TypeCargo1 = nullptr;
    platform::SceneObject* TypeCargo2 = nullptr;
    platform::SceneObject* TypeCargo3 = nullptr;
    platform::SceneObject* Bak1 = nullptr;
    platform::SceneObject* Bak2 = nullptr;
    platform::SceneObject* FBreak1 = nullptr;
    platform::SceneObject* FBreak2 = nullptr;
    platform::SceneObject* FBreak3 = nullptr;
    platform::SceneObject* SBreak1 = nullptr;
    platform::SceneObject* SBreak2 = nullptr;
    platform::SceneObject* SBreak3 = nullptr;
    platform::SceneObject* ZBreak1 = nullptr;
    platform::SceneObject* ZBreak2 = nullptr;
    platform::SceneObject* ZBreak3 = nullptr;
};

class CarScript : public platform::Component {
public:
    REYS_COMPONENT(CarScript)
};
