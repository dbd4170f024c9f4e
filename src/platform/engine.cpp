/*
 * Runs the game frame by frame, in a window or headless, and owns the active scene. A frame takes
 * input, runs fixed physics steps, updates the scene, carries out scene changes, draws, and gives
 * the store its turn. Scene loads asked for during a frame are only noted, and deferredPhase()
 * makes the switch once the scene has finished its update. Fingers, mouse and scripts all end in
 * button presses recorded in held_, so a release finds the button that was pressed. The store must
 * be in place before the first frame, as runFrame() uses it unchecked.
 */
#include "platform/engine.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

namespace {
// The only state a signal handler may touch.
std::atomic<bool> gQuitSignal{false};

// Android's Back button counts as Escape. A key not listed gives nullopt, and the event loop drops
// it.
std::optional<Key> keyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_i:
            return Key::I;
        case SDLK_m:
            return Key::M;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

constexpr int kMousePointer = 1;
constexpr int kFirstFingerPointer = 16;
// The ranges must not overlap, since held_ is keyed by these numbers. Fingers use 16 to 65551, and
// script pointers start at 1048576.
constexpr int kFirstScriptPointer = 1 << 20;
}  // namespace

// Seconds on a clock that never runs backwards, from an arbitrary start, so only differences
// between two calls mean anything. The coarse clock is cheap to read but moves in steps of some
// milliseconds.
double coarseSeconds() {
#ifdef CLOCK_MONOTONIC_COARSE
    timespec t{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) == 0)
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#endif
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Does nothing but set the flag, as it runs inside a signal handler. Nothing clears the flag
// again.
void Engine::requestQuitFromSignal() { gQuitSignal.store(true); }

bool Engine::quitSignalled() { return gQuitSignal.load(); }

// Failing to open a window is not an error: the engine goes on headless and keeps the reason in
// noWindowReason_. From then on config_.headless is the answer to rely on, not the argument passed
// in.
Engine::Engine(EngineConfig config) : config_(config), random_(config.seed) {
    screenW_ = config.width;
    screenH_ = config.height;
    frameDelta_ = config.frameDt;
    if (!config_.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            noWindowReason_ = std::string("cannot open a window (") + SDL_GetError() + ")";
            config_.headless = true;
        } else if (const char* driver = SDL_GetCurrentVideoDriver();
                   driver &&
                   (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            // SDL falls back to these when there is no display at all.
            noWindowReason_ = std::string("no display (video driver ") + driver + ")";
            // The destructor leaves SDL's subsystems alone for a headless engine without a window,
            // so they are shut down here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            config_.headless = true;
        } else {
            // Without this SDL reports a touch twice, as a finger and as a mouse click.
            SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
            // Makes Back arrive as a key press, which keyFromSdl() maps, instead of closing the
            // app.
            SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
            const RendererKind kind =
                config.renderer ? *config.renderer : rendererKindFromEnvironment();
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
            // A page drawn in software draws a pixel for each of the page's own (the browser
            // scales them to the screen): SDL's software canvas knows no other density.
            if (!triesGpu(kind)) flags &= ~Uint32(SDL_WINDOW_ALLOW_HIGHDPI);
#endif
            window_ = SDL_CreateWindow("Рейс", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, flags);
            if (!window_) {
                noWindowReason_ = std::string("cannot open a window (") + SDL_GetError() + ")";
                config_.headless = true;
            } else {
                renderer_ = Renderer::forWindow(window_, config.vsync, kind);
                // The window's size serves if there is no renderer. Otherwise the renderer's size
                // replaces it, which on a dense display can be larger because it counts pixels.
                SDL_GetWindowSize(window_, &screenW_, &screenH_);
                if (renderer_) {
                    screenW_ = renderer_->width();
                    screenH_ = renderer_->height();
                }
            }
        }
    }
    // Made after the attempt at a window, which may have turned headless on.
    audio_ = std::make_unique<AudioMixer>(!config_.headless);
    lastCounter_ = SDL_GetPerformanceCounter();
}

