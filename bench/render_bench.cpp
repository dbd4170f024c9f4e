// Frames drawn through the game's own renderer offscreen with SDL's software renderer, at
// 1280x720 and at 2520x1080 (a 21:9 phone's screen; the benchmark's two arguments are the size):
// the capital's hub, and road 1 with car 1 driving under full throttle (the game's frame runs
// between the drawn frames, so the camera and the vehicle move). Timed in one run, in alternating
// batches, against a bare SDL frame on the same kind of renderer: 300 triangles and 20 text labels.
// Targets: a hub or route frame costs at most 4 ms and at most 3x the bare frame at 1280x720, at
// most 3 ms at 2520x1080. Times are the drawing thread's CPU time, medians of batches.
//
// Beside them, the floor: a bare frame that also fills the screen as many times over as the
// game's route frame does (its overdraw, from the renderer's own count of pixels covered), with
// plain rectangles, opaque and blended in the same shares, to a fraction of a screen. What a
// frame with that overdraw cannot go below on this renderer.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "driving/vehicle_controller.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/sqlite_store.h"
#include "state/game_state.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace {

constexpr int kBareTriangles = 300, kBareLabels = 20;

// The drawing thread's own CPU time: on a shared machine it wavers far less than the wall clock,
// and the renderer and the bare frame both draw on this one thread.
struct ThreadClock {
    using time_point = double;
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
};

double secondsSince(double start) { return ThreadClock::now() - start; }

double medianMs(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds.empty() ? 0 : seconds[seconds.size() / 2] * 1e3;
}

