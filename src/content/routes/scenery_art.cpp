/*
 * Draws the roadside props and backdrop bands of the route scenes as flat shapes, coloured from a
 * Landscape and varied by a Random. For the roadside, pickProp draws a kind by biome weight and
 * prop hands it to the matching painter, which stands the prop on a base point, scales it and
 * returns a width. For the horizon, backdrop builds a Band over a baseline function and passes it
 * to the painter for that layer and biome. Shapes are added back to front, so the order of calls
 * decides what covers what. The Random is shared by reference, so adding or removing a draw from
 * it changes what comes after.
 */
#include "content/routes/scenery_art.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "content/routes/sign_font.h"

namespace content::art {
namespace {

constexpr float kPi = platform::kPi;

// Decides whether foliage, roofs and stones turn white. Mountains are not included, although their
// far peaks carry caps, so a cabin or rock there keeps its ordinary colours.
bool snowy(const Landscape& l) { return l.biome == Biome::Snow || l.biome == Biome::Taiga; }

const Color kSnow = Color::hex(0xF7FAFC);
const Color kBirchBark = Color::hex(0xF1EFE8);
const Color kWindow = Color::hex(0x9CC7DE);
const Color kWindowLit = Color::hex(0xF3D98B);

// Keeps one ink width and colour for the props. It is called straight after the shape it belongs
// to, before details such as bark marks, window panes or snow are laid on top without ink.
void outlined(Drawing& d) { d.outlined(kInkWidth, kInk); }

// A polygon of n points around a centre, radii jittered: rocks and bushes.
std::vector<Vec2> blob(Vec2 c, float rx, float ry, int n, float jitter, Random& rng,
                       bool flatBottom) {
    // Points go round by equal angles starting at the right. One factor k scales both axes, so a
    // point slides along its own ray and neighbours cannot swap order while jitter stays below 1.
    // With flatBottom, points under the centre are lifted to its height, which leaves the upper
    // half standing on a straight edge.
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        float a = float(i) / float(n) * 2 * kPi;
        float k = 1 + rng.range(-jitter, jitter);
        Vec2 p{c.x + std::cos(a) * rx * k, c.y + std::sin(a) * ry * k};
        if (flatBottom && p.y < c.y) p.y = c.y;
        pts.push_back(p);
    }
    return pts;
}

// The bark marks climb from 15% to 66% of the trunk's height, each shifted a little, and the three
// crowns start at 72%, so the leaves cover the top of the trunk but hardly any marks. The crowns
// are drawn last for that reason. The returned width is a fixed share of the scale, not measured
// from the random crowns.
float birch(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l) {
    float h = 3.2f * s, w = 0.16f * s;
    d.polygon({{b.x - w / 2, b.y},
               {b.x + w / 2, b.y},
               {b.x + w * 0.3f, b.y + h},
               {b.x - w * 0.3f, b.y + h}},
              kBirchBark);
    outlined(d);
    for (int i = 0; i < 4; ++i) {
        float y = b.y + h * (0.15f + 0.17f * float(i)) + rng.range(-0.1f, 0.1f) * s;
        d.rect(b.x - w * 0.45f, y, w * 0.5f, 0.05f * s, Color::hex(0x2A2A2A));
    }
    Color leaf = snowy(l) ? Color::hex(0xE9EEF1) : l.foliage.lighter(0.15f);
    for (int i = 0; i < 3; ++i) {
        Vec2 c{b.x + rng.range(-0.45f, 0.45f) * s, b.y + h * (0.72f + 0.12f * float(i))};
        d.ellipse(c, rng.range(0.55f, 0.75f) * s, rng.range(0.5f, 0.7f) * s,
                  i == 1 ? leaf : leaf.darker(0.1f));
        outlined(d);
    }
    return 1.5f * s;
}

// The crowns are centred at 78%, 87% and 96% of the trunk's height, leaving most of it bare, and
// are wider than tall to give the flat layered top.
float pine(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l) {
    float h = 4.2f * s, w = 0.2f * s;
    d.polygon({{b.x - w / 2, b.y},
               {b.x + w / 2, b.y},
               {b.x + w * 0.3f, b.y + h},
               {b.x - w * 0.3f, b.y + h}},
              Color::hex(0xA0563A));
    outlined(d);
    for (int i = 0; i < 3; ++i) {
        Vec2 c{b.x + rng.range(-0.5f, 0.5f) * s, b.y + h * (0.78f + 0.09f * float(i))};
        d.ellipse(c, rng.range(0.6f, 0.9f) * s, 0.32f * s,
                  i % 2 ? l.foliageDark : l.foliage.darker(0.1f));
        outlined(d);
    }
    return 1.8f * s;
}

// Four triangles are stacked from the bottom up. Each starts 0.2 * h above the last but is 0.38 *
// h tall, so its base hides the tip beneath. The half-width shrinks from 0.95 * s at the lowest
// tier to about 0.45 * s at the highest.
float spruce(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l, bool snow) {
    float h = rng.range(3.2f, 4.2f) * s;
    d.rect(b.x - 0.1f * s, b.y, 0.2f * s, 0.6f * s, l.trunk);
    int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        float t = float(i) / float(tiers);
        float y0 = b.y + 0.4f * s + h * 0.8f * t;
        float half = (1.0f - t * 0.7f) * 0.95f * s;
        float top = y0 + h * 0.38f;
        Color c = i % 2 ? l.foliageDark : l.foliageDark.lighter(0.08f);
        d.polygon({{b.x - half, y0}, {b.x + half, y0}, {b.x, top}}, c);
        outlined(d);
        // The cap starts at 45% of the tier's height, where the triangle has narrowed to 55% of
        // its base, so 0.45 and 0.55 must keep adding up to 1 for the snow to meet the edges
        // exactly.
        if (snow) {
            d.polygon({{b.x - half * 0.55f, y0 + (top - y0) * 0.45f},
                       {b.x + half * 0.55f, y0 + (top - y0) * 0.45f},
                       {b.x, top}},
                      kSnow);
            d.polygon({{b.x - half, y0},
                       {b.x - half * 0.2f, y0 + 0.12f * s},
                       {b.x + half, y0},
                       {b.x + half * 0.3f, y0 + 0.1f * s}},
                      kSnow);
        }
    }
    return 2.0f * s;
}

