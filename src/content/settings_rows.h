#pragma once

#include "content/panel_kit.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

namespace content {

// The player's settings: the sound and music levels (0 to 100 in steps of 10, kept in the save
// as soundVolume and musicVolume, heard on every source) and whether first-trip hints show.
class Settings : public platform::Component {
public:
    REYS_COMPONENT(Settings)

    platform::Label* soundText = nullptr;
    platform::Label* musicText = nullptr;
    platform::Label* hintsText = nullptr;

    void SoundDown() { step(true, -10); }
    void SoundUp() { step(true, +10); }
    void MusicDown() { step(false, -10); }
    void MusicUp() { step(false, +10); }
    void SwitchHints();

    void Start() override;
    bool updatesWhilePaused() const override { return true; }

    // The saved levels, heard from now on (at start-up and after every change).
    static void apply(platform::AudioMixer& mixer);

private:
    void step(bool sound, int by);
    void show();
};

// The settings' rows in a window, from `top` down: 3 rows of 76.
Settings& buildSettingsRows(platform::SceneObject& window, float top);

// The hub's settings window («НАСТРОЙКИ»): the rows and a close button; hidden when built.
platform::SceneObject& buildSettingsPanel(platform::SceneObject& canvas);

}  // namespace content
