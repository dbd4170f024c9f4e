/*
 * Paints the backdrop of a city or of the garage as a list of vector shapes in world units, y up,
 * and hangs a city's backdrop in the scene under a road sign with its name. buildCityView asks
 * cityViewDrawing for the picture, which finds the city's land in a table and calls the painter
 * listed for it. A painter works from back to front, so a later shape covers an earlier one, and
 * the order of its calls is part of the picture. The painters share small helpers for sky, ground,
 * trees and houses, and no changing state. Each painter makes its own generator with a fixed seed,
 * so adding or removing a random draw moves everything random that comes after it in that view.
 */
#include "content/hub/city_views.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "content/panel_kit.h"
#include "content/ui_kit.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "state/cities.h"

namespace content {

namespace {

using platform::Color;
using platform::Drawing;
using platform::Vec2;

// The drawn area: wider than a 16:9 view (x -8 .. 8) so that long phones see landscape too, and
// taller than it so that a 4:3 screen, which sees 16 units across and 12 up, sees no edge.
constexpr float kLeft = -13.0f, kRight = 13.0f, kTop = 6.3f, kBottom = -6.3f;
// 13 - (-13) = 26 units; full-width bands and strips start at kLeft and run this far.
constexpr float kWidth = kRight - kLeft;

// Colour as 0xRRGGBB with the alpha given apart, so that a translucent layer is written as the
// same colour plus a number, such as hex(0xFFFFFF, 120).
constexpr Color hex(uint32_t rgb, uint8_t alpha = 255) { return Color::hex(rgb, alpha); }

// Line and outline widths are written in interface units: one is a pixel of the 720-high canvas.
constexpr float kPx = 2 * kHubHalfHeight / platform::kCanvasHeight;

// Turns the width from interface units into world units before it reaches the drawing. Outlines
// set with outlined() do not pass through here, so those calls multiply by kPx themselves.
void line(Drawing& d, Vec2 a, Vec2 b, float width, Color c) { d.line(a, b, width * kPx, c); }

// A small deterministic generator: the views look the same on every run and never touch the
// game's own random draws.
class Rng {
public:
    // The seed is multiplied by a large odd number so that neighbouring seeds such as 1, 2 and 3
    // start far apart. The product may overflow: unsigned arithmetic wraps, which is what is
    // wanted here.
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    // One step of a linear congruential generator, giving a number from 0 up to but not including
    // 1.
    float next() {
        // Wraps modulo 2^32. Changing either constant changes the random details of all the views
        // at once.
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so the lowest eight are
        // dropped. The 24 that remain fit a float exactly, and dividing by 2^24 = 16777216 keeps
        // the result below 1.
        return float(state_ >> 8) / 16777216.0f;
    }
    // Takes one draw. The ends may come in either order: range(-2.1, -2.7) runs downwards from
    // -2.1 and is used that way for the pebbles of the forest road.
    float range(float a, float b) { return a + (b - a) * next(); }
    // Takes one draw whatever the answer is. A chance of 0 never comes true and a chance of 1
    // always does, because next() stays below 1.
    bool chance(float p) { return next() < p; }

private:
    // The whole memory of the generator. Helpers take the Rng by reference so that they move this
    // same state on; a copy would repeat the numbers already used.
    uint32_t state_;
};

// Hashes a whole-number position and a seed to a fixed value in 0..1 (1 excluded). It keeps no
// state, so the same point can be asked for again and gives the same height. A negative i is fine,
// as its conversion to unsigned wraps.
float lattice(int i, uint32_t seed) {
    uint32_t h = uint32_t(i) * 374761393u + seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.0f;
}

// Smooth value noise in 0..1, and three octaves of it.
float noise(float x, uint32_t seed) {
    // floor and not a cast, so that cells left of zero work too: for x = -0.3 it gives the cell -1
    // and f = 0.7, where a cast would give 0 and a negative f.
    float fl = std::floor(x);
    float f = x - fl;
    // Smoothstep: its slope is zero at both ends of a cell, so neighbouring cells join without a
    // kink. For f = 0.25 it gives 0.0625 * 2.5 = 0.156.
    float t = f * f * (3 - 2 * f);
    return lattice(int(fl), seed) * (1 - t) + lattice(int(fl) + 1, seed) * t;
}

// The weights 0.55, 0.3 and 0.15 add up to 1, so the sum stays in 0..1 like a single octave. The
// frequencies 2.1 and 4.3 are not whole and come with offsets, which keeps the grid points of the
// three octaves from falling together.
float fbm(float x, uint32_t seed) {
    return 0.55f * noise(x, seed) + 0.3f * noise(x * 2.1f + 7.3f, seed + 1) +
           0.15f * noise(x * 4.3f + 3.1f, seed + 2);
}

// ---- the drawing kit (world units, y up) ----

// Sky in bands from the top down: each pair of stops is one gradient.
void sky(Drawing& d, std::initializer_list<std::pair<float, Color>> stops) {
    // Needs at least one stop, since back() is read next, and the stops must go from high to low
    // or a gradient would get a negative height.
    std::vector<std::pair<float, Color>> s(stops);
    // The last stop's colour is laid over the whole view first, and so it remains below the last
    // stop, where no gradient reaches.
    d.rect(kLeft, kBottom, kWidth, kTop - kBottom, s.back().second);
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        // The first stop counts as the top edge whatever height it names, so that no strip is left
        // bare above it. The capital's five stops give four gradients, from 6.3 down to -1.5.
        float top = i == 0 ? kTop : s[i].first;
        float bottom = s[i + 1].first;
        // gradient() is given its lower edge, a height and then the lower colour before the upper
        // one, hence stop i + 1 ahead of stop i.
        d.gradient(kLeft, bottom, kWidth, top - bottom, s[i + 1].second, s[i].second);
    }
}

// A band that fills the view from y0 down to y1 with a top-to-bottom gradient.
void band(Drawing& d, float yTop, float yBottom, Color top, Color bottom) {
    // The colours change places here: band() takes the top one first, the drawing's gradient the
    // bottom one. yTop must lie above yBottom for the height to be positive.
    d.gradient(kLeft, yBottom, kWidth, yTop - yBottom, bottom, top);
}

// Three translucent discs of shrinking size lie over one another, so the glow grows denser towards
// the core, which is painted last. The alpha of `glow` is replaced each time; that of `core` is
// kept. With r = 0.75 the glow reaches 1.8 from the centre.
void glowDisc(Drawing& d, Vec2 c, float r, Color core, Color glow) {
    d.circle(c, r * 2.4f, glow.withAlpha(22));
    d.circle(c, r * 1.7f, glow.withAlpha(40));
    d.circle(c, r * 1.25f, glow.withAlpha(70));
    d.circle(c, r, core);
}

// A rounded bar with three puffs on it, 2.2 * s wide, with c at the middle of the bar. With a
// translucent colour the parts show through one another and the middle looks thicker.
void cloud(Drawing& d, Vec2 c, float s, Color col) {
    d.roundRect(c.x - 1.1f * s, c.y - 0.25f * s, 2.2f * s, 0.5f * s, 0.25f * s, col);
    d.circle({c.x - 0.55f * s, c.y + 0.1f * s}, 0.42f * s, col);
    d.circle({c.x + 0.05f * s, c.y + 0.3f * s}, 0.58f * s, col);
    d.circle({c.x + 0.62f * s, c.y + 0.08f * s}, 0.38f * s, col);
}

// A filled profile: the height function from left to right, closed down to `bottom`. It is laid
// as narrow upright slices, each overlapping the next a little: one long polygon would be cut
// into hair-thin triangles that leave seams on screen.
void profile(Drawing& d, const std::function<float(float)>& height, Color col,
             float bottom = kBottom, float x0 = kLeft, float x1 = kRight, float step = 0.2f) {
    // At least one slice, even for a span shorter than the step. The full width of 26 at a step of
    // 0.2 makes 130 slices.
    const int slices = std::max(1, int(std::ceil((x1 - x0) / step)));
    // The width is worked out again from the count, so that the slices fill the span exactly even
    // when the step does not divide it.
    const float w = (x1 - x0) / float(slices);
    for (int i = 0; i < slices; ++i) {
        // Each slice reaches 0.01 into the next one, but the last stops at x1 so that the shape
        // does not grow past its end. A translucent colour would show the overlaps as stripes, so
        // profiles are given solid colours.
        float a = x0 + w * float(i), b = i + 1 == slices ? x1 : a + w + 0.01f;
        // height() is asked at both edges of a slice, so it must give the same answer for the same
        // x and should not fall below `bottom`, or the slice would turn over.
        d.polygon({{a, bottom}, {b, bottom}, {b, height(b)}, {a, height(a)}}, col);
    }
}

// Rolling ground: base height plus noise of the given amplitude and horizontal scale.
void ridge(Drawing& d, float base, float amp, float scale, uint32_t seed, Color col,
           float bottom = kBottom) {
    // fbm stays in 0..1, so the ground lies between base and base + amp. Painters that plant trees
    // on a ridge repeat this formula, the + 40 included, to find the ground; if it changes here,
    // the trees no longer stand on it.
    profile(
        d, [=](float x) { return base + amp * fbm(x / scale + 40, seed); }, col, bottom);
}

// A peak with ragged flanks; the top part of it is snow when snow > 0.
void peak(Drawing& d, Rng& r, float x, float base, float height, float halfWidth, Color rock,
          Color shade, float snow = 0, Color snowColor = hex(0xF4F8FC)) {
    // The base is the foot line, so the summit is at base + height; both flanks start from this
    // one point.
    const Vec2 top{x, base + height};
    std::vector<Vec2> left, right;
    const int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / steps;
        // The jitter, up to 8% of the height, is left out at the summit and at the foot, so that
        // the flanks meet in one point and end on the base. The two flanks use it with opposite
        // signs in height, so they are not mirror images.
        float j = (i == 0 || i == steps) ? 0 : r.range(-0.08f, 0.08f) * height;
        left.push_back({x - halfWidth * t + j * 0.5f, top.y - height * t + j});
        right.push_back({x + halfWidth * t + j * 0.5f, top.y - height * t - j});
    }
    // The outline runs from the left foot up to the summit and down to the right foot. The right
    // side starts at index 1 because the summit is already there as left[0].
    std::vector<Vec2> body;
    for (auto it = left.rbegin(); it != left.rend(); ++it) body.push_back(*it);
    for (size_t i = 1; i < right.size(); ++i) body.push_back(right[i]);
    d.polygon(body, rock);
    // The shaded flank: from the top down the right side and back up the middle.
    std::vector<Vec2> shadeSide = right;
    // Closes the shade on the foot line a little right of the middle, so the edge between light
    // and shade runs from the summit down through the face.
    shadeSide.push_back({x + halfWidth * 0.15f, base});
    d.polygon(shadeSide, shade);
    // `snow` is the share of the height that is white. The flanks are close to straight, so the
    // cap's half width is the same share of halfWidth. For a peak 4.0 high and 3.2 wide to each
    // side, snow 0.42 puts the edge 1.68 below the summit and 1.344 out on each side.
    if (snow > 0) {
        float sy = top.y - height * snow;
        float sw = halfWidth * snow;
        std::vector<Vec2> cap{top, {x + sw, sy}};
        const int teeth = 5;
        // The lower edge of the cap goes from right to left in uneven teeth: odd points hang 0.35
        // - 0.15 = 0.2 of the cap's height below the snow line, even ones rise 0.05 above it. No
        // random draws are used here, so turning snow on or off does not disturb the rest of the
        // view.
        for (int i = 1; i < teeth; ++i) {
            float t = float(i) / teeth;
            float dip = (i % 2 ? 0.35f : 0.1f) * height * snow;
            cap.push_back({x + sw - 2 * sw * t, sy - dip + height * snow * 0.15f});
        }
        cap.push_back({x - sw, sy});
        d.polygon(cap, snowColor);
    }
}

// (x, y) is the foot of the trunk and h roughly the whole height: with three tiers the tip comes
// at 1.05 * h. The lowest branches start at 0.12 * h, which matters to callers that sink a tree
// into the ground.
void pine(Drawing& d, float x, float y, float h, Color col, Color trunk = hex(0x4A3426),
          int tiers = 3, Color snow = Color(0, 0, 0, 0)) {
    // The trunk goes up to 0.2 * h, past the start of the first tier at 0.12 * h, so that no gap
    // shows between them.
    d.rect(x - h * 0.04f, y, h * 0.08f, h * 0.2f, trunk);
    for (int i = 0; i < tiers; ++i) {
        float t = float(i) / tiers;
        float by = y + h * (0.12f + 0.8f * t);
        float w = h * (0.34f - 0.22f * t);
        float ty = by + h * (0.46f - 0.1f * t);
        d.polygon({{x - w, by}, {x + w, by}, {x, ty}}, col);
        // The default snow colour has alpha 0 and means a tree without snow. The white triangle
        // takes the top 45% of the tier, and 0.45 of its half width at that height, so its sides
        // lie exactly on the tier's own edges.
        if (snow.a > 0)
            d.polygon({{x - w * 0.45f, ty - (ty - by) * 0.45f},
                       {x, ty},
                       {x + w * 0.45f, ty - (ty - by) * 0.45f}},
                      snow);
    }
}