// The two dark side crowns go down first and the larger, lighter middle one over them, with a
// small highlight last. Only the highlight's sideways place is random, so oaks of one scale share
// an outline.
float oak(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l) {
    float h = 2.2f * s;
    d.polygon({{b.x - 0.22f * s, b.y},
               {b.x + 0.22f * s, b.y},
               {b.x + 0.14f * s, b.y + h},
               {b.x - 0.14f * s, b.y + h}},
              l.trunk);
    outlined(d);
    Vec2 c{b.x, b.y + h + 0.6f * s};
    d.circle(c + Vec2{-0.7f, -0.1f} * s, 0.8f * s, l.foliageDark);
    outlined(d);
    d.circle(c + Vec2{0.7f, 0.0f} * s, 0.85f * s, l.foliageDark);
    outlined(d);
    d.circle(c + Vec2{0.0f, 0.5f} * s, 1.0f * s, l.foliage);
    outlined(d);
    d.circle(c + Vec2{rng.range(-0.3f, 0.3f), 0.7f} * s, 0.35f * s, l.foliage.lighter(0.15f));
    return 2.6f * s;
}

// Branches leave the trunk at 45%, 60%, 75% and 90% of its length, the first to the left and then
// on alternate sides. Their roots are interpolated between base and top, so they stay attached
// however the trunk leans. Each ends in a thinner twig bent further outwards.
float deadTree(Drawing& d, Vec2 b, float s, Random& rng, const Landscape&) {
    const Color bark = Color::hex(0x4B4038);
    float h = rng.range(2.4f, 3.4f) * s;
    Vec2 top{b.x + rng.range(-0.2f, 0.2f) * s, b.y + h};
    d.line(b, top, 0.22f * s, bark);
    for (int i = 0; i < 4; ++i) {
        float t = 0.45f + 0.15f * float(i);
        Vec2 from = b + (top - b) * t;
        float side = i % 2 ? 1.0f : -1.0f;
        Vec2 to = from + Vec2{side * rng.range(0.5f, 0.9f), rng.range(0.3f, 0.7f)} * s;
        d.line(from, to, 0.09f * s, bark);
        d.line(to, to + Vec2{side * 0.25f, 0.3f} * s, 0.05f * s, bark);
    }
    return 1.6f * s;
}

// Three overlapping blobs stand 0.45 * s apart. The middle one keeps the full colour and its
// neighbours are darker, which separates them besides the ink.
float bush(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l) {
    Color c = snowy(l) ? Color::hex(0xE4EBF0) : l.foliage;
    for (int i = 0; i < 3; ++i) {
        Vec2 p{b.x + (float(i) - 1) * 0.45f * s, b.y + 0.25f * s};
        d.polygon(
            blob(p, rng.range(0.4f, 0.55f) * s, rng.range(0.4f, 0.6f) * s, 9, 0.12f, rng, true),
            i == 1 ? c : c.darker(0.12f));
        outlined(d);
    }
    return 1.5f * s;
}

float dryBush(Drawing& d, Vec2 b, float s, Random& rng, const Landscape&) {
    const Color twig = Color::hex(0x8A6F47);
    for (int i = 0; i < 7; ++i) {
        // The seven twigs fan evenly from 0.15 to 0.85 of a half turn, that is from 27 to 153
        // degrees, so none lies along the ground.
        float a = kPi * (0.15f + 0.7f * float(i) / 6.0f);
        float len = rng.range(0.5f, 0.9f) * s;
        d.line(b, b + Vec2{std::cos(a), std::sin(a)} * len, 0.05f * s, twig);
    }
    return 1.2f * s;
}

// Serves both Rock and Boulder, which differ only in size (0.55 and 1.2). The flat-bottomed blob
// keeps just its upper half, so its vertical radius is raised by 1.4 to make up for the lost
// height. The result is the width before jitter: a boulder at scale 1 reports 2.4.
float rock(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l, float size) {
    Color stone = l.far.lerp(Color::hex(0x8A8680), 0.6f);
    // Canyon stones take the colour of the nearer hills instead of the grey blend, so they match
    // the ledges behind them.
    if (l.biome == Biome::Canyon) stone = l.mid.lighter(0.1f);
    float rx = size * s, ry = size * 0.7f * s;
    d.polygon(blob({b.x, b.y}, rx, ry * 1.4f, 8, 0.22f, rng, true), stone);
    outlined(d);
    d.polygon({{b.x - rx * 0.3f, b.y + ry * 0.5f},
               {b.x + rx * 0.2f, b.y + ry * 0.9f},
               {b.x + rx * 0.45f, b.y + ry * 0.45f}},
              stone.lighter(0.18f));
    if (snowy(l)) d.ellipse({b.x, b.y + ry * 1.15f}, rx * 0.6f, ry * 0.22f, kSnow);
    return 2 * rx;
}

// Stems are scattered at random around the base rather than spaced, so they may cross.
// Even-numbered ones, four of the seven, get a brown head a little below the tip.
float reeds(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l) {
    for (int i = 0; i < 7; ++i) {
        float x = b.x + rng.range(-0.6f, 0.6f) * s;
        float h = rng.range(0.9f, 1.6f) * s;
        Vec2 top{x + rng.range(-0.15f, 0.15f) * s, b.y + h};
        d.line({x, b.y}, top, 0.04f * s, l.foliage.darker(0.1f));
        if (i % 2 == 0)
            d.ellipse(top + Vec2{0, -0.2f * s}, 0.06f * s, 0.2f * s, Color::hex(0x6B4A2B));
    }
    return 1.4f * s;
}

