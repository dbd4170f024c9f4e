/*
 * Draws sign lettering as line segments from a built-in table of glyph strokes. Text is decoded
 * from UTF-8 one code point at a time, folded to capitals and looked up; the glyph's stroke string
 * is then parsed into polylines, which are scaled and drawn. Measuring walks the text with the
 * same decoder and letter advance as drawing, so centred text lines up with its computed width.
 * Nothing is cached: strokes are parsed again for every letter drawn.
 */
#include "content/routes/sign_font.h"

#include <cstdlib>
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
    {U'Г', "0,0 0,6 4,6"},
    {U'Д', "0,-0.9 0,0 4.4,0 4.4,-0.9;0.4,0 1.4,6 3.6,6 3.6,0"},
    {U'Е', "4,6 0,6 0,0 4,0;0,3 3,3"},
    {U'Ё', "4,6 0,6 0,0 4,0;0,3 3,3;1,7 1.4,7;2.6,7 3,7"},
    {U'Ж', "0,0 2,3 0,6;4,0 2,3 4,6;2,0 2,6"},
    {U'З', "0,5 1,6 3,6 4,5 4,4 3,3 1.5,3;3,3 4,2 4,1 3,0 1,0 0,1"},
    {U'И', "0,6 0,0 4,6 4,0"},
    {U'Й', "0,6 0,0 4,6 4,0;1.2,7.3 2,6.7 2.8,7.3"},
    {U'К', "0,0 0,6;4,6 1,3 0,3;1,3 4,0"},
    {U'Л', "0,0 1.3,6 4,6 4,0"},
    {U'М', "0,0 0,6 2,2 4,6 4,0"},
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
    {U'Ш', "0,6 0,0 4,0 4,6;2,0 2,6"},
    {U'Щ', "0,6 0,0 4,0 4,6;2,0 2,6;4,0 4.6,0 4.6,-0.9"},
    {U'Ъ', "0,6 1,6 1,0 3,0 4,1 4,2 3,3 1,3"},
    {U'Ы', "0,6 0,0 2,0 3,1 3,2 2,3 0,3;4,6 4,0"},
    {U'Ь', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
    {U'Э', "0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1;1.5,3 4,3"},
    {U'Ю', "0,0 0,6;0,3 1.4,3;2.4,0 3.2,0 4,1 4,5 3.2,6 2.4,6 1.4,5 1.4,1 2.4,0"},
    {U'Я', "4,0 4,6 1,6 0,5 0,4 1,3 4,3;1.6,3 0,0"},
    {U'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {U'1', "1,4.6 2.6,6 2.6,0;1,0 4,0"},
    {U'2', "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
    {U'3', "0,6 4,6 2,3.6 3,3.6 4,2.6 4,1 3,0 1,0 0,1"},
    {U'4', "3,0 3,6 0,2 4,2"},
    {U'5', "4,6 0,6 0,3.6 3,3.6 4,2.6 4,1 3,0 0,0"},
    {U'6', "3.6,6 1.6,6 0,4 0,1 1,0 3,0 4,1 4,2.4 3,3.4 0,3.4"},
    {U'7', "0,6 4,6 1.4,0"},
    {U'8', "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"},
    {U'9', "0.4,0 2.4,0 4,2 4,5 3,6 1,6 0,5 0,3.6 1,2.6 4,2.6"},
    {U'-', "1,3 3,3"},
    {U'.', "1.8,0 2.2,0"},
    {U'/', "0.5,0 3.5,6"},
};
// clang-format on

constexpr float kAdvance = 5.4f;  // grid units from one letter to the next
// Dividing a height by this gives world units per grid unit: height 3 gives 0.5. Tails and
// accents, as in Д and Й, reach outside 0 to 6, so drawn text can exceed the nominal height.
constexpr float kGridHeight = 6.0f;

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

const Glyph* glyphFor(char32_t c) {
    c = upper(c);
    for (const Glyph& g : kGlyphs)
        if (g.code == c) return &g;
    // Space ends up here too, and the caller leaves a gap for it.
    return nullptr;
}

std::vector<std::vector<Vec2>> parse(const char* strokes) {
    // Starts with one empty stroke so that out.back() is valid for the first point. "0,6 4,6;2,6
    // 2,0" gives two strokes of two points.
    std::vector<std::vector<Vec2>> out(1);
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

}  // namespace

float signTextWidth(std::string_view utf8, float height) {
    int count = 0;
    for (size_t i = 0; i < utf8.size();) {
        nextCodePoint(utf8, i);
        ++count;
    }
    // Without this, a count of zero would give a negative width.
    if (count == 0) return 0;
    float scale = height / kGridHeight;
    // The last letter adds its own 4 units instead of a full advance: three letters take 2 * 5.4 +
    // 4 = 14.8 units.
    return (float(count - 1) * kAdvance + 4.0f) * scale;
}

void drawSignText(platform::Drawing& d, std::string_view utf8, Vec2 origin, const SignText& style) {
    float scale = style.height / kGridHeight;
    float pen = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = nextCodePoint(utf8, i);
        if (const Glyph* g = glyphFor(c)) {
            for (const auto& stroke : parse(g->strokes)) {
                for (size_t k = 0; k + 1 < stroke.size(); ++k) {
                    Vec2 a = origin + Vec2{pen + stroke[k].x, stroke[k].y} * scale;
                    Vec2 b = origin + Vec2{pen + stroke[k + 1].x, stroke[k + 1].y} * scale;
                    // The stroke width is not multiplied by scale, so it stays the same whatever
                    // the letter height.
                    d.line(a, b, style.stroke, style.color);
                    // Round joins, so the corners do not notch.
                    if (k + 2 < stroke.size()) d.circle(b, style.stroke * 0.5f, style.color);
                }
            }
        }
        // Advances for missing glyphs as well, matching the count in signTextWidth.
        pen += kAdvance;
    }
}

void drawSignTextCentred(platform::Drawing& d, std::string_view utf8, Vec2 centre,
                         const SignText& style) {
    float w = signTextWidth(utf8, style.height);
    drawSignText(d, utf8, {centre.x - w / 2, centre.y}, style);
}

}  // namespace content
