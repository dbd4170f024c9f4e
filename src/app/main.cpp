// «Рейс»: options, the save, the scene registry and the game loop (or the automation console).

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/memory_checked.h"
#include "platform/number_format.h"
#include "platform/physics.h"
#include "platform/printable.h"
#include "platform/recorder.h"
#include "platform/signal_aware_input.h"
#include "platform/sqlite_store.h"
#include "platform/web_save.h"
#include "state/game_state.h"
#include "state/state_registry.h"
#include "web_page.h"

namespace {

constexpr const char* kUsage =
    "usage: reys [--data-dir DIR] [--seed N] [--headless] [--size WxH] [--script FILE|-]\n"
    "            [--record FILE] [--frame-dt S] [--pref KEY=VALUE]... [--help] [--version]\n"
    "\n"
    "  --data-dir DIR     folder of the save (DIR/save.db); default: the per-user data folder\n"
    "  --seed N           seeds every random draw of the game\n"
    "  --headless         no window and no audio device\n"
    "  --size WxH         the screen of a headless run (default 1280x720)\n"
    "  --script FILE|-    run console commands from FILE (or standard input), then exit\n"
    "  --record FILE      write the game played in the window to FILE as a console script\n"
    "  --frame-dt S       duration of one frame under --script or --record (default 1/60)\n"
    "  --pref KEY=VALUE   store VALUE under the game-state key KEY before the first scene\n";

struct Options {
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    bool headless = false;
    std::optional<std::string> script;
    std::optional<std::string> record;
    double frameDt = 1.0 / 60.0;
    bool frameDtGiven = false;
    int width = 1280, height = 720;
    bool sizeGiven = false;
    std::vector<std::pair<std::string, std::string>> prefs;
};

int badOption(const std::string& message) {
    // A name given on the command line may hold control characters: they are written escaped.
    std::fprintf(stderr, "reys: %s\n%s", platform::escapeControls(message).c_str(), kUsage);
    return 2;
}

// Returns an exit status when the program should stop at once.
std::optional<int> parseOptions(const std::vector<std::string>& argv, Options& o) {
    const size_t argc = argv.size();
    for (size_t i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The next argument, unless there is none or it is the next option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc || argv[i + 1].starts_with("--")) return std::nullopt;
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("reys %s\n", REYS_VERSION);
            return 0;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return badOption("--data-dir: the value (a folder) is missing");
            o.dataDir = *v;
        } else if (arg == "--seed") {
            auto v = value();
            char* end = nullptr;
            if (!v || v->empty()) return badOption("--seed: the value (a whole number) is missing");
            errno = 0;
            unsigned long long s = std::strtoull(v->c_str(), &end, 10);
            if (*end != '\0' || errno != 0 || (*v)[0] == '-') return badOption("bad seed " + *v);
            o.seed = s;
        } else if (arg == "--script") {
            auto v = value();
            if (!v || v->empty()) return badOption("--script: the value (a file or -) is missing");
            o.script = *v;
        } else if (arg == "--record") {
            auto v = value();
            if (!v || v->empty()) return badOption("--record: the value (a file) is missing");
            o.record = *v;
        } else if (arg == "--frame-dt") {
            auto v = value();
            char* end = nullptr;
            if (!v || v->empty()) return badOption("--frame-dt: the value (seconds) is missing");
            double dt = std::strtod(v->c_str(), &end);
            if (*end != '\0' || !(dt > 0.0) || dt > 1.0) return badOption("bad frame time " + *v);
            o.frameDt = dt;
            o.frameDtGiven = true;
        } else if (arg == "--size") {
            auto v = value();
            if (!v || v->empty()) return badOption("--size: the value (WxH) is missing");
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 ||
                w > 8192 || h > 8192)
                return badOption("bad screen size " + *v);
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else if (arg == "--pref") {
            auto v = value();
            if (!v) return badOption("--pref: the value (KEY=VALUE) is missing");
            size_t eq = v->find('=');
            if (eq == std::string::npos || eq == 0)
                return badOption("--pref needs KEY=VALUE, not " + *v);
            o.prefs.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else {
            return badOption("unknown option " + arg);
        }
    }
    return std::nullopt;
}

// The options a recording holds (see platform/recorder.h), from the comment lines before its
// first command: the options the command line leaves out are taken from there.
constexpr std::string_view kRecordedOptions = "# recorded options:";

