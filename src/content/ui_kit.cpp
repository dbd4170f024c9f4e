/*
 * Supplies interface building blocks: a root object that stretches, text shrunk to fit a box, and
 * vector icons chosen by name. For text, fitLines tries font sizes from large to small, and at
 * each size breakAt splits the text at newlines, takes each paragraph's pieces from piecesOf and
 * packs them greedily into lines. Widths depend on the size, so pieces and lines are worked out
 * afresh at every step. setFitted then writes the chosen text and size into a label. No state is
 * kept between calls.
 */
#include "content/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene.h"
#include "platform/text.h"

namespace content::ui {

using platform::Drawing;
using platform::Label;
using platform::Panel;

SceneObject& canvas(platform::Scene& scene, std::string name) {
    auto& c = scene.createObject(std::move(name));
    c.add<platform::UiRect>().stretch = true;
    return c;
}

namespace {

// A piece of a line and what joins it to the piece before: a space between words, nothing
// after the hyphen of a compound word.
struct Piece {
    std::string text;
    // Only a hint for joining on the same line: breakAt drops the space when the piece opens a new
    // line.
    bool spaceBefore;
};

float widthOf(std::string_view text, float size, bool bold) {
    return platform::lineWidth(text, size, bold);
}

// The words of one paragraph; a word wider than the line is split after each hyphen that a
// letter follows ("ПРИЦЕП-" "КОНТЕЙНЕРОВОЗ"); model numbers ("ИЖ-2715") stay whole where the
// line holds them.
std::vector<Piece> piecesOf(std::string_view paragraph, float width, float size, bool bold) {
    std::vector<Piece> out;
    size_t i = 0;
    while (i < paragraph.size()) {
        while (i < paragraph.size() && paragraph[i] == ' ') ++i;
        // Trailing spaces bring the scan to the end; without this check an empty piece would be
        // added. Runs of spaces therefore vanish, and a blank paragraph yields no pieces.
        if (i >= paragraph.size()) break;
        size_t end = paragraph.find(' ', i);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(i, end - i);
        i = end;
        // True until the first part of this word is stored, so the parts after a hyphen rejoin
        // without a space when they share a line.
        bool first = true;
        // A word wider than the line breaks after its hyphens: first those a letter follows;
        // a model's number stays with its name unless even that is too wide for the line
        // ("КЛАЙМБЕР-" "452" on a narrow button).
        for (const bool anyHyphen : {false, true}) {
            // Measured again before the second round, which sees only the tail left by the first.
            if (widthOf(word, size, bold) <= width) break;
            size_t from = 0;
            // Stopping one byte early keeps the look at the next byte in range and leaves a final
            // hyphen attached, so the tail is never empty.
            for (size_t k = 0; k + 1 < word.size(); ++k) {
                // The text is UTF-8, where Cyrillic letters start with a byte whose top bit is
                // set. Digits and Latin letters are ASCII, so a hyphen before them is a break
                // point only in the second round.
                const bool letterFollows = (word[k + 1] & 0x80) != 0;
                if (word[k] != '-' || !(letterFollows || anyHyphen)) continue;
                out.push_back({std::string(word.substr(from, k + 1 - from)), first});
                first = false;
                from = k + 1;
            }
            word = word.substr(from);
        }
        out.push_back({std::string(word), first});
    }
    return out;
}

// The line count is one more than the number of newlines in the text, since each break adds to
// both.
struct Broken {
    std::string text;
    int lines = 0;
    bool piecesFit = true;  // no piece is wider than the line
};

Broken breakAt(std::string_view text, float width, float size, bool bold) {
    Broken b;
    size_t start = 0;
    // The bound includes the end of the text, so an empty string counts as one line and "a\n" as
    // two, the second empty.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line;
        for (const Piece& p : piecesOf(text.substr(start, end - start), width, size, bold)) {
            // The piece is still placed, so no text is lost; the flag only tells fitLines to try a
            // smaller size.
            if (widthOf(p.text, size, bold) > width) b.piecesFit = false;
            std::string longer = line.empty() ? p.text : line + (p.spaceBefore ? " " : "") + p.text;
            // The first piece on a line is accepted at any width; otherwise an overlong one would
            // push out an empty line before it.
            if (line.empty() || widthOf(longer, size, bold) <= width) {
                line = std::move(longer);
                continue;
            }
            b.text += line + "\n";
            ++b.lines;
            line = p.text;
        }
        b.text += line;
        ++b.lines;
        if (end >= text.size()) break;
        b.text += "\n";
        start = end + 1;
    }
    return b;
}

// DejaVu Sans sets its lines this far apart, in font sizes.
constexpr float kLineHeight = 1.17f;

}  // namespace

