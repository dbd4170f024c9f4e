// The game in a window, left to run: the share of a processor core it takes, and how evenly its
// frames come. The interactive loop (Engine::runWindowed) runs in this process with the game's
// window, through the game's own renderer choice (software on a machine without a GPU, as under
// Xvfb): idling in the capital's hub, and on road 1 with car 1 under full throttle. Beside them,
// in the same run: a bare SDL program's window on the same kind of renderer, cleared and given
// 300 triangles each frame and paced the same way (the floor of a paced window), and the hub
// without the frame cap (how the loop ran before it: as fast as it can draw).
//
// The share is the process's CPU time (every thread) over the wall time of the measured
// stretch; the spread is that of the intervals between the starts of frames, whose ideal is
// the display's refresh period. Needs a display: without DISPLAY the cases are skipped
// (scripts/perf-report runs them under xvfb-run). Targets: the hub idle at most 10% of a core,
// the road at most 25%.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "driving/vehicle_controller.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/frame_pacer.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sqlite_store.h"
#include "state/game_state.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSeconds = 5;
constexpr int kWidth = 1280, kHeight = 720;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// Frame starts over a stretch of wall time, and the CPU time spent in it.
struct Stretch {
    std::vector<double> starts;
    double cpu0 = 0, cpu1 = 0;

    // Counts a frame; true once the stretch, from the first frame counted, has lasted
    // `seconds`.
    bool frame(double seconds) {
        starts.push_back(wallSeconds());
        if (starts.size() == 1) cpu0 = processCpuSeconds();
        if (starts.back() - starts.front() < seconds) return false;
        cpu1 = processCpuSeconds();
        return true;
    }
    void report(benchmark::State& state, double period) const {
        const double wall = starts.back() - starts.front();
        std::vector<double> gaps;
        for (size_t i = 1; i < starts.size(); ++i) gaps.push_back(starts[i] - starts[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        auto at = [&](double q) { return gaps[size_t(q * double(gaps.size() - 1))] * 1e3; };
        double mean = 0, var = 0;
        for (double g : gaps) mean += g;
        mean /= double(gaps.size());
        for (double g : gaps) var += (g - mean) * (g - mean);
        long late =
            std::count_if(gaps.begin(), gaps.end(), [&](double g) { return g > 1.5 * period; });
        state.counters["core_share_pct"] = 100 * (cpu1 - cpu0) / wall;
        state.counters["fps"] = double(gaps.size()) / wall;
        state.counters["frame_ms_median"] = at(0.5);
        state.counters["frame_ms_p1"] = at(0.01);
        state.counters["frame_ms_p99"] = at(0.99);
        state.counters["frame_ms_stddev"] = std::sqrt(var / double(gaps.size())) * 1e3;
        state.counters["late_frames"] = double(late);
        state.counters["period_ms"] = period * 1e3;
    }
};

// Ends the window loop once the stretch has lasted long enough; counts every frame.
class StretchProbe : public platform::Component {
public:
    StretchProbe(platform::Engine& engine, Stretch& stretch) : engine_(engine), stretch_(stretch) {}
    void Update() override {
        if (stretch_.frame(kSeconds)) engine_.quit();
    }

private:
    platform::Engine& engine_;
    Stretch& stretch_;
};

fs::path benchSave() {
    auto dir = fs::temp_directory_path() / ("reys-frame-cap-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir / "save.db";
}

// The game in a window of its own, as a player starts it.
class WindowGame {
public:
    WindowGame(const fs::path& save, bool capFrames) : store_(save), engine_(config(capFrames)) {
        GameState::attach(&store_);
        engine_.setStore(&store_);
        content::registerScenes(engine_);
    }
    ~WindowGame() { GameState::attach(nullptr); }
    // Empty when the game has its window; else why not.
    const std::string& noWindowReason() const { return engine_.noWindowReason(); }

    void enterHub() {
        Main::resetToDefaults();
        engine_.startScene("Hub");
        for (int i = 0; i < 3; ++i) engine_.runFrame();
    }
    bool enterRoad() {
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
        Main::fuelIzh2715 = 1e9f;  // never runs dry
        engine_.loadScene(1);
        for (int i = 0; i < 5; ++i) engine_.runFrame();
        Movecar* car = nullptr;
        if (auto* camera = engine_.activeScene()->find("Main Camera")) car = camera->get<Movecar>();
        if (!car) return false;
        car->OnZazhiganie();
        car->Acceler();
        for (int i = 0; i < 120; ++i) engine_.runFrame();  // under way
        return true;
    }
    // The interactive loop for the stretch.
    Stretch play() {
        Stretch stretch;
        engine_.activeScene()->createObject("Stretch").add<StretchProbe>(engine_, stretch);
        engine_.runWindowed();
        return stretch;
    }

private:
    static platform::EngineConfig config(bool capFrames) {
        platform::EngineConfig c;
        c.width = kWidth;
        c.height = kHeight;
        c.capFrames = capFrames;
        return c;
    }
    platform::SqliteStore store_;
    platform::Engine engine_;
};

// The refresh period of the first display, as the pacer takes it (SDL's video is up).
double refreshPeriod() {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) mode.refresh_rate = 0;
    return platform::FramePacer(mode.refresh_rate).period();
}

void BM_WindowGame(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const bool road = state.range(0) == 1, capped = state.range(1) == 1;
    const fs::path save = benchSave();
    for (auto _ : state) {
        WindowGame game(save, capped);
        if (!game.noWindowReason().empty()) {
            state.SkipWithError(("the game opened no window: " + game.noWindowReason()).c_str());
            break;
        }
        if (road) {
            if (!game.enterRoad()) {
                state.SkipWithError("no vehicle on the road");
                break;
            }
        } else {
            game.enterHub();
        }
        game.play().report(state, refreshPeriod());
    }
    state.SetLabel(std::string(road ? "road at speed" : "hub idle") + (capped ? "" : ", uncapped"));
    fs::remove_all(save.parent_path());
}
BENCHMARK(BM_WindowGame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

// A bare SDL window on the software renderer, cleared and given triangles each frame, paced by
// the same pacer: what a paced window costs with next to nothing in it.
void BM_BareWindow(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        state.SkipWithError("no window or renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    platform::Random rng(7);
    std::vector<SDL_Vertex> vertices;
    for (int i = 0; i < 300; ++i) {
        float x = rng.range(0.0f, float(kWidth)), y = rng.range(0.0f, float(kHeight));
        float size = rng.range(10.0f, 50.0f);
        SDL_Color c{Uint8(rng.range(0, 256)), Uint8(rng.range(0, 256)), Uint8(rng.range(0, 256)),
                    255};
        for (int k = 0; k < 3; ++k) {
            float a = rng.range(0.0f, 6.2832f);
            vertices.push_back({{x + std::cos(a) * size, y + std::sin(a) * size}, c, {0, 0}});
        }
    }
    platform::FramePacer pacer = platform::FramePacer::forWindow(window);
    for (auto _ : state) {
        Stretch stretch;
        do {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
            }
            SDL_SetRenderDrawColor(renderer, 90, 140, 200, 255);
            SDL_RenderClear(renderer);
            SDL_RenderGeometry(renderer, nullptr, vertices.data(), int(vertices.size()), nullptr,
                               0);
            SDL_RenderPresent(renderer);
            pacer.endFrame();
        } while (!stretch.frame(kSeconds));
        stretch.report(state, pacer.period());
    }
    state.SetLabel("bare SDL window, paced");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