std::optional<int> takeRecordedOptions(const std::string& script, Options& o) {
    // Only a file's first lines, and never more of them than a header holds: the script may be a
    // device or a pipe without an end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(script, ec)) return std::nullopt;
    std::ifstream in(script);
    std::vector<std::string> words{"reys"};
    size_t read = 0;
    for (std::string line; read < (1u << 20) && std::getline(in, line);) {
        read += line.size() + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        if (line[first] != '#') break;
        if (!line.starts_with(kRecordedOptions)) continue;
        std::string error;
        auto more = platform::Console::split(line.substr(kRecordedOptions.size()), &error);
        if (!more) return badOption("the script " + script + " records bad options: " + error);
        words.insert(words.end(), more->begin(), more->end());
    }
    Options recorded;
    if (auto status = parseOptions(words, recorded)) return status;
    if (recorded.dataDir || recorded.headless || recorded.script || recorded.record)
        return badOption("the script " + script +
                         " records options other than --seed, --frame-dt, --size and --pref");
    if (!o.seed) o.seed = recorded.seed;
    if (!o.frameDtGiven && recorded.frameDtGiven) o.frameDt = recorded.frameDt;
    if (!o.sizeGiven && recorded.sizeGiven) {
        o.width = recorded.width;
        o.height = recorded.height;
    }
    // The command line's --pref after the recorded ones: it has the last word.
    recorded.prefs.insert(recorded.prefs.end(), o.prefs.begin(), o.prefs.end());
    o.prefs = std::move(recorded.prefs);
    return std::nullopt;
}

// The first lines of a recording: what it is, and the options that replay it, the save's
// stored state fields among them (so that it replays on a fresh save).
void startRecording(platform::Recorder& recorder, const Options& o, uint64_t seed,
                    const platform::PersistentStore& store) {
    char when[64] = "";
    const std::time_t now = std::time(nullptr);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    recorder.comment(std::string("a game of reys ") + REYS_VERSION + " played in a window on " +
                     when + "; it replays with: reys --headless --data-dir NEW --script FILE");
    char dt[32];
    std::snprintf(dt, sizeof dt, "%.17g", o.frameDt);
    recorder.line(std::string(kRecordedOptions) + " --seed " + std::to_string(seed) +
                  " --frame-dt " + dt);
    for (const registry::StateField& field : registry::fields()) {
        if (field.kind != registry::FieldKind::Stored || !field.hasSetter()) continue;
        const std::optional<platform::StoreValue> v = store.value(field.name);
        if (!v || platform::storeTypeOf(*v) != field.type) continue;
        std::string text;
        if (auto* i = std::get_if<int32_t>(&*v)) {
            text = std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&*v)) {
            text = platform::formatFloat9(*f);
        } else {
            text = std::get<std::string>(*v);
        }
        recorder.line(std::string(kRecordedOptions) + " --pref " +
                      platform::Console::quote(std::string(field.name) + "=" + text));
    }
}

// A signal can land in the middle of any call, so the handler only passes the request on; saving
// and closing happen later, on main's normal way out.
void onSignal(int) { platform::Engine::requestQuitFromSignal(); }

void installSignalHandlers() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocked read of the script returns and the run ends
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A parent may hand the game a mask that blocks them; the game must still hear a stop.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

// The load keeps a field's value where the save holds its key with another type (a float under
// an int field); this says so in one line, as the store does of the rows it cannot read.
void reportTypeMismatches(const platform::PersistentStore& store,
                          const std::filesystem::path& file) {
    size_t count = 0;
    std::string first;
    for (const registry::StateField& field : registry::fields()) {
        if (field.kind != registry::FieldKind::Stored) continue;
        const std::optional<platform::StoreValue> stored = store.value(field.name);
        if (!stored || platform::storeTypeOf(*stored) == field.type) continue;
        if (count++ == 0) {
            first = "'" + std::string(field.name) + "', a " +
                    platform::storeTypeName(platform::storeTypeOf(*stored)) +
                    " for a field of type " + platform::storeTypeName(field.type);
        }
    }
    if (count == 0) return;
    std::fprintf(stderr,
                 "reys: the save %s holds %zu %s of another type than %s state field (the first is "
                 "%s); %s left out and the game keeps its own values\n",
                 platform::escapeControls(file.string()).c_str(), count,
                 count == 1 ? "entry" : "entries", count == 1 ? "its" : "their", first.c_str(),
                 count == 1 ? "it is" : "they are");
}

// Opens the script for reading; an exit status and a message when it cannot be read.
std::optional<int> openScript(const std::string& name, int& fd) {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return badOption("cannot read the script " + name + " (" + std::strerror(errno) + ")");
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return badOption("the script " + name + " is a folder");
    }
    return std::nullopt;
}

#if defined(__linux__) && !defined(__ANDROID__)
// The user's home folder from the password database, for a run whose HOME is unset or empty.
std::string homeFromPasswords() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

