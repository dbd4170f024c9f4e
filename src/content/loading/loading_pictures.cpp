/*
 * Paints a loading picture as layers of simple shapes, with a table row choosing the hour, season,
 * land, weather, vehicle and tip. picture() builds the scene behind the vehicle, measures the
 * vehicle's card to find its size and place, then builds the layer in front of it from those
 * measurements. The painters work through Pen in the picture's world, and box() converts the
 * result at the end. Later shapes cover earlier ones, so the order of calls shapes the picture.
 * One random generator runs through both layers, so adding or removing a draw shifts everything
 * random after it.
 */
#include "content/loading/loading_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/vehicles/vehicle_templates.h"
#include "platform/random.h"

namespace content::loading {

using platform::Color;
using platform::Drawing;
using platform::Random;
using platform::Vec2;

namespace {

enum class Hour { Dawn, Noon, Dusk, Night };
enum class Season { Summer, Autumn, Winter, Spring };
enum class Land { Steppe, Forest, Mountains, Coast, Desert, Swamp, Town, Taiga, Fields, River };
enum class Weather { Clear, Rain, Snow, Fog };

// The place in the table is the picture's number, counted from 1. The array's size is fixed by
// kPictureCount: a row too many fails to compile, while a missing one would compile as a zeroed
// row with a null tip.
struct Row {
    Hour hour;
    Season season;
    Land land;
    Weather weather;
    // Used twice: as the vehicle when the caller names none, and as the phase of the far hills, so
    // changing it also moves the horizon of the open lands.
    int carnumber;
    float truckCentre;  // where the vehicle's middle stands, 0..1 of the width
    // Points at a string literal, so Picture can carry the bare pointer without owning anything.
    const char* tip;
};

using H = Hour;
using S = Season;
using L = Land;
using W = Weather;

// clang-format off
//    hour     season     land          weather     car   centre tip
const Row kRows[kPictureCount] = {
    {H::Noon,  S::Summer, L::Steppe,    W::Clear,    5,   0.42f, "Оплата рейса: ставка за километр × путь × вместимость машины."},
    {H::Dusk,  S::Autumn, L::Forest,    W::Clear,    6,   0.55f, "C — запрещённый груз: платят больше всех, но посты ДПС штрафуют."},
    {H::Dawn,  S::Winter, L::Taiga,     W::Clear,   24,   0.45f, "Следите за топливом: с пустым баком машина встанет."},
    {H::Night, S::Summer, L::Town,      W::Clear,    4,   0.45f, "Новые дороги открываются на доске грузов."},
    {H::Noon,  S::Spring, L::Fields,    W::Rain,     2,   0.50f, "Стёртые колодки и уставший мотор поправят в автосервисе."},
    {H::Dusk,  S::Summer, L::Coast,     W::Clear,   17,   0.42f, "На прибрежной дороге реку пересекают на пароме."},
    {H::Noon,  S::Autumn, L::Mountains, W::Clear,   19,   0.45f, "Прицеп прибавляет вместимость — а с ней и оплату."},
    {H::Noon,  S::Summer, L::Desert,    W::Clear,   35,   0.40f, "Пока кредит не погашен, банк удерживает часть оплаты."},
    {H::Night, S::Winter, L::Taiga,     W::Snow,    40,   0.42f, "Камеры следят за скоростью: не гоните."},
    {H::Dawn,  S::Autumn, L::Swamp,     W::Fog,     21,   0.45f, "Рейс можно прервать, но тогда оплаты не будет."},
    {H::Noon,  S::Summer, L::River,     W::Clear,   28,   0.50f, "Грузовикам нужна категория C, автопоездам — CE."},
    {H::Night, S::Autumn, L::Steppe,    W::Rain,    29,   0.45f, "Попутчики ждут у обочины: остановитесь, и они попросятся в кабину."},
    {H::Dawn,  S::Spring, L::Fields,    W::Clear,    1,   0.50f, "В гараже можно сменить машину и прицеп."},
    {H::Dusk,  S::Winter, L::Mountains, W::Snow,    22,   0.45f, "Зимние дороги длинные: заправьтесь перед рейсом."},
    {H::Night, S::Spring, L::Town,      W::Rain,    57,   0.50f, "Доброй дороги!"},
};
// clang-format on

// The world of a picture: 20 units wide, 10 high, y up; the road's surface at kRoadY.
constexpr float kW = 20, kH = 10;
// The asphalt runs from 0.9 to 1.9; wheels at 1.35 stand a little below its middle, on the near
// side of the centre line at 1.66.
constexpr float kRoadTop = 1.9f, kRoadBottom = 0.9f, kRoadY = 1.35f;
// The picture is 1200 canvas units wide on the smallest canvas: one world unit is 60 of them.
constexpr float kCanvasPerUnit = 1200 / kW;

// Draws in the picture's world and hands back the 0..1 box (y down). Outline widths are given
// in world units and come out the same on the canvas, whatever the box's scale.
class Pen {
public:
    // Pictures are not clipped: whatever reaches past the frame is pulled back onto its edge.
    Pen& polygon(std::vector<Vec2> ps, Color c) {
        // Each corner is clamped on its own, so a cut edge changes its slope: the last mountain's
        // right foot at x 22 moves to 20 and that side becomes steeper. A shape wholly outside
        // collapses onto the edge.
        for (Vec2& q : ps) q = {std::clamp(q.x, 0.0f, kW), std::clamp(q.y, 0.0f, kH)};
        d.polygon(std::move(ps), c);
        return *this;
    }
    Pen& rect(float x, float y, float w, float h, Color c) {
        return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
    }
    // Discs and ovals that cross the frame are cut at its edge like the polygons.
    Pen& disc(Vec2 c, float r, Color col) { return oval(c, r, r, col); }
    Pen& oval(Vec2 c, float rx, float ry, Color col) {
        // An oval inside the frame stays a true ellipse. One that crosses it, such as a cloud
        // centred at x 1.0 with a radius of 1.2, becomes a polygon of 40 corners, which polygon()
        // can then clamp one by one.
        if (c.x - rx >= 0 && c.x + rx <= kW && c.y - ry >= 0 && c.y + ry <= kH) {
            d.ellipse(c, rx, ry, col);
            return *this;
        }
        constexpr int kSides = 40;
        std::vector<Vec2> ps;
        for (int i = 0; i < kSides; ++i) {
            float a = float(i) / kSides * 2 * platform::kPi;
            ps.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
        }
        return polygon(std::move(ps), col);
    }
    Pen& gradient(float x, float y, float w, float h, Color top, Color bottom) {
        // The two colours are handed over swapped because y grows upward here and box() turns the
        // drawing over. Nothing is clamped on this path, so the caller must keep the rectangle
        // inside the frame.
        d.gradient(x, y, w, h, bottom, top);
        return *this;
    }
    // A straight stroke as a quad; the part of it outside the frame is left out, so that a
    // slanting stroke (a raindrop) ends at the edge instead of running along it.
    Pen& bar(Vec2 a, Vec2 b, float width, Color c) {
        // Clipping comes before the quad is built, so the corners follow the stroke's own
        // direction; only the half width at its ends can still be clamped by polygon().
        if (!clip(a, b)) return *this;
        Vec2 dir = b - a;
        // The floor keeps a stroke of no length from dividing by zero; its normal comes out as
        // zero and the quad shrinks to a point.
        float len = std::max(1e-4f, std::sqrt(dir.x * dir.x + dir.y * dir.y));
        Vec2 n{-dir.y / len * width / 2, dir.x / len * width / 2};
        return polygon({a + n, b + n, b - n, a - n}, c);
    }
    Pen& outlined(float width, Color c) {
        // A width of 0.05 is 3 canvas units, passed on as 3 / 0.0707, about 42.4, to make up for
        // the scale that box() applies later.
        d.outlined(width * kCanvasPerUnit / kWidthScale, c);
        return *this;
    }
    // Maps x to x / 20 and y to 1 - y / 10, so the road's surface at 1.35 lands at 0.865.
    // picture() places the vehicle by the same formula, and the two must change together.
    Drawing box() const { return d.transformed({0, 1}, {1 / kW, -1 / kH}); }

