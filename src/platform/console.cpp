/*
 * Drives a running game by text commands: run() reads a line, execute() splits it into words,
 * dispatch() picks the handler, and the answer goes back as one line starting with ok or error.
 * Handlers that act on an object find it through resolve(), and those that send input hand it to
 * the engine and then run a frame through runOneFrame(). A frame may switch scenes or destroy
 * objects, so a pointer found before it must be checked again before use. An error sets failed_,
 * which later commands do not clear, so a single failure decides the status run() returns.
 */
#include "platform/console.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/number_format.h"
#include "platform/physics.h"
#include "platform/printable.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

namespace {

// The limit for until when no max is given, so a condition that stays false ends in an error
// instead of an endless loop.
constexpr long kDefaultUntilFrames = 36000;
// A single frame that takes longer than this is answered as a hang.
constexpr double kHangSeconds = 5.0;
// The longest command line: whatever the input, a line never holds more memory than this.
constexpr size_t kMaxLineBytes = 64 * 1024;

// Keeps a value on one line without losing information: a real newline reads \n, while a stored
// backslash followed by n reads \\n. The expect command compares against this escaped form.
std::string escapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The type goes in front of the value, so int 5 and string 5 stay different answers. A check on a
// stored value therefore names the type too, as in expect get KEY int 5.
std::string formatValue(const StoreValue& v) {
    switch (storeTypeOf(v)) {
        case StoreType::Int:
            return "int " + formatInt(std::get<int32_t>(v));
        case StoreType::Float:
            return "float " + formatFloat9(std::get<float>(v));
        default:
            return "string " + escapeText(std::get<std::string>(v));
    }
}

// A whole number from 0 to `max`, written in decimal digits; `outOfRange` tells a number that is
// too large from text that is no number.
std::optional<long> parseCount(const std::string& s, long max = LONG_MAX,
                               bool* outOfRange = nullptr) {
    // Reset first, so the caller's flag is right on each way out and an earlier result cannot
    // linger in it.
    if (outOfRange) *outOfRange = false;
    const char* begin = s.data() + (s.starts_with('+') ? 1 : 0);
    const char* end = s.data() + s.size();
    // std::from_chars takes no plus sign, which is why one is skipped above, but it does take a
    // minus. Asking for a digit here refuses -5 and +-5 as well as empty text.
    if (begin == end || *begin < '0' || *begin > '9') return std::nullopt;
    long v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // Tested before the range: on overflow std::from_chars still moves ptr past all the digits, so
    // a huge number with letters after it is reported as bad text, not as out of range.
    if (ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range || (ec == std::errc{} && v > max)) {
        if (outOfRange) *outOfRange = true;
        return std::nullopt;
    }
    if (ec != std::errc{}) return std::nullopt;
    return v;
}

// The answer for a count argument that could not be parsed.
std::string badCount(const char* what, const std::string& text, bool outOfRange) {
    if (outOfRange) return std::string("error: ") + what + " " + text + " is out of range";
    return std::string("error: bad ") + what + " " + text;
}

// How a read ended. Unterminated means that input ended after some bytes but without a newline,
// which run() must tell from a finished line; End means that nothing was left.
enum class LineRead { Whole, Unterminated, TooLong, End };

// Reads the next line without its newline. A line that grows past the limit is not kept: the
// caller answers it and skips the rest with skipLine().
LineRead readLine(std::streambuf& in, std::string& line) {
    line.clear();
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::streambuf::traits_type::eof()) {
            return line.empty() ? LineRead::End : LineRead::Unterminated;
        }
        if (c == '\n') return LineRead::Whole;
        // The newline is tested first, so a line of exactly 65536 bytes is still whole. The byte
        // just read is dropped, and since it is no newline, skipLine() can go on from the one
        // after it.
        if (line.size() == kMaxLineBytes) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

// Consumes the newline as well, so the next readLine() begins on a fresh line; the end of input
// stops it too.
void skipLine(std::streambuf& in) {
    for (int c = in.sbumpc(); c != std::streambuf::traits_type::eof() && c != '\n';
         c = in.sbumpc()) {
    }
}

std::optional<float> parseNumber(const std::string& s) {
    // strtof converts nothing in empty text and leaves end on the terminator, which would pass the
    // test below and yield 0. That test refuses trailing text such as 5km.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return v;
}

// One step of a path: a name, optionally with [k].
struct PathStep {
    std::string name;
    // -1 means that no index was written, so this step may match several objects.
    long index = -1;
};

// Panel/Item[2] becomes the steps Panel without an index and Item with index 2. The loop also runs
// with start equal to the length, so a trailing slash yields an empty part and is refused, as are
// an empty path, a double slash and an index without a name.
std::optional<std::vector<PathStep>> parsePath(std::string_view path) {
    std::vector<PathStep> steps;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) return std::nullopt;
        PathStep step;
        if (part.back() == ']') {
            // The last bracket opens the index, so a[1][2] is the name a[1] with index 2.
            size_t open = part.rfind('[');
            if (open == std::string_view::npos || open == 0) return std::nullopt;
            std::string digits(part.substr(open + 1, part.size() - open - 2));
            auto k = parseCount(digits);
            if (!k) return std::nullopt;
            step.index = *k;
            part = part.substr(0, open);
        }
        step.name = std::string(part);
        steps.push_back(std::move(step));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (steps.empty()) return std::nullopt;
    return steps;
}