Engine::~Engine() {
    // The scenes go while the renderer and the mixer still exist, and the renderer goes before the
    // window it draws to.
    active_.reset();
    previous_.reset();
    renderer_.reset();
    audio_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (!config_.headless || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// ---- scenes ----

void Engine::leaveScenes() {
    // Forgotten first, so that a release arriving later finds no button. The scenes are told to
    // leave but not destroyed, including background loads that are built and still waiting to be
    // entered.
    held_.clear();
    if (active_) active_->leave();
    if (previous_) previous_->leave();
    for (auto& load : asyncLoads_)
        if (load->scene_) load->scene_->leave();
}

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Duplicates are not refused; lookups take the scene registered first.
    registry_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool Engine::hasScene(std::string_view name) const {
    for (auto& e : registry_)
        if (e.name == name) return true;
    return false;
}

bool Engine::hasScene(int buildIndex) const {
    // Negative numbers stand for "look up by name" in build(), so they never count as an index.
    if (buildIndex < 0) return false;
    for (auto& e : registry_)
        if (e.buildIndex == buildIndex) return true;
    return false;
}

std::string Engine::sceneName(int buildIndex) const {
    for (auto& e : registry_)
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

// A buildIndex of 0 or more picks the scene by index and ignores the name; a negative one picks it
// by name. Returns null when nothing matches.
std::unique_ptr<Scene> Engine::build(int buildIndex, const std::string& name) {
    for (auto& e : registry_) {
        bool match = buildIndex >= 0 ? e.buildIndex == buildIndex : e.name == name;
        if (!match) continue;
        auto scene = std::make_unique<Scene>(*this, e.name, e.buildIndex);
        scene->beginBuild();
        e.builder(*scene);
        scene->endBuild();
        return scene;
    }
    return nullptr;
}

// Only notes the request; the switch comes in the deferred phase. A later request in the same
// frame replaces an earlier one, while an unknown name returns false and leaves the earlier one
// standing.
bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) return false;
    pendingSwitch_ = true;
    pendingName_ = std::string(name);
    // Tells build() to go by the name.
    pendingIndex_ = -1;
    return true;
}

bool Engine::loadScene(int buildIndex) {
    if (!hasScene(buildIndex)) return false;
    pendingSwitch_ = true;
    pendingName_.clear();
    pendingIndex_ = buildIndex;
    return true;
}

// Returns a handle in every case, but one for an unknown index is not queued and so is never built
// or marked done.
std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
    auto handle = std::make_shared<AsyncLoad>();
    handle->buildIndex_ = buildIndex;
    handle->requestFrame_ = frameCount_;
    if (hasScene(buildIndex)) asyncLoads_.push_back(handle);
    return handle;
}

// Switches at once instead of at the end of the frame, so it must not be called from inside a
// running scene, which would be destroyed under its caller. An unknown name keeps the current
// scene.
void Engine::startScene(std::string_view name) {
    auto scene = build(-1, std::string(name));
    if (scene) switchTo(std::move(scene));
}

void Engine::switchTo(std::unique_ptr<Scene> scene) {
    // Both lists refer to buttons of the scene that is going away.
    held_.clear();
    scriptPointers_.clear();
    previous_ = std::move(active_);
    // The old scene is destroyed here, with active_ already null and the new scene not yet in
    // place.
    previous_.reset();
    active_ = std::move(scene);
    viewShapedW_ = viewShapedH_ = 0;  // the new scene's camera takes the screen's shape
    // Time left over from the old scene must not give the new one extra physics steps.
    accumulator_ = 0;
    if (onSceneSwitch) onSceneSwitch();
}

// ---- the frame ----