// Whether `dir` is (now) a folder this process may write in.
bool usableFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}
#endif

// The per-user data folder of the save: $XDG_DATA_HOME/reys/reys, or ~/.local/share/reys/reys
// (where SDL_GetPrefPath puts it), with the home folder taken from the password database where
// HOME is unset, empty or no folder that can be written. Nothing, with `why`, when no such
// folder can be made: the save never lands in whatever folder the game was started from.
std::optional<std::filesystem::path> defaultDataDir(std::string& why) {
    namespace fs = std::filesystem;
#if defined(__linux__) && !defined(__ANDROID__)
    const fs::path app = fs::path("reys") / "reys";
    std::vector<fs::path> tried;
    auto tryFolder = [&](const fs::path& dir) {
        tried.push_back(dir);
        return usableFolder(dir);
    };
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        if (tryFolder(fs::path(xdg) / app)) return fs::path(xdg) / app;
    }
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) {
        const fs::path dir = fs::path(home) / ".local" / "share" / app;
        if (tryFolder(dir)) return dir;
    }
    const std::string fromPasswords = homeFromPasswords();
    if (fs::path(fromPasswords).is_absolute() && (!home || fromPasswords != home)) {
        const fs::path dir = fs::path(fromPasswords) / ".local" / "share" / app;
        if (tryFolder(dir)) return dir;
    }
    why = "no per-user folder for the save can be made";
    if (!home || !*home) why += std::string(" (HOME is ") + (home ? "empty" : "not set") + ")";
    for (size_t i = 0; i < tried.size(); ++i) {
        why += (i == 0 ? ": tried " : ", ") + tried[i].string();
    }
    return std::nullopt;
#else
    // An empty XDG_DATA_HOME means "not set"; SDL would take it for the root folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
    if (char* p = SDL_GetPrefPath("reys", "reys")) {
        fs::path dir = p;
        SDL_free(p);
        return dir;
    }
    why = std::string("no per-user folder for the save can be made (") + SDL_GetError() + ")";
    return std::nullopt;
#endif
}

// What the console asks of the game.
platform::ConsoleHooks consoleHooks(platform::Engine& engine) {
    platform::ConsoleHooks hooks;
    hooks.stateValue = [](std::string_view name) { return registry::value(name); };
    hooks.setState = [](std::string_view name, std::string_view value) -> std::string {
        switch (registry::set(name, value)) {
            case registry::SetResult::Ok:
                return {};
            case registry::SetResult::UnknownName:
                return "unknown state field " + std::string(name);
            case registry::SetResult::NoSetter:
                return std::string(name) + " has no setter";
            case registry::SetResult::BadValue:
                return "bad value " + std::string(value) + " for " + std::string(name);
        }
        return "cannot set " + std::string(name);
    };
    hooks.vehicle = [&engine]() -> std::optional<platform::ConsoleHooks::Vehicle> {
        auto* scene = engine.activeScene();
        return scene ? content::vehicleInfo(*scene) : std::nullopt;
    };
    return hooks;
}

using platform::kMemoryChecked;  // they are to see every scene freed at the end