// Depth first, a parent before its descendants; this order gives the [k] indexes their meaning.
// The object o itself is not tested, so resolve() checks the roots on its own.
void collectNamed(const SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    for (auto& child : o.children()) {
        if (child->name == name) out.push_back(child.get());
        collectNamed(*child, name, out);
    }
}

}  // namespace

// Writes a word so that split() reads it back as the same single word. An empty word becomes a
// pair of quotes, as it would otherwise vanish, and a newline is written as \n because a raw one
// would end the command line.
std::string Console::quote(std::string_view word) {
    if (!word.empty() && word.find_first_of(" \t\r\n\"\\") == std::string_view::npos)
        return std::string(word);
    std::string out = "\"";
    for (char c : word) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

Console::Console(Engine& engine, ConsoleHooks hooks, uint64_t seed)
    : engine_(engine),
      hooks_(std::move(hooks)),
      monkeyRandom_(seed ^ 0x6D6F6E6B6579ull) {}  // its own stream: the game's draws stay the same

// Separates words at spaces, tabs and carriage returns. A quote has meaning at the start of a word
// and is an ordinary character inside an unquoted one, so a"b is one word of three characters.
// Returns nullopt on a malformed quoted word, with the reason in error when that is not null.
std::optional<std::vector<std::string>> Console::split(std::string_view line, std::string* error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character leaves closed false, so the line is
                    // reported as an unterminated quote.
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e == 'n') {
                        word += '\n';
                    } else if (e == '"' || e == '\\') {
                        word += e;
                    } else {
                        if (error) *error = std::string("unknown escape \\") + e;
                        return std::nullopt;
                    }
                } else {
                    word += c;
                }
            }
            if (!closed) {
                if (error) *error = "unterminated quote";
                return std::nullopt;
            }
            // Without this check "a"b would quietly become two words.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (error) *error = "text after a closing quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // An empty quoted word is kept too, which lets a command receive an empty argument.
        words.push_back(std::move(word));
    }
    return words;
}

// Finds the one object a path names. Each step searches at any depth below the previous matches,
// so Panel/Button also finds a Button several levels down. Steps on the way may match several
// objects; the last must leave exactly one. On failure object is null and error says why.
Console::Resolved Console::resolve(const Scene& scene, std::string_view path) {
    auto steps = parsePath(path);
    if (!steps) return {nullptr, "bad path " + std::string(path)};
    std::vector<SceneObject*> matches;
    bool first = true;
    for (const PathStep& step : *steps) {
        std::vector<SceneObject*> next;
        if (first) {
            for (auto& root : scene.roots()) {
                if (root->name == step.name) next.push_back(root.get());
                collectNamed(*root, step.name, next);
            }
            first = false;
        } else {
            for (SceneObject* m : matches) collectNamed(*m, step.name, next);
            // A descendant reached through two matches counts once.
            std::vector<SceneObject*> unique;
            // With an A inside another A and a B in the inner one, A/B reaches B from both.
            // Counting it twice would make the path ambiguous and shift the indexes after it; the
            // order of first discovery is kept.
            for (SceneObject* o : next)
                if (std::find(unique.begin(), unique.end(), o) == unique.end()) unique.push_back(o);
            next.swap(unique);
        }
        // The index picks from the matches of this step taken together, not from those under each
        // parent, and counts from 0.
        if (step.index >= 0) {
            if (step.index >= long(next.size())) return {nullptr, "no object " + std::string(path)};
            next = {next[size_t(step.index)]};
        }
        matches.swap(next);
        if (matches.empty()) return {nullptr, "no object " + std::string(path)};
    }
    if (matches.size() > 1) {
        return {nullptr, std::string(path) + " is ambiguous (" + std::to_string(matches.size()) +
                             " objects)"};
    }
    return {matches.front(), {}};
}

// Gives a path that resolve() can take back, for answers whose names a script feeds to other
// commands.
std::string Console::pathTo(const Scene& scene, const SceneObject& object) {
    // The shortest chain of ancestor names (from the object upwards) that names it alone.
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    // chain[0] is the object and the last entry its root, so a Button in Panel in Canvas is tried
    // as Button, then Panel/Button, then Canvas/Panel/Button. The result holds for the scene as it
    // is now: another object of the same name added later can make it ambiguous.
    for (size_t len = 1; len <= chain.size(); ++len) {
        std::string path;
        for (size_t i = len; i-- > 0;) {
            path += chain[i]->name;
            if (i) path += '/';
        }
        auto r = resolve(scene, path);
        if (r.object == &object) return path;
    }
    // Same names all the way up: index the last step.
    std::string full;
    for (size_t i = chain.size(); i-- > 1;) full += chain[i]->name + "/";
    // Tries the indexes in turn until one gives this object. An index past the last match resolves
    // to nothing and ends the loop.
    for (long k = 0;; ++k) {
        std::string path = full + object.name + "[" + std::to_string(k) + "]";
        auto r = resolve(scene, path);
        if (!r.object) return path;
        if (r.object == &object) return path;
    }
}

// Returns false when the frame took more than kHangSeconds, measured once it has returned. Callers
// give up on false instead of running more frames.
bool Console::runOneFrame() {
    const double start = coarseSeconds();
    engine_.runFrame();
    return coarseSeconds() - start <= kHangSeconds;
}

