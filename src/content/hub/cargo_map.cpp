/*
 * Draws the cargo board's map and its marks as vector shapes. The terrain helpers work in map
 * units through Pen, which scales them to the 0..1 box of a Drawing, and countryDrawing calls them
 * from the ground up to the roads and the compass. Lit roads and rings use the same Pen and
 * placeOf, so they fall on the map's own roads and cities when placed at its position and size.
 * The flag, the city dot and the ring for the current city are drawn straight in small 0..1 boxes
 * of their own.
 */
#include "content/hub/cargo_map.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/random.h"
#include "routes/route_table.h"
#include "state/cities.h"

namespace content::cargo_map {

using platform::Color;
using platform::Drawing;
using platform::Vec2;

namespace {

// The southern town at the end of the road still being built: on the map, but no city.
constexpr Vec2 kYzhniy{256, 446};

const Color kLandNorth = Color::hex(0x9DB58B);
const Color kLandSouth = Color::hex(0x93B866);
const Color kSea = Color::hex(0x4C83B6);
const Color kShore = Color::hex(0x86B6DD);
const Color kWater = Color::hex(0x5B95C8);
const Color kSand = Color::hex(0xD9C58C);
const Color kRock = Color::hex(0x8B8F98);
const Color kSnow = Color::hex(0xEEF2F4);
const Color kWood = Color::hex(0x3E6B3B);
const Color kWoodDark = Color::hex(0x2F5530);
const Color kSwamp = Color::hex(0x7D8B4C);
const Color kField = Color::hex(0xC9C46A);
const Color kRoadEdge = Color::hex(0x4A3E2E);
const Color kRoad = Color::hex(0xE9DDBE);
const Color kLit = Color::hex(0xFFB637);
const Color kInk = Color::hex(0x1E252E);

// Draws in map units and stores the 0..1 box the image stretches over the map. Widths stay in
// canvas units, as images take them.
class Pen {
public:
    Vec2 u(Vec2 p) const { return {p.x / kSize.x, p.y / kSize.y}; }
    std::vector<Vec2> u(const std::vector<Vec2>& ps) const {
        std::vector<Vec2> out;
        out.reserve(ps.size());
        for (Vec2 p : ps) out.push_back(u(p));
        return out;
    }
    Pen& polygon(const std::vector<Vec2>& ps, Color c) {
        d.polygon(u(ps), c);
        return *this;
    }
    Pen& line(Vec2 a, Vec2 b, float width, Color c) {
        d.line(u(a), u(b), width, c);
        return *this;
    }
    // Gives n points n - 1 segments and a disc on each inner point; fewer than two points draw
    // nothing. Use an opaque colour, as a translucent one would show the overlaps at the joints.
    Pen& polyline(const std::vector<Vec2>& ps, float width, Color c) {
        for (size_t i = 0; i + 1 < ps.size(); ++i) line(ps[i], ps[i + 1], width, c);
        // Round joints, so the bends do not show gaps.
        for (size_t i = 1; i + 1 < ps.size(); ++i) disc(ps[i], width / 2, c);
        return *this;
    }
    // The radius is divided by width and height separately, so the shape is round again once the
    // box is stretched over the map.
    Pen& disc(Vec2 c, float r, Color col) {
        d.ellipse(u(c), r / kSize.x, r / kSize.y, col);
        return *this;
    }
    Pen& oval(Vec2 c, float rx, float ry, Color col) {
        d.ellipse(u(c), rx / kSize.x, ry / kSize.y, col);
        return *this;
    }
    // Call it straight after the shape it is meant for, as in oval(...).outlined(...).
    Pen& outlined(float w, Color c) {
        d.outlined(w, c);
        return *this;
    }
    Drawing d;
};

// The point is the tree's foot, and y grows downwards. With s = 1 the lower triangle is 12 wide
// and 15 high, and the lighter one runs from 6 to 19 above the foot.
void tree(Pen& p, Vec2 at, float s, Color c) {
    p.polygon({{at.x - 6 * s, at.y}, {at.x + 6 * s, at.y}, {at.x, at.y - 15 * s}}, c);
    p.polygon(
        {{at.x - 4.5f * s, at.y - 6 * s}, {at.x + 4.5f * s, at.y - 6 * s}, {at.x, at.y - 19 * s}},
        c.lighter(0.08f));
}

void mountain(Pen& p, Vec2 foot, float w, float h) {
    p.polygon({{foot.x - w / 2, foot.y}, {foot.x + w / 2, foot.y}, {foot.x, foot.y - h}}, kRock);
    p.polygon({{foot.x, foot.y - h}, {foot.x + w / 2, foot.y}, {foot.x + w * 0.12f, foot.y}},
              kRock.darker(0.15f));
    // At 0.66 of the height the slope is 0.34 × w / 2 = 0.17 w from the middle, so the cap's
    // corners lie on the mountain's edges. Change both factors together.
    p.polygon({{foot.x - w * 0.17f, foot.y - h * 0.66f},
               {foot.x + w * 0.17f, foot.y - h * 0.66f},
               {foot.x, foot.y - h}},
              kSnow);
}

void woods(Pen& p, Vec2 centre, float rx, float ry, int count, uint64_t seed) {
    // The fixed seed gives the same wood at each drawing. Numbers are taken in the order x, y,
    // scale, so adding a call shifts every later tree.
    platform::Random rng(seed);
    for (int i = 0; i < count; ++i) {
        Vec2 at{centre.x + rng.range(-rx, rx), centre.y + rng.range(-ry, ry)};
        // Every third tree, starting with the first, is dark: 6 out of 16.
        tree(p, at, rng.range(0.7f, 1.0f), i % 3 ? kWood : kWoodDark);
    }
}

// True for the two directions of one road. A route compared with itself gives false, unless it
// ends where it starts.
bool sameRoad(const routes::Route& a, const routes::Route& b) {
    return a.from == b.to && a.to == b.from;
}

}  // namespace

// An unknown code gives the middle of the map and no error, so a misspelt one shows up as a mark
// there.
Vec2 placeOf(std::string_view code) {
    if (const world::City* city = world::city(code)) return city->map;
    if (code == "YZHNIY") return kYzhniy;
    return {kSize.x / 2, kSize.y / 2};
}

Color groupColor(int trass) {
    static const Color kGroups[] = {Color::hex(0xE8A33D), Color::hex(0x4FB06A),
                                    Color::hex(0x4D8FD6), Color::hex(0xA56BD1),
                                    Color::hex(0xD9534F)};
    // trass counts from 1; anything outside 1 to 5 gets grey instead of reading past the table.
    if (trass < 1 || trass > 5) return Color::hex(0x888888);
    return kGroups[trass - 1];
}

namespace {

// The cold north: snow along the top edge, the taiga under it.
void north(Pen& p) {
    p.polygon({{300, 0},
               {720, 0},
               {720, 40},
               {650, 30},
               {590, 42},
               {520, 26},
               {450, 34},
               {380, 18},
               {330, 22}},
              kSnow.withAlpha(210));
    woods(p, {470, 42}, 60, 14, 16, 11);
    woods(p, {360, 62}, 30, 12, 7, 12);
    woods(p, {650, 110}, 40, 22, 10, 13);
}

// The western waste round Pustosh.
void westernWaste(Pen& p) {
    p.oval({110, 92}, 88, 54, kSand);
    for (int i = 0; i < 4; ++i) {
        // Each dune is two lines: the first rises from {60, 62} to {96, 56} and falls to {130,
        // 62}, and each next one lies 16 lower and 6 further right.
        float y = 62 + float(i) * 16;
        p.line({60 + float(i) * 6, y}, {96 + float(i) * 6, y - 6}, 2, kSand.darker(0.12f));
        p.line({96 + float(i) * 6, y - 6}, {130 + float(i) * 6, y}, 2, kSand.darker(0.12f));
    }
}

// The mountains round Gorniy and to the north-west.
void mountains(Pen& p) {
    // The first two overlap, 161 to 219 and 201 to 251 across, so their order decides which stands
    // in front.
    mountain(p, {190, 86}, 58, 46);
    mountain(p, {226, 70}, 50, 50);
    mountain(p, {300, 72}, 46, 36);
    mountain(p, {160, 180}, 40, 28);
}

// The sea in the south-west, the shore lighter.
void sea(Pen& p) {
    std::vector<Vec2> coast{{0, 330},   {28, 344},  {52, 372},  {70, 404},  {96, 446},
                            {128, 466}, {170, 476}, {212, 492}, {236, 504}, {0, 504}};
    p.polygon(coast, kShore);
    std::vector<Vec2> deep;
    deep.reserve(coast.size());
    // The deep water is the coast moved 8 left and 8 down but kept inside the map, which leaves a
    // strip of lighter shore: {28, 344} becomes {20, 352}.
    for (Vec2 c : coast) deep.push_back({std::max(0.0f, c.x - 8), std::min(kSize.y, c.y + 8)});
    p.polygon(deep, kSea);
    for (float x : {24.0f, 70.0f, 120.0f})
        p.line({x, 478}, {x + 18, 478}, 2, kShore.withAlpha(160));
}

// The river from the hills south of the capital to the sea, and the lakes of Ozerniy.
void riverAndLakes(Pen& p) {
    p.polyline({{300, 330}, {262, 345}, {214, 352}, {158, 364}, {124, 396}, {96, 440}}, 5, kWater);
    p.oval({560, 175}, 30, 14, kWater).outlined(1.5f, kShore);
    p.oval({420, 150}, 22, 11, kWater).outlined(1.5f, kShore);
    p.oval({520, 268}, 14, 8, kWater).outlined(1.5f, kShore);
}

// The swamps round Bolota, the woods of Lesnoy, the fields round the capital.
void swampsWoodsFields(Pen& p) {
    for (Vec2 c : {Vec2{662, 332}, Vec2{600, 340}, Vec2{676, 268}, Vec2{640, 364}}) {
        p.oval(c, 20, 8, kSwamp);
        p.line({c.x - 6, c.y}, {c.x - 8, c.y - 8}, 1.5f, kWoodDark);
        p.line({c.x + 4, c.y}, {c.x + 6, c.y - 7}, 1.5f, kWoodDark);
    }
    woods(p, {300, 420}, 30, 30, 12, 14);
    woods(p, {420, 470}, 50, 18, 12, 15);
    woods(p, {460, 360}, 26, 20, 6, 16);
    for (Vec2 c : {Vec2{372, 300}, Vec2{270, 214}, Vec2{404, 232}}) {
        p.polygon(
            {{c.x - 22, c.y}, {c.x + 16, c.y - 6}, {c.x + 22, c.y + 12}, {c.x - 14, c.y + 16}},
            kField.withAlpha(200));
    }
}

// The unbuilt road to the south: dashes.
void unbuiltRoad(Pen& p) {
    Vec2 a = placeOf("LESNOY"), b = placeOf("YZHNIY");
    // Dashes fill the first, third and fifth sixths, so the line starts at Lesnoy and stops a
    // sixth short of the town.
    for (int i = 0; i < 6; i += 2) {
        float t0 = float(i) / 6, t1 = float(i + 1) / 6;
        p.line(a + (b - a) * t0, a + (b - a) * t1, 5, kRoadEdge.withAlpha(170));
    }
}

// The fourteen roads, each once: an edge, the surface, the group's colour along the middle.
void roads(Pen& p) {
    for (const routes::Route& r : routes::all()) {
        // Replaced by the opposite direction when the loop finds one; of the two, the route with
        // the lower way is drawn.
        const routes::Route* back = routes::byIndex(r.way);
        for (const routes::Route& o : routes::all())
            if (sameRoad(r, o)) back = &o;
        if (back->way < r.way) continue;
        Vec2 from = placeOf(r.from), to = placeOf(r.to);
        p.line(from, to, 10, kRoadEdge);
        p.line(from, to, 6.5f, kRoad);
        Vec2 dir = to - from;
        float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // A road 100 long gives 5 parts, with dashes on the second and fourth. Under 36 the count
        // is 0 or 1 and the loop does not run, so nothing is divided by zero.
        int dashes = int(len / 18);
        for (int i = 1; i < dashes; i += 2) {
            float t0 = float(i) / float(dashes), t1 = float(i + 1) / float(dashes);
            p.line(from + dir * t0, from + dir * t1, 2.5f, groupColor(r.trass));
        }
    }
}

// The ferry over the river on the coastal road.
void ferry(Pen& p) {
    p.disc({158, 362}, 7, Color::hex(0xFFFFFF)).outlined(1.5f, kInk);
    p.polygon({{152, 361}, {164, 361}, {161, 366}, {155, 366}}, kInk);
}

// A compass in the free corner.
void compass(Pen& p) {
    Vec2 c{682, 462};
    p.disc(c, 20, Color::hex(0xFFFFFF, 150));
    p.polygon({{c.x, c.y - 18}, {c.x + 6, c.y}, {c.x - 6, c.y}}, Color::hex(0xD9534F));
    p.polygon({{c.x, c.y + 18}, {c.x + 6, c.y}, {c.x - 6, c.y}}, kInk);
}

}  // namespace

Drawing countryDrawing() {
    Pen p;
    // Later shapes cover earlier ones: the ground comes first, the river after the sea, and the
    // roads after all the terrain.
    p.d.gradient(0, 0, 1, 1, kLandNorth, kLandSouth);
    north(p);
    westernWaste(p);
    mountains(p);
    sea(p);
    riverAndLakes(p);
    swampsWoodsFields(p);
    unbuiltRoad(p);
    roads(p);
    ferry(p);
    compass(p);
    return p.d;
}

Drawing litRoad(std::string_view from, std::string_view to) {
    Pen p;
    Vec2 a = placeOf(from), b = placeOf(to);
    // The halo of 14 reaches past the road's edge, 10 wide, and the core of 7 covers its surface
    // of 6.5 with the coloured dashes.
    p.line(a, b, 14, kLit.withAlpha(110));
    p.line(a, b, 7, kLit);
    return p.d;
}

Drawing litRing(std::string_view code) {
    Pen p;
    Vec2 c = placeOf(code);
    p.disc(c, 26, kLit.withAlpha(90));
    p.disc(c, 19, Color(0, 0, 0, 0)).outlined(4, kLit);
    return p.d;
}

Drawing flag() {
    Drawing d;
    d.rect(0.46f, 0.08f, 0.08f, 0.9f, kInk);
    d.polygon({{0.54f, 0.08f}, {0.98f, 0.22f}, {0.54f, 0.38f}}, kLit);
    // Comes before the shadow, so that the outline goes to the pennant and not to the shadow.
    d.outlined(1.5f, kInk);
    d.ellipse({0.5f, 0.97f}, 0.2f, 0.04f, Color(0, 0, 0, 90));
    return d;
}

Drawing cityDot(bool capital, bool unbuilt) {
    Drawing d;
    // Checked first, so unbuilt wins if both flags are set.
    if (unbuilt) {
        d.circle({0.5f, 0.5f}, 0.3f, Color::hex(0xB9C2CF)).outlined(2, Color::hex(0x5A6270));
        return d;
    }
    d.circle({0.5f, 0.5f}, 0.46f, kInk);
    d.circle({0.5f, 0.5f}, 0.34f, capital ? Color::hex(0xD9534F) : Color::hex(0xFFFFFF));
    if (capital) {
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, with radii 0.28 and 0.12 in turn. The sine is
            // subtracted because y grows downwards, which puts the first point at the top, {0.5,
            // 0.22}.
            float a = platform::kPi / 2 + float(i) * platform::kPi / 5;
            float r = i % 2 ? 0.12f : 0.28f;
            star.push_back({0.5f + std::cos(a) * r, 0.5f - std::sin(a) * r});
        }
        d.polygon(star, Color::hex(0xFFE08A));
    }
    return d;
}

Drawing hereRing() {
    Drawing d;
    d.circle({0.5f, 0.5f}, 0.48f, Color::hex(0xFFFFFF, 70));
    // In the board's box of 52 the ring's radius is about 22, well outside the capital's dot of
    // about 14.
    d.circle({0.5f, 0.5f}, 0.42f, Color(0, 0, 0, 0)).outlined(3, Color::hex(0xFFFFFF));
    return d;
}

}  // namespace content::cargo_map
