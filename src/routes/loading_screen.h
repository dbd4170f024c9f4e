#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"

// The loading screen between the hub and the roads: one picture drawn at random, the scene that
// GameMenedjer names loading behind it, let in when the player taps.
class GameLoading : public platform::Component {
public:
    REYS_COMPONENT(GameLoading)

    // Scene references: the prompt to go on and the fifteen pictures (all hidden in the scene;
    // the last two are never drawn).
    REYS_REF(platform::SceneObject, loadingInfo);
    REYS_REF(platform::SceneObject, ImgLoad1);
    REYS_REF(platform::SceneObject, ImgLoad2);
    REYS_REF(platform::SceneObject, ImgLoad3);
    REYS_REF(platform::SceneObject, ImgLoad4);
    REYS_REF(platform::SceneObject, ImgLoad5);
    REYS_REF(platform::SceneObject, ImgLoad6);
    REYS_REF(platform::SceneObject, ImgLoad7);
    REYS_REF(platform::SceneObject, ImgLoad8);
    REYS_REF(platform::SceneObject, ImgLoad9);
    REYS_REF(platform::SceneObject, ImgLoad10);
    REYS_REF(platform::SceneObject, ImgLoad11);
    REYS_REF(platform::SceneObject, ImgLoad12);
    REYS_REF(platform::SceneObject, ImgLoad13);
    REYS_REF(platform::SceneObject, ImgLoad14);
    REYS_REF(platform::SceneObject, ImgLoad15);

    // Working values.
    std::shared_ptr<platform::AsyncLoad> async;  // the background load and its gate
    int32_t r = 0;                               // the picture drawn, 0 to 12

    static constexpr int32_t kPictures = 13;  // pictures drawn from; ImgLoad14 and 15 never show

    void GoLevel();  // opens the gate: the scene comes in as soon as it is loaded

    // The car number of the bus that leaves on a passenger trip now (a road to load and a bus
    // as the active vehicle), 0 for any other departure: its pictures show that bus.
    static int32_t busOnTrip();

    void Start() override;  // starts the routine

private:
    platform::Routine load();
    std::array<platform::SceneObject*, 15> pictures() const;
};