std::optional<std::string> Console::execute(std::string_view line) {
    size_t first = line.find_first_not_of(" \t\r");
    // Blank lines and lines starting with # give no answer at all, so a script can hold comments
    // without adding lines to its output.
    if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
    std::string error;
    auto words = split(line, &error);
    std::string answer;
    if (line.find('\0') != std::string_view::npos) {
        // A NUL would end a name where the system reads it: "a\0b.png" would write "a".
        answer = "error: the line holds a NUL byte";
    } else if (!words) {
        answer = "error: " + error;
    } else if (words->empty()) {
        return std::nullopt;
    } else {
        // The raw line is passed from its first word on, because expect() counts words from there.
        answer = dispatch(*words, line.substr(first));
    }
    // Checked on the finished answer, so errors from the splitter and from each handler count
    // alike. Nothing here clears the flag again.
    if (answer.rfind("error:", 0) == 0) failed_ = true;
    // One answer is one line: a word quoted with a \n escape and echoed in an error message
    // must not start a line of its own, nor a control character move a terminal's cursor.
    return escapeControls(answer);
}

// Answers lines until the input ends, quit is given or the engine asks to quit. Returns 1 if any
// line failed, else 0, so a script can serve as a test.
int Console::run(std::istream& in, std::ostream& out) {
    std::streambuf& source = *in.rdbuf();
    auto say = [&out](const std::string& answer) {
        out << answer << '\n';
        // Flushed after each answer, so a program on the other end of a pipe can wait for it
        // before sending its next command.
        out.flush();
    };
    std::string line;
    while (!quit_ && !engine_.quitRequested()) {
        const LineRead read = readLine(source, line);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
            failed_ = true;
            say("error: the line is longer than " + std::to_string(kMaxLineBytes) +
                " bytes; it is skipped");
            line.clear();
            // The rest of the long line has to go, or its tail would be read and run as a command
            // of its own.
            skipLine(source);
            continue;
        }
        // The last line of a file runs without its newline; a line cut short by a stop signal
        // was never finished, and does not.
        if (read == LineRead::Unterminated && engine_.quitRequested()) break;
        if (auto answer = execute(line)) say(*answer);
    }
    return failed_ ? 1 : 0;
}

// Checks the number of words and hands over to the command's handler. Commands that send input
// also run a frame, so by the time the answer appears the game has had one in which to react.
std::string Console::dispatch(const std::vector<std::string>& w, std::string_view rawLine) {
    const std::string& cmd = w[0];
    // Counts the arguments without the command itself: need(1) holds for exactly two words.
    auto need = [&](size_t n) { return w.size() == n + 1; };
    auto usage = [&](const char* form) { return std::string("error: usage: ") + form; };

    if (cmd == "frames") {
        if (!need(1)) return usage("frames N");
        bool outOfRange = false;
        auto n = parseCount(w[1], LONG_MAX, &outOfRange);
        if (!n) return badCount("frame count", w[1], outOfRange);
        return frames(*n);
    }
    if (cmd == "tap") return need(1) ? tap(w[1]) : usage("tap PATH");
    if (cmd == "press") return need(1) ? pressOrRelease(w[1], true) : usage("press PATH");
    if (cmd == "release") return need(1) ? pressOrRelease(w[1], false) : usage("release PATH");
    if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        if (!need(1)) return usage((cmd + " NAME").c_str());
        auto k = keyFromName(w[1]);
        if (!k) return "error: unknown key " + w[1];
        if (cmd == "key") {
            engine_.scriptKey(*k);
        } else if (cmd == "keydown") {
            engine_.scriptKeyDown(*k);
        } else {
            engine_.scriptKeyUp(*k);
        }
        // key, keydown and keyup share this frame; after keydown the key is left down until a
        // keyup.
        if (!runOneFrame()) return "error: the game hangs";
        return "ok";
    }
    if (cmd == "buttons") return need(0) ? buttons() : usage("buttons");
    if (cmd == "where") return need(1) ? where(w[1]) : usage("where PATH");
    if (cmd == "shown" || cmd == "text" || cmd == "get" || cmd == "state" || cmd == "scene") {
        return query(w);
    }
    if (cmd == "set") {
        if (w.size() < 3) return usage("set NAME VALUE");
        // The value is the rest of the line, so strings may hold spaces without quotes.
        std::string value = w[2];
        // The words are joined with single spaces, so a run of spaces survives only inside quotes.
        for (size_t i = 3; i < w.size(); ++i) value += " " + w[i];
        if (!hooks_.setState) return "error: no game state";
        std::string err = hooks_.setState(w[1], value);
        return err.empty() ? "ok" : "error: " + err;
    }
    if (cmd == "load") return need(1) ? load(w[1]) : usage("load INDEX|NAME");
    if (cmd == "until") return until(w);
    if (cmd == "find") return need(1) ? find(w[1]) : usage("find CLASS");
    if (cmd == "audio") return need(1) ? audio(w[1]) : usage("audio PATH");
    if (cmd == "vehicle") return need(0) ? vehicle() : usage("vehicle");
    if (cmd == "view") return need(0) ? view() : usage("view");
    // expect needs the raw line as well, since splitting has already removed the quotes and
    // spacing of the expected value.
    if (cmd == "expect") return expect(w, rawLine);
    if (cmd == "monkey") {
        if (!need(1)) return usage("monkey N");
        bool outOfRange = false;
        auto n = parseCount(w[1], LONG_MAX, &outOfRange);
        if (!n) return badCount("action count", w[1], outOfRange);
        return monkey(*n);
    }
    if (cmd == "screenshot") return screenshot(w);
    if (cmd == "quit") {
        if (!need(0)) return usage("quit");
        quit_ = true;
        return "ok";
    }
    return "error: unknown command " + cmd;
}