// The game's run; main() adds what happens when memory runs out.
int run(int argc, char** argv, std::unique_ptr<platform::SqliteStore>& store) {
    Options options;
    if (auto status = parseOptions(std::vector<std::string>(argv, argv + argc), options))
        return *status;
    if (options.record && (options.script || options.headless))
        return badOption(
            "--record records a game played in the window, not a --script or "
            "--headless run");
    if (options.script && *options.script != "-")
        if (auto status = takeRecordedOptions(*options.script, options)) return *status;

    // Every --pref must name a state field and fit its type before anything is touched.
    std::vector<std::pair<std::string, platform::StoreValue>> prefs;
    for (auto& [key, text] : options.prefs) {
        const registry::StateField* field = registry::find(key);
        if (!field) return badOption("--pref: unknown state field " + key);
        // A constant is read from the game itself, never from the save.
        if (!field->hasSetter()) return badOption("--pref: " + key + " is a constant of the game");
        auto value = registry::parseValue(field->type, text);
        if (!value) {
            return badOption("--pref: " + text + " is not a " +
                             platform::storeTypeName(field->type) + " for " + key);
        }
        prefs.emplace_back(key, std::move(*value));
    }

    int scriptFd = STDIN_FILENO;
    if (options.script && *options.script != "-") {
        if (auto status = openScript(*options.script, scriptFd)) return *status;
    }

    installSignalHandlers();

    std::string noFolder;
    const std::optional<std::filesystem::path> dataDir =
        options.dataDir ? options.dataDir : defaultDataDir(noFolder);
    if (dataDir) {
        std::error_code ec;
        std::filesystem::create_directories(*dataDir, ec);
#ifdef __EMSCRIPTEN__
        store = platform::BrowserSave::open(*dataDir / "save.db");
#else
        store = platform::SqliteStore::open(*dataDir / "save.db");
#endif
        reportTypeMismatches(*store, store->path());
    } else {
        store = std::make_unique<platform::SqliteStore>(platform::SqliteStore::NoFile{noFolder});
    }
    for (auto& [key, value] : prefs) store->setValue(key, value);
    GameState::attach(store.get());

    platform::EngineConfig config;
    config.headless = options.headless;
    config.fixedFrameTime = options.script.has_value() || options.record.has_value();
    config.realTime = options.record.has_value();
    config.frameDt = options.frameDt;
    config.width = options.width;
    config.height = options.height;
    config.seed = options.seed
                      ? *options.seed
                      : uint64_t(std::time(nullptr)) ^ uint64_t(SDL_GetPerformanceCounter());

    std::unique_ptr<platform::Recorder> recorder;
    if (options.record) {
        std::string error;
        recorder = platform::Recorder::create(*options.record, &error);
        if (!recorder) return badOption(error);
        startRecording(*recorder, options, config.seed, *store);
    }

    int status = 0;
    bool saved = true;
    // After the engine's scenes are gone: writes what their goodbyes set (changes that could
    // not be saved fail the run) and gives the exit status.
    auto finish = [&] {
        GameState::attach(nullptr);
        saved = store->close() && saved;
        if (!saved && status == 0) status = 1;
        if (scriptFd != STDIN_FILENO) ::close(scriptFd);
        return status;
    };
    {
        auto ownedEngine = std::make_unique<platform::Engine>(config);
        platform::Engine& engine = *ownedEngine;
        engine.setStore(store.get());
        engine.onSceneSwitch = [&store] { store->flush(); };
        content::registerScenes(engine);
        engine.startScene("Hub");
        // One line says why there is no window, and what the run does without it.
        if (!engine.noWindowReason().empty()) {
            std::fprintf(stderr, "reys: %s; %s\n", engine.noWindowReason().c_str(),
                         options.script ? "running the script without a window"
                                        : "nothing to play on (to play from a script: reys "
                                          "--headless --script FILE)");
        }

#ifdef __EMSCRIPTEN__
        // In a browser the page runs the frames, one each time it draws: the game, its save and
        // its console go to the page, and main returns to it at once.
        if (scriptFd != STDIN_FILENO) ::close(scriptFd);
        app::playInPage({std::move(ownedEngine), std::move(store), consoleHooks(engine),
                         options.script, config.seed});
        return 0;
#endif
        if (options.script) {
            platform::Console console(engine, consoleHooks(engine), config.seed);
            platform::SignalAwareInput input(scriptFd);
            input.onIdle = [&engine] { engine.tickStore(); };
            std::istream in(&input);
            status = console.run(in, std::cout);
            if (input.readError() != 0) {
                std::fprintf(stderr, "reys: cannot read the script %s (%s)\n",
                             platform::escapeControls(*options.script).c_str(),
                             std::strerror(input.readError()));
                status = 2;
            }
        } else if (engine.config().headless) {
            // Without a script a headless game would run unseen for ever.
            if (options.headless)
                std::fprintf(stderr, "reys: --headless plays only from a script (--script FILE)\n");
            status = 1;
        } else if (recorder) {
            // The window's size: a replay lays out its interface and camera the same way.
            recorder->line(std::string(kRecordedOptions) + " --size " +
                           std::to_string(engine.screenWidth()) + "x" +
                           std::to_string(engine.screenHeight()));
            platform::Console console(engine, {}, config.seed);
            recorder->play(engine, console);
        } else {
            status = engine.runWindowed();
        }
        saved = store->close();
        // Without a window or a sound device nothing outside the process waits for the engine's
        // end: once the scenes have said goodbye and the save is written and closed, the process
        // ends without freeing the thousands of objects one by one (the system takes the memory
        // back at once).
        if (engine.config().headless && !kMemoryChecked) {
            engine.leaveScenes();
            status = finish();
            store.reset();
            platform::sayStepClock();
            std::cout.flush();
            std::fflush(nullptr);
            std::_Exit(status);
        }
    }
    return finish();
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<platform::SqliteStore> store;
    try {
        return run(argc, argv, store);
    } catch (const std::bad_alloc&) {
        // What was set before is in the store's memory: the last flush writes what it can (it
        // needs little), and the save stays whole whatever happens to it.
        try {
            if (store) store->close();
        } catch (...) {
        }
        std::fflush(stdout);
        std::fputs("reys: out of memory\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}
