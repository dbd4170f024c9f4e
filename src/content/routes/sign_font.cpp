#include "content/routes/sign_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace content {
namespace {

using platform::Vec2;

// Glyphs on a 4 x 6 grid, y up from the baseline: strokes separated by ';', points by spaces.
struct Glyph {
    char32_t code;
    const char* strokes;
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {U'А', "0,0 2,6 4,0;0.7,2 3.3,2"},
    {U'Б', "4,6 0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
    {U'В', "0,0 0,6 3,6 4,5 4,4 3,3 0,3;3,3 4,2 4,1 3,0 0,0"},
    {U'Г', "0,0 0,6 3.4,6"},
    {U'Д', "0,-0.9 0,0 4.4,0 4.4,-0.9;0.4,0 1.4,6 3.6,6 3.6,0"},
    {U'Е', "4,6 0,6 0,0 4,0;0,3 3,3"},
    {U'Ё', "4,6 0,6 0,0 4,0;0,3 3,3;1,7 1.4,7;2.6,7 3,7"},
    {U'Ж', "0,6 1.5,3 2.9,3;1.5,3 0,0;5.8,6 4.3,3 2.9,3;4.3,3 5.8,0;2.9,0 2.9,6"},
    {U'З', "0,5 1,6 3,6 4,5 4,4 3,3 1.5,3;3,3 4,2 4,1 3,0 1,0 0,1"},
    {U'И', "0,6 0,0 4,6 4,0"},
    {U'Й', "0,6 0,0 4,6 4,0;1.1,7.8 2,7.2 2.9,7.8"},
    {U'К', "0,0 0,6;4,6 1,3 0,3;1,3 4,0"},
    {U'Л', "0,0 1.3,6 4,6 4,0"},
    {U'М', "0,0 0,6 2.3,2 4.6,6 4.6,0"},
    {U'Н', "0,0 0,6;4,0 4,6;0,3 4,3"},
    {U'О', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {U'П', "0,0 0,6 4,6 4,0"},
    {U'Р', "0,0 0,6 3,6 4,5 4,4 3,3 0,3"},
    {U'С', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1"},
    {U'Т', "0,6 4,6;2,6 2,0"},
    {U'У', "0,6 2,2.6;4,6 1.2,0"},
    {U'Ф', "2,0 2,6;1,5 3,5 4,4 4,2 3,1 1,1 0,2 0,4 1,5"},
    {U'Х', "0,0 4,6;0,6 4,0"},
    {U'Ц', "0,6 0,0 4,0 4,6;4,0 4.6,0 4.6,-0.9"},
    {U'Ч', "0,6 0,4 1,3 4,3;4,6 4,0"},
    {U'Ш', "0,6 0,0 5,0 5,6;2.5,0 2.5,6"},
    {U'Щ', "0,6 0,0 5,0 5,6;2.5,0 2.5,6;5,0 5.6,0 5.6,-0.9"},
    {U'Ъ', "0,6 1,6 1,0 3,0 4,1 4,2 3,3 1,3"},
    {U'Ы', "0,6 0,0 2,0 3,1 3,2 2,3 0,3;4.6,6 4.6,0"},
    {U'Ь', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
    {U'Э', "0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1;1.5,3 4,3"},
    {U'Ю', "0,0 0,6;0,3 1.6,3;2.8,0 3.8,0 4.8,1 4.8,5 3.8,6 2.8,6 1.8,5 1.8,1 2.8,0"},
    {U'Я', "4,0 4,6 1,6 0,5 0,4 1,3 4,3;1.6,3 0,0"},
    {U'0', "1.3,0 2.7,0 3.6,0.5 4,1.6 4,4.4 3.6,5.5 2.7,6 1.3,6 0.4,5.5 0,4.4 0,1.6 0.4,0.5 1.3,0"},
    {U'1', "0.4,4.6 2,6 2,0;0.4,0 3.6,0"},
    {U'2', "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
    {U'3', "0,6 4,6 2,3.6 3,3.6 4,2.6 4,1 3,0 1,0 0,1"},
    {U'4', "3,0 3,6 0,2 4,2"},
    {U'5', "4,6 0,6 0,3.6 3,3.6 4,2.6 4,1 3,0 0,0"},
    {U'6', "3.6,6 1.6,6 0,4 0,1 1,0 3,0 4,1 4,2.4 3,3.4 0,3.4"},
    {U'7', "0,6 4,6 1.4,0"},
    {U'8', "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"},
    {U'9', "0.4,0 2.4,0 4,2 4,5 3,6 1,6 0,5 0,3.6 1,2.6 4,2.6"},
    {U'-', "0,3 2.4,3"},
    {U'.', "0,0 0.4,0"},
    {U'/', "0,0 3,6"},
};
// clang-format on

constexpr float kGridHeight = 6.0f;
// Clear space between two letters and the width of a word space, in grid units. The space is
// wide enough for the heaviest strokes the signs use (a fifth of the cap height), so that
// neighbours never run into each other ("130" not "13D").
constexpr float kGap = 2.2f;
constexpr float kWordSpace = 4.6f;
// How far a letter may reach back under the one before it (under the bar of a Г or a Т).
constexpr float kMostTuck = 1.6f;

// The next code point of UTF-8 text; U+FFFD for a broken sequence.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // Callers must pass i < s.size(). At least one byte is consumed per call, so loops over the
    // text end even on broken input.
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    // A continuation byte (0x80 to 0xBF) cannot start a character.
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For А, bytes D0 90: 0xD0 & 0x1F is 0x10, and the
    // loop makes (0x10 << 6) | 0x10 = 0x410.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is left unread, so the next call starts on it and a valid letter
        // after a cut-off sequence survives.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

char32_t upper(char32_t c) {
    if (c >= U'а' && c <= U'я') return c - (U'а' - U'А');
    // ё lies outside the а to я range, so the fixed offset above does not cover it.
    if (c == U'ё') return U'Ё';
    return c;
}

using Strokes = std::vector<std::vector<Vec2>>;

Strokes parse(const char* strokes) {
    Strokes out(1);
    const char* p = strokes;
    while (*p) {
        if (*p == ';') {
            out.emplace_back();
            ++p;
            continue;
        }
        if (*p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float x = std::strtof(p, &end);
        p = end + 1;  // the comma
        float y = std::strtof(p, &end);
        p = end;
        out.back().push_back({x, y});
    }
    return out;
}

// A glyph ready to draw: its strokes, how far its ink reaches across, and the ink's left and
// right ends in each band of height, which set letters apart by their shapes: the А tucks
// under the bar of a Г as a sign painter would set it, and every pair keeps the same gap.
constexpr int kBands = 9;  // grid heights -1 .. 8, the descenders and the breve included
constexpr float kNone = 1e9f;

struct Shape {
    Strokes strokes;
    float left = kNone, right = -kNone;
    std::array<float, kBands> bandLeft, bandRight;
};

int bandOf(float y) { return std::clamp(int(std::floor(y + 1)), 0, kBands - 1); }

Shape shapeOf(const Glyph& g) {
    Shape s;
    s.strokes = parse(g.strokes);
    s.bandLeft.fill(kNone);
    s.bandRight.fill(-kNone);
    for (const auto& stroke : s.strokes) {
        for (size_t k = 0; k < stroke.size(); ++k) {
            Vec2 a = stroke[k], b = k + 1 < stroke.size() ? stroke[k + 1] : stroke[k];
            for (int t = 0; t <= 16; ++t) {
                Vec2 p = a + (b - a) * (float(t) / 16);
                int band = bandOf(p.y);
                s.bandLeft[band] = std::min(s.bandLeft[band], p.x);
                s.bandRight[band] = std::max(s.bandRight[band], p.x);
                s.left = std::min(s.left, p.x);
                s.right = std::max(s.right, p.x);
            }
        }
    }
    return s;
}

const Shape* shapeFor(char32_t c) {
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> out;
        for (const Glyph& g : kGlyphs) out.push_back(shapeOf(g));
        return out;
    }();
    c = upper(c);
    for (size_t i = 0; i < std::size(kGlyphs); ++i)
        if (kGlyphs[i].code == c) return &shapes[i];
    return nullptr;
}

// Calls `letter(shape, x)` for each drawn letter with the grid x its strokes are drawn from,
// and returns the text's width in grid units.
template <typename Letter>
float layOut(std::string_view utf8, Letter&& letter) {
    std::array<float, kBands> edge;  // the right end of the ink so far, band by band
    edge.fill(-kNone);
    float from = 0;            // the least left edge of the next letter (after a space)
    float width = 0;           // the right end of all the ink
    float lastRight = -kNone;  // the right end of the letter before
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        const Shape* s = shapeFor(c);
        if (!s) {  // a space, or a sign the lettering has no shape for
            from = width + kWordSpace;
            edge.fill(-kNone);
            lastRight = -kNone;
            continue;
        }
        // The letter's left edge: a gap clear of the ink before it in every band both use,
        // and never tucked in by more than a little under the letter before.
        float x = std::max(from, lastRight - kMostTuck);
        for (int k = 0; k < kBands; ++k)
            if (edge[k] > -kNone && s->bandLeft[k] < kNone)
                x = std::max(x, edge[k] + kGap - (s->bandLeft[k] - s->left));
        const float origin = x - s->left;
        letter(*s, origin);
        for (int k = 0; k < kBands; ++k)
            if (s->bandRight[k] > -kNone) edge[k] = std::max(edge[k], origin + s->bandRight[k]);
        lastRight = origin + s->right;
        width = std::max(width, lastRight);
    }
    return width;
}

}  // namespace

float signTextWidth(std::string_view utf8, float height) {
    return layOut(utf8, [](const Shape&, float) {}) * height / kGridHeight;
}

void drawSignText(platform::Drawing& d, std::string_view utf8, Vec2 origin, const SignText& style) {
    const float scale = style.height / kGridHeight;
    layOut(utf8, [&](const Shape& s, float x) {
        for (const auto& stroke : s.strokes) {
            for (size_t k = 0; k + 1 < stroke.size(); ++k) {
                Vec2 a = origin + Vec2{x + stroke[k].x, stroke[k].y} * scale;
                Vec2 b = origin + Vec2{x + stroke[k + 1].x, stroke[k + 1].y} * scale;
                d.line(a, b, style.stroke, style.color);
                // Round joins, so the corners do not notch.
                if (k + 2 < stroke.size()) d.circle(b, style.stroke * 0.5f, style.color);
            }
        }
    });
}

void drawSignTextCentred(platform::Drawing& d, std::string_view utf8, Vec2 centre,
                         const SignText& style) {
    float w = signTextWidth(utf8, style.height);
    drawSignText(d, utf8, {centre.x - w / 2, centre.y}, style);
}

}  // namespace content