// A narrow spruce of many tiers, the shape of the northern forest.
void spruce(Drawing& d, float x, float y, float h, Color col) {
    // The half width shrinks from 0.2 * h at the bottom to 0.075 * h at the sixth tier. Each tier
    // is 0.3 * h tall and the next starts 0.14 * h higher, so they overlap into one dark shape.
    const int tiers = 6;
    for (int i = 0; i < tiers; ++i) {
        float t = float(i) / tiers;
        float by = y + h * (0.05f + 0.85f * t);
        float w = h * (0.2f - 0.15f * t);
        d.polygon({{x - w, by}, {x + w, by}, {x, by + h * 0.3f}}, col);
    }
    // The stem keeps its width of 2 interface units whatever the tree's height.
    line(d, {x, y}, {x, y + h}, 2, col);
}

// The two side crowns are painted first and darker, the light one over them, which makes the tree
// look lit from above. It stands with its foot at (x, y) and is about h tall.
void roundTree(Drawing& d, float x, float y, float h, Color crown, Color trunk = hex(0x5A4030)) {
    d.rect(x - h * 0.05f, y, h * 0.1f, h * 0.45f, trunk);
    d.circle({x - h * 0.17f, y + h * 0.55f}, h * 0.24f, crown.darker(0.12f));
    d.circle({x + h * 0.18f, y + h * 0.58f}, h * 0.25f, crown.darker(0.06f));
    d.circle({x, y + h * 0.74f}, h * 0.28f, crown);
}

// The crown comes before the trunk, the other way round from the other trees, so that the white
// bark stays visible through the leaves. The dark marks sit at 0.14, 0.28, 0.42 and 0.56 of the
// height, in turn short and across the whole trunk.
void birch(Drawing& d, float x, float y, float h, Color crown) {
    d.circle({x - h * 0.1f, y + h * 0.72f}, h * 0.2f, crown.darker(0.1f));
    d.circle({x + h * 0.1f, y + h * 0.8f}, h * 0.22f, crown);
    d.rect(x - h * 0.025f, y, h * 0.05f, h * 0.75f, hex(0xF1EFE6));
    for (int i = 1; i < 5; ++i)
        d.rect(x - h * 0.025f, y + h * 0.14f * i, h * 0.05f * (i % 2 ? 0.6f : 1), h * 0.02f,
               hex(0x2A2A2A));
}

// Windows in a grid over a facade; some lit.
void windows(Drawing& d, Rng& r, float x, float y, float w, float h, float ww, float wh, Color dark,
             Color lit, float litChance) {
    // The gaps follow the window size. A row of n windows needs n widths and n + 1 gaps, so n = (w
    // - gx) / (ww + gx) rounded down: a wall 2.4 wide with windows of 0.1 has gaps of 0.08 and
    // takes 2.32 / 0.18 = 12 windows.
    const float gx = ww * 0.8f, gy = wh * 0.7f;
    int cols = int((w - gx) / (ww + gx));
    int rows = int((h - gy) / (wh + gy));
    // A wall too small for one window stays plain, and takes nothing from the generator.
    if (cols < 1 || rows < 1) return;
    // What the rounding left over is split between the two sides. In height it all stays at the
    // bottom, because the rows are counted from the top down.
    float x0 = x + (w - (cols * ww + (cols - 1) * gx)) / 2;
    float y0 = y + h - gy - wh;
    // Each window takes one draw, so resizing a facade changes how many are used and with it
    // everything random painted later.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            d.rect(x0 + col * (ww + gx), y0 - row * (wh + gy), ww, wh,
                   r.chance(litChance) ? lit : dark);
}

// A box with its lower left corner at (x, y). The right 18% is a darker side face, and a thin
// ledge overhangs the top by 0.03. The windows are laid over the lit 82% alone and start 0.1 above
// the foot.
void block(Drawing& d, Rng& r, float x, float y, float w, float h, Color wall, Color dark,
           Color lit, float litChance, float ww = 0.12f, float wh = 0.16f) {
    d.rect(x, y, w, h, wall);
    d.rect(x + w * 0.82f, y, w * 0.18f, h, wall.darker(0.12f));
    d.rect(x - 0.03f, y + h, w + 0.06f, 0.05f, wall.darker(0.25f));
    windows(d, r, x, y + 0.1f, w * 0.82f, h - 0.1f, ww, wh, dark, lit, litChance);
}

void house(Drawing& d, float x, float y, float w, float h, Color wall, Color roof, Color window,
           bool chimney = false) {
    // The chimney goes first, so that the roof hides its foot. At its place the roof is between
    // 0.27 * w and 0.36 * w high, while the chimney reaches 0.44 * w and stands clear of it.
    if (chimney) d.rect(x + w * 0.62f, y + h + w * 0.12f, w * 0.12f, w * 0.32f, roof.darker(0.3f));
    d.rect(x, y, w, h, wall);
    // The eaves overhang the walls by a tenth of the width; the ridge is 0.45 * w above the wall,
    // so the house is h + 0.45 * w high in all.
    d.polygon({{x - w * 0.1f, y + h}, {x + w * 1.1f, y + h}, {x + w * 0.5f, y + h + w * 0.45f}},
              roof);
    d.rect(x + w * 0.18f, y + h * 0.35f, w * 0.26f, h * 0.34f, window);
    d.rect(x + w * 0.6f, y, w * 0.22f, h * 0.6f, wall.darker(0.35f));
}

// A wooden log house with its gable to us.
void izba(Drawing& d, float x, float y, float w, float h, Color logs, Color roof, Color window) {
    d.rect(x, y, w, h, logs);
    // Five dark lines divide the wall into six logs.
    for (int i = 1; i < 6; ++i) d.rect(x, y + h * i / 6.0f, w, 0.015f, logs.darker(0.35f));
    d.polygon({{x - w * 0.12f, y + h}, {x + w * 1.12f, y + h}, {x + w * 0.5f, y + h + w * 0.5f}},
              roof);
    // The outline width is multiplied by kPx by hand, since outlined() takes world units.
    d.roundRect(x + w * 0.32f, y + h * 0.3f, w * 0.36f, h * 0.4f, 0.03f, window)
        .outlined(2 * kPx, hex(0xEDE3C8));
}

// Five puffs rise from the starting point, each larger, farther along the drift and fainter than
// the last. From alpha 200 they go 200, 166, 133, 100, 66, and the last is 1.2 * s above the
// start.
void smoke(Drawing& d, Vec2 from, float s, Color col, float drift = 0.4f) {
    for (int i = 0; i < 5; ++i) {
        float t = float(i);
        d.circle({from.x + drift * t * s, from.y + 0.3f * s * t}, s * (0.12f + 0.06f * t),
                 col.withAlpha(uint8_t(col.a * (1 - t / 6))));
    }
}

// A horizontal water surface with glints.
void water(Drawing& d, Rng& r, float yTop, float yBottom, Color top, Color bottom, Color glint,
           int glints = 40) {
    // The surface fills the whole width down to yBottom; a painter that wants a near shore lays it
    // over the water afterwards.
    band(d, yTop, yBottom, top, bottom);
    for (int i = 0; i < glints; ++i) {
        // Glints keep 0.05 below the far edge, so that none lies on the opposite shore.
        float y = r.range(yBottom, yTop - 0.05f);
        float x = r.range(kLeft, kRight);
        // Glints near the viewer are longer: the factor grows from 0.5 at the far edge to about
        // 1.5 at the near one, which gives the flat band depth. The added 0.01 keeps the division
        // from being by zero.
        float len = r.range(0.15f, 0.6f) * (0.5f + (yTop - y) / (yTop - yBottom + 0.01f));
        d.rect(x, y, len, 0.025f, glint);
    }
}

// A reed takes four draws: height, lean, whether it has a head, and the step to the next one. The
// step is at least 0.05, so the loop always ends.
void reeds(Drawing& d, Rng& r, float x0, float x1, float y, float h, Color stem, Color head) {
    for (float x = x0; x < x1; x += r.range(0.05f, 0.14f)) {
        float hh = h * r.range(0.6f, 1.1f);
        float lean = r.range(-0.1f, 0.1f);
        // The stem leans by moving its tip alone. The head is placed by the same lean and covers
        // the stem from 72% to 94% of its height.
        line(d, {x, y}, {x + lean, y + hh}, 2.5f, stem);
        if (r.chance(0.3f))
            d.roundRect(x + lean - 0.035f, y + hh * 0.72f, 0.07f, hh * 0.22f, 0.03f, head);
    }
}

void bird(Drawing& d, Vec2 c, float s, Color col) {
    line(d, {c.x - s, c.y + s * 0.3f}, c, 2, col);
    line(d, c, {c.x + s, c.y + s * 0.35f}, 2, col);
}

// Wires sagging between poles.
void powerLine(Drawing& d, float x0, float x1, float y, float h, float span, Color col) {
    // The 0.01 forgives the rounding that adds up over many steps, so that a pole meant to stand
    // exactly at x1 is not lost.
    for (float x = x0; x <= x1 + 0.01f; x += span) {
        d.rect(x - 0.025f, y, 0.05f, h, col);
        d.rect(x - 0.18f, y + h - 0.08f, 0.36f, 0.04f, col);
        // The last pole has no neighbour to its right, so no wire leaves it.
        if (x + span > x1 + 0.01f) break;
        for (float off : {-0.15f, 0.15f}) {
            Vec2 prev{x + off, y + h - 0.06f};
            for (int i = 1; i <= 8; ++i) {
                float t = float(i) / 8;
                // 4 * t * (1 - t) is 0 at both poles and 1 halfway, so the wire leaves from one
                // crossbar, sags by 0.25 in the middle and arrives at the next one. Eight straight
                // pieces are enough to look curved.
                Vec2 p{x + off + span * t, y + h - 0.06f - 0.25f * 4 * t * (1 - t)};
                line(d, prev, p, 1.5f, col);
                prev = p;
            }
        }
    }
}

// The town's street along the front: asphalt with a dashed centre line and a kerb.
void street(Drawing& d, float yTop, Color asphalt, Color kerb, Color dash) {
    // Everything below yTop is covered by the kerb and the asphalt, so whatever stands by the road
    // should have its foot at yTop or be painted later. A dash colour with alpha 0 gives a road
    // without a centre line.
    d.rect(kLeft, yTop - 0.08f, kWidth, 0.08f, kerb);
    band(d, yTop - 0.08f, kBottom, asphalt, asphalt.darker(0.25f));
    for (float x = kLeft; x < kRight; x += 1.2f) d.rect(x, yTop - 0.5f, 0.6f, 0.06f, dash);
}

// Corners alternate between the outer and the inner radius, starting straight up at 90 degrees.
// Five points make ten corners, 36 degrees apart.
std::vector<Vec2> star(Vec2 c, float outer, float inner, int points = 5) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = platform::kPi / 2 + float(i) * platform::kPi / points;
        float rr = i % 2 ? inner : outer;
        pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    return pts;
}

// ---- the cities ----