// Draws House and Cabin from one layout: the cabin is narrower, has its own wall colour and one
// window instead of two. The returned width counts the eaves, 0.3 * s on each side, so at scale 1
// a house reports 3.8 and a cabin 3.0.
float house(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l, bool cabin) {
    float w = (cabin ? 2.4f : 3.2f) * s, h = 1.8f * s;
    Color wall = cabin ? Color::hex(0x7A5536) : Color::hex(0x9A6A42).lerp(l.accent, 0.15f);
    Color roof = snowy(l) ? kSnow : (cabin ? Color::hex(0x5A5A5E) : l.accent.darker(0.2f));
    d.rect(b.x - w / 2, b.y, w, h, wall);
    outlined(d);
    for (int i = 1; i < 5; ++i)
        d.line({b.x - w / 2, b.y + h * float(i) / 5}, {b.x + w / 2, b.y + h * float(i) / 5},
               0.03f * s, wall.darker(0.25f));
    // Chimney first, so the roof covers its foot.
    d.rect(b.x + w * 0.18f, b.y + h + 0.4f * s, 0.3f * s, 0.9f * s, Color::hex(0x8C4A3A));
    outlined(d);
    // For a house at scale 1 the roof stands about 0.9 to 0.7 above the wall across the chimney's
    // width, while the chimney's foot is at 0.4, so the foot stays hidden. Lowering the roof or
    // moving the chimney outwards can expose it.
    d.polygon({{b.x - w / 2 - 0.3f * s, b.y + h},
               {b.x + w / 2 + 0.3f * s, b.y + h},
               {b.x, b.y + h + 1.3f * s}},
              roof);
    outlined(d);
    // Drawn once before the loop, so both windows of a house are lit or dark together, unlike the
    // panel block, which decides window by window.
    Color glass = rng.range(0, 3) == 0 ? kWindowLit : kWindow;
    for (int i = 0; i < (cabin ? 1 : 2); ++i) {
        // At scale 1 the two house windows begin at -1.02 and 0.32 from the centre. Each is 0.7
        // wide, so both stay inside the half-width of 1.6.
        float x = cabin ? b.x - 0.35f * s : b.x - w * 0.32f + float(i) * w * 0.42f;
        d.rect(x, b.y + 0.6f * s, 0.7f * s, 0.7f * s, Color::hex(0xF1E9D8));
        d.rect(x + 0.08f * s, b.y + 0.68f * s, 0.54f * s, 0.54f * s, glass);
        d.line({x + 0.35f * s, b.y + 0.68f * s}, {x + 0.35f * s, b.y + 1.22f * s}, 0.04f * s,
               Color::hex(0xF1E9D8));
    }
    return w + 0.6f * s;
}

// The size follows from whole floors and sections, so the window grid always fits: five floors
// give a wall of 5 * 0.75 + 0.3 = 4.05 at scale 1. The extra 0.3 leaves a strip above the top row
// for the roof ledge to sit on. The ledge overhangs by 0.1 * s a side and is not counted in the
// returned width.
float panelBlock(Drawing& d, Vec2 b, float s, Random& rng, const Landscape&) {
    int floors = rng.range(5, 10), sections = rng.range(3, 6);
    float fh = 0.75f * s, sw = 1.1f * s;
    float w = float(sections) * sw, h = float(floors) * fh + 0.3f * s;
    Color wall = Color::hex(rng.range(0, 2) ? 0xC9C6BE : 0xB7BDC4);
    d.rect(b.x - w / 2, b.y, w, h, wall);
    outlined(d);
    d.rect(b.x - w / 2 - 0.1f * s, b.y + h, w + 0.2f * s, 0.18f * s, wall.darker(0.3f));
    for (int f = 0; f < floors; ++f) {
        for (int k = 0; k < sections; ++k) {
            float x = b.x - w / 2 + float(k) * sw + 0.28f * s;
            float y = b.y + 0.35f * s + float(f) * fh;
            d.rect(x, y, 0.5f * s, 0.42f * s,
                   rng.range(0, 6) == 0 ? kWindowLit : Color::hex(0x5F7A8C));
        }
    }
    return w;
}

// The insulators are centred 4.3 * s above the base at offsets of -0.6, 0 and 0.6 times s. A wire
// must end at these points to meet them, so changing the height or crossbar here means changing
// the wire ends too. No Random is taken, so poles of one scale are identical.
float pole(Drawing& d, Vec2 b, float s, const Landscape&) {
    const Color wood = Color::hex(0x6E5A44);
    float h = 4.6f * s;
    d.rect(b.x - 0.09f * s, b.y, 0.18f * s, h, wood);
    outlined(d);
    d.rect(b.x - 0.7f * s, b.y + h - 0.45f * s, 1.4f * s, 0.12f * s, wood);
    outlined(d);
    for (float dx : {-0.6f, 0.0f, 0.6f})
        d.circle({b.x + dx * s, b.y + h - 0.3f * s}, 0.07f * s, Color::hex(0xDDE6EE));
    return 0.5f;
}

float haystack(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l) {
    Color hay = Color::hex(0xD8B454).lerp(l.accent, 0.1f);
    // Here w is half the width, unlike in the other painters, which is why 2 * w is returned.
    float w = rng.range(1.2f, 1.6f) * s, h = rng.range(1.4f, 1.9f) * s;
    d.polygon({{b.x - w, b.y},
               {b.x + w, b.y},
               {b.x + w * 0.8f, b.y + h * 0.5f},
               {b.x + w * 0.4f, b.y + h * 0.9f},
               {b.x, b.y + h},
               {b.x - w * 0.4f, b.y + h * 0.9f},
               {b.x - w * 0.8f, b.y + h * 0.5f}},
              snowy(l) ? kSnow : hay);
    outlined(d);
    for (int i = 0; i < 4; ++i) {
        float x = b.x - w * 0.6f + float(i) * w * 0.4f;
        d.line({x, b.y + 0.1f}, {x + 0.2f * s, b.y + h * 0.7f}, 0.03f * s, hay.darker(0.25f));
    }
    d.line({b.x, b.y + h}, {b.x, b.y + h + 0.4f * s}, 0.06f * s, Color::hex(0x6E5A44));
    return 2 * w;
}