void Engine::runFrame() {
    // With fixed time each frame counts as frameDt however long it took, so a script gets the same
    // steps on a slow machine as on a fast one.
    if (config_.fixedFrameTime || config_.headless) {
        frameDelta_ = config_.frameDt;
        if (config_.realTime && window_) keepToTheClock();
    } else {
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
        // A two-second stall counts as 0.1 seconds, so the game falls behind the clock instead of
        // leaping ahead. The lower bound keeps the delta above zero.
        frameDelta_ = std::clamp(dt, 0.0005, 0.1);
    }

    input_.beginFrame();
    processInput();
    if (active_) {
        // The view follows the screen's shape, a headless one's too. Finding the camera walks
        // the scene, so it is done when the scene or the screen's size changes, not every frame.
        if (viewShapedW_ != screenW_ || viewShapedH_ != screenH_) {
            if (Camera* cam = active_->mainCamera(); cam && screenW_ > 0 && screenH_ > 0) {
                cam->aspect = float(screenW_) / float(screenH_);
                // Noted only once a camera has been shaped, so a scene without one is asked again
                // in the next frame.
                viewShapedW_ = screenW_;
                viewShapedH_ = screenH_;
            }
        }
        active_->beginFrame();
        // Runs while paused too; physics, game time and routines stop, and update() is told of the
        // pause.
        active_->runPendingStarts();
        if (!paused_) physicsPhase();
    }
    // Moves on between physics and update: fixed steps still see the time of the frame before, and
    // update() sees the new one.
    if (!paused_) time_ += frameDelta_;
    if (active_) {
        active_->update(paused_);
        if (!paused_) active_->runRoutines(frameDelta_);
    }
    // Done before drawing, so a scene entered in this frame is also the one drawn.
    deferredPhase();
    if (renderer_ && active_) {
        renderer_->render(*active_, saveNotice(store_->saveProblem()));
        renderer_->present();
    }
    store_->tick(coarseSeconds());
    ++frameCount_;
}

// An empty view means there is nothing to show. The texts are string literals, so the returned
// view stays valid. WriteFailed leaves the switch for the general message at the end.
std::string_view saveNotice(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None:
            return {};
        case SaveProblem::DiskFull:
            return "Сохранение недоступно: нет места на диске";
        case SaveProblem::NoAccess:
            return "Сохранение недоступно: нет доступа к папке сохранения";
        case SaveProblem::Damaged:
            return "Сохранение недоступно: файл сохранения повреждён";
        case SaveProblem::Link:
            return "Сохранение недоступно: файл сохранения — ссылка";
        case SaveProblem::NotAFile:
            return "Сохранение недоступно: место файла сохранения занято";
        case SaveProblem::NoFolder:
            return "Сохранение недоступно: нет папки для сохранения";
        case SaveProblem::InUse:
            return "Сохранение недоступно: игра уже открыта в другом окне";
        case SaveProblem::WriteFailed:
            break;
    }
    return "Сохранение недоступно: ошибка записи на диск";
}

void Engine::keepToTheClock() {
    if (!realTimePacer_) {
        // The pacer takes frames per second: a frameDt of 0.02 gives 50.
        realTimePacer_.emplace(1.0 / config_.frameDt);
        // A frame a little behind its time is caught up on; one far behind (a slow scene
        // build, a stopped window) starts the count again instead of rushing the frames it missed.
        realTimePacer_->allowCatchUp(0.25);
    }
    realTimePacer_->endFrame();  // of the frame before: waits until this one is due
}

// Gives the store its turn without running a frame, on the same clock runFrame() uses, so the
// times it gets can be compared.
void Engine::tickStore() { store_->tick(coarseSeconds()); }