// The capital at dusk: a tiered tower with a star, the television tower, glass towers over the
// river embankment.
void stolica(Drawing& d) {
    // The ground line of this view is -1.5: the sky's last stop, the buildings and the lamp posts
    // all rest on it.
    Rng r(1);
    sky(d, {{kTop, hex(0x1C1A47)},
            {2.2f, hex(0x4A3477)},
            {0.4f, hex(0xB4587A)},
            {-0.8f, hex(0xF08C5A)},
            {-1.5f, hex(0xF8C47A)}});
    for (int i = 0; i < 40; ++i)
        d.circle({r.range(kLeft, kRight), r.range(2.4f, kTop)}, r.range(0.01f, 0.03f),
                 hex(0xFFFFFF, uint8_t(r.range(80, 200))));
    glowDisc(d, {-3.4f, 0.5f}, 0.75f, hex(0xFFD59A), hex(0xFFB070));
    cloud(d, {-4.5f, 1.6f}, 0.9f, hex(0xD87A8A, 120));
    cloud(d, {6.5f, 2.3f}, 0.7f, hex(0xC86A8A, 110));

    // Far skyline.
    for (float x = kLeft; x < kRight;) {
        // The silhouettes stand on the ground line and are h + 0.9 high, so their tops lie between
        // -0.2 and 1.6.
        float w = r.range(0.4f, 1.0f), h = r.range(0.4f, 2.2f);
        d.rect(x, -1.5f, w, h + 0.9f, hex(0x4E3B70));
        x += w + r.range(0.0f, 0.2f);
    }
    // Television tower.
    d.polygon({{-6.55f, -1.5f}, {-5.85f, -1.5f}, {-6.12f, 2.4f}, {-6.28f, 2.4f}}, hex(0x3A2D5E));
    d.ellipse({-6.2f, 1.55f}, 0.34f, 0.14f, hex(0x3A2D5E));
    d.ellipse({-6.2f, 2.45f}, 0.2f, 0.1f, hex(0x3A2D5E));
    d.rect(-6.22f, 2.4f, 0.04f, 1.5f, hex(0x3A2D5E));
    d.circle({-6.2f, 3.9f}, 0.06f, hex(0xFF5A4A));
    d.rect(-6.45f, 1.52f, 0.5f, 0.04f, hex(0xFFD27A, 200));

    // Mid blocks.
    for (float x = kLeft; x < kRight;) {
        // The size is drawn before the test, so a place that is left out still moves the generator
        // and x on. Blocks centred within 2.2 of the middle are left out, to keep the view of the
        // tiered tower free.
        float w = r.range(0.8f, 1.6f), h = r.range(0.6f, 1.6f);
        if (std::abs(x + w / 2) > 2.2f)
            block(d, r, x, -1.5f, w, h, hex(0x5A4A7E), hex(0x3E3260), hex(0xFFD27A), 0.35f, 0.1f,
                  0.12f);
        x += w + r.range(0.1f, 0.4f);
    }

    // Glass towers of the business district.
    struct Glass {
        // x is the left edge and h the height of the taller side. The sign of slant picks the
        // corner of the roof that is cut down: positive the right one, negative the left one.
        float x, w, h, slant;
    };
    for (Glass g : {Glass{3.2f, 0.9f, 3.6f, 0.4f}, Glass{4.3f, 1.1f, 4.4f, -0.5f},
                    Glass{5.6f, 0.8f, 3.0f, 0.3f}, Glass{6.6f, 1.0f, 3.9f, 0.0f}}) {
        const float y = -1.5f;
        // The first tower is 3.6 high on -1.5, so its left corner is at 2.1 and, with slant 0.4,
        // its right one at 1.7. The second, with -0.5, has its left corner at 2.4 and its right at
        // 2.9.
        d.polygon({{g.x, y},
                   {g.x + g.w, y},
                   {g.x + g.w, y + g.h - std::max(0.f, g.slant)},
                   {g.x, y + g.h + std::min(0.f, g.slant)}},
                  hex(0x3D5C93));
        d.gradient(g.x + 0.05f, y, g.w * 0.45f, g.h * 0.9f, hex(0x5B87C4, 160), hex(0xE9A0A0, 90));
        // The lit floors end 0.6 below the full height, which is more than the deepest slant of
        // 0.5, so that no line sticks out above a cut roof.
        for (float yy = y + 0.2f; yy < y + g.h - 0.6f; yy += 0.22f)
            d.rect(g.x + 0.06f, yy, g.w - 0.12f, 0.03f, hex(0xFFD9A0, r.chance(0.4f) ? 200 : 60));
        d.circle({g.x + g.w / 2, y + g.h + 0.1f}, 0.04f, hex(0xFF5A4A));
    }

    // The tiered tower with its spire and star.
    const Color stone = hex(0x8A6E8E), side = hex(0x6B5376);
    d.rect(-2.5f, -1.5f, 1.3f, 1.4f, side);
    d.rect(1.2f, -1.5f, 1.3f, 1.4f, side);
    // Each tier starts where the one below ends: -1.5 + 1.9 = 0.4, then 1.25, 1.85 and 2.27, where
    // the spire begins. A change to one height means moving everything above it, with the window
    // grids further down.
    d.rect(-1.25f, -1.5f, 2.5f, 1.9f, stone);
    d.rect(-0.85f, 0.4f, 1.7f, 0.85f, stone);
    d.rect(-0.55f, 1.25f, 1.1f, 0.6f, stone);
    d.rect(-0.32f, 1.85f, 0.64f, 0.42f, stone);
    for (float x : {-1.25f, 0.65f}) d.rect(x, -1.5f, 0.6f, 1.9f, side);
    d.polygon({{-0.2f, 2.27f}, {0.2f, 2.27f}, {0.0f, 2.95f}}, hex(0xC9A55A));
    d.polygon(star({0, 3.05f}, 0.17f, 0.07f), hex(0xE2433A)).outlined(2 * kPx, hex(0xFFD27A));
    // One grid for each tier and side wing, set a little inside its wall. They come after the dark
    // edge strips, because the lowest grid lies over those too.
    windows(d, r, -1.2f, -1.4f, 2.4f, 1.7f, 0.1f, 0.14f, hex(0x4A3A5E), hex(0xFFD27A), 0.55f);
    windows(d, r, -0.8f, 0.45f, 1.6f, 0.75f, 0.09f, 0.13f, hex(0x4A3A5E), hex(0xFFD27A), 0.5f);
    windows(d, r, -0.5f, 1.3f, 1.0f, 0.5f, 0.08f, 0.12f, hex(0x4A3A5E), hex(0xFFD27A), 0.5f);
    windows(d, r, -2.45f, -1.4f, 1.2f, 1.2f, 0.1f, 0.14f, hex(0x4A3A5E), hex(0xFFD27A), 0.4f);
    windows(d, r, 1.25f, -1.4f, 1.2f, 1.2f, 0.1f, 0.14f, hex(0x4A3A5E), hex(0xFFD27A), 0.4f);

    // Embankment with lamps and the river.
    d.rect(kLeft, -1.75f, kWidth, 0.25f, hex(0x3B2E52));
    d.rect(kLeft, -1.56f, kWidth, 0.06f, hex(0x5E4A78));
    for (float x = -12.5f; x < kRight; x += 1.5f) {
        d.rect(x, -1.5f, 0.04f, 0.45f, hex(0x2A2040));
        // A wide faint disc for the light and a small bright one for the lamp, both on top of the
        // post, which ends at -1.05.
        d.circle({x + 0.02f, -1.02f}, 0.16f, hex(0xFFD27A, 60));
        d.circle({x + 0.02f, -1.02f}, 0.06f, hex(0xFFE6B0));
    }
    water(d, r, -1.75f, kBottom, hex(0x5A3F7A), hex(0x1F1A3E), hex(0xFFC88A, 120), 70);
    // The sun's path on the water, centred on the sun's own x of -3.4; move both together. The
    // bars narrow from 1.4 to 0.44, and the last ones vanish under the near embankment.
    for (int i = 0; i < 9; ++i) {
        float w = 1.4f - i * 0.12f;
        d.rect(-3.4f - w / 2 + r.range(-0.1f, 0.1f), -1.9f - i * 0.14f, w, 0.05f,
               hex(0xFFD59A, 170));
    }
    // Near embankment.
    d.rect(kLeft, -2.75f, kWidth, 0.15f, hex(0x2E2444));
    // The water was painted down to the bottom edge; this covers its lower part.
    band(d, -2.75f, kBottom, hex(0x3A2E50), hex(0x1E1830));
}

// A near suburban town among fields: panel houses, a water tower, cottages, poplars.
void blizkiy(Drawing& d) {
    Rng r(2);
    sky(d, {{kTop, hex(0x4C9EE0)}, {1.0f, hex(0x8CC8F0)}, {-0.6f, hex(0xD6EEF8)}});
    glowDisc(d, {-5.5f, 3.0f}, 0.45f, hex(0xFFF6C8), hex(0xFFF1A0));
    cloud(d, {-2.0f, 2.6f}, 0.8f, hex(0xFFFFFF, 235));
    cloud(d, {4.8f, 3.0f}, 1.0f, hex(0xFFFFFF, 235));
    cloud(d, {9.5f, 2.2f}, 0.6f, hex(0xFFFFFF, 220));
    cloud(d, {-9.5f, 2.0f}, 0.7f, hex(0xFFFFFF, 220));

    ridge(d, -0.5f, 0.7f, 3.0f, 21, hex(0x9CC6B0));
    ridge(d, -0.8f, 0.5f, 2.2f, 22, hex(0x7EB58A));

    // The town on the rise.
    const Color panel = hex(0xE9D8B8), glass = hex(0x7BA5C8), lit = hex(0xA8CDE8);
    // The town stands at -0.9 to -1.0, which is also where the fields begin, so the fields are
    // painted right up to its feet.
    for (float x : {1.0f, 2.7f, 4.4f}) block(d, r, x, -0.9f, 1.5f, 1.3f, panel, glass, lit, 0.3f);
    block(d, r, 6.2f, -0.9f, 1.0f, 2.0f, hex(0xDCC6A0), glass, lit, 0.3f);
    // Water tower.
    d.polygon({{-0.2f, -0.9f}, {0.2f, -0.9f}, {0.12f, 0.9f}, {-0.12f, 0.9f}}, hex(0xB5533C));
    d.roundRect(-0.45f, 0.9f, 0.9f, 0.55f, 0.1f, hex(0xC8623F));
    d.polygon({{-0.5f, 1.45f}, {0.5f, 1.45f}, {0, 1.8f}}, hex(0x7A3A2A));
    for (float x = -0.35f; x < 0.4f; x += 0.15f) d.rect(x, 1.0f, 0.05f, 0.35f, hex(0xA94E34));
    // Cottages.
    const Color roofs[] = {hex(0xC8553D), hex(0x4F7F5A), hex(0x8A4F7A), hex(0xC8553D)};
    const Color walls[] = {hex(0xF2E6C8), hex(0xE6C89A), hex(0xD8E2EA), hex(0xF0D2B0)};
    for (int i = 0; i < 6; ++i) {
        // Six cottages from -7.5 to -2.25. Walls and roofs repeat after four, and every second
        // house has a chimney.
        float x = -7.5f + i * 1.05f;
        house(d, x, -1.0f, 0.7f, 0.5f, walls[i % 4], roofs[i % 4], hex(0x6A9AC0), i % 2 == 0);
    }
    for (float x : {-8.3f, -2.2f, 0.6f, 7.6f, 8.4f}) {
        d.ellipse({x, -0.2f}, 0.2f, 0.9f, hex(0x3F7A3A));
        d.rect(x - 0.03f, -1.0f, 0.06f, 0.2f, hex(0x5A4030));
    }
    roundTree(d, -1.3f, -1.0f, 1.0f, hex(0x5FA04A));
    roundTree(d, 8.9f, -1.0f, 1.1f, hex(0x5FA04A));

    // Fields in strips towards us, with hedgerows between.
    const Color fields[] = {hex(0xE8CF6A), hex(0x9BCB5E), hex(0xC9A34E),
                            hex(0x7FB84E), hex(0xD9B85A), hex(0xA87A4A)};
    // The far edge of the row being painted. It moves down with each row and ends as the edge of
    // the road: the rows are 0.25, 0.37, 0.49 and 0.61 deep plus 0.03 each, so the street starts
    // at -1 - 1.84 = -2.84.
    float y = -1.0f;
    for (int row = 0; row < 4; ++row) {
        float h = 0.25f + row * 0.12f;
        for (float x = kLeft; x < kRight;) {
            // Fields widen row by row, up to 1.9 times, as the rows grow deeper; together this
            // makes the plain seem to come closer.
            float w = r.range(1.6f, 3.6f) * (1 + row * 0.3f);
            // The upper limit of 5.99 keeps the index at 5 or less, the last of the six colours.
            Color c = fields[int(r.range(0, 5.99f))];
            // The lower side is 0.15 wider at both ends. The next field is painted over the part
            // that sticks out, which leaves slanting borders and no gaps.
            d.polygon({{x, y}, {x + w, y}, {x + w + 0.15f, y - h}, {x - 0.15f, y - h}}, c);
            for (float s = y - 0.06f; s > y - h; s -= 0.07f + row * 0.02f)
                d.rect(x, s, w, 0.015f, c.darker(0.12f));
            x += w;
        }
        d.rect(kLeft, y - h - 0.03f, kWidth, 0.05f, hex(0x4F8A3A));
        y -= h + 0.03f;
    }
    // Painted after the fields so that the poles stand in them. At a span of 2.6 there are nine,
    // the last at 9.8, because the next would fall past 12.
    powerLine(d, -11.0f, 12.0f, -1.9f, 1.1f, 2.6f, hex(0x4A4A4A));
    // Country road.
    street(d, y, hex(0x7A7A78), hex(0xB0A890), hex(0xF2F2E8));
}

