// The game in a browser page: frames from the page's drawing, the console's answers on the page,
// the save kept when the page is hidden or closed.
#include "web_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/web_save.h"
#include "state/game_state.h"

// Keeps in the build what SDL's browser code calls of Emscripten's library (web/library_reys.js).
extern "C" void reys_keep_sdl_library();

namespace app {

namespace {

// A script's commands share a frame of the page with its drawing: each turn runs commands for
// about this long, so the page keeps answering while a long script plays.
constexpr double kScriptTurnMs = 40.0;
constexpr size_t kMaxLineBytes = 64 * 1024;
constexpr const char* kLineTooLong = "error: the line is longer than 65536 bytes; it is skipped";

struct Page {
    PageGame game;
    std::optional<platform::Console> console;
    std::vector<std::string> lines;
    size_t nextLine = 0;
    double commandsMs = 0;  // time spent in the script's commands, the page's waits left out
    bool failed = false;    // an answer was an error
    bool firstFrameDrawn = false;
    bool ended = false;
};

Page* gPage = nullptr;

void say(const std::string& answer, double ms) {
    EM_ASM(
        {
            if (Module.reysAnswer) Module.reysAnswer(UTF8ToString($0), $1);
        },
        answer.c_str(), ms);
}

// The last flush, the scenes' goodbyes written, the files kept; the page is told the status.
void endGame(int status) {
    Page& page = *gPage;
    page.ended = true;
    emscripten_cancel_main_loop();
    page.game.engine->leaveScenes();
    GameState::attach(nullptr);
    const bool saved = page.game.store->close();
    if (!saved && status == 0) status = 1;
    platform::persistBrowserSave();
    std::fflush(nullptr);
    EM_ASM(
        {
            if (Module.reysEnded) Module.reysEnded($0, $1);
        },
        status, page.commandsMs);
}

void scriptTurn(Page& page) {
    const double turnStart = emscripten_get_now();
    platform::Console& console = *page.console;
    while (page.nextLine < page.lines.size() && !console.quitRequested() &&
           !page.game.engine->quitRequested()) {
        const std::string& line = page.lines[page.nextLine++];
        const double start = emscripten_get_now();
        // As the console reads a file: a line longer than it takes is answered and skipped.
        std::optional<std::string> answer = line.size() > kMaxLineBytes
                                                ? std::optional<std::string>(kLineTooLong)
                                                : console.execute(line);
        // A page's drawing runs behind it, in the browser's GPU process; timed frames wait for
        // it (`sync=1`), so that a command's time holds its drawing.
        EM_ASM({
            var c = Module.reysSyncFrames && Module.ctx;
            if (c && c.readPixels)
                c.readPixels(0, 0, 1, 1, 0x1908, 0x1401, new Uint8Array(4));
            else if (c && c.getImageData)
                c.getImageData(0, 0, 1, 1);
        });
        const double ms = emscripten_get_now() - start;
        page.commandsMs += ms;
        if (answer) {
            if (answer->rfind("error:", 0) == 0) page.failed = true;
            say(*answer, ms);
        }
        page.game.engine->tickStore();
        if (emscripten_get_now() - turnStart >= kScriptTurnMs) return;
    }
    endGame(page.failed ? 1 : 0);
}

void frame(void*) {
    Page& page = *gPage;
    if (page.ended) return;
    if (page.console) {
        scriptTurn(page);
        return;
    }
    page.game.engine->runFrame();
    if (!page.firstFrameDrawn) {
        page.firstFrameDrawn = true;
        EM_ASM({
            if (Module.reysFirstFrame) Module.reysFirstFrame();
        });
    }
    if (page.game.engine->quitRequested()) endGame(0);
}

// A script's lines, as the console reads them from a file: a line ends at "\n", and the last
// one runs without it.
std::vector<std::string> readLines(const std::string& file, bool& readable) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    readable = bool(in);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace

void playInPage(PageGame game) {
    reys_keep_sdl_library();
    gPage = new Page;  // the page's for as long as it is open
    gPage->game = std::move(game);
    Page& page = *gPage;
    platform::SqliteStore* store = page.game.store.get();
    page.game.engine->onSceneSwitch = [store] { store->flush(); };
    if (page.game.script) {
        bool readable = false;
        page.lines = readLines(*page.game.script, readable);
        if (!readable) {
            std::fprintf(stderr, "reys: cannot read the script %s\n", page.game.script->c_str());
            endGame(2);
            return;
        }
        page.console.emplace(*page.game.engine, page.game.hooks, page.game.seed);
    }
    EM_ASM({
        if (Module.reysStarted) Module.reysStarted();
    });
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
}

}  // namespace app

// Called by the page when it is hidden (another tab, the phone's home screen) or closed: the
// game pauses as an app going to the background does, and its save is written and kept.
extern "C" EMSCRIPTEN_KEEPALIVE void reys_page_hidden() {
    if (!app::gPage || app::gPage->ended) return;
    app::gPage->game.engine->enterBackground();
    // A flush with nothing waiting asks for no copy: the last copy holds the save already.
}

extern "C" EMSCRIPTEN_KEEPALIVE void reys_page_shown() {
    if (!app::gPage || app::gPage->ended) return;
    app::gPage->game.engine->enterForeground();
}

#else

namespace app {
void playInPage(PageGame) {}
}  // namespace app

#endif