// Turns the varying frame time into equal steps and carries the rest over. If a step were 0.02, a
// frame of 0.05 would run two and leave 0.01 for the next frame.
void Engine::physicsPhase() {
    accumulator_ += frameDelta_;
    int steps = 0;
    // The small allowance stops rounding from putting off a step that is due. Five steps at most
    // keep a slow frame from making the next one slower still.
    while (accumulator_ + 1e-9 >= kFixedStep && steps < 5) {
        accumulator_ -= kFixedStep;
        ++steps;
        inFixedStep_ = true;
        // Comes before the physics step, so what the scene sets here takes effect in that same
        // step.
        active_->fixedUpdate();
        active_->physics().step(float(kFixedStep));
        inFixedStep_ = false;
    }
    // Time beyond one step is dropped after a full five. With a step of 0.01, a frame of 0.1
    // leaves 0.05, which is cut to 0.01.
    if (steps == 5) accumulator_ = std::min(accumulator_, kFixedStep);
}

void Engine::deferredPhase() {
    Scene* current = active_.get();
    // The old scene finishes its frame before any switch can destroy it.
    if (current) current->finishFrame();

    // A background load builds in a later frame than the one that asked for it.
    std::unique_ptr<Scene> entering;
    for (auto& load : asyncLoads_) {
        if (!load->built_ && load->requestFrame_ < frameCount_) {
            load->scene_ = build(load->buildIndex_, {});
            load->built_ = true;
        }
        // A built scene waits in its handle until activation is allowed. Only one enters per
        // frame; another that is ready stays queued for the next.
        if (load->built_ && !load->done_ && load->allowSceneActivation && !entering) {
            entering = std::move(load->scene_);
            load->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](auto& l) { return l->done_; });
    if (entering) {
        // A background load that enters wins over an ordinary switch asked for in the same frame,
        // which is dropped.
        pendingSwitch_ = false;
        switchTo(std::move(entering));
        return;
    }
    if (pendingSwitch_) {
        // Cleared before the build, so a loadScene() called by the scene's builder is kept for the
        // next frame.
        pendingSwitch_ = false;
        // The old scene goes before the new one is built.
        held_.clear();
        active_.reset();
        auto scene = build(pendingIndex_, pendingName_);
        switchTo(std::move(scene));
    }
}

void Engine::processInput() {
    if (window_) processPlatformEvents();

    // Down goes before up, so a script key with both set is pressed and released within one frame.
    for (const ScriptKey& k : scriptKeys_) {
        if (k.down) input_.keyDown(k.key);
        if (k.up) input_.keyUp(k.key);
    }
    scriptKeys_.clear();

    for (auto& e : input_.takePointers()) {
        if (e.kind == Input::PointerEvent::Down) {
            if (Button* b = hitTest(e.position)) {
                // Remembers which button took the press, so the release goes to it even if the
                // pointer has slid elsewhere.
                held_[e.id] = ObjectRef(&b->object());
                b->pointerDown(e.id);
            }
        } else {
            releasePointer(e.id, e.position, true);
        }
    }

    std::vector<ScriptPointer> script;
    // Taken out of the queue first: anything a button's handler queues goes into the emptied list
    // and waits for the next frame.
    script.swap(scriptPointers_);
    for (auto& sp : script) {
        SceneObject* o = sp.button.get();
        Button* b = o ? o->get<Button>() : nullptr;
        if (!b) continue;
        if (sp.down) {
            // A script press goes straight to its button without a hit test, so it works on a
            // covered one too. The counter wraps after 1048576 numbers, and those still held are
            // passed over.
            int id = kFirstScriptPointer + nextScriptPointer_++ % (1 << 20);
            while (held_.count(id)) id = kFirstScriptPointer + nextScriptPointer_++ % (1 << 20);
            held_[id] = ObjectRef(o);
            b->pointerDown(id);
        } else {
            for (auto it = held_.begin(); it != held_.end(); ++it) {
                // Only script pointers count here, so a finger holding the same button keeps its
                // hold.
                if (it->first >= kFirstScriptPointer && it->second.get() == o) {
                    int id = it->first;
                    // Erased before the call, because the button's handler may itself change
                    // held_.
                    held_.erase(it);
                    b->pointerUp(id, true);
                    break;
                }
            }
        }
    }
}