// Answers the commands that read without running a frame. expect() calls it with its own words, so
// both see the same answer and the same errors.
std::string Console::query(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    Scene* scene = engine_.activeScene();
    if (cmd == "scene") {
        if (w.size() != 1) return "error: usage: scene";
        if (!scene) return "error: no scene";
        // A scene with a negative build index shows a dash in its place, so the answer keeps its
        // three parts.
        std::string index = scene->buildIndex() >= 0 ? std::to_string(scene->buildIndex()) : "-";
        return "ok " + index + " " + scene->name();
    }
    if (w.size() != 2)
        return "error: usage: " + cmd +
               (cmd == "get"     ? " KEY"
                : cmd == "state" ? " NAME"
                                 : " PATH");
    if (cmd == "get") {
        auto v = engine_.store().value(w[1]);
        // A missing key is an ok answer, which lets expect get KEY none check that nothing is
        // stored; an unknown state field below is an error instead.
        return v ? "ok " + formatValue(*v) : "ok none";
    }
    if (cmd == "state") {
        if (!hooks_.stateValue) return "error: no game state";
        auto v = hooks_.stateValue(w[1]);
        if (!v) return "error: unknown state field " + w[1];
        return "ok " + formatValue(*v);
    }
    // Tested after get and state, which need no scene and so work without one.
    if (!scene) return "error: no scene";
    auto r = resolve(*scene, w[1]);
    if (!r.object) return "error: " + r.error;
    if (cmd == "shown") return r.object->activeInHierarchy() ? "ok true" : "ok false";
    auto* label = r.object->get<Label>();
    if (!label) return "error: " + w[1] + " has no text";
    return "ok " + escapeText(label->text);
}

// Runs up to n frames and stops early, still with ok, once the game asks to quit. With 0 no frame
// is run.
std::string Console::frames(long n) {
    for (long i = 0; i < n; ++i) {
        if (!runOneFrame()) return "error: the game hangs";
        if (engine_.quitRequested()) break;
    }
    return "ok";
}

// A full tap takes two frames, one after the press and one after the release. A button that is
// hidden is refused, as a player could not touch it.
std::string Console::tap(const std::string& path) {
    Scene* scene = engine_.activeScene();
    if (!scene) return "error: no scene";
    auto r = resolve(*scene, path);
    if (!r.object) return "error: " + r.error;
    if (!r.object->activeInHierarchy()) return "error: " + path + " is not shown";
    auto* button = r.object->get<Button>();
    if (!button) return "error: " + path + " has no button";
    engine_.scriptPointerDown(*button);
    if (!runOneFrame()) return "error: the game hangs";
    // The button may be gone after the first frame (a scene switch); the engine then skips it.
    Scene* now = engine_.activeScene();
    if (now == scene) {
        auto again = resolve(*scene, path);
        // Looks the path up again and compares addresses before the button is touched, because the
        // first frame may have destroyed it or left another object under that name.
        if (again.object == r.object) engine_.scriptPointerUp(*button);
    }
    if (!runOneFrame()) return "error: the game hangs";
    return "ok";
}

// One half of a tap: press leaves the button down over the following commands until release, which
// is how a script holds a pedal. The object must be shown for either half.
std::string Console::pressOrRelease(const std::string& path, bool press) {
    Scene* scene = engine_.activeScene();
    if (!scene) return "error: no scene";
    auto r = resolve(*scene, path);
    if (!r.object) return "error: " + r.error;
    if (!r.object->activeInHierarchy()) return "error: " + path + " is not shown";
    auto* button = r.object->get<Button>();
    if (!button) return "error: " + path + " has no button";
    if (press) {
        engine_.scriptPointerDown(*button);
    } else {
        engine_.scriptPointerUp(*button);
    }
    if (!runOneFrame()) return "error: the game hangs";
    return "ok";
}

std::string Console::load(const std::string& target) {
    bool ok;
    bool outOfRange = false;
    // Text that reads as a whole number is taken as a scene index, anything else as a name. The
    // INT_MAX limit keeps the conversion to int below from losing digits, and a number past it is
    // reported as such instead of being looked up as a name.
    auto index = parseCount(target, INT_MAX, &outOfRange);
    if (outOfRange) return badCount("scene index", target, true);
    if (index) {
        ok = engine_.loadScene(int(*index));
    } else {
        ok = engine_.loadScene(target);
    }
    if (!ok) return "error: no scene " + target;
    if (!runOneFrame()) return "error: the game hangs";
    return "ok";
}

