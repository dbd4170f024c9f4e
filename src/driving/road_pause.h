#pragma once

#include <functional>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/scene_object.h"

// The pause of a road. Escape (the phone's back button), the pause button and the app going to
// the background stop the road: physics, the clock, every road event and every sound stand
// still until the driver goes on. Giving the trip up, from the HUD or the pause panel, asks
// once before it does it, and the road stands still while it asks.
class RoadPause : public platform::Component {
public:
    REYS_COMPONENT(RoadPause)

    platform::SceneObject* panel = nullptr;    // «ПАУЗА»: go on, volumes, give up
    platform::SceneObject* confirm = nullptr;  // «ПРЕРВАТЬ РЕЙС?»
    std::function<void()> giveUp;              // the trip's early return

    void Pause();      // stop the road and show the panel
    void Resume();     // go on where the road stopped
    void AskGiveUp();  // the road stops and the question shows
    void CancelGiveUp();
    void GiveUp();  // the answer yes: the trip ends unpaid

    bool paused() const { return paused_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool updatesWhilePaused() const override { return true; }

private:
    void stand(bool still);
    bool paused_ = false;
    long backgrounds_ = 0;
    std::vector<platform::AudioSource*> silenced_;
};
