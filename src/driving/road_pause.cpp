/*
 * Stops and restarts the road through stand(), which keeps paused_, the engine's pause and the
 * list of silenced sounds in step. Update() turns Escape and a trip to the background into calls
 * of the public methods. GiveUp() goes round stand(), dropping the list unplayed before it runs
 * the callback.
 */
#include "driving/road_pause.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/show.h"

namespace {

void collectPlaying(platform::SceneObject& o, std::vector<platform::AudioSource*>& out) {
    for (auto* s : o.getAll<platform::AudioSource>())
        if (s->state() == platform::PlayState::Playing) out.push_back(s);
    for (auto& child : o.children()) collectPlaying(*child, out);
}

}  // namespace

void RoadPause::Start() { backgrounds_ = engine().backgroundCount(); }

// The road stands still, or goes on. The sounds that were playing are paused one by one, so that
// going on resumes exactly those.
void RoadPause::stand(bool still) {
    // Asking from the open panel stops a stopped road: a second pass would empty the list and find
    // nothing playing, leaving Resume() no sounds to restart.
    if (still == paused_) return;
    paused_ = still;
    if (still) {
        silenced_.clear();
        for (auto& root : scene().roots()) collectPlaying(*root, silenced_);
        for (auto* s : silenced_) s->pause();
    } else {
        for (auto* s : silenced_) s->play();
        silenced_.clear();
    }
    engine().setPaused(still);
}

void RoadPause::Pause() {
    stand(true);
    platform::setShown(panel, true);
}

void RoadPause::Resume() {
    platform::setShown(confirm, false);
    platform::setShown(panel, false);
    stand(false);
}

void RoadPause::AskGiveUp() {
    stand(true);
    platform::setShown(confirm, true);
}

void RoadPause::CancelGiveUp() {
    platform::setShown(confirm, false);
    // A question asked over the pause panel falls back to that panel, still paused.
    if (!(panel && panel->activeInHierarchy())) stand(false);
}

void RoadPause::GiveUp() {
    platform::setShown(confirm, false);
    platform::setShown(panel, false);
    // The next scene must not start still; the sounds go with this one.
    silenced_.clear();
    paused_ = false;
    engine().setPaused(false);
    if (giveUp) giveUp();
}

void RoadPause::Update() {
    const platform::Input& input = engine().input();
    if (input.releasedThisFrame(platform::Key::Escape)) {
        // Tested first, because paused_ is true under the question too.
        if (confirm && confirm->activeInHierarchy()) {
            CancelGiveUp();
        } else if (paused_) {
            Resume();
        } else {
            Pause();
        }
    }
    // Compares counts, so going from 3 to 5 between two frames still pauses once.
    if (engine().backgroundCount() != backgrounds_) {
        backgrounds_ = engine().backgroundCount();
        if (!paused_) Pause();
    }
}

void RoadPause::OnDestroy() {
    if (paused_) engine().setPaused(false);
    paused_ = false;
}
