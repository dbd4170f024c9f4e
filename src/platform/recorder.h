#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene_object.h"

namespace platform {

class Console;
class Engine;

// Records a game played in the window as a console script that replays it.
//
// The window game is played through the console itself: what the player does (pointers, keys)
// is turned into console commands — `tap PATH` for a button let go over itself, `press PATH`
// and `release PATH` for a held button (the pedals), `key NAME`, `keydown NAME`, `keyup NAME` —
// and each command runs as the console runs it, at the start of the next frame, at most one a
// frame. The frames run between two of them are counted and written as `frames N`. Frames last
// the fixed frame time and keep to the wall clock, so the game plays at its usual speed. A
// replay of the file (`--script FILE`, the same frame time and seed, a fresh save) runs exactly
// the same commands over the same frames: the same save.
//
// Every line is written and flushed as the game goes, idle frames at least once a second of play,
// so a recording cut by a kill replays up to its last line.
class Recorder {
public:
    // Creates (or truncates) FILE; nullptr and a message when it cannot.
    static std::unique_ptr<Recorder> create(const std::filesystem::path& file, std::string* error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // A line of the recording, written and flushed at once.
    void line(const std::string& text);
    // A comment line (the text after "# ").
    void comment(const std::string& text);
    // Plays the window game until it quits, recording it.
    void play(Engine& engine, Console& console);
    // The commands written, for the caller's summary.
    long commands() const { return commands_; }

private:
    explicit Recorder(std::FILE* out) : out_(out) {}
    void take(Engine& engine, const PlayerInput& input);
    // The next command of the queue that can run now; nullopt when the queue has none.
    std::optional<std::string> next(Engine& engine);
    void writeIdleFrames();

    struct Pending {
        enum Kind { Tap, Press, Release, KeyDown, KeyUp } kind;
        ObjectRef target;
        Key key = Key::Escape;
    };
    struct Down {
        ObjectRef button;
        bool held = false;  // a held button (onDown/onUp): pressed and released apart
    };

    std::FILE* out_;
    std::deque<Pending> queue_;
    std::map<int, Down> downs_;  // pointer id -> the button it went down on
    long idleFrames_ = 0;
    long commands_ = 0;
};

}  // namespace platform