// Returns the first size at which every piece fits the width and the lines fit the height. If none
// does, the result at the smallest size is returned anyway and may overflow the box, so callers
// can't take a fit for granted.
FittedText fitLines(std::string_view text, Vec2 box, const TextStyle& style, float smallest) {
    // A size of zero or less means unset and starts the search at 24.
    const float largest = style.size > 0 ? style.size : 24;
    smallest = std::min(smallest, largest);
    Broken b;
    float size = largest;
    for (;; size -= 1) {
        // Whole steps can jump past a fractional minimum: from 24 with a minimum of 10.5, the
        // sizes run down to 11, then 10 is raised to 10.5 and the loop ends there.
        if (size < smallest) size = smallest;
        b = breakAt(text, box.x, size, style.bold);
        // Three lines at size 20 need 3 * 20 * 1.17 = 70.2, so a box 70 high forces size 19, which
        // needs 66.69.
        const bool fits = b.piecesFit && float(b.lines) * size * kLineHeight <= box.y;
        if (fits || size <= smallest) break;
    }
    return {b.text, size};
}

void setFitted(platform::Label& label, std::string_view text, Vec2 box, float smallest) {
    // The label's current font size is the upper limit of the search. The values go in by position
    // and must follow the member order of TextStyle.
    TextStyle style{label.fontSize, label.color, label.align, label.bold, label.shadow};
    FittedText fitted = fitLines(text, box, style, smallest);
    label.text = std::move(fitted.text);
    label.fontSize = fitted.size;
    // The line breaks are already in the text, measured at this size; wrapping again could add
    // others.
    label.wrap = false;
}