// The lake town at morning: a white church with gold domes on the far shore, its reflection in
// still water, a pier and reeds.
void ozerniy(Drawing& d) {
    Rng r(3);
    sky(d, {{kTop, hex(0x7DB8E0)}, {1.5f, hex(0xB8DCEC)}, {-0.2f, hex(0xF7DCC0)}});
    glowDisc(d, {-4.2f, 0.5f}, 0.55f, hex(0xFFF0D0), hex(0xFFD8A8));
    cloud(d, {3.5f, 2.8f}, 0.7f, hex(0xFFFFFF, 200));
    cloud(d, {-8.0f, 3.2f}, 0.5f, hex(0xFFFFFF, 180));

    ridge(d, -0.3f, 1.3f, 3.5f, 31, hex(0x8FAFC4));
    ridge(d, -0.3f, 0.6f, 2.0f, 32, hex(0x6F9A88));
    // Far shore: a band of trees and the town.
    d.rect(kLeft, -0.35f, kWidth, 0.15f, hex(0x5A8A6A));
    for (float x = kLeft; x < kRight; x += r.range(0.2f, 0.4f))
        d.circle({x, -0.2f}, r.range(0.12f, 0.22f), hex(0x4F7F5A));
    const Color walls[] = {hex(0xF4E4C4), hex(0xE8B890), hex(0xCFE0EA), hex(0xF0D0A0)};
    const Color roofs[] = {hex(0x9A4A3A), hex(0x4A6A8A), hex(0x7A5A3A)};
    for (int i = 0; i < 12; ++i) {
        // From the seventh house on the row jumps 3.6 to the right: the sixth is at -4.7, the
        // seventh at -0.48. The church is painted afterwards and stands in front of the row.
        float x = -7.8f + i * 0.62f + (i > 5 ? 3.6f : 0);
        house(d, x, -0.35f, 0.42f, 0.32f, walls[i % 4], roofs[i % 3], hex(0x7A9AB0));
    }

    // The church and its bell tower.
    const Color white = hex(0xF6F2EA), gold = hex(0xE8B440), shade = hex(0xD8D2C6);
    // Paints the church twice from one set of numbers: upright on its foot line sy, or upside down
    // and translucent for the reflection. The x values are fixed; only heights are mirrored.
    auto church = [&](float sy, bool reflected) {
        float s = reflected ? -1.0f : 1.0f;
        // Turns a height above the foot into a world y. For the reflection s is -1, so larger
        // heights go further down.
        auto Y = [&](float v) { return sy + s * v; };
        uint8_t a = reflected ? 90 : 255;
        d.polygon({{0.0f, Y(0)}, {1.6f, Y(0)}, {1.6f, Y(0.8f)}, {0.0f, Y(0.8f)}},
                  white.withAlpha(a));
        d.polygon({{1.6f, Y(0)}, {1.9f, Y(0)}, {1.9f, Y(0.7f)}, {1.6f, Y(0.8f)}},
                  shade.withAlpha(a));
        d.polygon({{0.5f, Y(0.8f)}, {1.1f, Y(0.8f)}, {1.1f, Y(1.25f)}, {0.5f, Y(1.25f)}},
                  white.withAlpha(a));
        d.ellipse({0.8f, Y(1.42f)}, 0.32f, 0.3f, gold.withAlpha(a));
        d.polygon({{0.55f, Y(1.5f)}, {1.05f, Y(1.5f)}, {0.8f, Y(1.95f)}}, gold.withAlpha(a));
        // A rect is given its lower edge, and mirroring swaps the two ends, so the smaller one is
        // taken. Upright on -0.15 the cross starts at 1.8; mirrored at -0.4 it starts at -2.65.
        d.rect(0.785f, std::min(Y(1.95f), Y(2.25f)), 0.03f, 0.3f, gold.withAlpha(a));
        for (float x : {0.2f, 1.4f}) {
            d.ellipse({x, Y(0.98f)}, 0.17f, 0.16f, gold.withAlpha(a));
            d.polygon({{x - 0.12f, Y(1.02f)}, {x + 0.12f, Y(1.02f)}, {x, Y(1.3f)}},
                      gold.withAlpha(a));
        }
        d.polygon({{-1.0f, Y(0)}, {-0.5f, Y(0)}, {-0.5f, Y(1.9f)}, {-1.0f, Y(1.9f)}},
                  white.withAlpha(a));
        d.polygon({{-1.05f, Y(1.9f)}, {-0.45f, Y(1.9f)}, {-0.75f, Y(2.6f)}}, hex(0x5A8A6A, a));
        d.rect(-0.77f, std::min(Y(2.6f), Y(2.85f)), 0.03f, 0.25f, gold.withAlpha(a));
        // The reflection leaves the windows out. They are given in world y and not through Y, so
        // they fit a church standing at -0.15.
        if (!reflected)
            for (float x : {0.3f, 0.75f, 1.2f})
                d.roundRect(x, 0.0f, 0.14f, 0.35f, 0.06f, hex(0x7A8AA0));
    };
    d.rect(-1.2f, -0.35f, 3.3f, 0.2f, hex(0x6F9A6A));
    // Before the water, so that the lake's edge cuts off the foot of the islet; the reflection has
    // to come after the water to show on it.
    church(-0.15f, false);

    // The lake.
    water(d, r, -0.35f, kBottom, hex(0xA9D2E4), hex(0x3E7CA2), hex(0xFFFFFF, 120), 60);
    // A faint green strip for the trees of the far shore mirrored in the water.
    d.rect(kLeft, -0.55f, kWidth, 0.2f, hex(0x4F7F5A, 70));
    church(-0.4f, true);
    // A sail.
    d.polygon({{-3.0f, -1.15f}, {-2.2f, -1.15f}, {-2.35f, -1.3f}, {-2.9f, -1.3f}}, hex(0x7A4A3A));
    d.polygon({{-2.6f, -1.12f}, {-2.6f, -0.35f}, {-2.15f, -1.12f}}, hex(0xFFFFFF));
    d.polygon({{-2.65f, -1.12f}, {-2.65f, -0.5f}, {-3.0f, -1.12f}}, hex(0xF0E2C0));
    // The pier with a boat.
    d.rect(3.5f, -1.55f, 5.0f, 0.12f, hex(0x8A6A48));
    // The piles end at -1.5, just inside the deck that starts at -1.55, so that they seem to carry
    // it.
    for (float x = 3.6f; x < 8.5f; x += 0.5f) d.rect(x, -2.1f, 0.07f, 0.6f, hex(0x5A4430));
    d.polygon({{5.2f, -1.95f}, {6.6f, -1.95f}, {6.9f, -1.7f}, {4.9f, -1.7f}}, hex(0x3F6A8A));
    d.rect(4.95f, -1.75f, 1.9f, 0.05f, hex(0xE8E2D0));
    for (float x : {-9.0f, -7.0f, 9.5f})
        bird(d, {x, 2.0f + r.range(-0.3f, 0.3f)}, 0.15f, hex(0x4A5A6A));
    // Near shore.
    profile(
        d, [](float x) { return -2.45f + 0.12f * std::sin(x * 0.7f); }, hex(0xC8B48A));
    // Reeds are kept to the two sides, leaving the middle from -4 to 8.5 open for the pier and the
    // reflection. Their foot of -2.5 is about the line of the near shore.
    reeds(d, r, -12.5f, -4.0f, -2.5f, 0.8f, hex(0x5A7A3A), hex(0x6A4A2A));
    reeds(d, r, 8.5f, 12.5f, -2.5f, 0.8f, hex(0x5A7A3A), hex(0x6A4A2A));
}

// The forest town: rows of pines, birches, a sawmill with its log piles and wooden houses.
void lesnoy(Drawing& d) {
    Rng r(4);
    sky(d, {{kTop, hex(0x8ACDE8)}, {0.5f, hex(0xCDEBF0)}, {-0.5f, hex(0xEAF6E4)}});
    cloud(d, {-3.5f, 2.9f}, 0.8f, hex(0xFFFFFF, 220));
    cloud(d, {6.0f, 2.5f}, 0.6f, hex(0xFFFFFF, 210));

    const Color rows[] = {hex(0xA9CFB4), hex(0x82B18F), hex(0x5A9168)};
    // Three rows from far to near: each base is 0.45 lower, the trees are 1, 1.35 and 1.7 times as
    // large, and the green gets darker.
    for (int row = 0; row < 3; ++row) {
        float base = 0.2f - row * 0.45f;
        // The trees below compute their ground with the same base, amplitude 0.3, scale 2.5 and
        // seed 41 + row. Change the numbers in both places.
        ridge(d, base - 0.2f, 0.3f, 2.5f, 41 + row, rows[row]);
        for (float x = kLeft; x < kRight; x += r.range(0.18f, 0.34f) + row * 0.06f) {
            float h = r.range(0.8f, 1.3f) * (1 + row * 0.35f);
            // Sunk into the ridge so that the lowest branches meet the ground.
            float ground = base - 0.2f + 0.3f * fbm(x / 2.5f + 40, 41 + row);
            // The lowest branches start 0.12 * h above the foot, so sinking the tree by 0.14 * h
            // puts them 0.02 * h under the ground line. The trunk has the row's colour, which
            // makes the trees one silhouette.
            pine(d, x, ground - 0.14f * h, h, rows[row], rows[row]);
        }
    }

    // The clearing with the town.
    profile(
        d, [](float x) { return -1.35f + 0.08f * std::sin(x * 0.5f); }, hex(0x8CC06A));
    // Sawmill: long shed, chimney with smoke, log piles.
    d.rect(1.0f, -1.35f, 3.6f, 0.9f, hex(0x9A6A44));
    d.polygon({{0.8f, -0.45f}, {4.8f, -0.45f}, {4.3f, 0.1f}, {1.3f, 0.1f}}, hex(0x5A6A7A));
    for (float x = 1.2f; x < 4.5f; x += 0.3f) d.rect(x, -1.35f, 0.03f, 0.9f, hex(0x7A5234));
    d.rect(1.9f, -1.35f, 0.7f, 0.6f, hex(0x3A2A1E));
    d.rect(3.8f, -0.45f, 0.22f, 1.2f, hex(0x6A4A3A));
    // The chimney is 3.8 to 4.02 wide and ends at 0.75, so the smoke starts over its middle, a
    // little above the top.
    smoke(d, {3.91f, 0.85f}, 1.2f, hex(0xF4F4F4, 200), 0.45f);
    // A pile with `count` logs in the lowest row and one fewer in each row above: 4 gives 4 + 3 +
    // 2 + 1 = 10 logs.
    auto logs = [&](float x, float y, int count) {
        for (int row = 0; row < count; ++row)
            for (int i = 0; i < count - row; ++i) {
                // Each row moves half a spacing to the right and up by 0.17, slightly less than a
                // log's diameter of 0.18, so that the logs rest in the hollows of the row below.
                Vec2 c{x + i * 0.2f + row * 0.1f, y + 0.09f + row * 0.17f};
                d.circle(c, 0.09f, hex(0xC89A64)).outlined(2 * kPx, hex(0x7A5234));
                d.circle(c, 0.035f, hex(0x9A6A44));
            }
    };
    logs(5.0f, -1.4f, 4);
    logs(-0.4f, -1.4f, 3);
    // Wooden houses.
    const Color roofs[] = {hex(0x4F7A4A), hex(0xA84A3A), hex(0x6A5A8A)};
    for (int i = 0; i < 4; ++i)
        izba(d, -6.8f + i * 1.4f, -1.45f, 0.9f, 0.6f, hex(0xA8743F), roofs[i % 3], hex(0xBFDDF0));
    smoke(d, {-6.2f, -0.3f}, 0.8f, hex(0xFFFFFF, 170));

    // Birches and firs in front, the forest road.
    for (float x = -12.5f; x < kRight; x += r.range(0.6f, 1.1f)) {
        // In front of the town seven trees in ten are left out to keep it visible. `continue`
        // still runs the loop's step, so x moves on. Outside that stretch the chance is not drawn
        // at all.
        if (x > -7.5f && x < 7.5f && r.chance(0.7f)) continue;
        if (r.chance(0.5f)) {
            birch(d, x, -2.1f, r.range(1.6f, 2.2f), hex(0x7FC05A));
        } else {
            pine(d, x, -2.1f, r.range(1.8f, 2.6f), hex(0x2F6A42), hex(0x4A3426), 4);
        }
    }
    // The dash colour has alpha 0, because a forest road has no painted centre line.
    street(d, -2.1f, hex(0x8A7A62), hex(0x6A8A4A), hex(0xC8B890, 0));
    for (int i = 0; i < 40; ++i)
        d.circle({r.range(kLeft, kRight), r.range(-2.1f, -2.7f)}, 0.03f, hex(0x6A5A44));
}

