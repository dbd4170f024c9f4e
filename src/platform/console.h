#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "platform/store.h"

namespace platform {

class Engine;
class SceneObject;
class Scene;

// What the console needs of the game, which the engine does not know.
struct ConsoleHooks {
    // The in-memory value of a game-state field; nullopt for an unknown name.
    std::function<std::optional<StoreValue>(std::string_view name)> stateValue;
    // Assigns a field through its write-through property; returns an error message or "".
    std::function<std::string(std::string_view name, std::string_view value)> setState;
    // The player's vehicle in a route scene.
    struct Vehicle {
        float x = 0, speed = 0, fuel = 0, km = 0;
    };
    std::function<std::optional<Vehicle>()> vehicle;
};

// The automation console: plays the real game from a script, one command a line, one answer a
// line ("ok", "ok VALUE" or "error: MESSAGE").
class Console {
public:
    Console(Engine& engine, ConsoleHooks hooks, uint64_t seed);

    // Runs one command line and returns its answer; blank and comment lines answer nothing.
    std::optional<std::string> execute(std::string_view line);
    // Runs every line of the stream, answering each on out (flushed). Returns the exit status:
    // 0 when every command succeeded, 1 otherwise. A line longer than 64 KiB is answered with an
    // error and skipped; a line without its newline runs at the end of the input, but not when
    // a stop signal ended it.
    int run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    // Splits a line into words: double quotes group, with \", \\ and \n escapes.
    static std::optional<std::vector<std::string>> split(std::string_view line, std::string* error);
    // Every object of the scene that PATH names (see the console's path rules).
    struct Resolved {
        SceneObject* object = nullptr;
        std::string error;
    };
    static Resolved resolve(const Scene& scene, std::string_view path);
    // A path that names this object alone.
    static std::string pathTo(const Scene& scene, const SceneObject& object);
    // A word as split() reads it back: in double quotes, with escapes, when it needs them.
    static std::string quote(std::string_view word);
    // The buttons a finger can reach now: shown, interactable and on top at their centre, in
    // scene order.
    std::vector<SceneObject*> reachableButtons(Scene& scene) const;

private:
    std::string dispatch(const std::vector<std::string>& words, std::string_view rawLine);
    std::string query(const std::vector<std::string>& words);
    std::string frames(long n);
    std::string tap(const std::string& path);
    std::string pressOrRelease(const std::string& path, bool press);
    std::string until(const std::vector<std::string>& words);
    std::string find(const std::string& className);
    std::string audio(const std::string& path);
    std::string vehicle();
    std::string view();
    std::string expect(const std::vector<std::string>& words, std::string_view rawLine);
    std::string monkey(long n);
    std::string buttons();
    std::string where(const std::string& path);
    std::string screenshot(const std::vector<std::string>& words);
    // Whether a picture written to `file` would write over one of the save's own files.
    bool isSaveFile(const std::filesystem::path& file) const;
    std::string load(const std::string& target);
    bool runOneFrame();  // false when the frame overran the hang limit

    Engine& engine_;
    ConsoleHooks hooks_;
    Random monkeyRandom_;
    bool quit_ = false;
    bool failed_ = false;
};

}  // namespace platform