// Turns the condition into a test and runs frames until it holds, answering with the number of
// frames that took.
std::string Console::until(const std::vector<std::string>& w) {
    // until CONDITION... [max N]
    std::vector<std::string> cond(w.begin() + 1, w.end());
    long maxFrames = kDefaultUntilFrames;
    // Looks for max as the last word but one: until shown Panel max 60 leaves shown Panel as the
    // condition and 60 as the limit.
    if (cond.size() >= 2 && cond[cond.size() - 2] == "max") {
        bool outOfRange = false;
        auto n = parseCount(cond.back(), LONG_MAX, &outOfRange);
        if (!n) return badCount("frame count", cond.back(), outOfRange);
        maxFrames = *n;
        cond.resize(cond.size() - 2);
    }
    std::function<std::optional<std::string>(bool&)> test;  // sets holds; returns an error
    if (cond.size() == 2 && (cond[0] == "shown" || cond[0] == "hidden")) {
        bool wantShown = cond[0] == "shown";
        std::string path = cond[1];
        // The path is resolved anew on each test, so it may name an object that does not exist
        // yet.
        test = [this, wantShown, path](bool& holds) -> std::optional<std::string> {
            Scene* scene = engine_.activeScene();
            bool shown = false;
            if (scene) {
                auto r = resolve(*scene, path);
                // An ambiguous path is an error at once, since waiting on it could pass or fail
                // for the wrong object. A path that matches nothing counts as hidden, so until
                // hidden also ends when the object is destroyed.
                if (!r.object && r.error.find("ambiguous") != std::string::npos) return r.error;
                shown = r.object && r.object->activeInHierarchy();
            }
            holds = shown == wantShown;
            return std::nullopt;
        };
    } else if (cond.size() == 2 && cond[0] == "scene") {
        std::string name = cond[1];
        test = [this, name](bool& holds) -> std::optional<std::string> {
            Scene* scene = engine_.activeScene();
            // Matches the scene's name or its build index written in digits.
            holds = scene &&
                    (scene->name() == name ||
                     (scene->buildIndex() >= 0 && std::to_string(scene->buildIndex()) == name));
            return std::nullopt;
        };
    } else if (cond.size() == 3 && (cond[0] == "x" || cond[0] == "speed") &&
               (cond[1] == ">=" || cond[1] == "<=")) {
        auto limit = parseNumber(cond[2]);
        if (!limit) return "error: bad number " + cond[2];
        bool isX = cond[0] == "x", atLeast = cond[1] == ">=";
        float bound = *limit;
        test = [this, isX, atLeast, bound](bool& holds) -> std::optional<std::string> {
            // Losing the vehicle, for instance through a scene switch, ends the wait with an error
            // rather than running on to the frame limit.
            auto v = hooks_.vehicle ? hooks_.vehicle() : std::nullopt;
            if (!v) return std::string("no vehicle in this scene");
            float value = isX ? v->x : v->speed;
            holds = atLeast ? value >= bound : value <= bound;
            return std::nullopt;
        };
    } else {
        return "error: usage: until shown PATH|hidden PATH|scene NAME|x >= X|x <= X|speed >= S|"
               "speed <= S [max N]";
    }
    // The test comes before the frame, so a condition that already holds answers ok 0 and max 0
    // still tests once. With max 60, up to 60 frames are run and 61 tests made.
    for (long frame = 0;; ++frame) {
        bool holds = false;
        if (auto err = test(holds)) return "error: " + *err;
        if (holds) return "ok " + std::to_string(frame);
        if (frame >= maxFrames) break;
        if (!runOneFrame()) return "error: the game hangs";
        if (engine_.quitRequested()) return "error: the game quit";
    }
    return "error: condition not met within " + std::to_string(maxFrames) + " frames";
}

// Lists the objects that carry a component of the given class, hence the name from REYS_COMPONENT.
// Gate@12:10..14 stands for an object at x 12 whose trigger spans x 10 to 14.
std::string Console::find(const std::string& className) {
    Scene* scene = engine_.activeScene();
    if (!scene) return "error: no scene";
    std::string out = "ok";
    scene->forEachObject([&](SceneObject& o) {
        bool match = false;
        for (auto& c : o.components())
            if (c->className() == className) match = true;
        if (!match) return;
        out += " " + quote(pathTo(*scene, o)) + "@" + formatGeneral(o.position().x);
        // The range comes from the first trigger collider alone; solid colliders are passed over,
        // and an object without a trigger has no range in the answer.
        for (auto* col : o.getAll<Collider>()) {
            if (!col->isTrigger) continue;
            auto b = col->worldBounds();
            out += ":" + formatGeneral(b.min.x) + ".." + formatGeneral(b.max.x);
            break;
        }
    });
    return out;
}

std::string Console::audio(const std::string& pathAndIndex) {
    Scene* scene = engine_.activeScene();
    if (!scene) return "error: no scene";
    std::string path = pathAndIndex;
    long k = 0;
    // Car#1 is the second source on Car, and without a # the first is meant. The last # counts, so
    // a name that holds one itself needs an index written after it.
    if (size_t hash = path.rfind('#'); hash != std::string::npos) {
        auto n = parseCount(path.substr(hash + 1), INT_MAX);
        if (!n) return "error: bad source index in " + pathAndIndex;
        k = *n;
        path = path.substr(0, hash);
    }
    auto r = resolve(*scene, path);
    if (!r.object) return "error: " + r.error;
    auto sources = r.object->getAll<AudioSource>();
    if (sources.empty()) return "error: " + path + " has no audio source";
    if (k >= long(sources.size()))
        return "error: " + path + " has no audio source #" + std::to_string(k);
    AudioSource* s = sources[size_t(k)];
    const char* state = s->state() == PlayState::Playing  ? "playing"
                        : s->state() == PlayState::Paused ? "paused"
                                                          : "stopped";
    return std::string("ok ") + state + " pitch=" + formatGeneral(s->pitch()) +
           " volume=" + formatGeneral(s->volume());
}