// The mountain town: snowy peaks, a cable car, chalets on the slope.
void gorniy(Drawing& d) {
    Rng r(5);
    sky(d, {{kTop, hex(0x2F6CC0)}, {1.0f, hex(0x7FB0E0)}, {-0.5f, hex(0xCFE4F4)}});
    cloud(d, {-6.0f, 3.2f}, 0.6f, hex(0xFFFFFF, 200));
    cloud(d, {7.5f, 3.4f}, 0.5f, hex(0xFFFFFF, 180));

    const Color far = hex(0xA4B8D6), farShade = hex(0x8CA2C4);
    // Eleven pale peaks in a row behind the four large ones, which come later and cover them.
    for (float x = -12.0f; x < 13.0f; x += 2.3f)
        peak(d, r, x + r.range(-0.5f, 0.5f), -0.5f, r.range(2.0f, 3.0f), r.range(1.6f, 2.2f), far,
             farShade, 0.35f, hex(0xF0F5FA));
    // The main peak: its summit is at -0.8 + 4.0 = 3.2 above x = -2.5. The cable car's upper end
    // is placed on its right flank.
    peak(d, r, -2.5f, -0.8f, 4.0f, 3.2f, hex(0x6E7F9E), hex(0x5A6A88), 0.42f);
    peak(d, r, 4.2f, -0.8f, 3.4f, 2.8f, hex(0x74859F), hex(0x5E6E8A), 0.4f);
    peak(d, r, -8.8f, -0.8f, 2.8f, 2.6f, hex(0x74859F), hex(0x5E6E8A), 0.38f);
    peak(d, r, 9.8f, -0.8f, 2.6f, 2.4f, hex(0x6E7F9E), hex(0x5A6A88), 0.36f);

    // Forested slopes.
    ridge(d, -1.3f, 0.9f, 2.0f, 51, hex(0x4F6E5A));
    for (float x = kLeft; x < kRight; x += r.range(0.2f, 0.35f)) {
        // The same formula as the ridge above, with base -1.3, amplitude 0.9, scale 2 and seed 51,
        // so the trees follow its line.
        float y = -1.3f + 0.9f * fbm(x / 2.0f + 40, 51);
        pine(d, x, y - 0.15f, r.range(0.4f, 0.7f), hex(0x2F4E3E), hex(0x2F4E3E));
    }

    // Cable car up to the big peak.
    const Vec2 a{8.5f, -1.0f}, b{-1.4f, 1.9f};
    line(d, a, b, 2, hex(0x2A2A30));
    line(d, {a.x, a.y - 0.08f}, {b.x, b.y - 0.08f}, 1.5f, hex(0x2A2A30));
    // t is the share of the way from the valley up. At 0.3 the cabin hangs from (5.53, -0.13),
    // with its roof about 0.3 below the cable.
    for (float t : {0.3f, 0.68f}) {
        Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        line(d, p, {p.x, p.y - 0.3f}, 2, hex(0x2A2A30));
        d.roundRect(p.x - 0.2f, p.y - 0.62f, 0.4f, 0.34f, 0.06f, hex(0xD8403A));
        d.rect(p.x - 0.15f, p.y - 0.45f, 0.3f, 0.12f, hex(0xCFE8F8));
    }
    // The valley station is painted after the cable, so it hides the cable's lower end at (8.5,
    // -1).
    d.rect(8.2f, -1.6f, 0.6f, 0.7f, hex(0x6A5A4A));
    d.polygon({{8.0f, -0.9f}, {9.0f, -0.9f}, {8.5f, -0.6f}}, hex(0x4A3A2E));

    // Chalets in the valley.
    profile(
        d, [](float x) { return -1.7f + 0.25f * std::sin(x * 0.35f + 1); }, hex(0x7FA05A));
    for (int i = 0; i < 7; ++i) {
        float x = -6.5f + i * 1.6f + r.range(-0.2f, 0.2f);
        // The height of the valley floor at this x, as in the profile above, less 0.05 so that no
        // chalet floats.
        float y = -1.7f + 0.25f * std::sin(x * 0.35f + 1) - 0.05f;
        d.rect(x, y, 0.8f, 0.55f, hex(0xF2E6D0));
        d.rect(x, y + 0.3f, 0.8f, 0.25f, hex(0x8A5A3A));
        d.polygon({{x - 0.2f, y + 0.55f}, {x + 1.0f, y + 0.55f}, {x + 0.4f, y + 1.05f}},
                  hex(0x5A3A2E));
        // A thin strip of snow along the left slope of the roof alone.
        d.polygon({{x - 0.2f, y + 0.55f},
                   {x + 0.4f, y + 1.05f},
                   {x + 0.4f, y + 0.95f},
                   {x - 0.08f, y + 0.55f}},
                  hex(0xF4F8FC));
        d.rect(x + 0.15f, y + 0.08f, 0.2f, 0.18f, hex(0xFFD27A));
    }
    // The large near trees stand only beyond 7 on either side, so that the chalets stay in view.
    for (float x = -12.5f; x < kRight; x += r.range(0.5f, 1.2f))
        if (std::abs(x) > 7.0f) pine(d, x, -2.0f, r.range(1.2f, 1.8f), hex(0x2A4A38));
    street(d, -2.1f, hex(0x5E6068), hex(0x9AA0A8), hex(0xF2F2E8));
}

// The far east at sunrise: a red sun on the sea, smoking volcano cones, a bridge over the bay
// and bright houses on the hills.
void dalyniy(Drawing& d) {
    Rng r(6);
    sky(d, {{kTop, hex(0x2A2458)},
            {2.0f, hex(0x6A3A78)},
            {0.6f, hex(0xD8587A)},
            {-0.5f, hex(0xFFA86A)}});
    // The sun's centre is on the horizon at -0.5. The sea, painted later from that line down,
    // covers its lower half.
    glowDisc(d, {-2.0f, -0.5f}, 1.3f, hex(0xFF6A48), hex(0xFF8A5A));
    cloud(d, {4.0f, 2.6f}, 0.8f, hex(0xF08A9A, 120));
    cloud(d, {-8.0f, 2.2f}, 0.9f, hex(0xE0709A, 110));

    // Volcanoes.
    auto cone = [&](float x, float h, float w, Color c) {
        // w is the half width at the foot on the horizon, h the height. The summit is cut flat,
        // 0.5 wide, for the crater.
        d.polygon({{x - w, -0.5f}, {x - 0.25f, -0.5f + h}, {x + 0.25f, -0.5f + h}, {x + w, -0.5f}},
                  c);
        // The snow runs along the crater's edge and ends in a ragged line at 72% to 82% of the
        // height.
        d.polygon({{x - 0.25f, -0.5f + h},
                   {x + 0.25f, -0.5f + h},
                   {x + 0.6f, -0.5f + h * 0.75f},
                   {x + 0.2f, -0.5f + h * 0.82f},
                   {x - 0.1f, -0.5f + h * 0.72f},
                   {x - 0.55f, -0.5f + h * 0.78f}},
                  hex(0xF4D8E0));
    };
    cone(8.0f, 2.4f, 3.4f, hex(0x6A4A7E));
    cone(4.2f, 3.2f, 3.8f, hex(0x573C6E));
    // The nearer cone's crater is at -0.5 + 3.2 = 2.7, so the smoke begins just above it.
    smoke(d, {4.3f, 2.75f}, 1.1f, hex(0x9A8AA8, 150), 0.45f);

    // The sea with the sun's path.
    water(d, r, -0.5f, kBottom, hex(0xE98A82), hex(0x3A3068), hex(0xFFC8A0, 120), 50);
    // The reflection of the sun, centred on its x of -2; the bars narrow from 2.2 to 0.58 as they
    // come nearer.
    for (int i = 0; i < 10; ++i) {
        float w = 2.2f - i * 0.18f;
        d.rect(-2.0f - w / 2 + r.range(-0.15f, 0.15f), -0.65f - i * 0.16f, w, 0.06f,
               hex(0xFF9A6A, 200));
    }
    // The hill of the town, the blocks in bright paint.
    auto hill = [](float x) { return 1.2f - 0.03f * (x + 10) * (x + 10); };
    profile(d, hill, hex(0x3A2C52), kBottom, kLeft, -2.4f);
    const Color paints[] = {hex(0xF2C6A0), hex(0xE89A9A), hex(0x9AC6E8), hex(0xF2E09A),
                            hex(0xB8E0B0)};
    for (int i = 0; i < 10; ++i) {
        float x = -12.8f + i * 0.95f;
        float ground = hill(x + 0.4f);
        // Leaves out blocks where the slope has come down to the water. With ten blocks the last
        // has its middle at -3.85, where the hill is still 0.07 high, so this matters only if the
        // row grows.
        if (ground < 0.0f) continue;
        // The foot is set 0.25 below the ground under the block's middle, since a flat foot on a
        // slope would otherwise hang free on the downhill side.
        block(d, r, x, ground - 0.25f, 0.8f, r.range(0.6f, 1.2f), paints[i % 5], hex(0x4A3A5A),
              hex(0xFFE0A0), 0.4f, 0.09f, 0.12f);
    }
    profile(
        d, [&](float x) { return hill(x) - 0.75f; }, hex(0x2E2444), kBottom, kLeft, -2.9f);
    for (int i = 0; i < 9; ++i) {
        float x = -12.4f + i * 1.05f;
        float ground = hill(x + 0.4f) - 0.75f;
        // The same limit for the front row, whose ground is 0.75 lower.
        if (ground < -0.9f) continue;
        // The paints are shifted by two places so that the front row does not repeat the colours
        // of the row behind it.
        block(d, r, x, ground - 0.2f, 0.85f, r.range(0.5f, 0.9f), paints[(i + 2) % 5],
              hex(0x4A3A5A), hex(0xFFE0A0), 0.5f, 0.09f, 0.12f);
    }
    // The cable-stayed bridge over the bay.
    const float deck = -0.15f;
    d.rect(-4.0f, deck - 0.12f, 14.0f, 0.12f, hex(0x2E2440));
    d.rect(-4.0f, deck, 14.0f, 0.04f, hex(0xF4D0B0));
    for (float px : {0.8f, 6.4f}) {
        // Two legs lean towards each other from below the deck and meet under the cap at 2.0.
        d.polygon({{px - 0.45f, -1.2f}, {px - 0.3f, -1.2f}, {px - 0.02f, 2.2f}, {px - 0.12f, 2.2f}},
                  hex(0x2E2440));
        d.polygon({{px + 0.3f, -1.2f}, {px + 0.45f, -1.2f}, {px + 0.12f, 2.2f}, {px + 0.02f, 2.2f}},
                  hex(0x2E2440));
        d.rect(px - 0.1f, 2.0f, 0.2f, 0.3f, hex(0x2E2440));
        // Seven cables to each side, reaching 0.35 to 2.45 from the pylon. The pylons are 5.6
        // apart, so the two fans leave 0.7 of bare deck between them. Cables fixed lower on the
        // pylon reach further out.
        for (int i = 1; i <= 7; ++i) {
            float off = 0.35f * i;
            line(d, {px, 2.0f - i * 0.12f}, {px - off, deck}, 1.2f, hex(0xF8E2D0, 200));
            line(d, {px, 2.0f - i * 0.12f}, {px + off, deck}, 1.2f, hex(0xF8E2D0, 200));
        }
        d.circle({px, 2.35f}, 0.05f, hex(0xFF4A3A));
    }
    for (float x = -3.8f; x < 10.0f; x += 0.5f) d.circle({x, deck + 0.1f}, 0.025f, hex(0xFFE6A0));
    for (float x : {-6.0f, -5.2f, 9.0f})
        bird(d, {x, 1.4f + r.range(-0.3f, 0.3f)}, 0.14f, hex(0x2E2440));
    // Near shore.
    profile(
        d, [](float x) { return -2.5f + 0.15f * std::sin(x * 0.9f); }, hex(0x2E2440));
}

// The north in snow: a polar night with the northern lights, painted blocks, steaming stacks.
void severniy(Drawing& d) {
    Rng r(7);
    sky(d, {{kTop, hex(0x081030)}, {1.5f, hex(0x14285A)}, {-0.8f, hex(0x3A6688)}});
    for (int i = 0; i < 120; ++i)
        d.circle({r.range(kLeft, kRight), r.range(0.0f, kTop)}, r.range(0.008f, 0.03f),
                 hex(0xFFFFFF, uint8_t(r.range(70, 230))));
    // Northern lights: ribbons with streaks.
    struct Ribbon {
        // y is the height the lower edge swings around, amp how far it swings, and phase shifts
        // the wave so that the three ribbons do not run in step.
        float y, amp, phase;
        Color c;
    };
    for (Ribbon rb :
         {Ribbon{2.6f, 0.5f, 0.0f, hex(0x5CF2A8, 70)}, Ribbon{2.1f, 0.4f, 1.3f, hex(0x4AD8C8, 60)},
          Ribbon{3.1f, 0.3f, 2.1f, hex(0x9A7AF0, 45)}}) {
        std::vector<Vec2> top, bottom;
        for (float x = kLeft; x <= kRight; x += 0.4f) {
            // The upper edge follows the lower one with a quicker wave of its own, so the ribbon's
            // height varies between 0.3 and 0.7.
            float y = rb.y + rb.amp * std::sin(x * 0.35f + rb.phase);
            top.push_back({x, y + 0.5f + 0.2f * std::sin(x * 0.9f + rb.phase)});
            bottom.push_back({x, y});
        }
        // Painted as separate quads between neighbouring points. The two lists grow together, so
        // one index serves both.
        for (size_t i = 0; i + 1 < top.size(); ++i) {
            d.polygon({bottom[i], bottom[i + 1], top[i + 1], top[i]}, rb.c);
            if (i % 2 == 0)
                line(d, bottom[i], {top[i].x, top[i].y + 0.4f}, 2, rb.c.withAlpha(rb.c.a / 2));
        }
    }
    d.circle({8.5f, 3.4f}, 0.4f, hex(0xF4F0DC));
    // A disc in the colour of the night sky, slightly smaller and shifted up and right, leaves a
    // crescent of the moon. If the sky changes here, this colour must change with it.
    d.circle({8.68f, 3.52f}, 0.36f, hex(0x0C1838));

    ridge(d, -0.6f, 0.9f, 3.0f, 71, hex(0xA8C0D8));
    ridge(d, -0.9f, 0.5f, 2.0f, 72, hex(0xCADCEA));
    // A power station's stacks with steam.
    for (float x : {6.5f, 7.3f}) {
        d.polygon({{x - 0.2f, -0.9f}, {x + 0.2f, -0.9f}, {x + 0.12f, 1.3f}, {x - 0.12f, 1.3f}},
                  hex(0x8A94A8));
        for (float y = -0.5f; y < 1.2f; y += 0.5f)
            d.rect(x - 0.16f, y, 0.32f, 0.12f, hex(0xC04A4A));
        // The steam starts over the mouth of the stack, whose top is at 1.3.
        smoke(d, {x, 1.45f}, 1.4f, hex(0xE8EEF6, 170), 0.5f);
    }
    // Painted blocks with snow on their roofs.
    const Color paints[] = {hex(0xC0504D), hex(0xE0B040), hex(0x4F7FBF), hex(0x5FA88A)};
    for (int i = 0; i < 7; ++i) {
        float x = -6.0f + i * 1.55f;
        // Keeps the row clear of the two stacks. Seven blocks end at x = 3.3, so it takes effect
        // only if the row is made longer; it comes before the height is drawn, so a skipped place
        // uses no draw.
        if (x > 5.5f && x < 8.0f) continue;
        float h = r.range(1.0f, 1.8f);
        block(d, r, x, -1.1f, 1.3f, h, paints[i % 4], hex(0x2A3450), hex(0xFFD890), 0.6f);
        // The snow is a little wider than the block and lies on its roof line, over the ledge that
        // block() painted there.
        d.roundRect(x - 0.06f, -1.1f + h, 1.42f, 0.12f, 0.05f, hex(0xF4F8FC));
    }
    // Snowy ground with drifts and snow-laden firs.
    profile(
        d, [](float x) { return -1.2f + 0.1f * std::sin(x * 0.8f); }, hex(0xE4EEF6));
    // The firs stand to the sides of the blocks. Their foot of -1.3 is the lowest point of the
    // snowy ground behind them, so none hangs in the air.
    for (float x = -12.5f; x < kRight; x += r.range(0.5f, 1.0f))
        if (x < -6.3f || x > 8.5f)
            pine(d, x, -1.3f, r.range(1.2f, 1.9f), hex(0x1F4A4A), hex(0x3A2A20), 4, hex(0xF4F8FC));
    profile(
        d, [](float x) { return -2.0f + 0.2f * std::sin(x * 0.6f + 2); }, hex(0xF6FAFD));
    profile(
        d, [](float x) { return -2.5f + 0.15f * std::sin(x * 0.9f); }, hex(0xD6E4F0));
    // The falling snow comes last, so that flakes pass in front of everything.
    for (int i = 0; i < 90; ++i)
        d.circle({r.range(kLeft, kRight), r.range(-2.5f, kTop)}, r.range(0.015f, 0.04f),
                 hex(0xFFFFFF, 200));
}