    Drawing d;

private:
    // Cuts the segment to the frame (Liang and Barsky); false when nothing of it is inside.
    static bool clip(Vec2& a, Vec2& b) {
        // The part kept runs from t0 to t1 along the segment, and each frame edge can only narrow
        // it. From (-1, 5) to (1, 5) the left edge gives t0 = -1 / -2 = 0.5, so the stroke begins
        // at (0, 5).
        float t0 = 0, t1 = 1;
        const Vec2 dir = b - a;
        const float p[] = {-dir.x, dir.x, -dir.y, dir.y};
        const float q[] = {a.x, kW - a.x, a.y, kH - a.y};
        for (int i = 0; i < 4; ++i) {
            // A segment parallel to this edge has no crossing to compute: it is rejected if it
            // lies outside, otherwise the edge sets no limit. Skipping it also avoids a division
            // by zero.
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            const float t = q[i] / p[i];
            // A negative p means the segment enters across this edge and a positive one that it
            // leaves, hence the latest entry and the earliest exit.
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
        // Both ends are measured from the old start, which the next line overwrites.
        const Vec2 from = a;
        a = from + dir * t0;
        b = from + dir * t1;
        return true;
    }

    // The geometric mean of the box's two scales, 1/20 and 1/10, since one width cannot follow a
    // different scale on each axis.
    static inline const float kWidthScale = std::sqrt(1 / (kW * kH));
};

// ---- colours of the hour and the season ----

struct Sky {
    // The bottom colour is also what haze() fades distant land towards; light colours the sun or
    // moon, the glints on the sea and the shine of a wet road.
    Color top, bottom, light;
};
Sky skyOf(Hour h) {
    switch (h) {
        case Hour::Dawn:
            return {Color::hex(0x3D4F7C), Color::hex(0xF4B06A), Color::hex(0xFFD08A)};
        case Hour::Noon:
            return {Color::hex(0x4F9BE0), Color::hex(0xCDE6F6), Color::hex(0xFFF3C4)};
        case Hour::Dusk:
            return {Color::hex(0x2C2452), Color::hex(0xE9704B), Color::hex(0xFF9A5C)};
        case Hour::Night:
            return {Color::hex(0x060A1A), Color::hex(0x1D2A4C), Color::hex(0xE8EEF8)};
    }
    // Reached only by a value outside the enum; the cases above cover every named hour.
    return {};
}

struct Ground {
    // near paints the strip beside the road and the foreground, far the hills and dunes, leaf the
    // crowns of leafy trees and the swamp's reeds.
    Color near, far, leaf;
};
Ground groundOf(Season s, Land land) {
    // Tested before the season, so a desert looks the same all year.
    if (land == Land::Desert)
        return {Color::hex(0xD9B779), Color::hex(0xE5C78E), Color::hex(0x8A9A4A)};
    switch (s) {
        case Season::Summer:
            return {Color::hex(0x5E8F36), Color::hex(0x7AA548), Color::hex(0x3F7A34)};
        case Season::Autumn:
            return {Color::hex(0x8E7A35), Color::hex(0xA68F45), Color::hex(0xD98B2B)};
        case Season::Winter:
            return {Color::hex(0xE4EBF0), Color::hex(0xF2F6F8), Color::hex(0xDDE6EC)};
        case Season::Spring:
            return {Color::hex(0x6FA444), Color::hex(0x8DBB5A), Color::hex(0x7DBA4E)};
    }
    return {};
}

// How the far layers fade into the sky: nearer the sky's low colour with distance.
Color haze(Color c, const Sky& sky, float t) { return c.lerp(sky.bottom, t); }

// ---- the pieces ----

void fir(Pen& p, Vec2 foot, float h, Color c, bool snowy) {
    p.rect(foot.x - h * 0.04f, foot.y, h * 0.08f, h * 0.15f, Color::hex(0x4A3424));
    // Three tiers from the bottom up, with bases at 0.12, 0.38 and 0.64 of h and each 0.42 of h
    // tall. They overlap, and the tip ends at 1.06 of h, slightly above the nominal height.
    for (int i = 0; i < 3; ++i) {
        float y = foot.y + h * (0.12f + 0.26f * float(i));
        float w = h * (0.42f - 0.11f * float(i));
        p.polygon({{foot.x - w, y}, {foot.x + w, y}, {foot.x, y + h * 0.42f}}, c);
        if (snowy) {
            // At this height the tier is still about 0.52 of w to each side, so snow reaching 0.5
            // of w stays within the green.
            p.polygon({{foot.x - w * 0.5f, y + h * 0.2f},
                       {foot.x + w * 0.5f, y + h * 0.2f},
                       {foot.x, y + h * 0.42f}},
                      Color::hex(0xF4F8FA));
        }
    }
}

void leafTree(Pen& p, Vec2 foot, float h, Color leaf, bool bare) {
    p.rect(foot.x - h * 0.05f, foot.y, h * 0.1f, h * 0.55f, Color::hex(0x5A4030));
    // A bare tree gets two branches instead of a crown and returns early; leaf is then not used.
    if (bare) {
        p.bar({foot.x, foot.y + h * 0.45f}, {foot.x - h * 0.25f, foot.y + h * 0.8f}, h * 0.04f,
              Color::hex(0x5A4030));
        p.bar({foot.x, foot.y + h * 0.5f}, {foot.x + h * 0.22f, foot.y + h * 0.85f}, h * 0.04f,
              Color::hex(0x5A4030));
        return;
    }
    p.disc({foot.x, foot.y + h * 0.7f}, h * 0.3f, leaf);
    p.disc({foot.x - h * 0.18f, foot.y + h * 0.55f}, h * 0.2f, leaf.darker(0.08f));
    p.disc({foot.x + h * 0.2f, foot.y + h * 0.58f}, h * 0.22f, leaf.lighter(0.06f));
}

void hills(Pen& p, float base, float amp, float phase, Color c) {
    std::vector<Vec2> pts{{0, 0}};
    for (float x = 0; x <= kW + 0.01f; x += 0.5f)
        pts.push_back({x, base + amp * (0.6f * std::sin(x * 0.45f + phase) +
                                        0.4f * std::sin(x * 1.1f + phase * 2))});
    pts.push_back({kW, 0});
    p.polygon(pts, c);
}

void mountains(Pen& p, const Sky& sky, bool snowy) {
    struct Peak {
        float x, w, h;
    };
    const Peak far[] = {
        {2, 5, 5.2f}, {6.5f, 6, 6.4f}, {11, 5, 5.0f}, {15.5f, 6.5f, 6.8f}, {19.5f, 5, 5.5f}};
    for (const Peak& k : far) {
        Color rock = haze(Color::hex(0x6F7C96), sky, 0.35f);
        p.polygon({{k.x - k.w / 2, 2.4f}, {k.x + k.w / 2, 2.4f}, {k.x, 2.4f + k.h}}, rock);
        p.polygon({{k.x, 2.4f + k.h}, {k.x + k.w / 2, 2.4f}, {k.x + k.w * 0.1f, 2.4f}},
                  rock.darker(0.12f));
        // The cap is a smaller copy of the peak, sharing its tip. A cap of 0.25 on a peak 6.8 high
        // and 6.5 wide starts at 2.4 + 5.1 = 7.5 and reaches about 0.81 to each side, right on the
        // slopes.
        float cap = snowy ? 0.45f : 0.25f;
        p.polygon({{k.x - k.w / 2 * cap, 2.4f + k.h * (1 - cap)},
                   {k.x + k.w / 2 * cap, 2.4f + k.h * (1 - cap)},
                   {k.x, 2.4f + k.h}},
                  Color::hex(0xF2F5F8));
    }
}

void town(Pen& p, const Sky& sky, bool night, Random& rng) {
    // Houses start 1.0 to 1.8 apart and are 0.8 to 1.4 wide, so a later one may cover part of its
    // left neighbour.
    for (float x = 0.3f; x < kW; x += rng.range(1.0f, 1.8f)) {
        float w = rng.range(0.8f, 1.4f), h = rng.range(1.5f, 4.2f);
        Color wall = night ? Color::hex(0x1A2236) : haze(Color::hex(0x8C8F99), sky, 0.3f);
        p.rect(x, 2.2f, w, h, wall);
        // Windows begin 0.3 above the house's foot and stop short of its roof: a house 1.5 high
        // has rows at 2.5 and 3.0 only.
        for (float wy = 2.5f; wy < 2.2f + h - 0.4f; wy += 0.5f) {
            for (float wx = x + 0.15f; wx < x + w - 0.25f; wx += 0.35f) {
                // The generator is asked only at night. By day no draw is made here, so the houses
                // that follow take different values from the same seed.
                bool lit = night ? rng.range(0, 3) != 0 : false;
                Color glass = lit ? Color::hex(0xFFD56A) : wall.darker(0.25f);
                p.rect(wx, wy, 0.16f, 0.24f, glass);
            }
        }
    }
}

void dunes(Pen& p, const Ground& g) {
    hills(p, 2.8f, 0.6f, 1.3f, g.far.darker(0.05f));
    hills(p, 2.3f, 0.4f, 3.1f, g.far);
    p.polygon({{14, 2.3f}, {15, 3.6f}, {15.3f, 3.6f}, {16.3f, 2.3f}}, Color::hex(0x9C7A4A));
}

void sea(Pen& p, const Sky& sky, bool dusk) {
    p.rect(0, 2.0f, kW, 1.6f, haze(Color::hex(0x2F6FA8), sky, 0.3f));
    for (int i = 0; i < 12; ++i) {
        // The glints step evenly across the water while i % 3 cycles them through heights 2.3, 2.7
        // and 3.1, all inside the strip of sea from 2.0 to 3.6.
        float x = 0.8f + float(i) * 1.6f, y = 2.3f + float(i % 3) * 0.4f;
        p.rect(x, y, 0.7f, 0.05f, sky.light.withAlpha(dusk ? 170 : 110));
    }
    // A lighthouse on the point.
    p.polygon({{16.2f, 3.0f}, {17.2f, 3.0f}, {16.9f, 6.0f}, {16.5f, 6.0f}}, Color::hex(0xF2F2EE));
    p.rect(16.35f, 4.0f, 0.72f, 0.35f, Color::hex(0xC8453A));
    p.rect(16.35f, 5.0f, 0.68f, 0.35f, Color::hex(0xC8453A));
    p.rect(16.45f, 6.0f, 0.5f, 0.45f, Color::hex(0xFFE28A));
    p.polygon({{16.3f, 6.45f}, {17.1f, 6.45f}, {16.7f, 6.9f}}, Color::hex(0x3A3A44));
    p.polygon({{15.2f, 2.0f}, {18.8f, 2.0f}, {18.2f, 3.0f}, {15.6f, 3.0f}}, Color::hex(0x6E6658));
}

void river(Pen& p, const Sky& sky) {
    p.rect(0, 2.0f, kW, 0.9f, haze(Color::hex(0x3F7FB8), sky, 0.25f));
    // A bridge of trusses.
    p.rect(0, 2.9f, kW, 0.25f, Color::hex(0x6B6F78));
    // The last brace would run from x 19.5 to 20.5; bar() cuts it at 20, halfway down, and keeps
    // its slant.
    for (float x = 0.5f; x < kW; x += 2) {
        p.bar({x, 3.15f}, {x + 1, 4.2f}, 0.1f, Color::hex(0x7A808A));
        p.bar({x + 1, 4.2f}, {x + 2, 3.15f}, 0.1f, Color::hex(0x7A808A));
    }
    p.rect(0, 4.15f, kW, 0.1f, Color::hex(0x7A808A));
}

void swamp(Pen& p, const Ground& g, Random& rng) {
    for (int i = 0; i < 7; ++i) {
        float x = rng.range(0.5f, 19.0f);
        // The pools lie at 2.4, on the strip of near ground that nearField() paints first. One
        // close to the side of the frame goes through oval()'s polygon path.
        p.oval({x, 2.4f}, rng.range(0.8f, 1.6f), 0.18f, Color::hex(0x56704F));
    }
    for (int i = 0; i < 40; ++i) {
        float x = rng.range(0.0f, 20.0f), h = rng.range(0.4f, 0.9f);
        p.bar({x, 2.2f}, {x + rng.range(-0.1f, 0.1f), 2.2f + h}, 0.05f, g.leaf.darker(0.3f));
    }
}

void fields(Pen& p, Season s) {
    Color rows = s == Season::Spring ? Color::hex(0x6B4A30) : Color::hex(0xE1C15A);
    for (int i = 0; i < 6; ++i) {
        float y = 2.05f + float(i) * 0.12f;
        p.rect(0, y, kW, 0.05f, rows.withAlpha(140));
    }
}

// ---- the whole scene ----

// The sky's light: the stars and the moon at night, the sun by day; clouds or an overcast sky.
void skyLights(Pen& p, const Row& row, const Sky& sky, Random& rng) {
    const bool night = row.hour == Hour::Night;
    if (night) {
        for (int i = 0; i < 60; ++i)
            p.disc({rng.range(0.0f, kW), rng.range(4.5f, kH)}, rng.range(0.02f, 0.05f),
                   Color::hex(0xFFFFFF, uint8_t(rng.range(120, 255))));
        // The crescent is a pale disc partly covered by a second one in the sky's top colour, so
        // the pair must stay in this order.
        p.disc({15.5f, 8.0f}, 0.6f, sky.light);
        p.disc({15.75f, 8.15f}, 0.52f, sky.top);
    } else {
        // The low suns of dawn and dusk stand near the horizon, and farLand(), painted afterwards,
        // can hide their lower edge.
        Vec2 at = row.hour == Hour::Noon   ? Vec2{14.5f, 8.2f}
                  : row.hour == Hour::Dawn ? Vec2{4.0f, 3.6f}
                                           : Vec2{15.5f, 3.4f};
        p.disc(at, 1.3f, sky.light.withAlpha(60));
        p.disc(at, 0.8f, sky.light);
    }
    // The three sheets all reach the top of the frame but start at 4.0, 5.5 and 7.0, so the grey
    // thickens upward. They go over the sun and dim it. Night gets neither sheets nor clouds,
    // whatever the weather.
    if (!night && row.weather != Weather::Clear) {
        p.rect(0, 4.0f, kW, 6.0f, Color::hex(0x8C96A3, 90));
        p.rect(0, 5.5f, kW, 4.5f, Color::hex(0x8C96A3, 110));
        p.rect(0, 7.0f, kW, 3.0f, Color::hex(0x7C8693, 90));
    } else if (!night) {
        for (int i = 0; i < 4; ++i) {
            Vec2 c{rng.range(1.0f, 19.0f), rng.range(6.5f, 9.0f)};
            Color cloud = Color::hex(0xFFFFFF, 200).lerp(sky.bottom, 0.2f);
            p.oval(c, 1.2f, 0.35f, cloud);
            p.oval(c + Vec2{0.6f, 0.2f}, 0.7f, 0.35f, cloud);
            p.oval(c + Vec2{-0.5f, 0.15f}, 0.6f, 0.28f, cloud);
        }
    }
}

// The far land of the row's kind.
void farLand(Pen& p, const Row& row, const Sky& sky, const Ground& g, Random& rng) {
    const bool winter = row.season == Season::Winter;
    const bool night = row.hour == Hour::Night;
    switch (row.land) {
        case Land::Mountains:
            // Falling snow widens the caps even outside winter.
            mountains(p, sky, winter || row.weather == Weather::Snow);
            break;
        case Land::Coast:
            sea(p, sky, row.hour == Hour::Dusk);
            break;
        case Land::Desert:
            dunes(p, g);
            break;
        case Land::Town:
            hills(p, 2.6f, 0.3f, 0.4f, haze(g.far, sky, 0.4f));
            town(p, sky, night, rng);
            break;
        case Land::River:
            hills(p, 3.6f, 0.5f, 2.0f, haze(g.far, sky, 0.45f));
            river(p, sky);
            break;
        default:
            // The phases come from the row's own car number, not from the vehicle asked for, so
            // the horizon stays put when a bus takes the truck's place. The farther ridge comes
            // first and is hazier.
            hills(p, 3.4f, 0.7f, float(row.carnumber), haze(g.far, sky, 0.5f));
            hills(p, 2.7f, 0.45f, float(row.carnumber) * 2, haze(g.far, sky, 0.25f));
            break;
    }
}

// The near field behind the road: fields, swamp or a line of trees.
void nearField(Pen& p, const Row& row, const Ground& g, Random& rng) {
    // Winter does not choose the kind of tree here: it puts snow on the firs and strips the leaves
    // from the others. Coast and river skip the strip of ground below because it would cover their
    // water.
    const bool winter = row.season == Season::Winter;
    if (row.land != Land::Coast && row.land != Land::River)
        p.rect(0, kRoadTop, kW, 0.7f, g.near.lighter(0.06f));
    if (row.land == Land::Fields) fields(p, row.season);
    if (row.land == Land::Swamp) swamp(p, g, rng);
    if (row.land == Land::Forest || row.land == Land::Taiga || row.land == Land::Steppe) {
        const bool firs = row.land == Land::Taiga;
        // The step is varied by 30 percent either way: forest trees stand 0.63 to 1.17 apart,
        // steppe trees 2.38 to 4.42.
        float step = row.land == Land::Steppe ? 3.4f : 0.9f;
        for (float x = rng.range(0.0f, 1.0f); x < kW; x += rng.range(step * 0.7f, step * 1.3f)) {
            float h = rng.range(1.4f, 2.6f);
            Vec2 foot{x, kRoadTop + rng.range(0.1f, 0.5f)};
            if (firs)
                fir(p, foot, h, Color::hex(0x2D5A36), winter);
            else
                leafTree(p, foot, h, g.leaf, winter);
        }
    }
}

// The road: verge, asphalt, the lit edge, the broken centre line; a wet road shines; the posts
// along the near edge.
void road(Pen& p, const Row& row, const Sky& sky, const Ground& g) {
    const bool winter = row.season == Season::Winter;
    p.rect(0, kRoadTop - 0.05f, kW, 0.12f, g.near.darker(0.2f));
    Color asphalt = winter ? Color::hex(0x5A6068) : Color::hex(0x3B3F46);
    p.rect(0, kRoadBottom, kW, kRoadTop - kRoadBottom, asphalt);
    p.rect(0, kRoadTop - 0.06f, kW, 0.06f, asphalt.lighter(0.25f));
    for (float x = 0.3f; x < kW; x += 1.6f)
        p.rect(x, 1.66f, 0.8f, 0.06f, Color::hex(0xF0EDE0, winter ? 140 : 230));
    if (row.weather == Weather::Rain)
        for (float x = 0.5f; x < kW; x += 2.3f)
            p.rect(x, 1.0f, 1.2f, 0.04f, sky.light.withAlpha(90));
    // The foreground hides the foot of the hills, which reach down to y 0. The posts must follow
    // it, as most of their height lies below the asphalt's near edge at 0.9.
    p.rect(0, 0, kW, kRoadBottom, g.near);
    for (float x = 1.2f; x < kW; x += 3.1f) {
        p.rect(x, 0.3f, 0.12f, 0.75f, Color::hex(0xF2F2EC));
        p.rect(x, 0.85f, 0.12f, 0.12f, Color::hex(0x2A2A2A));
    }
}

// Paints from back to front: sky, lights, far land, near field, road. The order also fixes which
// random values each painter receives.
Drawing sceneOf(const Row& row, Random& rng) {
    Pen p;
    const Sky sky = skyOf(row.hour);
    const Ground g = groundOf(row.season, row.land);
    p.gradient(0, 0, kW, kH, sky.top, sky.bottom);
    skyLights(p, row, sky, rng);
    farLand(p, row, sky, g, rng);
    nearField(p, row, g, rng);
    road(p, row, sky, g);
    return p.box();
}

// The bounds of a drawing's shapes in its own coordinates.
bool bounds(const Drawing& d, Vec2& lo, Vec2& hi) {
    bool any = false;
    auto add = [&](Vec2 p) {
        // The first point replaces whatever the caller had in lo and hi, so the presets do not
        // widen the result. With no points they stay untouched and the function returns false.
        if (!any) lo = hi = p;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        any = true;
    };
    // A circle counts by its square, other shapes by their points; outline widths are not added.
    for (const Drawing::Shape& s : d.shapes()) {
        if (s.kind == Drawing::Kind::Circle) {
            add(s.centre - Vec2{s.radius, s.radius});
            add(s.centre + Vec2{s.radius, s.radius});
        } else {
            for (Vec2 p : s.points) add(p);
        }
    }
    return any;
}

// Night's dark over the vehicle, its lamps, and the rain, snow or fog in front of it.
Drawing overOf(const Row& row, Vec2 front, float lampY, Random& rng) {
    // Takes the generator as sceneOf() left it, so rain and snow fall differently when the scene
    // uses more or fewer draws.
    Pen p;
    if (row.hour == Hour::Night) {
        // The dark sheet goes first, so that the beam and the lamp painted after it are not
        // dimmed. The beam opens to the right, from 0.2 high at the lamp, and its far end is
        // pulled back to the frame if it passes x 20.
        p.rect(0, 0, kW, kH, Color::hex(0x050818, 95));
        p.polygon({{front.x, lampY + 0.1f},
                   {front.x + 7, lampY + 0.5f},
                   {front.x + 7, kRoadBottom - 0.2f},
                   {front.x, lampY - 0.1f}},
                  Color::hex(0xFFE9A8, 70));
        p.disc({front.x - 0.05f, lampY}, 0.12f, Color::hex(0xFFF2C4));
    } else if (row.hour == Hour::Dusk) {
        p.rect(0, 0, kW, kH, Color::hex(0x2A1030, 45));
    }
    switch (row.weather) {
        case Weather::Rain:
            for (int i = 0; i < 140; ++i) {
                // Drops lean left as they fall, so some start up to 2 units past the right edge.
                // One starting beyond x 20.18 never reaches the frame, and bar() leaves it out.
                Vec2 a{rng.range(0.0f, kW + 2), rng.range(0.0f, kH)};
                p.bar(a, a + Vec2{-0.18f, -0.6f}, 0.025f, Color::hex(0xC8D8EC, 150));
            }
            break;
        case Weather::Snow:
            for (int i = 0; i < 160; ++i)
                p.disc({rng.range(0.0f, kW), rng.range(0.0f, kH)}, rng.range(0.03f, 0.08f),
                       Color::hex(0xFFFFFF, 220));
            break;
        case Weather::Fog:
            // Bands 1.2 high set 0.9 apart overlap by 0.3, which gives denser streaks between 0.6
            // and 5.4.
            for (int i = 0; i < 5; ++i)
                p.rect(0, 0.6f + float(i) * 0.9f, kW, 1.2f, Color::hex(0xE8ECEF, 55));
            break;
        case Weather::Clear:
            break;
    }
    return p.box();
}

}  // namespace

Picture picture(int n, int carnumber) {
    // Out of range numbers are held to the table: 0 gives the first row, 20 the last. The seed
    // below takes n as it came, so such a picture has its row's setting with a different scatter.
    const Row& row = kRows[std::clamp(n, 1, kPictureCount) - 1];
    Random rng(uint64_t(n) * 7877u + 13u);
    Picture out;
    out.scene = sceneOf(row, rng);
    // Zero or a negative number means the row's own vehicle.
    out.carnumber = carnumber > 0 ? carnumber : row.carnumber;
    out.tip = row.tip;

    // The vehicle stands in its lane, as tall as a quarter of the picture whatever it pulls (the
    // card fits the whole train into its square), with its wheels on the road's surface.
    const Drawing card = vehicleCardDrawing(out.carnumber);
    // The full box stands in when the card has no shapes, since bounds() then leaves these values
    // alone; that is why its result can be ignored.
    Vec2 lo{0, 0}, hi{1, 1};
    bounds(card, lo, hi);
    // A card drawn 0.4 tall gets 0.26 / 0.4 = 0.65. The floor of 0.05 guards the division against
    // an empty height, and the cap of 1 keeps the box no taller than the picture. The width limit
    // works alike: a card 1.0 wide gets at most 0.33 * 2 / 1.0 = 0.66.
    out.truckSize = std::min(1.0f, 0.26f / std::max(0.05f, hi.y - lo.y));
    // A vehicle put there instead of the picture's own (a bus) keeps to a third of its width.
    if (carnumber > 0)
        out.truckSize = std::min(out.truckSize, 0.33f * kAspect / std::max(0.05f, hi.x - lo.x));
    const float roadY = 1 - kRoadY / kH;         // in the 0..1 box, y down
    const float boxW = out.truckSize / kAspect;  // the box's width as a part of the width
    // Centres the card's box, not the shapes inside it. With centre 0.45 and size 0.65 the box is
    // 0.325 wide and starts at 0.2875.
    const float left = row.truckCentre - boxW / 2;
    // Puts the lowest point of the card, not the bottom of its box, on the road: with hi.y 0.8 and
    // size 0.65 the top is 0.865 - 0.52 = 0.345.
    out.truckAt = {left, roadY - hi.y * out.truckSize};
    // Its front, and its lamps low on the front, in the world of the picture.
    Vec2 front{(left + hi.x * boxW) * kW, kRoadY};
    // Three tenths of the vehicle's height above the road. At the usual 0.26 of the picture that
    // is 1.35 + 2.6 * 0.3 = 2.13.
    float lampY = kRoadY + (hi.y - lo.y) * out.truckSize * kH * 0.3f;
    out.over = overOf(row, front, lampY, rng);
    return out;
}

}  // namespace content::loading