// The fence runs to the right from its base point instead of being centred on it. The rails are
// one post thickness longer than the returned width, so they reach the far edge of the last post.
float fence(Drawing& d, Vec2 b, float s, Random& rng, const Landscape&) {
    const Color wood = Color::hex(0x8C7152);
    int posts = rng.range(4, 8);
    float step = 0.8f * s, w = float(posts - 1) * step;
    for (int i = 0; i < posts; ++i) d.rect(b.x + float(i) * step, b.y, 0.12f * s, 1.0f * s, wood);
    d.rect(b.x, b.y + 0.35f * s, w + 0.12f * s, 0.09f * s, wood.darker(0.1f));
    d.rect(b.x, b.y + 0.75f * s, w + 0.12f * s, 0.09f * s, wood.darker(0.1f));
    return w;
}

// The pictures of the roadside advertisements, drawn in white on the coloured half of the
// board, inside the square of side `k` whose bottom left corner is `o`.
void tyre(Drawing& d, Vec2 o, float k, Color) {
    Vec2 c = o + Vec2{0.5f, 0.5f} * k;
    d.circle(c, 0.46f * k, Color::hex(0x2A2A2E));
    // Twelve bars, 30 degrees apart, fill the ring between 0.34 and 0.46 of k. The pale disc drawn
    // next has radius 0.25, so a dark sidewall remains between it and the tread.
    for (int i = 0; i < 12; ++i) {  // the tread
        float a = float(i) / 12 * 2 * kPi;
        Vec2 dir{std::cos(a), std::sin(a)};
        d.line(c + dir * 0.34f * k, c + dir * 0.46f * k, 0.05f * k, Color::hex(0x4A4A50));
    }
    d.circle(c, 0.25f * k, Color::hex(0xE8E8EC));
    d.circle(c, 0.08f * k, Color::hex(0x2A2A2E));
}

void cup(Drawing& d, Vec2 o, float k, Color) {
    const Color white = Color::hex(0xFFFFFF);
    d.polygon({o + Vec2{0.18f, 0.62f} * k, o + Vec2{0.72f, 0.62f} * k, o + Vec2{0.64f, 0.14f} * k,
               o + Vec2{0.26f, 0.14f} * k},
              white);
    d.circle(o + Vec2{0.76f, 0.44f} * k, 0.1f * k, white);
    d.rect(o.x + 0.1f * k, o.y + 0.06f * k, 0.7f * k, 0.07f * k, white);
    for (float x : {0.34f, 0.46f, 0.58f})  // steam
        d.line(o + Vec2{x, 0.7f} * k, o + Vec2{x + 0.05f, 0.9f} * k, 0.04f * k, white);
}

// The one picture that uses the panel colour: the jaw is made by painting a disc of that colour
// over the white head, so band must be exactly what lies behind the picture.
void wrench(Drawing& d, Vec2 o, float k, Color band) {
    const Color white = Color::hex(0xFFFFFF);
    Vec2 a = o + Vec2{0.2f, 0.2f} * k, b = o + Vec2{0.72f, 0.72f} * k;
    d.line(a, b, 0.14f * k, white);
    d.circle(b, 0.17f * k, white);
    d.circle(b + Vec2{0.07f, 0.07f} * k, 0.09f * k, band);  // the jaw's opening
    d.circle(a, 0.1f * k, white);
}

void lorry(Drawing& d, Vec2 o, float k, Color) {
    // The local colour hides the function of the same name within this body.
    const Color white = Color::hex(0xFFFFFF), tyre = Color::hex(0x2A2A2E);
    d.rect(o.x + 0.02f * k, o.y + 0.3f * k, 0.62f * k, 0.42f * k, white);
    d.polygon({o + Vec2{0.68f, 0.3f} * k, o + Vec2{0.98f, 0.3f} * k, o + Vec2{0.98f, 0.5f} * k,
               o + Vec2{0.86f, 0.64f} * k, o + Vec2{0.68f, 0.64f} * k},
              white);
    for (float x : {0.2f, 0.48f, 0.84f}) d.circle(o + Vec2{x, 0.26f} * k, 0.09f * k, tyre);
}

// One advertisement. The four pictures share a signature so a row can hold a plain function
// pointer, and those that need no panel colour leave that parameter unnamed.
struct Advert {
    const char* headline;
    const char* line;
    void (*picture)(Drawing&, Vec2, float, Color);
    uint32_t colour;
};

// The billboard picks a row with equal chance and takes the count from the array itself, so a new
// row needs no other change. The colour fills the picture panel and, darkened, the headline.
const Advert kAdverts[] = {
    {"ШИНЫ", "ВСЕ РАЗМЕРЫ", tyre, 0x3D7CC9},
    {"КАФЕ", "24 ЧАСА", cup, 0xC0504D},
    {"СЕРВИС", "РЕМОНТ ЗА ЧАС", wrench, 0x4E8E4A},
    {"ГРУЗЫ", "ПО ВСЕЙ СТРАНЕ", lorry, 0xD98A2B},
};

