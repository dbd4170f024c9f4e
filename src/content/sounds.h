#pragma once

#include <filesystem>
#include <vector>

#include "platform/audio.h"

namespace content {

// The game's sounds. The game ships no sound files: each clip is synthesized (mono floats at
// 44100 Hz) the first time it is heard, or when ready() is called on it, and kept for the rest
// of the run. Loops wrap without a click, so a source may loop them at any pitch.
class Sounds {
public:
    platform::ClipPtr engineHum() const;    // loop, ~60 Hz firing; pitched 0.1..5 by the driver
    platform::ClipPtr idle() const;         // loop, a lighter low rumble
    platform::ClipPtr starter() const;      // ~1.2 s: the starter whirrs, then the engine catches
    platform::ClipPtr brakeSqueal() const;  // loop
    platform::ClipPtr click() const;        // ~30 ms interface click
    platform::ClipPtr pump() const;         // loop, fuel pump hum with a soft gurgle
    platform::ClipPtr cameraClick() const;  // shutter snap
    platform::ClipPtr radarBeep() const;    // two short beeps
    platform::ClipPtr music() const;        // loop, ~17 s

    struct Entry {
        platform::ClipPtr clip;
        bool loops;
    };
    // Every clip, in the order above.
    std::vector<Entry> all() const;
};

const Sounds& sounds();

// Writes a clip (made ready first) as a 16-bit PCM WAV file, for listening to it outside the game.
bool writeWav(const platform::AudioClip& clip, const std::filesystem::path& path);

}  // namespace content