void Engine::releasePointer(int pointerId, Vec2 at, bool hasPosition) {
    auto it = held_.find(pointerId);
    // Happens when the press hit no button, or when a scene switch has cleared the held pointers
    // since.
    if (it == held_.end()) return;
    SceneObject* o = it->second.get();
    held_.erase(it);
    if (!o) return;
    Button* b = o->get<Button>();
    if (!b) return;
    // True only if the pressed button is still the one on top at the release point. Sliding off
    // it, or a panel opening over it, makes this false.
    bool over = hasPosition && hitTest(at) == b;
    b->pointerUp(pointerId, over);
}

void Engine::processPlatformEvents() {
    SDL_Event ev;
    Vec2 canvas = canvasSize();
    auto toCanvas = [&](float px, float py) {
        return Vec2{px / float(std::max(1, screenW_)) * canvas.x,
                    py / float(std::max(1, screenH_)) * canvas.y};
    };
    auto pointer = [this](bool down, int id, Vec2 p) {
        // While a taker is set, the player's pointers go to it and not to the game; script input
        // is not affected.
        if (playerInputTaker) {
            playerInputTaker({down ? PlayerInput::PointerDown : PlayerInput::PointerUp, id, p});
        } else {
            input_.pushPointer({down ? Input::PointerEvent::Down : Input::PointerEvent::Up, id, p});
        }
    };
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            case SDL_KEYDOWN:
                // A key held down counts as one press, however often the system repeats it.
                if (ev.key.repeat) break;
                if (auto k = keyFromSdl(ev.key.keysym.sym)) {
                    // F11 is never handed to the taker: it switches fullscreen and then goes to
                    // the game's input like any other key.
                    if (*k == Key::F11) {
                        toggleFullscreen();
                    } else if (playerInputTaker) {
                        playerInputTaker({PlayerInput::KeyDown, 0, {}, *k});
                        break;
                    }
                    input_.keyDown(*k);
                }
                break;
            case SDL_KEYUP:
                if (auto k = keyFromSdl(ev.key.keysym.sym)) {
                    if (playerInputTaker && *k != Key::F11) {
                        playerInputTaker({PlayerInput::KeyUp, 0, {}, *k});
                        break;
                    }
                    input_.keyUp(*k);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Leaves out mouse events made from touches, which the finger events already
                // cover, and all buttons but the left.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                // Mouse coordinates are in window points; the renderer may be in pixels.
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Goes by the fraction of the window: a click at 400 in a window 800 points wide
                // lands in the middle of the canvas whatever the pixel density.
                Vec2 p{float(ev.button.x) / float(std::max(1, ww)) * canvas.x,
                       float(ev.button.y) / float(std::max(1, wh)) * canvas.y};
                pointer(ev.type == SDL_MOUSEBUTTONDOWN, kMousePointer, p);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: {
                Vec2 p = toCanvas(ev.tfinger.x * float(screenW_), ev.tfinger.y * float(screenH_));
                // Keeps the low 16 bits of SDL's finger number, which holds the result within the
                // fingers' range.
                int id = kFirstFingerPointer + int(ev.tfinger.fingerId & 0xFFFF);
                pointer(ev.type == SDL_FINGERDOWN, id, p);
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
                    screenW_ = renderer_->width();
                    screenH_ = renderer_->height();
                } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    enterBackground();
                } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                    enterForeground();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                enterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                enterForeground();
                break;
            case SDL_APP_TERMINATING:
                quitRequested_ = true;
                break;
            default:
                break;
        }
    }
    // Read again after the events, so a size change that came without one is noticed as well.
    if (renderer_) {
        screenW_ = renderer_->width();
        screenH_ = renderer_->height();
    }
}

void Engine::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Engine::runWindowed() {
    // Starts the clock afresh, so the time spent between construction and this loop is not counted
    // in the first frame.
    lastCounter_ = SDL_GetPerformanceCounter();
    // Where presenting does not wait for the display, the frames keep to its refresh.
    FramePacer pacer = FramePacer::forWindow(window_);
    const bool pace = config_.capFrames && !(renderer_ && renderer_->presentWaitsForDisplay());
    while (!quitRequested()) {
        runFrame();
        if (pace) pacer.endFrame();
    }
    return 0;
}