// Line and outline widths of icons are in interface units, whatever the icon's size.
Drawing icon(std::string_view kind) {
    // Coordinates are fractions of the icon's square, with y growing downwards. Shapes are listed
    // back to front, so details must come after the body they sit on. An unknown kind returns an
    // empty drawing.
    Drawing d;
    const Color ink = kText;
    const Color accent = kAccent;
    if (kind == "cargo") {
        d.rect(0.15f, 0.3f, 0.7f, 0.5f, Color::hex(0xC98B4B)).outlined(2.0f, kOutline);
        d.rect(0.45f, 0.3f, 0.1f, 0.5f, Color::hex(0xE8C07A));
        d.rect(0.15f, 0.25f, 0.7f, 0.1f, Color::hex(0xA86F35));
    } else if (kind == "car") {
        d.roundRect(0.08f, 0.45f, 0.84f, 0.25f, 0.06f, accent).outlined(1.5f, kOutline);
        d.polygon({{0.25f, 0.45f}, {0.35f, 0.25f}, {0.68f, 0.25f}, {0.78f, 0.45f}}, accent)
            .outlined(1.5f, kOutline);
        d.polygon({{0.33f, 0.43f}, {0.39f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.43f}},
                  Color::hex(0x9CD3F0));
        d.polygon({{0.54f, 0.43f}, {0.54f, 0.3f}, {0.65f, 0.3f}, {0.71f, 0.43f}},
                  Color::hex(0x9CD3F0));
        d.circle({0.27f, 0.72f}, 0.1f, Color::hex(0x222222)).circle({0.27f, 0.72f}, 0.04f, ink);
        d.circle({0.73f, 0.72f}, 0.1f, Color::hex(0x222222)).circle({0.73f, 0.72f}, 0.04f, ink);
    } else if (kind == "garage") {
        d.polygon({{0.1f, 0.45f}, {0.5f, 0.15f}, {0.9f, 0.45f}}, accent).outlined(1.5f, kOutline);
        d.rect(0.18f, 0.45f, 0.64f, 0.4f, Color::hex(0x6B7A8F)).outlined(1.5f, kOutline);
        for (int i = 0; i < 4; ++i)
            d.rect(0.28f, 0.52f + i * 0.08f, 0.44f, 0.05f, Color::hex(0xC9D2DE));
    } else if (kind == "school") {
        d.polygon({{0.05f, 0.4f}, {0.5f, 0.2f}, {0.95f, 0.4f}, {0.5f, 0.6f}}, accent)
            .outlined(1.5f, kOutline);
        d.polygon({{0.25f, 0.5f},
                   {0.25f, 0.72f},
                   {0.5f, 0.82f},
                   {0.75f, 0.72f},
                   {0.75f, 0.5f},
                   {0.5f, 0.6f}},
                  Color::hex(0xD08A2E));
        d.line({0.85f, 0.43f}, {0.85f, 0.7f}, 3.0f, ink);
    } else if (kind == "service") {
        d.circle({0.5f, 0.5f}, 0.3f, Color::hex(0x8C98A8)).outlined(1.5f, kOutline);
        d.circle({0.5f, 0.5f}, 0.12f, Color::hex(0x2B3445));
        // Eight teeth, 45 degrees apart, centred just outside the disc's 0.3 radius, so each one
        // half sinks into it and reaches out to 0.4.
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 3.14159f / 4;
            Vec2 c{0.5f + std::cos(a) * 0.33f, 0.5f + std::sin(a) * 0.33f};
            d.circle(c, 0.07f, Color::hex(0x8C98A8));
        }
    } else if (kind == "fuel") {
        d.roundRect(0.22f, 0.2f, 0.4f, 0.65f, 0.05f, Color::hex(0xD9534F)).outlined(1.5f, kOutline);
        d.rect(0.29f, 0.28f, 0.26f, 0.18f, Color::hex(0xF4F4F4));
        d.line({0.62f, 0.35f}, {0.78f, 0.45f}, 4.0f, ink);
        d.line({0.78f, 0.45f}, {0.78f, 0.75f}, 4.0f, ink);
    } else if (kind == "bank") {
        d.polygon({{0.1f, 0.35f}, {0.5f, 0.12f}, {0.9f, 0.35f}}, accent).outlined(1.5f, kOutline);
        // Columns start at 0.18, 0.37, 0.56 and 0.75; the last ends at 0.83, inside the base,
        // which ends at 0.9.
        for (int i = 0; i < 4; ++i)
            d.rect(0.18f + i * 0.19f, 0.4f, 0.08f, 0.35f, Color::hex(0xE0E4EA));
        d.rect(0.1f, 0.78f, 0.8f, 0.08f, accent);
    } else if (kind == "bus") {
        d.roundRect(0.06f, 0.25f, 0.88f, 0.45f, 0.08f, Color::hex(0x4B9CD3))
            .outlined(1.5f, kOutline);
        for (int i = 0; i < 4; ++i)
            d.rect(0.12f + i * 0.2f, 0.32f, 0.15f, 0.15f, Color::hex(0xDFF1FB));
        d.circle({0.25f, 0.72f}, 0.09f, Color::hex(0x222222));
        d.circle({0.75f, 0.72f}, 0.09f, Color::hex(0x222222));
    } else if (kind == "exit") {
        d.rect(0.2f, 0.15f, 0.45f, 0.7f, Color::hex(0x6B7A8F)).outlined(1.5f, kOutline);
        d.polygon({{0.55f, 0.5f},
                   {0.72f, 0.35f},
                   {0.72f, 0.45f},
                   {0.9f, 0.45f},
                   {0.9f, 0.55f},
                   {0.72f, 0.55f},
                   {0.72f, 0.65f}},
                  accent);
    } else if (kind == "music") {
        d.circle({0.32f, 0.72f}, 0.12f, ink).circle({0.74f, 0.64f}, 0.12f, ink);
        d.rect(0.4f, 0.2f, 0.05f, 0.52f, ink).rect(0.82f, 0.14f, 0.05f, 0.52f, ink);
        d.polygon({{0.4f, 0.2f}, {0.87f, 0.14f}, {0.87f, 0.26f}, {0.4f, 0.32f}}, ink);
    } else if (kind == "coin") {
        d.circle({0.5f, 0.5f}, 0.38f, Color::hex(0xF2C14E)).outlined(2.0f, Color::hex(0x9A6B12));
        d.circle({0.5f, 0.5f}, 0.26f, Color::hex(0xE0AA35));
    } else if (kind == "xp") {
        std::vector<Vec2> star;
        // Ten corners, 36 degrees apart, alternate between radius 0.4 and 0.18 to make five
        // points. Starting at minus a quarter turn puts the first tip straight up, at (0.5, 0.12).
        for (int i = 0; i < 10; ++i) {
            float a = -3.14159f / 2 + float(i) * 3.14159f / 5;
            float r = i % 2 ? 0.18f : 0.4f;
            star.push_back({0.5f + std::cos(a) * r, 0.52f + std::sin(a) * r});
        }
        d.polygon(star, Color::hex(0x7FD1FF)).outlined(1.5f, kOutline);
    }
    return d;
}

}  // namespace content::ui