// The wasteland: dust, a dead factory with a broken stack, a rusty tank, a dead tree.
void pustosh(Drawing& d) {
    Rng r(8);
    sky(d, {{kTop, hex(0xB8945E)}, {1.0f, hex(0xD8B880)}, {-0.6f, hex(0xEAD8AA)}});
    glowDisc(d, {2.5f, 2.6f}, 0.6f, hex(0xFFF2C8, 220), hex(0xFFE6A8));
    d.rect(kLeft, 1.0f, kWidth, 0.1f, hex(0xE8D0A0, 90));
    d.rect(kLeft, 0.3f, kWidth, 0.16f, hex(0xE8D0A0, 70));

    // Far flat-topped hills.
    profile(
        d,
        [](float x) {
            // Repeats every 7 units: for 3.5 of them the hill is at its full height, for the rest
            // it is low. At x = -10, 30 - 20 = 10 leaves 3 and gives a table top; at x = -6, 14
            // leaves 0 and gives a gap. Adding 20 keeps the value positive across the view.
            float m = std::fmod(std::abs(x + 20), 7.0f);
            return -0.6f + (m > 2 && m < 5.5f ? 0.7f : 0.1f) + 0.05f * std::sin(x * 3);
        },
        hex(0xC49A68));
    ridge(d, -0.9f, 0.3f, 3.0f, 81, hex(0xB88A58));

    // The factory.
    const Color brick = hex(0x7A4E3A), brickDark = hex(0x5A382A), hole = hex(0x2E2218);
    d.rect(1.5f, -1.0f, 3.6f, 1.3f, brick);
    d.polygon({{1.5f, 0.3f},
               {2.4f, 0.3f},
               {2.9f, 0.7f},
               {3.2f, 0.45f},
               {3.8f, 0.7f},
               {4.3f, 0.5f},
               {5.1f, 0.3f}},
              brick);
    for (int i = 0; i < 5; ++i) {
        float x = 1.75f + i * 0.65f;
        d.roundRect(x, -0.6f, 0.38f, 0.6f, 0.15f, hole);
        // The second and fourth windows are partly filled by a triangle in the wall's colour,
        // which reads as broken masonry.
        if (i % 2) d.polygon({{x, -0.6f}, {x + 0.38f, -0.6f}, {x + 0.1f, -0.3f}}, brick);
    }
    d.polygon(
        {{5.6f, -1.0f}, {6.1f, -1.0f}, {5.98f, 2.1f}, {5.85f, 2.3f}, {5.78f, 2.0f}, {5.72f, 2.2f}},
        brickDark);
    for (float y = -0.6f; y < 2.0f; y += 0.45f) d.rect(5.62f, y, 0.45f, 0.05f, brick);
    // Rusty tank on legs.
    for (float x : {-3.4f, -2.4f})
        line(d, {x, -1.0f}, {x + (x < -3 ? 0.3f : -0.3f), 0.6f}, 4, hex(0x5A3A2A));
    line(d, {-3.3f, -0.3f}, {-2.5f, 0.2f}, 2.5f, hex(0x5A3A2A));
    line(d, {-2.5f, -0.3f}, {-3.3f, 0.2f}, 2.5f, hex(0x5A3A2A));
    // The tank comes after the legs and braces, so that it covers the ends that meet it at 0.6.
    d.roundRect(-3.6f, 0.6f, 1.4f, 0.9f, 0.2f, hex(0x9A5A34));
    d.rect(-3.6f, 0.9f, 1.4f, 0.08f, hex(0x7A4428));
    d.circle({-2.6f, 1.2f}, 0.12f, hex(0x6A3A22));
    // Ruined houses.
    for (float x : {-7.0f, -5.6f, 8.0f}) {
        d.rect(x, -1.0f, 1.0f, 0.6f, hex(0xA88A6A));
        d.polygon({{x - 0.1f, -0.4f}, {x + 0.6f, -0.4f}, {x + 0.25f, -0.1f}}, hex(0x6A5A4A));
        d.rect(x + 0.2f, -0.8f, 0.22f, 0.28f, hole);
        d.polygon({{x + 0.6f, -0.4f}, {x + 1.0f, -0.4f}, {x + 1.0f, -0.55f}}, hex(0x8A6A4A));
    }
    // Leaning poles with a broken wire.
    for (int i = 0; i < 4; ++i) {
        // Poles lean right and left in turn; the crossbar is placed by the same lean, so it stays
        // on the pole's tip.
        float x = -11.5f + i * 2.8f, lean = (i % 2 ? 0.25f : -0.15f);
        line(d, {x, -1.3f}, {x + lean, 0.2f}, 3, hex(0x4A3628));
        line(d, {x + lean - 0.2f, 0.1f}, {x + lean + 0.2f, 0.12f}, 3, hex(0x4A3628));
    }
    // Starts at the first pole's crossbar, -11.5 - 0.15 = -11.65, and ends in the air at -9.3,
    // short of the second pole, whose tip is at -8.45.
    line(d, {-11.65f, 0.1f}, {-9.3f, -0.3f}, 1.2f, hex(0x3A2A20));

    // Cracked ground, dunes, a dead tree and tumbleweed.
    profile(
        d, [](float x) { return -1.2f + 0.05f * std::sin(x * 1.3f); }, hex(0xCBA86E));
    // Each crack is two short strokes, the second starting where the first ended. The dunes are
    // painted afterwards and cover the cracks beneath them.
    for (int i = 0; i < 26; ++i) {
        Vec2 a{r.range(kLeft, kRight), r.range(-2.6f, -1.3f)};
        Vec2 b{a.x + r.range(0.2f, 0.6f), a.y + r.range(-0.1f, 0.1f)};
        line(d, a, b, 1.5f, hex(0x8A6A44));
        line(d, b, {b.x + r.range(0.1f, 0.3f), b.y + r.range(-0.12f, 0.12f)}, 1.2f, hex(0x8A6A44));
    }
    d.ellipse({-5.0f, -2.2f}, 3.2f, 0.55f, hex(0xDCBC80));
    d.ellipse({7.0f, -2.4f}, 3.8f, 0.6f, hex(0xD8B478));
    const Color dead = hex(0x4A3628);
    d.polygon({{-9.6f, -1.9f}, {-9.3f, -1.9f}, {-9.38f, -0.2f}, {-9.5f, -0.2f}}, dead);
    line(d, {-9.45f, -0.8f}, {-10.3f, 0.1f}, 5, dead);
    line(d, {-10.0f, -0.2f}, {-10.2f, 0.5f}, 3, dead);
    line(d, {-9.42f, -0.5f}, {-8.7f, 0.4f}, 4, dead);
    line(d, {-8.9f, 0.15f}, {-8.5f, 0.3f}, 2.5f, dead);
    line(d, {-9.44f, -0.2f}, {-9.6f, 0.6f}, 3, dead);
    for (Vec2 c : {Vec2{2.0f, -2.0f}, Vec2{-1.5f, -2.45f}}) {
        // The fill has alpha 0, so only the outline shows and the ground is seen through the
        // tumbleweed.
        d.circle(c, 0.28f, hex(0x9A7A4A, 0)).outlined(2 * kPx, hex(0x7A5A34));
        line(d, {c.x - 0.22f, c.y - 0.1f}, {c.x + 0.2f, c.y + 0.15f}, 1.5f, hex(0x7A5A34));
        line(d, {c.x - 0.1f, c.y + 0.22f}, {c.x + 0.12f, c.y - 0.2f}, 1.5f, hex(0x7A5A34));
    }
}

// The swamps: mist, still black water, dead trees, reeds, a hut on stilts and a boardwalk.
void bolota(Drawing& d) {
    Rng r(9);
    sky(d, {{kTop, hex(0x8FA690)}, {0.8f, hex(0xBCC8AE)}, {-0.6f, hex(0xD8DEC4)}});
    glowDisc(d, {-3.0f, 2.2f}, 0.5f, hex(0xF4F2DC, 200), hex(0xF0F0D0));
    ridge(d, -0.4f, 0.7f, 2.0f, 91, hex(0x9FB09A));
    // Pale trees on the ridge just painted, with its amplitude 0.7, scale 2 and seed 91. Sinking
    // them by 0.14 * h hides the bare trunk.
    for (float x = kLeft; x < kRight; x += r.range(0.2f, 0.4f)) {
        float h = r.range(0.5f, 0.9f);
        pine(d, x, -0.4f + 0.7f * fbm(x / 2.0f + 40, 91) - 0.14f * h, h, hex(0x8A9E88),
             hex(0x8A9E88));
    }
    d.rect(kLeft, -0.3f, kWidth, 0.35f, hex(0xE4E8D8, 110));

    // Water with hummocks.
    water(d, r, -0.7f, kBottom, hex(0x6F8A6A), hex(0x2E3E2E), hex(0xC8D4B0, 90), 45);
    // Nine hummocks, 2.9 apart before the random shift. Their reeds spread 0.4 to each side, less
    // than the smallest half width of 0.6, so they do not start in open water.
    for (int i = 0; i < 9; ++i) {
        float x = -11.5f + i * 2.9f + r.range(-0.4f, 0.4f);
        float y = r.range(-1.9f, -0.9f);
        d.ellipse({x, y}, r.range(0.6f, 1.2f), 0.22f, hex(0x6A8A44));
        reeds(d, r, x - 0.4f, x + 0.4f, y + 0.05f, 0.5f, hex(0x7A8A3A), hex(0x5A3A22));
    }
    // Dead trees.
    const Color wood = hex(0x5A5448);
    // Branches are placed as shares of h and so grow with the tree; the trunk's width, the strokes
    // and the patch of moss keep their size.
    auto deadTree = [&](float x, float y, float h) {
        d.polygon({{x - 0.08f, y}, {x + 0.08f, y}, {x + 0.03f, y + h}, {x - 0.03f, y + h}}, wood);
        line(d, {x, y + h * 0.55f}, {x - h * 0.3f, y + h * 0.85f}, 3, wood);
        line(d, {x, y + h * 0.7f}, {x + h * 0.28f, y + h * 0.95f}, 2.5f, wood);
        line(d, {x - h * 0.2f, y + h * 0.75f}, {x - h * 0.32f, y + h * 0.72f}, 2, wood);
        d.ellipse({x - h * 0.15f, y + h * 0.68f}, 0.12f, 0.05f, hex(0x7A8A4A, 200));
    };
    deadTree(-8.0f, -1.2f, 2.4f);
    deadTree(-5.2f, -0.9f, 1.6f);
    deadTree(5.5f, -1.0f, 2.0f);
    deadTree(9.5f, -1.4f, 2.8f);

    // The hut on stilts and its boardwalk.
    for (float x : {0.4f, 1.0f, 1.6f, 2.2f}) d.rect(x, -1.4f, 0.06f, 0.9f, hex(0x4A3A2A));
    // The stilts end at -0.5, inside this platform, and its top at -0.55 + 0.1 = -0.45 is the
    // floor line given to the hut.
    d.rect(0.2f, -0.55f, 2.3f, 0.1f, hex(0x6A5438));
    izba(d, 0.5f, -0.45f, 1.7f, 0.8f, hex(0x7A6448), hex(0x4A5A3A), hex(0xFFD27A));
    smoke(d, {1.7f, 0.9f}, 0.8f, hex(0xE8ECE0, 140));
    d.rect(-4.0f, -1.58f, 4.3f, 0.08f, hex(0x7A6448));
    for (float x = -3.9f; x < 0.3f; x += 0.3f) {
        d.rect(x, -1.58f, 0.02f, 0.08f, hex(0x4A3A2A));
        if (int(x * 10) % 3 == 0) d.rect(x, -1.9f, 0.05f, 0.32f, hex(0x4A3A2A));
    }
    // Lily pads and fog.
    for (int i = 0; i < 22; ++i) {
        Vec2 c{r.range(kLeft, kRight), r.range(-2.6f, -1.6f)};
        d.ellipse(c, 0.16f, 0.05f, hex(0x5A8A3A));
        // About one lily pad in four carries a flower.
        if (r.chance(0.25f)) d.circle({c.x, c.y + 0.04f}, 0.035f, hex(0xF4E8F0));
    }
    // Two veils of fog over the water, the trees' feet and the hut's stilts. The reeds at the
    // sides come later and stay sharp, which brings them nearer.
    d.rect(kLeft, -1.3f, kWidth, 0.25f, hex(0xE4E8D8, 70));
    d.rect(kLeft, -2.2f, kWidth, 0.3f, hex(0xE4E8D8, 50));
    reeds(d, r, -12.8f, -9.0f, -2.8f, 1.1f, hex(0x5A6A2A), hex(0x4A2A18));
    reeds(d, r, 7.5f, 12.8f, -2.8f, 1.1f, hex(0x5A6A2A), hex(0x4A2A18));
    for (int i = 0; i < 14; ++i)
        d.circle({r.range(-8, 8), r.range(-2.0f, 0.5f)}, 0.03f, hex(0xFFF2A0, 200));
}