// The board is laid out from the left: margin, square panel, margin, text, margin. At scale 1 the
// panel side is 1.6 - 0.24 = 1.36, the text starts 0.2 left of the centre and has 1.88 to fill.
// The picture is inset by a further 0.08 on each side of its panel.
float billboard(Drawing& d, Vec2 b, float s, Random& rng, const Landscape&) {
    float w = 3.6f * s, h = 1.6f * s, legs = 1.8f * s;
    d.rect(b.x - w * 0.3f, b.y, 0.14f * s, legs, Color::hex(0x555A60));
    d.rect(b.x + w * 0.3f, b.y, 0.14f * s, legs, Color::hex(0x555A60));
    d.rect(b.x - w / 2, b.y + legs, w, h, Color::hex(0xF3F0E8));
    outlined(d);
    // An advertisement: its picture on a coloured panel at the left, the words beside it.
    const Advert& ad = kAdverts[size_t(rng.range(0, int(std::size(kAdverts))))];
    const Color band = Color::hex(ad.colour);
    const float pad = 0.12f * s, side = h - 2 * pad;
    const Vec2 panel{b.x - w / 2 + pad, b.y + legs + pad};
    d.rect(panel.x, panel.y, side, side, band);
    ad.picture(d, panel + Vec2{0.08f, 0.08f} * s, side - 0.16f * s, band);
    const float textLeft = panel.x + side + pad, textWidth = b.x + w / 2 - pad - textLeft;
    const float centre = textLeft + textWidth / 2;
    // Text keeps its full height when it fits and shrinks in proportion otherwise: a headline
    // measuring twice the free width at 0.46 * s is drawn at 0.23 * s. This relies on the width
    // growing linearly with the height and on a text that is not empty, since its width is the
    // divisor. The stroke is tied to the resulting height.
    float headH =
        std::min(0.46f * s, 0.46f * s * textWidth / signTextWidth(ad.headline, 0.46f * s));
    float lineH = std::min(0.22f * s, 0.22f * s * textWidth / signTextWidth(ad.line, 0.22f * s));
    drawSignTextCentred(d, ad.headline, {centre, b.y + legs + h * 0.48f},
                        {headH, headH * 0.17f, band.darker(0.25f)});
    drawSignTextCentred(d, ad.line, {centre, b.y + legs + h * 0.18f},
                        {lineH, lineH * 0.16f, Color::hex(0x2A2A2E)});
    return w;
}

// The broken top edge is a fixed set of fractions of a random width and height, so ruins differ in
// proportions but not in pattern. The dark openings scale with s alone, so they keep their size on
// a larger wall.
float ruin(Drawing& d, Vec2 b, float s, Random& rng, const Landscape& l) {
    Color brick = Color::hex(0x9A7A62).lerp(l.ground, 0.3f);
    float w = rng.range(2.5f, 4.0f) * s, h = rng.range(1.8f, 2.8f) * s;
    d.polygon({{b.x - w / 2, b.y},
               {b.x + w / 2, b.y},
               {b.x + w / 2, b.y + h * 0.55f},
               {b.x + w * 0.2f, b.y + h * 0.7f},
               {b.x + w * 0.05f, b.y + h * 0.45f},
               {b.x - w * 0.15f, b.y + h},
               {b.x - w / 2, b.y + h * 0.85f}},
              brick);
    outlined(d);
    d.rect(b.x - w * 0.35f, b.y + h * 0.3f, 0.5f * s, 0.6f * s, Color::hex(0x2E2A26));
    d.rect(b.x + w * 0.1f, b.y + h * 0.15f, 0.45f * s, 0.55f * s, Color::hex(0x2E2A26));
    return w;
}

}  // namespace

void wire(Drawing& d, Vec2 a, Vec2 b, float sag, Color color) {
    constexpr int kPieces = 6;
    Vec2 prev = a;
    for (int i = 1; i <= kPieces; ++i) {
        float t = float(i) / kPieces;
        Vec2 p = a + (b - a) * t;
        p.y -= sag * 4 * t * (1 - t);
        d.line(prev, p, 0.03f, color);
        prev = p;
    }
}

// Routes a kind to its painter and returns the width that painter reports, in the units of base.
// SnowSpruce, Boulder and Cabin are variants of shared painters chosen by the last argument. There
// is no default case, so a compiler can warn about a new Prop left out here; the final value
// serves only a kind that matches no case.
float prop(Drawing& d, Prop kind, Vec2 base, float scale, Random& rng, const Landscape& l) {
    switch (kind) {
        case Prop::Birch:
            return birch(d, base, scale, rng, l);
        case Prop::Pine:
            return pine(d, base, scale, rng, l);
        case Prop::Spruce:
            return spruce(d, base, scale, rng, l, false);
        case Prop::SnowSpruce:
            return spruce(d, base, scale, rng, l, true);
        case Prop::Oak:
            return oak(d, base, scale, rng, l);
        case Prop::DeadTree:
            return deadTree(d, base, scale, rng, l);
        case Prop::Bush:
            return bush(d, base, scale, rng, l);
        case Prop::DryBush:
            return dryBush(d, base, scale, rng, l);
        case Prop::Rock:
            return rock(d, base, scale, rng, l, 0.55f);
        case Prop::Boulder:
            return rock(d, base, scale, rng, l, 1.2f);
        case Prop::Reeds:
            return reeds(d, base, scale, rng, l);
        case Prop::House:
            return house(d, base, scale, rng, l, false);
        case Prop::Cabin:
            return house(d, base, scale, rng, l, true);
        case Prop::PanelBlock:
            return panelBlock(d, base, scale, rng, l);
        case Prop::Pole:
            return pole(d, base, scale, l);
        case Prop::Haystack:
            return haystack(d, base, scale, rng, l);
        case Prop::Fence:
            return fence(d, base, scale, rng, l);
        case Prop::Billboard:
            return billboard(d, base, scale, rng, l);
        case Prop::Ruin:
            return ruin(d, base, scale, rng, l);
    }
    return 1;
}