std::filesystem::path benchSave() {
    auto dir =
        std::filesystem::temp_directory_path() / ("reys-render-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / "save.db";
}

// The game, headless, with a renderer of its own to draw the active scene offscreen.
class GameFrames {
public:
    GameFrames(const std::filesystem::path& save, int width, int height)
        : store_(save), engine_(config(width, height)) {
        GameState::attach(&store_);
        engine_.setStore(&store_);
        content::registerScenes(engine_);
        renderer_ = platform::Renderer::offscreen(width, height);
    }
    ~GameFrames() { GameState::attach(nullptr); }

    void enterHub() {
        Main::resetToDefaults();
        engine_.startScene("Hub");
        for (int i = 0; i < 3; ++i) engine_.runFrame();
    }
    void enterRoute() {
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
        Main::fuelIzh2715 = 1e9f;  // never runs dry
        engine_.loadScene(1);
        for (int i = 0; i < 5; ++i) engine_.runFrame();
        movecar_ = nullptr;
        if (auto* camera = engine_.activeScene()->find("Main Camera"))
            movecar_ = camera->get<Movecar>();
        if (movecar_) {
            movecar_->OnZazhiganie();
            movecar_->Acceler();
        }
        for (int i = 0; i < 120; ++i) engine_.runFrame();  // under way
    }
    bool ready() const { return renderer_ != nullptr; }
    bool driving() const { return movecar_ != nullptr; }
    void step() { engine_.runFrame(); }
    void render() { renderer_->render(*engine_.activeScene()); }
    platform::Renderer& renderer() { return *renderer_; }

private:
    static platform::EngineConfig config(int width, int height) {
        platform::EngineConfig c;
        c.headless = true;
        c.fixedFrameTime = true;
        c.width = width;
        c.height = height;
        return c;
    }
    platform::SqliteStore store_;
    platform::Engine engine_;
    std::unique_ptr<platform::Renderer> renderer_;
    Movecar* movecar_ = nullptr;
};

// A plain SDL program's frame on the same kind of renderer: triangles of assorted sizes and
// colours, and labels made once as textures.
class BareFrame {
public:
    BareFrame(int width, int height) : width_(width), height_(height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        platform::Random rng(7);
        for (int i = 0; i < kBareTriangles; ++i) {
            float x = rng.range(0.0f, float(width)), y = rng.range(0.0f, float(height));
            float size = rng.range(10.0f, 50.0f);
            SDL_Color c{Uint8(rng.range(0, 256)), Uint8(rng.range(0, 256)),
                        Uint8(rng.range(0, 256)), 255};
            for (int k = 0; k < 3; ++k) {
                float a = rng.range(0.0f, 6.2832f);
                vertices_.push_back({{x + std::cos(a) * size, y + std::sin(a) * size}, c, {0, 0}});
            }
        }
        if (TTF_Init() != 0) return;  // counted: the game's text keeps its own
        ttf_ = true;
        TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 22);
        if (!font) return;
        for (int i = 0; i < kBareLabels; ++i) {
            std::string text = "Метка " + std::to_string(i * 137) + " км";
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
            if (!s) continue;
            labels_.push_back({SDL_CreateTextureFromSurface(renderer_, s),
                               {40 + (i % 4) * 300, 40 + (i / 4) * 120, s->w, s->h}});
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
    ~BareFrame() {
        for (auto& l : labels_) SDL_DestroyTexture(l.texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (ttf_) TTF_Quit();
    }
    bool ready() const { return renderer_ && labels_.size() == size_t(kBareLabels); }

    // `layers` screens of opaque rectangles and `blended` screens of translucent ones first (a
    // last, partial screen as a rectangle that high): the overdraw of a frame, at its cheapest.
    void render(double layers = 0, double blended = 0) {
        SDL_SetRenderDrawColor(renderer_, 90, 140, 200, 255);
        SDL_RenderClear(renderer_);
        auto screens = [this](double count, int red, int green, int blue, int alpha) {
            for (int i = 0; count > 0; ++i, count -= 1) {
                SDL_Rect part{0, 0, width_, int(std::lround(std::min(count, 1.0) * height_))};
                SDL_SetRenderDrawColor(renderer_, Uint8(red + i * 20), Uint8(green),
                                       Uint8(blue + i * 20), Uint8(alpha));
                SDL_RenderFillRect(renderer_, &part);
            }
        };
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        screens(layers, 40, 120, 90, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        screens(blended, 250, 250, 40, 120);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), nullptr, 0);
        for (auto& l : labels_) {
            SDL_SetTextureColorMod(l.texture, 30, 30, 30);
            SDL_RenderCopy(renderer_, l.texture, nullptr, &l.where);
        }
        SDL_RenderFlush(renderer_);
    }

private:
    struct Label {
        SDL_Texture* texture;
        SDL_Rect where;
    };
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Label> labels_;
    bool ttf_ = false;
};

void BM_GameFramesAgainstBareSdl(benchmark::State& state) {
    constexpr int kBatch = 20;
    auto save = benchSave();
    {
        const int width = int(state.range(0)), height = int(state.range(1));
        GameFrames game(save, width, height);
        BareFrame bare(width, height);
        if (!game.ready() || !bare.ready()) {
            state.SkipWithError("no offscreen renderer, or no font for the bare labels");
            return;
        }
        // The plain way of drawing, to compare with.
        if (std::getenv("REYS_RENDER_DIRECT")) game.renderer().setDirect(true);
        // The hub stands still; its frames are drawn as they are.
        game.enterHub();
        // Per-frame times of each batch; the medians are reported, as the machine is shared.
        std::vector<double> hub, route, plain, floor;
        for (int i = 0; i < 3; ++i) game.render();
        game.renderer().resetStats();
        game.render();
        double hubOverdraw = game.renderer().stats().overdraw();
        double hubTriangles =
            game.renderer().stats().trianglePixels / game.renderer().stats().screenPixels;
        game.renderer().resetStats();
        // Hub batches alternate with bare ones too, so that each ratio is taken in one stretch.
        std::vector<double> plainBesideHub;
        for (int b = 0; b < 15; ++b) {
            double spent = 0;
            for (int i = 0; i < kBatch; ++i) {
                game.step();
                auto start = ThreadClock::now();
                game.render();
                spent += secondsSince(start);
            }
            hub.push_back(spent / kBatch);
            auto start = ThreadClock::now();
            for (int i = 0; i < kBatch; ++i) bare.render();
            plainBesideHub.push_back(secondsSince(start) / kBatch);
        }
        double hubMade = double(game.renderer().stats().picturesMade) / (15.0 * kBatch);
        size_t hubPictures = game.renderer().stats().pictures;
        if (const char* dir = std::getenv("REYS_BENCH_PNG"))
            game.renderer().savePng(std::filesystem::path(dir) /
                                    ("hub-" + std::to_string(width) + ".png"));
        game.enterRoute();
        if (!game.driving()) {
            state.SkipWithError("no vehicle on the road");
            return;
        }
        // The overdraw of a route frame once its pictures are made: the floor's layers.
        for (int i = 0; i < 3; ++i) {
            game.step();
            game.render();
        }
        game.renderer().resetStats();
        game.step();
        game.render();
        const platform::Renderer::Stats routeStats = game.renderer().stats();
        double routeOverdraw = routeStats.overdraw();
        double routeTriangles = routeStats.trianglePixels / routeStats.screenPixels;
        double routeBlended = routeStats.blendedScreens();
        // The bare frame's own triangles and clear stand for one screen of the opaque layers.
        double floorBlended = routeBlended;
        double floorLayers = std::max(routeOverdraw - routeBlended - 1.0, 0.0);
        for (auto _ : state) {
            double spent = 0;
            for (int i = 0; i < kBatch; ++i) {
                game.step();
                auto start = ThreadClock::now();
                game.render();
                spent += secondsSince(start);
            }
            route.push_back(spent / kBatch);
            auto start = ThreadClock::now();
            for (int i = 0; i < kBatch; ++i) bare.render();
            plain.push_back(secondsSince(start) / kBatch);
            start = ThreadClock::now();
            for (int i = 0; i < kBatch; ++i) bare.render(floorLayers, floorBlended);
            floor.push_back(secondsSince(start) / kBatch);
        }
        // REYS_BENCH_PNG=DIR keeps the last route frame, drawn as the bench drew it, to look at.
        if (const char* dir = std::getenv("REYS_BENCH_PNG"))
            game.renderer().savePng(std::filesystem::path(dir) /
                                    ("route-" + std::to_string(width) + ".png"));
        double hubMs = medianMs(hub), routeMs = medianMs(route), bareMs = medianMs(plain);
        double floorMs = medianMs(floor);
        state.counters["hub_ms"] = hubMs;
        state.counters["route_ms"] = routeMs;
        state.counters["bare_ms"] = bareMs;
        state.counters["hub_ratio"] = hubMs / medianMs(plainBesideHub);
        state.counters["route_ratio"] = routeMs / bareMs;
        state.counters["hub_overdraw"] = hubOverdraw;
        state.counters["route_overdraw"] = routeOverdraw;
        state.counters["route_blended_screens"] = routeBlended;
        state.counters["floor_ms"] = floorMs;
        state.counters["route_to_floor"] = routeMs / floorMs;
        state.counters["hub_triangle_screens"] = hubTriangles;
        state.counters["hub_pictures_made_per_frame"] = hubMade;
        state.counters["hub_pictures"] = double(hubPictures);
        state.counters["route_triangle_screens"] = routeTriangles;
        state.counters["route_triangles"] =
            double(game.renderer().stats().triangles) / double(game.renderer().stats().frames);
        state.counters["route_pictures_made_per_frame"] =
            double(game.renderer().stats().picturesMade) / double(game.renderer().stats().frames);
        state.counters["route_rects"] =
            double(game.renderer().stats().rects) / double(game.renderer().stats().frames);
    }
    std::filesystem::remove_all(save.parent_path());
}
BENCHMARK(BM_GameFramesAgainstBareSdl)
    ->Args({1280, 720})
    ->Args({2520, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
