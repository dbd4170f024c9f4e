/*
 * Lets the player change the sound and music levels and switch hints on or off, with the values
 * held in Main. The row table ties each button to a Settings method and each changing text to a
 * label field. A level button goes through step, which writes the new value, passes both levels to
 * the mixer and redraws the texts; the hint switch only writes and redraws. The rows can be built
 * into any window, and the settings panel is one such use.
 */
#include "content/settings_rows.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "state/main_state.h"

namespace content {

namespace {

// Brings a stored value into range wherever it is read, so 130 is heard, shown and stepped as 100.
int level(int32_t v) { return std::clamp(int(v), 0, 100); }

// clang-format off
//   kind        name         text             anchor    offset        size        style                binds                   calls
const ui::Row<Settings> kRows[] = {
    {.kind = ui::Text,   .name = "SoundCaption", .text = "ЗВУК",    .anchor = ui::kTop, .offset = {-200, 0},   .size = {200, 64}, .style = ui::kCaptionLarge},
    {.kind = ui::Button, .name = "SoundDown",    .text = "−",       .anchor = ui::kTop, .offset = {-40, 0},    .size = {72, 64},  .style = ui::kArrowText,                               .calls = &Settings::SoundDown},
    {.kind = ui::Text,   .name = "soundText",                       .anchor = ui::kTop, .offset = {60, 0},     .size = {110, 64}, .style = ui::kRowFigure, .binds = &Settings::soundText},
    {.kind = ui::Button, .name = "SoundUp",      .text = "+",       .anchor = ui::kTop, .offset = {160, 0},    .size = {72, 64},  .style = ui::kArrowText,                               .calls = &Settings::SoundUp},
    {.kind = ui::Text,   .name = "MusicCaption", .text = "МУЗЫКА",  .anchor = ui::kTop, .offset = {-200, 76},  .size = {200, 64}, .style = ui::kCaptionLarge},
    {.kind = ui::Button, .name = "MusicDown",    .text = "−",       .anchor = ui::kTop, .offset = {-40, 76},   .size = {72, 64},  .style = ui::kArrowText,                               .calls = &Settings::MusicDown},
    {.kind = ui::Text,   .name = "musicText",                       .anchor = ui::kTop, .offset = {60, 76},    .size = {110, 64}, .style = ui::kRowFigure, .binds = &Settings::musicText},
    {.kind = ui::Button, .name = "MusicUp",      .text = "+",       .anchor = ui::kTop, .offset = {160, 76},   .size = {72, 64},  .style = ui::kArrowText,                               .calls = &Settings::MusicUp},
    {.kind = ui::Button, .name = "SwitchHints",  .text = "ПОДСКАЗКИ: ВКЛ",    .anchor = ui::kTop, .offset = {0, 152},    .size = {420, 64}, .style = ui::kHudButtonText, .binds = &Settings::hintsText, .calls = &Settings::SwitchHints},
};
// clang-format on

}  // namespace

// Turns percent into a fraction: 70 becomes 0.7. Being static, it needs no settings rows to exist.
void Settings::apply(platform::AudioMixer& mixer) {
    mixer.setLevels(float(level(Main::soundVolume)) / 100, float(level(Main::musicVolume)) / 100);
}

void Settings::Start() {
    apply(engine().audio());
    show();
}

void Settings::step(bool sound, int by) {
    Property<int32_t>& field = sound ? Main::SoundVolume : Main::MusicVolume;
    // Clamped before and after the step. A stored 130 stepped down gives 90; without the first
    // clamp it would give 120, cut back to 100, and the press would change nothing.
    field = std::clamp(level(field.get()) + by, 0, 100);
    apply(engine().audio());
    show();
}

void Settings::SwitchHints() {
    // Any non-zero value counts as off, so the next press turns hints on.
    Main::HintsOff = Main::hintsOff == 0 ? 1 : 0;
    show();
}

// Each label is checked, so a row may be left out of the table without breaking the others.
void Settings::show() {
    if (soundText) soundText->text = std::to_string(level(Main::soundVolume));
    if (musicText) musicText->text = std::to_string(level(Main::musicVolume));
    if (hintsText) hintsText->text = Main::hintsOff ? "ПОДСКАЗКИ: ВЫКЛ" : "ПОДСКАЗКИ: ВКЛ";
}

Settings& buildSettingsRows(platform::SceneObject& window, float top) {
    // The height is that of the last row's end: 152 + 64 = 216.
    auto& rows = platform::uiElement(window, "Settings", ui::kTop, {0, top}, {640, 216}, ui::kTop);
    // The component must exist before the build, which binds labels and buttons to it.
    Settings& s = rows.add<Settings>();
    ui::build(rows, s, kRows);
    return s;
}

platform::SceneObject& buildSettingsPanel(platform::SceneObject& canvas) {
    ui::Modal m = ui::modal(canvas, "SettingsPanel", "НАСТРОЙКИ", {700, 330});
    // Rows from 90 end at 306, leaving 24 of the window's 330.
    buildSettingsRows(m.window, 90);
    // Copied to a local pointer so that the close handler captures it by value; `m` is gone once
    // this function returns.
    platform::SceneObject* panel = m.panel;
    ui::closeButton(m.window, "CloseSettings", [panel] { panel->setActive(false); });
    panel->setActive(false);
    return *panel;
}

}  // namespace content