// The coast: a striped lighthouse on the rocks, the port's cranes and containers, white houses.
void pribreghniy(Drawing& d) {
    Rng r(10);
    sky(d, {{kTop, hex(0x3DA6E4)}, {1.2f, hex(0x8ACDF0)}, {-0.2f, hex(0xD4F0FA)}});
    glowDisc(d, {6.5f, 3.1f}, 0.45f, hex(0xFFFBE0), hex(0xFFF4B0));
    cloud(d, {-5.5f, 2.8f}, 0.9f, hex(0xFFFFFF, 235));
    cloud(d, {2.0f, 3.3f}, 0.6f, hex(0xFFFFFF, 220));

    // The sea.
    water(d, r, -0.2f, kBottom, hex(0x5FBCE2), hex(0x1A6CA8), hex(0xFFFFFF, 150), 70);
    d.polygon({{-1.6f, -0.3f}, {-0.9f, -0.3f}, {-1.0f, -0.4f}, {-1.5f, -0.4f}}, hex(0xF4F4F4));
    d.polygon({{-1.3f, -0.28f}, {-1.3f, 0.3f}, {-1.0f, -0.28f}}, hex(0xFFFFFF));

    // The port: containers, cranes and a ship.
    d.rect(2.5f, -1.1f, 10.5f, 0.35f, hex(0x7A7E86));
    const Color boxes[] = {hex(0xD8503A), hex(0x3A7AC8), hex(0xE8B030), hex(0x4AA86A),
                           hex(0xE8E8E8)};
    // Rows of 6, 5 and 4 containers, each shifted by 0.35, about half a box. The colour moves on
    // by 3 out of 5 along a row (0, 3, 1, 4, 2, 0), so neighbours differ.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6 - row; ++i)
            d.rect(3.0f + i * 0.75f + row * 0.35f, -0.75f + row * 0.3f, 0.72f, 0.28f,
                   boxes[(i * 3 + row) % 5]);
    for (float x : {7.2f, 9.6f}) {
        const Color crane = hex(0xE8842A);
        d.rect(x, -0.75f, 0.1f, 2.4f, crane);
        d.rect(x + 0.9f, -0.75f, 0.1f, 2.4f, crane);
        d.rect(x - 1.2f, 1.55f, 3.0f, 0.14f, crane);
        line(d, {x, 0.2f}, {x + 1.0f, 1.0f}, 2, crane);
        // The hoist line drops from the boom to 0.6, which is the top of the load painted next.
        line(d, {x - 0.4f, 1.55f}, {x - 0.4f, 0.6f}, 1.2f, hex(0x3A3A3A));
        d.rect(x - 0.6f, 0.45f, 0.4f, 0.15f, hex(0x3A3A3A));
    }
    // The ship comes after the quay and its cranes, so it lies in front of them.
    d.polygon({{3.0f, -1.6f}, {7.0f, -1.6f}, {7.4f, -1.05f}, {2.6f, -1.05f}}, hex(0x2A3A5A));
    d.rect(2.7f, -1.15f, 4.6f, 0.08f, hex(0xC84A3A));
    d.rect(6.0f, -1.05f, 0.9f, 0.5f, hex(0xF4F4F4));
    d.rect(6.1f, -0.75f, 0.7f, 0.12f, hex(0x3A5A7A));
    d.rect(6.3f, -0.55f, 0.15f, 0.35f, hex(0xC84A3A));

    // The town on the hill.
    auto hill = [](float x) { return 0.9f - 0.05f * (x + 3.5f) * (x + 3.5f); };
    profile(d, hill, hex(0x8AA86A), kBottom, kLeft, 2.6f);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 7; ++i) {
            float x = -5.6f + i * 1.15f + row * 0.55f;
            float ground = hill(x + 0.37f) - row * 0.7f;
            // Leaves out houses that would stand too near the water. Here it drops just one, the
            // last of the front row: hill(2.22) - 0.7 = -1.44.
            if (ground < -1.3f) continue;
            house(d, x, ground - 0.1f, 0.75f, 0.5f, hex(0xF8F6F0),
                  (i + row) % 2 ? hex(0x3A7AC8) : hex(0xC8643A), hex(0x5A8AB8));
        }
    // Rocks and the lighthouse.
    const float lx = -7.2f, ly = 0.15f;
    // Rocks, tower and light are all given relative to (lx, ly), the foot of the tower, so the
    // whole group moves by changing those two.
    d.polygon({{lx - 1.6f, -2.4f},
               {lx - 1.4f, ly - 0.2f},
               {lx - 0.5f, ly + 0.1f},
               {lx + 0.6f, ly},
               {lx + 1.3f, ly - 0.6f},
               {lx + 1.7f, -2.4f}},
              hex(0x6A6258));
    d.polygon({{lx + 0.6f, ly},
               {lx + 1.3f, ly - 0.6f},
               {lx + 1.7f, -2.4f},
               {lx + 0.5f, -2.4f},
               {lx + 0.2f, ly - 0.5f}},
              hex(0x544C44));
    // Five rings, each 0.5 high and starting as wide as the one below ended, from 0.38 down to
    // 0.18 to each side. Red comes first and last. They end at ly + 2.5, where the lantern begins.
    for (int i = 0; i < 5; ++i) {
        float y0 = ly + i * 0.5f, w0 = 0.38f - i * 0.04f, w1 = 0.38f - (i + 1) * 0.04f;
        d.polygon({{lx - w0, y0}, {lx + w0, y0}, {lx + w1, y0 + 0.5f}, {lx - w1, y0 + 0.5f}},
                  i % 2 ? hex(0xF4F4F4) : hex(0xD8403A));
    }
    // The beam is translucent and painted before the lantern, so that its tip disappears behind
    // the lamp.
    d.polygon({{lx, ly + 2.75f}, {lx + 5.5f, ly + 3.4f}, {lx + 5.5f, ly + 2.1f}},
              hex(0xFFF4A0, 60));
    d.rect(lx - 0.2f, ly + 2.5f, 0.4f, 0.35f, hex(0xFFE680));
    d.rect(lx - 0.26f, ly + 2.45f, 0.52f, 0.06f, hex(0x2A2A2A));
    d.polygon({{lx - 0.26f, ly + 2.85f}, {lx + 0.26f, ly + 2.85f}, {lx, ly + 3.15f}},
              hex(0xD8403A));
    for (float x : {-6.0f, -4.8f, 0.5f, 1.3f})
        bird(d, {x, 2.0f + r.range(-0.3f, 0.5f)}, 0.16f, hex(0x3A4A5A));
    // Beach and foam.
    profile(
        d, [](float x) { return -2.35f + 0.1f * std::sin(x * 0.5f); }, hex(0xEBD9A6));
    // The foam follows the beach's own curve, 0.05 above it; the two formulas have to be changed
    // together.
    for (float x = kLeft; x < kRight; x += 0.5f)
        d.ellipse({x, -2.3f + 0.1f * std::sin(x * 0.5f)}, 0.3f, 0.04f, hex(0xFFFFFF, 200));
}

// The canyon town: layered red rock, a gorge with a river far below, a truss bridge and the
// town's long-necked stone beast.
void bronto(Drawing& d) {
    Rng r(11);
    sky(d, {{kTop, hex(0x4E98D0)}, {1.0f, hex(0x9ACCE8)}, {-0.6f, hex(0xF4DCB0)}});
    glowDisc(d, {-7.0f, 3.2f}, 0.42f, hex(0xFFF6D8), hex(0xFFEAB0));
    cloud(d, {4.5f, 3.0f}, 0.7f, hex(0xFFFFFF, 200));

    // Far mesas, in strata.
    auto mesa = [&](float x0, float x1, float top, Color c) {
        const float base = -0.6f;
        const int layers = 4;
        for (int i = 0; i < layers; ++i) {
            // The strata share the height equally, and each is drawn in by 0.25 on both sides. The
            // second mesa, 3 wide at the foot, is 1 wide at the top, so a mesa must be more than 2
            // wide at its foot.
            float y0 = base + (top - base) * i / layers,
                  y1 = base + (top - base) * (i + 1) / layers;
            float in0 = 0.25f * i, in1 = 0.25f * (i + 1);
            d.polygon({{x0 + in0, y0}, {x1 - in0, y0}, {x1 - in1, y1}, {x0 + in1, y1}},
                      i % 2 ? c : c.darker(0.1f));
        }
    };
    mesa(-12.0f, -7.5f, 1.6f, hex(0xD88E62));
    mesa(-4.5f, -1.5f, 1.1f, hex(0xE0A070));
    mesa(5.0f, 11.5f, 1.9f, hex(0xD07E56));
    // Rock pillars.
    for (float x : {-6.2f, 2.4f, 3.1f, 12.2f}) {
        // The height is drawn once and used for both the pillar and the cap stone on its top.
        float h = r.range(1.2f, 2.2f);
        d.polygon({{x - 0.22f, -0.6f},
                   {x + 0.22f, -0.6f},
                   {x + 0.14f, -0.6f + h},
                   {x - 0.16f, -0.6f + h}},
                  hex(0xC06A48));
        d.ellipse({x - 0.01f, -0.6f + h}, 0.26f, 0.1f, hex(0xA8583A));
    }

    // The gorge: cliffs to each side, the river deep in the middle.
    band(d, -0.6f, kBottom, hex(0xB86A48), hex(0x6A3A2A));
    // Water goes in across the whole width; the cliffs painted next cover all but the gorge in the
    // middle.
    water(d, r, -2.3f, kBottom, hex(0x4A9AB8), hex(0x2A5A7A), hex(0xFFFFFF, 120), 20);
    // `edge` is the rim at the gorge, `outer` the side of the view. `left` says which way the rock
    // wall slopes, always towards the river.
    auto cliff = [&](float edge, float outer, bool left) {
        const float top = -0.2f;
        // The outline goes up the view's side, along the slightly uneven rim to the gorge, then
        // down the wall, which ends 0.9 inside the rim. With rims at -2.2 and 2.2 the river is 2.6
        // wide at the bottom edge.
        std::vector<Vec2> pts{{outer, kBottom}, {outer, top}};
        for (int i = 0; i <= 6; ++i) {
            float t = float(i) / 6;
            float x = left ? outer + (edge - outer) * t : outer - (outer - edge) * t;
            pts.push_back({x, top + r.range(-0.04f, 0.04f)});
        }
        pts.push_back({edge + (left ? 0.3f : -0.3f), -1.4f});
        pts.push_back({edge + (left ? 0.9f : -0.9f), kBottom});
        d.polygon(pts, hex(0xC8784E));
        for (int i = 1; i < 5; ++i) {
            float y = top - 0.5f * i;
            // The dark layers reach a little further out than the wall itself and so stand out as
            // ledges.
            float e = edge + (left ? 0.2f * i : -0.2f * i);
            d.polygon({{outer, y}, {e, y}, {e, y - 0.12f}, {outer, y - 0.12f}}, hex(0xA85E3C, 180));
        }
    };
    cliff(-2.2f, kLeft, true);
    cliff(2.2f, kRight, false);
    // The truss bridge.
    const float deck = -0.2f;
    // The deck is 4.8 long over a gorge of 4.4, so it rests 0.2 on each rim.
    d.rect(-2.4f, deck, 4.8f, 0.1f, hex(0x3A3A44));
    // Nine posts make eight panels of 0.6. The last post has no diagonal, which would run past the
    // end of the bridge.
    for (int i = 0; i <= 8; ++i) {
        float x = -2.4f + i * 0.6f;
        line(d, {x, deck + 0.1f}, {x, deck + 0.6f}, 2, hex(0x3A3A44));
        if (i < 8) line(d, {x, deck + 0.1f}, {x + 0.6f, deck + 0.6f}, 1.5f, hex(0x3A3A44));
    }
    d.rect(-2.4f, deck + 0.6f, 4.8f, 0.05f, hex(0x3A3A44));

    // The town on the right plateau.
    for (int i = 0; i < 5; ++i) {
        float x = 3.2f + i * 1.1f, h = r.range(0.45f, 0.8f);
        d.rect(x, -0.2f, 0.9f, h, hex(0xE8C8A0));
        d.rect(x - 0.05f, -0.2f + h, 1.0f, 0.06f, hex(0xB88A5A));
        d.rect(x + 0.15f, -0.2f + h * 0.4f, 0.18f, 0.2f, hex(0x5A7A9A));
        d.rect(x + 0.55f, -0.2f, 0.2f, h * 0.5f, hex(0x8A5A3A));
    }
    // The stone beast on the left plateau.
    const Color beast = hex(0x6A8A6E);
    // The beast's middle and the plateau it stands on; its parts are offsets from these two.
    const float bx = -5.4f, by = -0.2f;
    d.ellipse({bx, by + 0.9f}, 1.3f, 0.55f, beast);
    for (float lx : {-0.8f, -0.4f, 0.5f, 0.9f}) d.rect(bx + lx - 0.12f, by, 0.24f, 0.75f, beast);
    d.polygon({{bx + 0.8f, by + 1.1f},
               {bx + 1.2f, by + 0.9f},
               {bx + 1.9f, by + 2.1f},
               {bx + 2.2f, by + 2.9f},
               {bx + 1.95f, by + 3.0f},
               {bx + 1.6f, by + 2.25f}},
              beast);
    d.ellipse({bx + 2.2f, by + 3.0f}, 0.32f, 0.18f, beast);
    d.circle({bx + 2.3f, by + 3.06f}, 0.03f, hex(0x1A1A1A));
    d.polygon({{bx - 1.2f, by + 1.0f}, {bx - 1.0f, by + 0.6f}, {bx - 2.9f, by + 0.25f}}, beast);
    d.ellipse({bx - 0.2f, by + 1.25f}, 0.8f, 0.15f, beast.lighter(0.15f));
    d.rect(bx - 1.4f, by - 0.05f, 2.8f, 0.1f, hex(0x8A7A6A));
    // Shrubs.
    for (int i = 0; i < 14; ++i) {
        float x = r.range(kLeft, kRight);
        // Nothing grows over the gorge. A shrub that falls there is dropped and not placed anew,
        // so fewer than fourteen may appear.
        if (std::abs(x) < 2.6f) continue;
        d.circle({x, -0.15f}, r.range(0.08f, 0.16f), hex(0x7A8A4A));
    }
}