std::string Console::vehicle() {
    auto v = hooks_.vehicle ? hooks_.vehicle() : std::nullopt;
    if (!v) return "error: no vehicle in this scene";
    return "ok x=" + formatGeneral(v->x) + " speed=" + formatGeneral(v->speed) +
           " fuel=" + formatGeneral(v->fuel) + " km=" + formatGeneral(v->km);
}

// Answers with the left, right, bottom and top edges of the view in world units, taken from two
// opposite viewport corners.
std::string Console::view() {
    Scene* scene = engine_.activeScene();
    Camera* cam = scene ? scene->mainCamera() : nullptr;
    if (!cam) return "error: no camera in this scene";
    const int w = engine_.screenWidth(), h = engine_.screenHeight();
    // The camera's width depends on its aspect, so that is brought up to the current screen size
    // first; otherwise the answer could describe an earlier size. An empty screen keeps the old
    // value and avoids a division by zero.
    if (w > 0 && h > 0) cam->aspect = float(w) / float(h);
    const Vec3 lo = cam->viewportToWorld({0, 0, 0}), hi = cam->viewportToWorld({1, 1, 0});
    return "ok " + formatGeneral(lo.x) + " " + formatGeneral(hi.x) + " " + formatGeneral(lo.y) +
           " " + formatGeneral(hi.y);
}

// Runs a query and compares its answer, without the leading ok, with the rest of the line. For
// expect get KEY int 5 the query is get KEY, which answers ok int 5, and int 5 is compared with
// int 5.
std::string Console::expect(const std::vector<std::string>& w, std::string_view rawLine) {
    if (w.size() < 2) return "error: usage: expect QUERY... VALUE";
    const std::string& q = w[1];
    size_t arity;
    if (q == "scene") {
        arity = 0;
    } else if (q == "shown" || q == "text" || q == "get" || q == "state") {
        arity = 1;
    } else {
        return "error: expect takes shown, text, get, state or scene, not " + q;
    }
    // The value itself may be missing: expect text PATH then checks that the label is empty.
    if (w.size() < 2 + arity) return "error: usage: expect " + q + (arity ? " ARG" : "") + " VALUE";
    // The expected value is the rest of the raw line after the query's words.
    std::string_view rest = rawLine;
    // Steps over expect, the query and its argument, which is 2 + arity words, while leaving the
    // value's own spacing and quotes as they were typed.
    for (size_t i = 0; i < 2 + arity; ++i) {
        size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            rest = {};
            break;
        }
        rest = rest.substr(start);
        if (rest.front() == '"') {
            size_t j = 1;
            while (j < rest.size() && rest[j] != '"') j += rest[j] == '\\' ? 2 : 1;
            // Stepping over a backslash pair can carry j past the end, so the cut is held to the
            // length of the text.
            rest = rest.substr(std::min(rest.size(), j + 1));
        } else {
            size_t end = rest.find_first_of(" \t");
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        }
    }
    size_t start = rest.find_first_not_of(" \t");
    std::string expected = start == std::string_view::npos ? "" : std::string(rest.substr(start));
    // A script saved with CR LF line ends leaves a carriage return here, which would spoil the
    // comparison.
    while (!expected.empty() && (expected.back() == '\r' || expected.back() == ' '))
        expected.pop_back();

    // Words 1 to 1 + arity: the query as it would stand on a line of its own.
    std::vector<std::string> qw(w.begin() + 1, w.begin() + 2 + long(arity));
    std::string answer = query(qw);
    if (answer.rfind("error:", 0) == 0) return answer;
    // An empty label answers with ok and a space, three characters, which gives an empty text
    // here.
    std::string got = answer.size() > 3 ? answer.substr(3) : "";
    if (got == expected) return "ok";
    return "error: expected " + expected + ", got " + got;
}

namespace {

// The driver's controls in a route scene, as the monkey's fingers favour them.
bool isThrottle(const SceneObject& o) { return o.name == "Acceler"; }
bool isIgnition(const SceneObject& o) { return o.name == "OnZazhiganie"; }
// A button that closes what it sits on: a player who just opened a panel goes on into it more
// often than he shuts it again.
bool isClose(const SceneObject& o) { return o.name.rfind("Close", 0) == 0; }
// What a player seldom taps: selling the vehicle, giving a trip up, switching the engine off.
bool isSeldom(const SceneObject& o) {
    return o.name == "SellButton" || o.name == "SmenaSceniDosrochno" || o.name == "OffZazhiganie";
}

}  // namespace

// The buttons a player could tap right now: interactable, shown, and on top at their own centre.
// An object without a UiRect skips the last test. The pointers describe this moment and may not
// outlive the next frame.
std::vector<SceneObject*> Console::reachableButtons(Scene& scene) const {
    std::vector<SceneObject*> buttons;
    const Vec2 canvas = engine_.canvasSize();
    scene.forEachObject([&](SceneObject& o) {
        auto* b = o.get<Button>();
        if (!b || !b->interactable || !o.activeInHierarchy()) return;
        // A panel opened over others covers their buttons.
        if (auto* rect = o.get<UiRect>();
            rect && engine_.hitTest(rect->resolve(canvas).centre()) != b)
            return;
        buttons.push_back(&o);
    });
    return buttons;
}