void Engine::enterBackground() {
    inBackground_ = true;
    ++backgroundCount_;
    audio_->pauseDevice(true);
    // A mobile system may end an app in the background without warning, so what is unsaved is
    // written now.
    store_->flush();
}

void Engine::enterForeground() {
    inBackground_ = false;
    // A game paused before it went to the background stays silent on return. Together with
    // setPaused() this keeps the device running only when neither state holds.
    audio_->pauseDevice(paused_);
}

void Engine::setPaused(bool paused) {
    paused_ = paused;
    audio_->pauseDevice(paused_ || inBackground_);
}

// ---- interface ----

Vec2 Engine::canvasSize() const { return canvasSizeFor(screenW_, screenH_); }

namespace {
// Visits parents before children and siblings in scene order, and each hit replaces the one
// before, so the last one found is on top. An inactive object hides its whole subtree. An object
// without a UiRect cannot be hit, but its children can.
void hitWalk(const SceneObject& o, Vec2 canvas, Vec2 point, const SceneObject*& winner) {
    if (!o.activeInHierarchy()) return;
    if (auto* r = o.get<UiRect>()) {
        bool target = false;
        // A button that is not interactable lets taps through to what lies under it, unless a
        // panel or image on the same object blocks them.
        if (auto* b = o.get<Button>(); b && b->interactable) target = true;
        if (auto* p = o.get<Panel>(); p && p->blocksTaps) target = true;
        if (auto* i = o.get<Image>(); i && i->blocksTaps) target = true;
        if (target && r->resolve(canvas).contains(point)) winner = &o;
    }
    for (auto& child : o.children()) hitWalk(*child, canvas, point, winner);
}
}  // namespace

Button* Engine::hitTest(Vec2 canvasPoint) const {
    if (!active_) return nullptr;
    const SceneObject* winner = nullptr;
    Vec2 canvas = canvasSize();
    for (auto& root : active_->roots()) hitWalk(*root, canvas, canvasPoint, winner);
    // A blocking panel or image on top without a button gives null, so the tap is swallowed and
    // does not reach a button beneath.
    return winner ? winner->get<Button>() : nullptr;
}

// Script input is only queued here and takes effect when the next frame processes its input.
void Engine::scriptPointerDown(Button& button) {
    scriptPointers_.push_back({&button.object(), true});
}
void Engine::scriptPointerUp(Button& button) {
    scriptPointers_.push_back({&button.object(), false});
}
void Engine::scriptKey(Key key) { scriptKeys_.push_back({key, true, true}); }
void Engine::scriptKeyDown(Key key) { scriptKeys_.push_back({key, true, false}); }
void Engine::scriptKeyUp(Key key) { scriptKeys_.push_back({key, false, true}); }

// Draws the active scene at w by h without running a frame. Returns false if there is no scene, no
// offscreen renderer can be made, or the picture cannot be saved.
bool Engine::screenshot(const std::filesystem::path& file, int w, int h) {
    if (!active_) return false;
    auto offscreen = Renderer::offscreen(w, h);
    if (!offscreen) return false;
    Camera* cam = active_->mainCamera();
    // Kept so that the game's camera comes out unchanged if drawing at another shape alters its
    // aspect. runFrame() would not correct it, as it reshapes the camera only when the scene or
    // the screen size changes.
    float aspect = cam ? cam->aspect : 0;
    int sw = screenW_, sh = screenH_;
    // The interface lays out for the picture's size while it is drawn.
    screenW_ = w;
    screenH_ = h;
    offscreen->render(*active_, saveNotice(store_->saveProblem()));
    bool ok = offscreen->savePng(file);
    screenW_ = sw;
    screenH_ = sh;
    if (cam) cam->aspect = aspect;
    return ok;
}

}  // namespace platform