// The taiga at an autumn dusk: dark spruce, golden larches, a wide river, log houses.
void tayga(Drawing& d) {
    Rng r(12);
    sky(d, {{kTop, hex(0x243A62)},
            {2.0f, hex(0x5A5A80)},
            {0.5f, hex(0xD88A6A)},
            {-0.4f, hex(0xF4C888)}});
    glowDisc(d, {5.5f, 0.0f}, 0.6f, hex(0xFFE0A0), hex(0xFFB878));
    cloud(d, {-5.0f, 2.4f}, 0.9f, hex(0xB87A8A, 110));
    cloud(d, {2.0f, 3.0f}, 0.6f, hex(0xA87A9A, 100));

    ridge(d, -0.5f, 1.6f, 3.5f, 121, hex(0x5A6A8E));
    ridge(d, -0.5f, 0.8f, 2.2f, 122, hex(0x3E5066));
    const Color rows[] = {hex(0x2E4450), hex(0x223834), hex(0x182A26)};
    for (int row = 0; row < 3; ++row) {
        float base = -0.3f - row * 0.35f;
        for (float x = kLeft; x < kRight; x += r.range(0.12f, 0.26f) + row * 0.05f) {
            float h = r.range(0.9f, 1.5f) * (1 + row * 0.3f);
            // Golden larches grow in the two nearer rows. In the farthest row the test stops at
            // `row > 0` and no chance is drawn.
            if (row > 0 && r.chance(0.18f)) {
                const Color gold = row == 1 ? hex(0xC8862E) : hex(0xE0A03A);
                d.polygon({{x - h * 0.12f, base}, {x + h * 0.12f, base}, {x, base + h}}, gold);
            } else {
                spruce(d, x, base, h, rows[row]);
            }
        }
        // A solid strip from just above the trees' feet to 0.4 below them. The next row starts
        // 0.35 lower, so no river or sky shows between the rows.
        d.rect(kLeft, base - 0.4f, kWidth, 0.42f, rows[row]);
    }
    // The river.
    water(d, r, -1.4f, kBottom, hex(0xE8B07A), hex(0x2A3A5A), hex(0xFFE0B0, 130), 50);
    for (int i = 0; i < 8; ++i)
        d.rect(5.5f - 0.6f + r.range(-0.1f, 0.1f), -1.55f - i * 0.14f, 1.2f - i * 0.1f, 0.05f,
               hex(0xFFE0A0, 170));
    // The near bank with log houses: flat where the houses stand, then it slopes down under
    // the river, so that the water's edge is a shore and not a cut.
    auto bank = [](float x) {
        const float flat = -2.0f + 0.12f * std::sin(x * 0.5f - 1);
        // 0 up to x = -0.5 and 1 from x = 3.5, so the bank is level to the left and comes down
        // over these four units.
        const float t = std::clamp((x + 0.5f) / 4.0f, 0.0f, 1.0f);
        // A smoothstep drop of up to 4.6. At x = 1.5, t is 0.5 and the bank is at about -2.03 -
        // 2.3 = -4.33; by x = 3.5 it would be at -6.5, so it is held at the bottom edge, below
        // which the slices of profile() would turn over.
        return std::max(kBottom, flat - 4.6f * t * t * (3 - 2 * t));
    };
    // Slices half as wide as usual, because the shore is steep and wide ones would show as facets.
    profile(d, bank, hex(0x2E3A26), kBottom, kLeft, 4.0f, 0.1f);
    // The wet edge of the shore, lighter where the water laps it.
    for (float x = -0.6f; x < 3.6f; x += 0.1f)
        line(d, {x, bank(x)}, {x + 0.1f, bank(x + 0.1f)}, 3, hex(0x6A6048));
    for (int i = 0; i < 4; ++i) {
        float x = -10.5f + i * 2.2f, w = 1.1f;
        // Each house stands on the lowest point of the ground under it, its foot in the grass.
        float y = std::min({bank(x), bank(x + w / 2), bank(x + w)}) - 0.04f;
        izba(d, x, y, w, 0.7f, hex(0x7A5434), hex(0x4A3A3A), hex(0xFFC860));
        // The roof's ridge is 0.7 + 1.1 / 2 = 1.25 above the foot, and the smoke begins at that
        // height, right of the middle.
        smoke(d, {x + 0.8f, y + 1.25f}, 0.8f, hex(0xC8C0D0, 150));
    }
    d.polygon({{2.5f, -2.1f}, {4.0f, -2.1f}, {4.3f, -1.9f}, {2.3f, -1.9f}}, hex(0x5A3A24));
    // The nearest trees have their foot at least 0.4 below the bank's line, so they stand in front
    // of the houses and follow the shore down.
    for (float x = -12.5f; x < 0.2f; x += r.range(0.9f, 1.6f))
        spruce(d, x, std::min(-2.5f, bank(x) - 0.4f), r.range(1.6f, 2.4f), hex(0x101C18));
    for (float x : {-3.0f, -2.2f}) bird(d, {x, 2.2f}, 0.14f, hex(0x1A2238));
}

// The town drawn for each land (the city table gives each city its own).
struct View {
    // The key by which cityViewDrawing finds the painter; the order of the rows has no meaning.
    // Each land should be listed once, because every matching row paints into the same drawing.
    // The check on the table's size counts rows but does not notice a land that is missing or
    // doubled.
    world::Land land;
    void (*draw)(Drawing&);
};
// clang-format off
const View kViews[] = {
    {world::Land::Outskirts, stolica},  {world::Land::Fields,    blizkiy},
    {world::Land::Lakes,     ozerniy},  {world::Land::Forest,    lesnoy},
    {world::Land::Mountains, gorniy},   {world::Land::FarHills,  dalyniy},
    {world::Land::Snow,      severniy}, {world::Land::Wasteland, pustosh},
    {world::Land::Swamp,     bolota},   {world::Land::Coast,     pribreghniy},
    {world::Land::Canyon,    bronto},   {world::Land::Taiga,     tayga},
};
// clang-format on
static_assert(std::size(kViews) == world::kCityCount);

}  // namespace

// Hands out the raw pointer to the sign's text, so that text must end in a zero character. A city
// number past the table gives an empty string.
const char* cityTitle(size_t city) {
    return city < world::kCityCount ? world::kCities[city].sign.data() : "";
}

Drawing cityViewDrawing(size_t city) {
    Drawing d;
    // A city number past the table gives a drawing without shapes, as does a land that has no row
    // in kViews.
    if (city >= world::kCityCount) return d;
    for (const View& v : kViews)
        if (v.land == world::kCities[city].land) v.draw(d);
    return d;
}

// Reads the city table without a range check, so the caller must pass a number below kCityCount.
// The returned object belongs to a view that is still switched off.
platform::SceneObject& buildCityView(platform::Scene& scene, size_t city) {
    // The object is named by the city's code, which is how it can be told apart from the other
    // views in the scene.
    auto& view = scene.createObject(std::string(world::kCities[city].code));
    view.setLocalPosition({0, 0, 50});
    view.add<platform::Sprite>().drawing = cityViewDrawing(city);

    // The town's name on a white road sign at the top of the screen, in dark sign letters.
    constexpr ui::TextStyle kBannerName{34, hex(0x15181E), platform::TextAlign::Centre, true,
                                        false};
    // The sign hangs from the top edge in the middle, 14 below it, and is a child of the view, so
    // it appears and disappears together with it.
    ui::Element sign = ui::element(view, ui::Box, "Banner", "", ui::kTop, {0, 14}, {330, 64});
    auto& frame = *sign.panel();
    frame.color = hex(0xF6F6F2, 245);
    frame.cornerRadius = 10;
    frame.outlineWidth = 4;
    frame.outline = hex(0x15181E);
    // The sign is there to be read, so it does not take taps meant for what lies under it.
    frame.blocksTaps = false;
    // The text box is 316 by 58 inside a sign of 330 by 64, which leaves room for the 4-wide
    // outline.
    ui::element(*sign, ui::Text, "CityName", cityTitle(city), ui::kCentre, {0, 1}, {316, 58},
                kBannerName);
    // Views start switched off, so that several can be built ahead without covering each other;
    // whoever shows a city turns its view on.
    view.setActive(false);
    return view;
}

Drawing garageInterior() {
    Drawing d;
    // Used only for the uneven heights of the tools. The room's other shapes are fixed, with wall
    // and floor meeting at y = 0.
    Rng r(99);
    // Back wall in panels, with a roller door and a tool board.
    d.gradient(kLeft, 0, kWidth, kTop, hex(0x3A4254), hex(0x232836));
    for (float x = kLeft; x < kRight; x += 1.6f) d.rect(x, 0, 0.05f, kTop, hex(0x1C202A));
    d.rect(kLeft, 1.2f, kWidth, 0.06f, hex(0x4A5468));
    d.rect(-1.8f, 0, 3.6f, 3.2f, hex(0x525C70));
    for (float y = 0.2f; y < 3.1f; y += 0.22f) d.rect(-1.75f, y, 3.5f, 0.04f, hex(0x3E4658));
    d.rect(-1.9f, 3.2f, 3.8f, 0.18f, hex(0x2A303E));
    d.rect(-7.6f, 1.6f, 2.6f, 1.6f, hex(0x5A4A3A));
    for (int i = 0; i < 7; ++i) {
        float x = -7.4f + i * 0.35f;
        // Each tool hangs at its own height, its top between 2.6 and 3.2, near the row of pegs at
        // 2.95.
        d.rect(x, 2.0f + r.range(0, 0.6f), 0.06f, 0.6f, hex(0xB8C0CC));
        d.circle({x + 0.03f, 2.95f}, 0.04f, hex(0x2A2A2A));
    }
    d.polygon({{6.0f, 0}, {6.8f, 0}, {6.8f, 0.9f}, {6.0f, 0.9f}}, hex(0xC84A3A));
    d.rect(6.0f, 0.6f, 0.8f, 0.06f, hex(0xF2F2F2));
    // Lamps with their light.
    for (float x : {-5.0f, 0.0f, 5.0f}) {
        d.rect(x - 0.5f, 4.1f, 1.0f, 0.1f, hex(0xE8ECF4));
        // A faint cone of light, widening from the lamp's 1.0 to 4.0 at the floor line. The floor
        // is painted afterwards, so the light stays on the wall.
        d.polygon({{x - 0.5f, 4.1f}, {x + 0.5f, 4.1f}, {x + 2.0f, 0}, {x - 2.0f, 0}},
                  hex(0xFFF6DC, 18));
    }
    // Concrete floor with a yellow line.
    band(d, 0, kBottom, hex(0x6A6E76), hex(0x3E4148));
    d.rect(kLeft, -0.06f, kWidth, 0.06f, hex(0x8A8E96));
    d.rect(kLeft, -0.9f, kWidth, 0.08f, hex(0xE8B030));
    // Joints in the floor fan out from the middle: one that starts at x = 5 ends at 7 on the
    // bottom edge, which makes the flat band look like a floor running towards the viewer.
    for (float x = kLeft; x < kRight; x += 2.0f)
        line(d, {x, -0.06f}, {x * 1.4f, kBottom}, 1.5f, hex(0x55585F));
    return d;
}

}  // namespace content