std::string Console::buttons() {
    Scene* scene = engine_.activeScene();
    if (!scene) return "error: no scene";
    std::string out = "ok";
    for (SceneObject* o : reachableButtons(*scene)) {
        out += ' ';
        out += quote(pathTo(*scene, *o));
    }
    return out;
}

// Answers in screen pixels, for tools that send real pointer events. A centre at 400 on a canvas
// 800 wide falls on pixel 640 of a screen 1280 wide.
std::string Console::where(const std::string& path) {
    Scene* scene = engine_.activeScene();
    if (!scene) return "error: no scene";
    auto r = resolve(*scene, path);
    if (!r.object) return "error: " + r.error;
    auto* rect = r.object->get<UiRect>();
    if (!rect) return "error: " + path + " is not on the interface";
    const Vec2 canvas = engine_.canvasSize();
    const Vec2 c = rect->resolve(canvas).centre();
    const long x = std::lround(c.x / canvas.x * float(engine_.screenWidth()));
    const long y = std::lround(c.y / canvas.y * float(engine_.screenHeight()));
    return "ok " + std::to_string(x) + " " + std::to_string(y);
}

// Plays n random actions, each followed by a pause, and reports the scene it ended in. The choices
// come from monkeyRandom_, so adding, removing or reordering a draw changes what a given seed
// does.
std::string Console::monkey(long n) {
    Random& rng = monkeyRandom_;  // one sequence for the run: a second call goes on with it
    std::vector<ObjectRef> holding;
    // The buttons shown before the last action (only compared, never followed), and those its
    // tap brought up, the panel or the offer just opened: the player's attention stays there
    // while they are in reach.
    std::vector<const SceneObject*> shownBefore;
    std::vector<SceneObject*> focus;
    const Scene* sceneBefore = nullptr;
    for (long action = 0; action < n; ++action) {
        if (engine_.quitRequested()) break;
        Scene* scene = engine_.activeScene();
        if (!scene) break;
        // The buttons a finger can reach: shown, and on top at their own centre (a panel
        // opened over others covers theirs).
        const bool seldomToo = rng.range(0, 40) == 0;
        std::vector<SceneObject*> buttons = reachableButtons(*scene);
        // QuitGame is left out because it would end the run. The seldom buttons come into play in
        // about one action out of 40.
        std::erase_if(buttons, [&](SceneObject* o) {
            return o->name == "QuitGame" || (isSeldom(*o) && !seldomToo);
        });
        auto reachable = [&](const SceneObject* o) {
            return std::find(buttons.begin(), buttons.end(), o) != buttons.end();
        };
        // The remembered buttons belong to the old scene, so they are dropped, and the first
        // action in a new scene treats none as newly opened.
        if (scene != sceneBefore) focus.clear();
        std::vector<SceneObject*> fresh;
        for (SceneObject* o : buttons)
            if (scene == sceneBefore &&
                std::find(shownBefore.begin(), shownBefore.end(), o) == shownBefore.end())
                fresh.push_back(o);
        // Newly shown buttons replace the earlier focus; when nothing new came up, the old focus
        // lasts.
        if (!fresh.empty()) focus = fresh;
        // reachable() compares addresses, so an entry whose object has been destroyed is dropped
        // without being read. What remains is also in buttons and can be followed below.
        std::erase_if(focus, [&](SceneObject* o) { return !reachable(o); });
        shownBefore.assign(buttons.begin(), buttons.end());
        sceneBefore = scene;

        // On a road (a pedal in reach) the fingers stay on the throttle and the ignition.
        SceneObject *throttle = nullptr, *ignition = nullptr;
        bool driving = false;
        for (SceneObject* o : buttons) {
            auto* b = o->get<Button>();
            // A button with a down or up handler counts as a pedal, and one such button in reach
            // is enough to take the scene for a road.
            if (b->onDown || b->onUp) driving = true;
            if (isThrottle(*o)) throttle = o;
            if (isIgnition(*o)) ignition = o;
        }
        bool throttleHeld = false;
        for (auto& ref : holding)
            if (SceneObject* o = ref.get(); o && isThrottle(*o)) throttleHeld = true;

        // Returns false when the game hangs. A button with a down or up handler is kept down and
        // runs no frame here; the pause after the action does that.
        auto press = [&](SceneObject* o) -> bool {
            auto* b = o->get<Button>();
            engine_.scriptPointerDown(*b);
            if (b->onDown || b->onUp) {
                holding.push_back(ObjectRef(o));  // a held button: released later
                return true;
            }
            if (!runOneFrame()) return false;
            if (ObjectRef ref(o); ref && engine_.activeScene() == scene)
                engine_.scriptPointerUp(*b);
            return true;
        };
        // Lets go of a held button: another pedal before the throttle.
        auto letGo = [&] {
            // Walks past held throttles but stops at the last entry, so throttle and brake release
            // the brake, while a lone throttle is let go itself. An entry whose object is gone
            // also stops the walk and is just removed. The list must not be empty.
            size_t i = 0;
            while (i + 1 < holding.size() && holding[i] && isThrottle(*holding[i].get())) ++i;
            if (SceneObject* o = holding[i].get())
                if (auto* b = o->get<Button>()) engine_.scriptPointerUp(*b);
            holding.erase(holding.begin() + long(i));
        };

        // On a road: Escape seldom, mostly driving on with the throttle down, now and then
        // letting go of a pedal; the ignition and the throttle first when they are not on.
        const int roll = rng.range(0, 100);
        // The order of the branches sets the odds. On a road with the throttle held and the
        // ignition button in reach, roll 0 is Escape, 1 to 69 drives on, 70 to 73 lets go, 74 to
        // 89 presses the ignition and 90 to 99 taps some button. Off the road Escape takes 0 to 3
        // and letting go 4 to 15, if anything is held.
        if (roll < (driving ? 1 : 4)) {
            engine_.scriptKey(Key::Escape);
        } else if (driving && throttleHeld && roll < 70) {
            // drives on
        } else if (!holding.empty() && roll < (driving ? 74 : 16)) {
            letGo();
        } else if (driving && ignition && roll < 90) {
            if (!press(ignition)) return "error: the game hangs";
        } else if (driving && throttle && !throttleHeld && roll < 90) {
            if (!press(throttle)) return "error: the game hangs";
        } else if (!buttons.empty()) {
            // Held buttons (the pedals) are what a driver's fingers are on most of the time;
            // otherwise mostly what the last tap brought up, going on more than closing.
            std::vector<SceneObject*> held, onward;
            for (SceneObject* o : buttons) {
                auto* b = o->get<Button>();
                // Pedals already down are left out, as pressing them again would add a second
                // entry to holding.
                if ((b->onDown || b->onUp) && !b->pressed()) held.push_back(o);
            }
            // A closing button in focus is kept about one time in four.
            for (SceneObject* o : focus)
                if (!isClose(*o) || rng.range(0, 4) == 0) onward.push_back(o);
            // Of eight equal chances, two go to a free pedal, five to the focus and one to any
            // button. Without a free pedal the focus has seven; without a focus its share falls to
            // all the buttons. Since buttons is not empty here, the list picked from is not
            // either.
            const int way = rng.range(0, 8);
            const auto& from = !held.empty() && way < 2     ? held
                               : !onward.empty() && way < 7 ? onward
                                                            : buttons;
            if (!press(from[size_t(rng.range(0, int(from.size())))]))
                return "error: the game hangs";
        }
        // A few frames between actions; a player who holds a pedal drives on for a while, now
        // and then for many seconds, so that held throttles carry trips along their roads.
        int pause = rng.range(1, 6);
        // With nothing held the pause is 1 to 5 frames. With a button held, half of the pauses
        // last 600 to 5999 frames and the rest 1 to 29.
        if (!holding.empty())
            pause = rng.range(0, 2) == 0 ? rng.range(600, 6000) : rng.range(1, 30);
        for (int f = 0; f < pause; ++f)
            if (!runOneFrame()) return "error: the game hangs";
    }
    // Lets go of whatever is still held, so the commands that follow do not start with a pedal
    // down. References to objects that are gone read as null and are skipped.
    for (auto& ref : holding) {
        if (SceneObject* o = ref.get())
            if (auto* b = o->get<Button>()) engine_.scriptPointerUp(*b);
    }
    // Gives the game a frame with the releases before the answer is written.
    if (!runOneFrame()) return "error: the game hangs";
    Scene* scene = engine_.activeScene();
    return "ok " + (scene ? scene->name() : std::string("-"));
}