// Chooses a prop kind with a chance proportional to its weight within the biome's list. Weights
// are relative, so raising one makes the others rarer, and a kind that is not listed cannot
// appear.
Prop pickProp(Biome biome, Random& rng) {
    struct Weighted {
        Prop prop;
        int weight;
    };
    using P = Prop;
    auto pick = [&](std::initializer_list<Weighted> list) {
        int total = 0;
        for (auto& w : list) total += w.weight;
        // Relies on the upper bound being excluded, so r runs from 0 to total - 1. In Outskirts
        // the total is 10: r = 7 passes PanelBlock (7 - 3 = 4) and Birch (4 - 3 = 1), then 1 < 2
        // selects Bush.
        int r = rng.range(0, total);
        for (auto& w : list) {
            if (r < w.weight) return w.prop;
            r -= w.weight;
        }
        // The loop returns for any r below the total, so this is a fallback that satisfies the
        // compiler. It needs a list with at least one entry.
        return list.begin()->prop;
    };
    switch (biome) {
        case Biome::Outskirts:
            return pick({{P::PanelBlock, 3},
                         {P::Birch, 3},
                         {P::Bush, 2},
                         {P::Billboard, 1},
                         {P::Fence, 1}});
        case Biome::Fields:
            return pick({{P::Haystack, 2},
                         {P::Birch, 3},
                         {P::House, 2},
                         {P::Bush, 2},
                         {P::Fence, 1},
                         {P::Oak, 1}});
        case Biome::Lakes:
            return pick({{P::Birch, 3}, {P::Pine, 2}, {P::Reeds, 3}, {P::Bush, 2}, {P::Cabin, 1}});
        case Biome::Forest:
            return pick({{P::Pine, 3}, {P::Spruce, 4}, {P::Birch, 1}, {P::Bush, 2}, {P::Rock, 1}});
        case Biome::Mountains:
            return pick({{P::Rock, 3}, {P::Boulder, 2}, {P::Pine, 2}, {P::Spruce, 2}});
        case Biome::FarHills:
            return pick(
                {{P::Oak, 3}, {P::Birch, 2}, {P::House, 1}, {P::Bush, 2}, {P::Haystack, 1}});
        case Biome::Snow:
            return pick({{P::SnowSpruce, 4}, {P::Cabin, 1}, {P::Rock, 1}, {P::Bush, 1}});
        case Biome::Wasteland:
            return pick({{P::DeadTree, 2}, {P::Ruin, 2}, {P::Rock, 2}, {P::DryBush, 3}});
        case Biome::Swamp:
            return pick({{P::DeadTree, 3}, {P::Reeds, 4}, {P::Birch, 1}, {P::Bush, 2}});
        case Biome::Coast:
            return pick({{P::Pine, 3}, {P::Bush, 2}, {P::Rock, 2}, {P::Cabin, 1}, {P::Reeds, 1}});
        case Biome::Canyon:
            return pick({{P::Rock, 3}, {P::Boulder, 3}, {P::DeadTree, 1}, {P::DryBush, 2}});
        case Biome::Taiga:
            return pick({{P::SnowSpruce, 5}, {P::Birch, 1}, {P::Cabin, 1}});
    }
    return P::Bush;
}

// A biome missing from this list has no power line, so a new one must be added here to get it.
bool hasPowerLine(Biome biome) {
    return biome == Biome::Outskirts || biome == Biome::Fields || biome == Biome::FarHills ||
           biome == Biome::Snow || biome == Biome::Wasteland;
}

namespace {

// A band of the backdrop being drawn: its outline along the top, closed far below the baseline.
struct Band {
    // Negative, because it is added to the baseline to find the lower edge. The depth keeps that
    // edge far under the visible ground when the baseline rises and falls.
    static constexpr float kBottom = -80;
    Drawing& d;
    float x0, x1;
    // Held by reference, like the Drawing, so a Band must not outlive the call that supplied them.
    const std::function<float(float)>& baseline;
    std::vector<Vec2> top;

