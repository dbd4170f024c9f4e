/*
 * Turns live player input into console commands, writes each to a file and runs it through the
 * console. Input callbacks only queue what happened; the play loop empties that queue before each
 * frame, naming buttons by their path in the scene of that moment. Frames run between commands are
 * counted and written as one "frames" line ahead of the next command, which keeps the timing.
 */
#include "platform/recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

std::unique_ptr<Recorder> Recorder::create(const std::filesystem::path& file, std::string* error) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        if (error)
            *error =
                "cannot write the recording " + file.string() + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    return std::unique_ptr<Recorder>(new Recorder(out));
}

Recorder::~Recorder() { std::fclose(out_); }

void Recorder::line(const std::string& text) {
    // One write of the whole line, and to the system at once: a kill cuts between lines.
    std::fputs((text + "\n").c_str(), out_);
    std::fflush(out_);
}

void Recorder::comment(const std::string& text) { line("# " + text); }

// Resets the count, so no frame is written twice; with none pending it writes nothing.
void Recorder::writeIdleFrames() {
    if (idleFrames_ == 0) return;
    line("frames " + std::to_string(idleFrames_));
    idleFrames_ = 0;
}

void Recorder::take(Engine& engine, const PlayerInput& input) {
    switch (input.kind) {
        case PlayerInput::PointerDown: {
            Button* button = engine.hitTest(input.at);
            if (!button) return;
            // A button with a down or up handler is recorded as press and release, since how long
            // it is held can matter; others become a single tap, decided when the pointer lifts.
            const bool held = button->onDown || button->onUp;
            downs_[input.pointer] = {ObjectRef(&button->object()), held};
            if (held) queue_.push_back({Pending::Press, ObjectRef(&button->object())});
            return;
        }
        case PlayerInput::PointerUp: {
            auto it = downs_.find(input.pointer);
            // A pointer that went down on no button left no entry here, so its lift records
            // nothing.
            if (it == downs_.end()) return;
            const Down down = it->second;
            downs_.erase(it);
            SceneObject* o = down.button.get();
            if (!o) return;
            // The release is queued wherever the pointer lifts, so that a held button does not
            // stay pressed after the finger slides off.
            if (down.held) {
                queue_.push_back({Pending::Release, down.button});
            } else if (Button* b = engine.hitTest(input.at); b && &b->object() == o) {
                // A finger let go over the button it went down on: a tap. Let go elsewhere, it
                // taps nothing.
                queue_.push_back({Pending::Tap, down.button});
            }
            return;
        }
        case PlayerInput::KeyDown:
            queue_.push_back({Pending::KeyDown, {}, input.key});
            return;
        case PlayerInput::KeyUp:
            queue_.push_back({Pending::KeyUp, {}, input.key});
            return;
    }
}

// Gives one command per call, so the path of the next button is worked out after the previous
// command has run and perhaps changed the scene.
std::optional<std::string> Recorder::next(Engine& engine) {
    while (!queue_.empty()) {
        const Pending p = queue_.front();
        queue_.pop_front();
        if (p.kind == Pending::KeyDown || p.kind == Pending::KeyUp) {
            const std::string name(keyName(p.key));
            // A key let go before its press has run is one quick press.
            if (p.kind == Pending::KeyDown && !queue_.empty() &&
                queue_.front().kind == Pending::KeyUp && queue_.front().key == p.key) {
                // Only the entry right behind is compared: A down, A up gives one "key" line,
                // while A down, B down, A up, B up stays four lines.
                queue_.pop_front();
                return "key " + name;
            }
            return (p.kind == Pending::KeyDown ? "keydown " : "keyup ") + name;
        }
        // A button: by the path that names it alone now, if it is still there to be used.
        SceneObject* o = p.target.get();
        Scene* scene = engine.activeScene();
        if (!o || !scene || !o->activeInHierarchy()) continue;
        Button* b = o->get<Button>();
        // A release passes even if the button has stopped being interactable since its press; a
        // press or tap does not.
        if (!b || (p.kind != Pending::Release && !b->interactable)) continue;
        const std::string path = Console::pathTo(*scene, *o);
        // The path must lead back to this very object, or a replay would act on another button.
        if (Console::resolve(*scene, path).object != o) {
            std::fprintf(stderr, "reys: --record: no path names the button %s alone; left out\n",
                         path.c_str());
            continue;
        }
        const char* verb = p.kind == Pending::Tap     ? "tap "
                           : p.kind == Pending::Press ? "press "
                                                      : "release ";
        return verb + Console::quote(path);
    }
    return std::nullopt;
}

void Recorder::play(Engine& engine, Console& console) {
    engine.playerInputTaker = [this, &engine](const PlayerInput& in) { take(engine, in); };
    // Idle frames are written at least once a second of play.
    const long flushEvery = std::max(1L, std::lround(1.0 / engine.config().frameDt));
    while (!engine.quitRequested() && !console.quitRequested()) {
        if (auto command = next(engine)) {
            // The waiting frames go first, as they ran before this command.
            writeIdleFrames();
            // Written before it is executed, so a command that brings the process down is still in
            // the file.
            line(*command);
            ++commands_;
            if (auto answer = console.execute(*command); answer && answer->rfind("error", 0) == 0)
                std::fprintf(stderr, "reys: --record: %s: %s\n", command->c_str(), answer->c_str());
            // Back to the queue without running a frame: all commands waiting now run before the
            // next one.
            continue;
        }
        engine.runFrame();
        // With a frameDt of 0.02 flushEvery is 50, so a long idle stretch becomes several "frames
        // 50" lines.
        if (++idleFrames_ >= flushEvery) writeIdleFrames();
    }
    writeIdleFrames();
    // The callback holds pointers to this recorder and the engine, so it must not outlive the
    // loop.
    engine.playerInputTaker = nullptr;
}

}  // namespace platform