// Tells whether a path leads to one of the store's own files, so that a picture does not overwrite
// the player's save.
bool Console::isSaveFile(const std::filesystem::path& file) const {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
    for (const fs::path& own : engine_.store().ownFiles()) {
        std::error_code ownError;
        // The same file by another name (a link, a path through "..") is the same file.
        if (fs::equivalent(file, own, ownError)) return true;
        const fs::path canonical = fs::weakly_canonical(fs::absolute(own, ownError), ownError);
        // std::filesystem::equivalent needs files that exist, so it cannot recognise a save not
        // written yet. Comparing the resolved paths covers that case; it is skipped when either
        // path could not be resolved.
        if (!error && !ownError && canonical == target) return true;
    }
    return false;
}

// Writes a picture of 1280 by 720 unless a size is given, and answers with an error if the file
// cannot be written.
std::string Console::screenshot(const std::vector<std::string>& w) {
    if (w.size() != 2 && w.size() != 3) return "error: usage: screenshot FILE [WxH]";
#ifdef __EMSCRIPTEN__
    // A page has no files of the player's to write to.
    return "error: cannot write " + w[1] + " in a browser: a page saves no pictures to files";
#endif
    int width = 1280, height = 720;
    if (w.size() == 3) {
        const std::string& size = w[2];
        size_t x = size.find('x');
        // A size is two counts around the first x, as in 800x600. Without an x both halves stay
        // empty and fail the test below, which also holds each side to 16 to 8192 pixels.
        auto pw = x == std::string::npos ? std::nullopt : parseCount(size.substr(0, x));
        auto ph = x == std::string::npos ? std::nullopt : parseCount(size.substr(x + 1));
        if (!pw || !ph || *pw < 16 || *ph < 16 || *pw > 8192 || *ph > 8192)
            return "error: bad size " + size;
        width = int(*pw);
        height = int(*ph);
    }
    // Must come before the engine writes, since afterwards the save would already be lost.
    if (isSaveFile(w[1])) return "error: " + w[1] + " is a file of the save; no picture goes there";
    if (!engine_.screenshot(w[1], width, height)) return "error: cannot write " + w[1];
    return "ok";
}

}  // namespace platform
