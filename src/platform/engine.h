#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/frame_pacer.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/store.h"

struct SDL_Window;

namespace platform {

class Renderer;
class Button;

using SceneBuilder = std::function<void(Scene&)>;

// Seconds of the kernel's coarse monotonic clock: a few milliseconds fine, and cheaper to read
// than the precise one. For the store's one-second write delay and the console's hang watch,
// both read every frame.
double coarseSeconds();

// A scene being built in the background. The new scene replaces the current one at the end of
// the first frame in which it is built and its activation gate is open.
class AsyncLoad {
public:
    bool allowSceneActivation = true;
    bool isDone() const { return done_; }
    float progress() const { return built_ ? 1.0f : 0.0f; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class Engine;
    int buildIndex_ = 0;
    long requestFrame_ = 0;
    bool built_ = false;
    bool done_ = false;
    std::unique_ptr<Scene> scene_;
};

struct EngineConfig {
    bool headless = false;
    double frameDt = 1.0 / 60.0;  // fixed frame time under the console
    bool fixedFrameTime = false;  // false: frame time from the clock
    // A window at fixed frame time keeps its frames to the wall clock: each frame starts no
    // sooner than one frame time after the last (the recorder's window game).
    bool realTime = false;
    uint64_t seed = 1;
    int width = 1280, height = 720;
    bool vsync = true;
    // The interactive loop keeps its frames to the display's refresh (see FramePacer); off, it
    // draws as fast as it can (benchmarks comparing the two).
    bool capFrames = true;
    // How a window is drawn; unset, REYS_RENDERER decides (see RendererKind).
    std::optional<RendererKind> renderer = std::nullopt;
};

// The line a player is shown over every scene while the save cannot be written; empty while it
// can.
std::string_view saveNotice(SaveProblem problem);

// The one engine the app owns: systems, the scene registry, the active scene and the frame.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    // Why a game asked for a window runs without one ("no display (video driver offscreen)");
    // empty when it has its window or asked for none. The caller tells the player.
    const std::string& noWindowReason() const { return noWindowReason_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    AudioMixer& audio() { return *audio_; }
    PersistentStore& store() { return *store_; }
    void setStore(PersistentStore* store) { store_ = store ? store : &fallbackStore_; }

    // Time. Inside FixedUpdate deltaTime() is the physics step.
    double deltaTime() const { return inFixedStep_ ? kFixedStep : frameDelta_; }
    static constexpr double kFixedStep = 0.02;
    double time() const { return time_; }
    long frameCount() const { return frameCount_; }
    // A paused game stands still: no physics steps, no clock, no updates or routines but
    // those of components that run while paused (a pause panel's), and no sound. Input and
    // taps go on, so the pause can be lifted.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // How many times the app has gone to the background, for a game that pauses then.
    long backgroundCount() const { return backgroundCount_; }

    // Scenes.
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    bool hasScene(int buildIndex) const;
    std::string sceneName(int buildIndex) const;
    Scene* activeScene() const { return active_.get(); }
    // Switches after the current frame.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Builds the scene during a later frame's deferred work; see AsyncLoad.
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    // Builds and enters a scene at once (start-up, tests).
    void startScene(std::string_view name);
    // Called after every scene switch (the app flushes the store there).
    std::function<void()> onSceneSwitch;
    // Every scene the engine holds says goodbye (see Scene::leave), in the order the engine's
    // end would destroy them; what the goodbyes write is in the store afterwards. For a process
    // that ends without destroying the engine.
    void leaveScenes();

    // The frame: input, starts, physics, updates and routines, deferred work, render.
    void runFrame();
    // Lets the store write the changes that have waited long enough, as every frame does; for
    // the time no frame runs (the console waiting for its next command).
    void tickStore();
    // The interactive loop with a window, until quit.
    int runWindowed();
    void quit() { quitRequested_ = true; }
    // Asked by the game, the window or a stop signal.
    bool quitRequested() const { return quitRequested_ || quitSignalled(); }
    // Set from a signal handler: the loop quits at the end of the frame.
    static void requestQuitFromSignal();
    static bool quitSignalled();

    // The interface canvas in units, from the current screen size.
    Vec2 canvasSize() const;
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    // Scripted pointers (the console): pressed during the next frame's input phase.
    void scriptPointerDown(Button& button);
    void scriptPointerUp(Button& button);
    void scriptKey(Key key);      // pressed and released within the next frame
    void scriptKeyDown(Key key);  // pressed in the next frame, held until scriptKeyUp
    void scriptKeyUp(Key key);
    // When set, what the player does in the window (pointers, keys; F11 still toggles full
    // screen) goes here instead of to the interface and the keys: the taker plays it back
    // through the console, during later frames.
    std::function<void(const PlayerInput&)> playerInputTaker;

    // Renders the current frame at w x h (offscreen) and writes a PNG.
    bool screenshot(const std::filesystem::path& file, int w, int h);

    // Going to the background pauses audio and flushes the store; coming back resumes.
    void enterBackground();
    void enterForeground();

    // The topmost shown button under a canvas point, if a button is what the point hits.
    Button* hitTest(Vec2 canvasPoint) const;

private:
    void processInput();
    void processPlatformEvents();
    void physicsPhase();
    void deferredPhase();
    void switchTo(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> build(int buildIndex, const std::string& name);
    void releasePointer(int pointerId, Vec2 at, bool hasPosition);
    void toggleFullscreen();
    void keepToTheClock();  // waits for a real-time frame's start

    EngineConfig config_;
    std::string noWindowReason_;
    Random random_;
    Input input_;
    std::unique_ptr<AudioMixer> audio_;
    MemoryStore fallbackStore_;
    PersistentStore* store_ = &fallbackStore_;

    struct SceneEntry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> registry_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> previous_;  // kept until the end of the frame that replaced it
    std::string pendingName_;
    int pendingIndex_ = -2;
    bool pendingSwitch_ = false;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;

    double frameDelta_ = 1.0 / 60.0;
    double accumulator_ = 0;
    double time_ = 0;
    long frameCount_ = 0;
    long backgroundCount_ = 0;
    bool paused_ = false, inBackground_ = false;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    uint64_t lastCounter_ = 0;

    int screenW_ = 1280, screenH_ = 720;
    int viewShapedW_ = 0, viewShapedH_ = 0;  // the screen the active scene's camera was shaped for
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool fullscreen_ = false;

    // Buttons held by pointers (finger id -> button), and scripted pointer events.
    std::map<int, ObjectRef> held_;
    struct ScriptPointer {
        ObjectRef button;
        bool down;
    };
    std::vector<ScriptPointer> scriptPointers_;
    int nextScriptPointer_ = 0;  // each scripted press is a finger of its own
    struct ScriptKey {
        Key key;
        bool down, up;
    };
    std::vector<ScriptKey> scriptKeys_;
    std::optional<FramePacer> realTimePacer_;  // a real-time run's frames, a frame time apart
};

}  // namespace platform