    // Fills the area under the outline. The points in top run left to right and the two bottom
    // corners are added right then left, which closes the loop without crossing. It works on a
    // copy, so top can still be read afterwards, and whatever decorates the band has to be drawn
    // after this call or the fill would cover it.
    void close(Color c) const {
        std::vector<Vec2> poly = top;
        poly.push_back({x1, baseline(x1) + kBottom});
        poly.push_back({x0, baseline(x0) + kBottom});
        d.polygon(poly, c);
    }
};

// The far layer on the coast: the open sea to the horizon, islands on it.
void seaToHorizon(Band& band, Random& rng, const Landscape& l) {
    Drawing& d = band.d;
    const float x0 = band.x0, x1 = band.x1, bottom = Band::kBottom;
    const auto& baseline = band.baseline;
    // The level is taken once at the left end, so the horizon stays flat even where the baseline
    // slopes. Islands stand on this line and the glints lie 0.3 to 1.6 below it.
    float y = baseline(x0) + 0.9f;
    d.rect(x0, baseline(x0) + bottom, x1 - x0, y - baseline(x0) - bottom, l.far);
    for (float x = x0; x < x1; x += rng.range(10.0f, 22.0f)) {
        float w = rng.range(2.0f, 6.0f);
        d.polygon({{x, y},
                   {x + w * 0.3f, y + rng.range(0.4f, 1.2f)},
                   {x + w * 0.7f, y + rng.range(0.3f, 0.9f)},
                   {x + w, y}},
                  l.farCap.darker(0.25f));
    }
    for (float x = x0; x < x1; x += rng.range(3.0f, 7.0f))
        d.rect(x, y - rng.range(0.3f, 1.6f), rng.range(0.8f, 2.2f), 0.05f, l.farCap);
}

// The far layer round the capital: its skyline.
void skyline(Band& band, Random& rng, const Landscape& l) {
    Drawing& d = band.d;
    const float x0 = band.x0, x1 = band.x1, bottom = Band::kBottom;
    const auto& baseline = band.baseline;
    // Buildings go side by side with gaps of up to 0.8, each on the baseline at its own left edge.
    // Only that edge is tested against x1, so the last one may reach past the band. Subtracting
    // the negative bottom extends the block 80 units downwards while its roof stays at y + h.
    for (float x = x0; x < x1;) {
        float w = rng.range(1.2f, 2.6f), h = rng.range(1.2f, 4.2f);
        float y = baseline(x);
        d.rect(x, y + bottom, w, h - bottom, l.far);
        if (rng.range(0, 5) == 0) d.rect(x + w * 0.45f, y + h, 0.08f, 0.8f, l.far);
        for (float wy = y + 0.3f; wy < y + h - 0.3f; wy += 0.45f)
            for (float wx = x + 0.2f; wx < x + w - 0.2f; wx += 0.4f)
                if (rng.range(0, 4) == 0) d.rect(wx, wy, 0.14f, 0.18f, l.farCap);
        x += w + rng.range(0.0f, 0.8f);
    }
}

// The far range elsewhere: snow-capped peaks, mesas or a rolling line.
void farRange(Band& band, Random& rng, const Landscape& l) {
    Drawing& d = band.d;
    const float x0 = band.x0, x1 = band.x1;
    const auto& baseline = band.baseline;
    std::vector<Vec2>& top = band.top;
    const Biome b = l.biome;
    bool peaks =
        b == Biome::Mountains || b == Biome::Snow || b == Biome::Taiga || b == Biome::Forest;
    bool mesas = b == Biome::Canyon;
    float x = x0;
    float y = baseline(x) + rng.range(1.0f, 2.0f);
    top.push_back({x0, y});
    // Peaks and their widths are remembered here because the caps can be painted only after the
    // band is filled.
    std::vector<std::pair<Vec2, float>> caps;
    while (x < x1) {
        if (peaks) {
            float w = rng.range(4.0f, 9.0f);
            float h = rng.range(2.0f, b == Biome::Mountains ? 4.6f : 3.4f);
            Vec2 peak{x + w * 0.5f, baseline(x + w * 0.5f) + h};
            // A shoulder at a quarter of the width, about halfway up between the last valley and
            // the peak, breaks the rising side, while the falling side is one straight line. The
            // height y carries the valley from one peak to the next.
            top.push_back({x + w * 0.25f, (y + peak.y) * 0.5f + rng.range(-0.3f, 0.3f)});
            top.push_back(peak);
            caps.push_back({peak, w});
            x += w;
            y = baseline(x) + rng.range(0.8f, 1.8f);
            top.push_back({x, y});
        } else if (mesas) {
            float w = rng.range(5.0f, 12.0f), h = rng.range(1.8f, 3.8f);
            float base = baseline(x) + 0.5f;
            // The flat top is inset by 0.8 on both sides, which makes the flanks slope. With a
            // width of at least 5 the top is at least 3.4 long. The next mesa begins at the foot
            // point added below, 1 to 4 further on.
            top.push_back({x + 0.8f, base + h});
            top.push_back({x + w - 0.8f, base + h});
            top.push_back({x + w, base + rng.range(0.2f, 0.8f)});
            x += w;
            top.push_back({x + rng.range(1.0f, 4.0f), baseline(x) + 0.6f});
            x = top.back().x;
        } else {
            x += 2.0f;
            float t = x * 0.05f;
            // Two sine waves of different length add up to at most 1.3 either way, so the line
            // lies 0.5 to 3.1 above the baseline, or 0.6 lower in the wasteland. The length of the
            // city's name shifts the longer wave, which varies the range between destinations
            // without using rng.
            float h = (b == Biome::Wasteland ? 1.2f : 1.8f) +
                      std::sin(t + float(l.city.size())) * 0.9f + std::sin(t * 2.7f) * 0.4f;
            top.push_back({std::min(x, x1), baseline(x) + h});
        }
    }
    // The loop ends at or beyond x1, so the last point is pulled back to it and the right side of
    // the fill is vertical.
    top.back().x = std::min(top.back().x, x1);
    band.close(l.far);
    for (auto& [p, w] : caps) {
        Color cap = l.farCap;
        // The cap spreads with the width of the peak, but its ragged lower edge hangs a fixed 0.55
        // to 0.9 below the tip.
        d.polygon({{p.x - w * 0.16f, p.y - 0.9f},
                   {p.x - w * 0.06f, p.y - 0.6f},
                   {p.x, p.y - 0.8f},
                   {p.x + w * 0.08f, p.y - 0.55f},
                   {p.x + w * 0.17f, p.y - 0.9f},
                   {p.x, p.y}},
                  cap);
    }
}

// The hills nearer the road, with still water or fields at their foot.
void hills(Band& band, Random& rng, const Landscape& l) {
    Drawing& d = band.d;
    const float x0 = band.x0, x1 = band.x1;
    const auto& baseline = band.baseline;
    std::vector<Vec2>& top = band.top;
    const Biome b = l.biome;
    float amp = 0.6f + 1.4f * l.hilliness;
    // The outline depends on x and the landscape alone, without rng, so two bands that meet at the
    // same x and share a baseline join without a step. With hilliness 0.5 amp is 1.3 and the
    // height stays between 0.45 and 2.45. The added 0.01 keeps rounding from dropping the last
    // sample when the width is a multiple of the step.
    for (float x = x0; x <= x1 + 0.01f; x += 2.0f) {
        float h =
            0.8f + amp * (0.5f + 0.5f * std::sin(x * 0.045f + 1.3f)) + 0.35f * std::sin(x * 0.16f);
        // Rounds to steps of two thirds: 1.5 becomes 2.25, rounds to 2 and gives 1.33, then 0.4 is
        // added for 1.73.
        if (b == Biome::Canyon) h = std::round(h * 1.5f) / 1.5f + 0.4f;  // stepped ledges
        top.push_back({x, baseline(x) + h});
    }
    band.close(l.mid);
    if (b == Biome::Lakes || b == Biome::Swamp) {
        // Still water at the foot of the hills.
        for (float x = x0; x < x1; x += rng.range(14.0f, 30.0f)) {
            float w = rng.range(5.0f, 12.0f);
            float y = baseline(x) + 0.35f;
            // The ellipse is centred as high as its vertical radius, so its lower edge just
            // touches the baseline.
            d.ellipse({x + w / 2, y}, w / 2, 0.35f,
                      b == Biome::Swamp ? Color::hex(0x5C7268) : Color::hex(0x6FA8D0));
            d.rect(x + w * 0.2f, y + 0.05f, w * 0.4f, 0.04f, Color::hex(0xDDEFF8, 180));
        }
    }
    if (b == Biome::Fields || b == Biome::FarHills) {
        for (float x = x0; x < x1; x += rng.range(6.0f, 14.0f)) {
            float w = rng.range(4.0f, 9.0f);
            Color field = rng.range(0, 2) ? Color::hex(0xD9C15A) : l.mid.lighter(0.2f);
            float y = baseline(x + w / 2) + 0.5f;
            // The far edge is 0.6 shorter at each end, which makes the strip look as if it lies
            // flat and recedes. Widths start at 4, so the far edge is never shorter than 2.8.
            d.polygon({{x, y}, {x + w, y}, {x + w - 0.6f, y + 0.5f}, {x + 0.6f, y + 0.5f}}, field);
        }
    }
}

// The nearest line of woods, dunes, snow or fields.
void nearLine(Band& band, Random& rng, const Landscape& l) {
    Drawing& d = band.d;
    const float x0 = band.x0, x1 = band.x1;
    const auto& baseline = band.baseline;
    std::vector<Vec2>& top = band.top;
    const Biome b = l.biome;
    bool conifers =
        b == Biome::Forest || b == Biome::Taiga || b == Biome::Snow || b == Biome::Mountains;
    bool bare = b == Biome::Wasteland || b == Biome::Canyon || b == Biome::Coast;
    // Conifers add two points a step, a dip and then a tip 0.45 further on, which gives a
    // saw-toothed line of treetops. Bare land follows a smooth wave without rng, and the other
    // biomes get one random height a step. The range must satisfy x0 <= x1, because the last point
    // is read after the loop.
    for (float x = x0; x <= x1 + 0.01f; x += conifers ? 0.9f : 1.6f) {
        float base = baseline(x) + 0.6f;
        if (conifers) {
            top.push_back({x, base + rng.range(0.1f, 0.4f)});
            top.push_back({x + 0.45f, base + rng.range(0.9f, 1.8f)});
        } else if (bare) {
            top.push_back({x, base + 0.25f + 0.25f * std::sin(x * 0.3f)});
        } else {
            top.push_back({x, base + rng.range(0.5f, 1.1f)});
        }
    }
    top.back().x = std::min(top.back().x, x1);
    band.close(l.near);
    if (b == Biome::Snow || b == Biome::Taiga) {
        // Snow and Taiga are both conifer biomes, so dips have even indices and tips odd ones, and
        // starting at 1 in steps of 2 visits tips. The last point is left out because it may have
        // been moved to x1. Changing the number of points per tree above would break this pattern.
        for (size_t i = 1; i + 1 < top.size(); i += 2) {
            Vec2 p = top[i];
            d.polygon({{p.x - 0.2f, p.y - 0.45f}, {p.x + 0.2f, p.y - 0.45f}, {p.x, p.y}}, kSnow);
        }
    }
}

}  // namespace

// Layer 0 is the farthest band, 1 the hills, and any other value the nearest line. On the coast
// layer 1 adds nothing to the drawing. The baseline is called at many x values, including some
// slightly beyond x1, so it must accept those too.
void backdrop(Drawing& d, int layer, float x0, float x1,
              const std::function<float(float)>& baseline, Random& rng, const Landscape& l) {
    Band band{d, x0, x1, baseline, {}};
    const Biome b = l.biome;
    if (layer == 0) {
        if (b == Biome::Coast)
            seaToHorizon(band, rng, l);
        else if (b == Biome::Outskirts)
            skyline(band, rng, l);
        else
            farRange(band, rng, l);
    } else if (layer == 1) {
        if (b != Biome::Coast) hills(band, rng, l);  // the open sea shows over the dunes
    } else {
        nearLine(band, rng, l);
    }
}

Drawing cloud(float size, Random& rng, Color color) {
    Drawing d;
    int puffs = rng.range(3, 6);
    for (int i = 0; i < puffs; ++i) {
        // Spreads the puffs evenly from -0.4 to 0.4 of size. The count is at least 3, so the
        // divisor cannot be 0.
        float x = (float(i) / float(puffs - 1) - 0.5f) * size * 0.8f;
        // The puff at index puffs / 2 is enlarged to give the cloud a crest, and with four puffs
        // that is the third, slightly right of the centre. The flat ellipse added after the loop
        // ties the puffs into one base.
        float r = size * rng.range(0.16f, 0.26f) * (i == puffs / 2 ? 1.35f : 1.0f);
        d.circle({x, r * 0.4f}, r, color);
    }
    d.ellipse({0, 0}, size * 0.55f, size * 0.12f, color);
    return d;
}

// Four strokes mirrored about the origin form the bird. The two poses differ only in the height of
// the wing tips, 0.35 of size above or 0.2 below, so swapping one drawing for the other flaps the
// wings while the body stays still.
Drawing bird(float size, bool wingsUp, Color color) {
    Drawing d;
    float wy = wingsUp ? size * 0.35f : -size * 0.2f;
    d.line({-size * 0.5f, wy}, {-size * 0.1f, 0}, size * 0.09f, color);
    d.line({-size * 0.1f, 0}, {0, -size * 0.05f}, size * 0.09f, color);
    d.line({0, -size * 0.05f}, {size * 0.1f, 0}, size * 0.09f, color);
    d.line({size * 0.1f, 0}, {size * 0.5f, wy}, size * 0.09f, color);
    return d;
}

}  // namespace content::art
