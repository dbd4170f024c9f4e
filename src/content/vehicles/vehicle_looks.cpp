/*
 * Builds side-view vector drawings of vehicles, trailers, their loads and wheels from two constant
 * tables, in metres with y rising from the ground at 0. A caller looks up a row by key, then
 * requests the body and the load as separate drawings. A trailer first needs a TrailerFrame
 * computed from its row and a coupling height, and that same frame must go to both its drawing and
 * its load. The painters draw through Pen and rely on later shapes covering earlier ones. Heights
 * shared by a body, its hitch and its load are written out in separate functions, so they must
 * change together.
 */
#include "content/vehicles/vehicle_looks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content::vehicles {

namespace {

// ---- palette ----

constexpr Color kInk = Color::hex(0x1B1F26);
// The standard outline width, 3.5 cm at the drawings' scale. Finer details multiply it by 0.4 to
// 0.8 instead of using widths of their own, so changing it rescales the line work of bodies, loads
// and wheels together.
constexpr float kLine = 0.035f;
constexpr Color kGlass = Color::hex(0x8FB8CC);
// The alpha of 170 out of 255 lets the glass colour show through the reflection.
constexpr Color kGlassSheen = Color::hex(0xD4EAF2, 170);
constexpr Color kArch = Color::hex(0x22252B);
constexpr Color kRubber = Color::hex(0x25282D);
constexpr Color kSteel = Color::hex(0x474D56);
constexpr Color kSteelLight = Color::hex(0x7C848E);
constexpr Color kChrome = Color::hex(0xC5CCD4);
constexpr Color kHead = Color::hex(0xFFF0A6);
constexpr Color kTail = Color::hex(0xD63F2E);
constexpr Color kAmber = Color::hex(0xF2A23A);
constexpr Color kWood = Color::hex(0x9B7446);
constexpr Color kWoodDark = Color::hex(0x6E4F2E);
constexpr Color kCardboard = Color::hex(0xC99A5B);
constexpr Color kTarpGreen = Color::hex(0x5F6B45);
constexpr Color kWhite = Color::hex(0xEEF0EE);

// ---- the tables ----

// Physics: body mass without wheels (kg), torque of each driven wheel (N·m), wheel radius and
// axle positions (m). The torque climbs an 8 degree road at the top motor speed with the
// heaviest trailer the model pulls and follows the throttle's ramp on the level.
// clang-format off
//                 key            family               var   rear  front  f.axle r.axle tandem
//                 wheel roof   mass   torque  paint                 second
constexpr ModelLook kModels[] = {
    {"Izh2715",     Family::Van,        0, -1.75f, 1.75f, 1.20f, -1.10f,  0.00f,
                    0.30f, 1.60f, 1100,   850, Color::hex(0x3D7DB3), Color::hex(0xE6E1D3)},
    {"Uaz",         Family::OffRoad,    0, -1.95f, 1.95f, 1.30f, -1.20f,  0.00f,
                    0.38f, 1.98f, 1600,  1700, Color::hex(0x6C7A3C), Color::hex(0x4B5729)},
    {"Uazkomandos", Family::OffRoad,    1, -1.85f, 1.95f, 1.30f, -1.15f,  0.00f,
                    0.40f, 1.92f, 1500,  3300, Color::hex(0xB39A5E), Color::hex(0x4A5233)},
    {"Gazel3302",   Family::CabForward, 0, -2.60f, 2.60f, 1.85f, -1.10f,  0.00f,
                    0.36f, 2.10f, 2200,  1700, Color::hex(0xECEFF1), Color::hex(0x2F6DB5)},
    {"Gaz53",       Family::Bonneted,   0, -3.10f, 3.10f, 2.25f, -1.40f,  0.00f,
                    0.45f, 2.35f, 3500,  6000, Color::hex(0x4F7A4A), Color::hex(0x9B7446)},
    {"Zil130",      Family::Bonneted,   1, -3.30f, 3.30f, 2.40f, -1.50f,  0.00f,
                    0.47f, 2.45f, 4200,  6400, Color::hex(0x5A93C8), Color::hex(0xE9ECEF)},
    {"Zil130b1",    Family::Bonneted,   2, -2.30f, 3.00f, 2.10f, -1.20f,  0.00f,
                    0.47f, 2.45f, 3800,  7200, Color::hex(0xD9772B), Color::hex(0xE9ECEF)},
    {"VIS500",      Family::CabOver,    0, -2.60f, 2.40f, 1.70f, -1.30f,  0.00f,
                    0.50f, 3.00f, 5500, 10600, Color::hex(0xC8392E), Color::hex(0xE9ECEF)},
    {"VIS516",      Family::CabOver,    1, -2.60f, 2.40f, 1.70f, -1.30f,  0.00f,
                    0.50f, 3.25f, 6000, 11100, Color::hex(0x2F4E8A), Color::hex(0xD9DEE5)},
    {"VIS504",      Family::CabOver,    2, -2.90f, 2.50f, 1.80f, -1.00f, -2.05f,
                    0.53f, 3.30f, 7500, 19000, Color::hex(0xE5B92E), Color::hex(0x3A3D44)},
    {"VIS515",      Family::CabOver,    3, -3.00f, 2.60f, 1.90f, -1.05f, -2.15f,
                    0.55f, 3.55f, 8500, 24800, Color::hex(0x3A3D44), Color::hex(0xE8892B)},
    {"climber452",  Family::Bus,        0, -2.00f, 2.00f, 1.25f, -1.15f,  0.00f,
                    0.34f, 2.05f, 1900,  2600, Color::hex(0xD9CC9E), Color::hex(0x4C7A5C)},
    {"Harker322",   Family::Bus,        1, -2.75f, 2.85f, 2.00f, -1.30f,  0.00f,
                    0.34f, 2.35f, 2500,  3600, Color::hex(0xF0C419), Color::hex(0xF4F4F0)},
    {"zac3201",     Family::Bus,        2, -3.40f, 3.40f, 2.30f, -1.90f,  0.00f,
                    0.40f, 2.70f, 4000,  6900, Color::hex(0xD8573A), Color::hex(0xEFE6CF)},
    {"Kzac685",     Family::Bus,        3, -3.60f, 3.90f, 2.60f, -1.90f,  0.00f,
                    0.42f, 2.80f, 4500,  9000, Color::hex(0xA84A3A), Color::hex(0xEFE6CF)},
    {"zac3205",     Family::Bus,        4, -3.50f, 3.60f, 2.40f, -1.80f,  0.00f,
                    0.42f, 2.90f, 5000, 10600, Color::hex(0xE7A823), Color::hex(0xF4F4F0)},
    {"liaz",        Family::Bus,        5, -5.30f, 5.30f, 3.70f, -2.90f,  0.00f,
                    0.45f, 3.00f, 8000, 20300, Color::hex(0x3C8D5A), Color::hex(0xF4F4F0)},
    {"ikarus",      Family::Bus,        6, -5.60f, 5.60f, 4.00f, -3.00f,  0.00f,
                    0.45f, 3.30f, 9000, 24000, Color::hex(0xEDEAE2), Color::hex(0xD04A2C)},
    {"AMOF15",      Family::Service,    0, -3.00f, 3.00f, 2.10f, -1.50f,  0.00f,
                    0.42f, 2.90f, 3000,  2200, Color::hex(0xE67E22), Color::hex(0xF4F4F0)},
};
// clang-format on

// Axles are measured forward from the trailer's rear end; semi-trailers couple by a king pin
// 0.9 m behind their front, drawbar trailers by the tip of their drawbar.
// clang-format off
//                 item    kind                  shape                  length drawbar
//                 axles                 n  wheel   mass   paint                 second
constexpr TrailerLook kTrailers[] = {
    {"car8",  TrailerKind::Drawbar, TrailerShape::Utility,        1.80f, 1.00f,
              {0.90f, 0, 0},          1, 0.28f,  300, Color::hex(0x6F8068), Color::hex(0x4E5A49)},
    {"car9",  TrailerKind::Drawbar, TrailerShape::Tent,           2.20f, 1.00f,
              {1.10f, 0, 0},          1, 0.30f,  400, Color::hex(0x8A8F96), Color::hex(0x3F6E8C)},
    {"car10", TrailerKind::Drawbar, TrailerShape::Platform,       3.20f, 1.10f,
              {1.30f, 1.95f, 0},      2, 0.28f,  600, Color::hex(0x5C6670), Color::hex(0xB8452F)},
    {"car31", TrailerKind::Drawbar, TrailerShape::Slatted,        2.80f, 1.00f,
              {1.10f, 1.75f, 0},      2, 0.30f,  700, Color::hex(0x8C6A43), Color::hex(0x5E6B73)},
    {"car11", TrailerKind::Drawbar, TrailerShape::Sideboard,      4.80f, 1.30f,
              {0.95f, 3.70f, 0},      2, 0.42f, 2000, Color::hex(0x9B7446), Color::hex(0x4F5A63)},
    {"car12", TrailerKind::Drawbar, TrailerShape::BoxVan,         5.20f, 1.30f,
              {0.95f, 4.10f, 0},      2, 0.42f, 2500, Color::hex(0xDCDFE3), Color::hex(0x2F6DB5)},
    {"car13", TrailerKind::Semi,    TrailerShape::Lowboy,         8.50f, 0.00f,
              {0.95f, 2.05f, 0},      2, 0.42f, 3000, Color::hex(0x8E2F2A), Color::hex(0xE5B92E)},
    {"car18", TrailerKind::Semi,    TrailerShape::Curtain,        9.00f, 0.00f,
              {1.20f, 2.30f, 0},      2, 0.45f, 4000, Color::hex(0x5C6670), Color::hex(0x2E5E9E)},
    {"car19", TrailerKind::Semi,    TrailerShape::TankFrame,      8.00f, 0.00f,
              {1.10f, 2.20f, 0},      2, 0.45f, 5000, Color::hex(0x3A3F47), Color::hex(0xC9CFD6)},
    {"car20", TrailerKind::Semi,    TrailerShape::Hopper,         9.00f, 0.00f,
              {1.10f, 2.20f, 3.30f},  3, 0.45f, 5500, Color::hex(0x9AA3AC), Color::hex(0xD9A441)},
    {"car21", TrailerKind::Semi,    TrailerShape::CarCarrier,    10.00f, 0.00f,
              {1.20f, 2.25f, 3.30f},  3, 0.40f, 6500, Color::hex(0x2E5E9E), Color::hex(0xC5CCD4)},
    {"car22", TrailerKind::Semi,    TrailerShape::Timber,         8.50f, 0.00f,
              {1.10f, 2.20f, 0},      2, 0.45f, 4500, Color::hex(0x3A3F47), Color::hex(0x8C6239)},
    {"car23", TrailerKind::Semi,    TrailerShape::ContainerFrame, 8.50f, 0.00f,
              {1.10f, 2.20f, 0},      2, 0.45f, 5000, Color::hex(0x3A3F47), Color::hex(0x2F7F73)},
};
// clang-format on

constexpr float kKingPinSetback = 0.9f;

// ---- drawing kit ----

// A few flat lines per part: every shape gets the thin dark outline.
struct Pen {
    // A reference, so the Pen owns nothing: the Drawing must be declared before the Pen and
    // outlive it. What the Pen draws lands directly in that object, which is why the builders can
    // return the Drawing without copying anything back.
    Drawing& d;

    void poly(std::vector<Vec2> p, Color c) { d.polygon(std::move(p), c).outlined(kLine, kInk); }
    // Without an outline, for stripes and panels laid inside a shape that already has one; an
    // outline here would cut the body into separate parts.
    void flat(std::vector<Vec2> p, Color c) { d.polygon(std::move(p), c); }
    // Takes two corners, not a corner and a size. Callers therefore pass absolute positions such
    // as a floor line and a roof height.
    void box(float x0, float y0, float x1, float y1, Color c) {
        poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
    }
    void flatBox(float x0, float y0, float x1, float y1, Color c) {
        flat({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
    }
    // Also takes two corners, but roundRect wants an origin and a size, hence the subtractions.
    // The corners must come lower-left first, or the size turns negative.
    void rounded(float x0, float y0, float x1, float y1, float r, Color c) {
        d.roundRect(x0, y0, x1 - x0, y1 - y0, r, c).outlined(kLine, kInk);
    }
    void line(Vec2 a, Vec2 b, float w, Color c) { d.line(a, b, w, c); }
    void ink(Vec2 a, Vec2 b, float w = kLine) { d.line(a, b, w, kInk); }
    void dot(Vec2 c, float r, Color col) { d.circle(c, r, col).outlined(kLine * 0.8f, kInk); }
    // A window with a soft reflection across it.
    void glass(std::vector<Vec2> p) {
        // The bounding box grows from the first point, so the polygon must have at least one.
        Vec2 lo = p[0], hi = p[0];
        for (Vec2 q : p) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        // The bounds are measured before this line because the points are moved into the drawing
        // here and can't be read afterwards.
        poly(std::move(p), kGlass);
        // The reflection scales with the smaller side, so it stays inside long or flat panes. A
        // pane 0.5 wide and 0.4 high gives s = 0.088: a slanted stroke 0.088 across, 0.176 tall
        // and about 0.03 thick.
        float w = hi.x - lo.x, h = hi.y - lo.y, s = std::min(w, h) * 0.22f;
        Vec2 c{lo.x + w * 0.42f, lo.y + h * 0.5f};
        d.line({c.x - s * 0.5f, c.y - s}, {c.x + s * 0.5f, c.y + s}, s * 0.35f, kGlassSheen);
    }
    // The rectangular counterpart of glass. The corners already give the bounds, so no search is
    // needed; the reflection follows the same formula, set slightly further left at 40 % of the
    // width.
    void glassBox(float x0, float y0, float x1, float y1, float r = 0.06f) {
        d.roundRect(x0, y0, x1 - x0, y1 - y0, r, kGlass).outlined(kLine, kInk);
        float w = x1 - x0, h = y1 - y0, s = std::min(w, h) * 0.22f;
        Vec2 c{x0 + w * 0.4f, y0 + h * 0.5f};
        d.line({c.x - s * 0.5f, c.y - s}, {c.x + s * 0.5f, c.y + s}, s * 0.35f, kGlassSheen);
    }
    // The dark well a wheel turns in.
    void arch(float x, float r) { d.circle({x, r}, r * 1.13f, kArch); }
    // The white core is painted second, at 45 % of the radius, so a ring of the warm lens colour
    // remains around it.
    void headlight(Vec2 c, float r) {
        dot(c, r, kHead);
        d.circle(c, r * 0.45f, kWhite);
    }
    // Unlike box, this takes a corner and a size. A call such as taillight(R - 0.02f, y, 0.07f, h)
    // starts 2 cm behind the rear end, so the lamp sticks out of the body's outline.
    void taillight(float x, float y, float w, float h) { box(x, y, x + w, y + h, kTail); }
    void bumper(float x0, float y0, float x1, float y1) { rounded(x0, y0, x1, y1, 0.04f, kSteel); }
    void handle(float x, float y) { box(x, y, x + 0.14f, y + 0.04f, kSteel); }
    void seam(float x, float y0, float y1) { ink({x, y0}, {x, y1}, kLine * 0.8f); }
    // A tall exhaust stack or a mirror arm, as a rounded bar.
    void bar(Vec2 a, Vec2 b, float w, Color c) {
        // A line has no outline of its own, so a wider ink stroke goes down first and the coloured
        // one covers its middle. A bar 0.03 wide gets a 0.10 ink stroke, leaving a 0.035 rim on
        // both sides. Swapping the two lines would hide the colour.
        d.line(a, b, w + kLine * 2, kInk);
        d.line(a, b, w, c);
    }
};

// Does not clamp t: 0 gives a, 1 gives b, and values outside that range extrapolate.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// ---- models ----

void van(Pen& p, const ModelLook& m) {
    // The measurements are anchored to the rear end, the front end and the floor line b, so a
    // changed table row moves the details with it. For Izh2715, radius 0.30 puts b at 0.33, and
    // the cab roof at 1.50 lies 10 cm below the load box's 1.60.
    const float R = m.rear, F = m.front, r = m.wheelRadius, top = m.roof;
    const float b = r * 1.1f, cab = top - 0.1f;
    // The outline runs forward along the floor, up the nose, back over the bonnet and windscreen
    // to the cab roof, then steps up to the load box. With F = 1.75 the cab roof spans 0.5 back to
    // 0.2 and the box begins at 0.15.
    p.poly({{R, b},
            {F, b},
            {F, b + 0.5f},
            {F - 0.35f, b + 0.64f},
            {F - 0.9f, b + 0.72f},
            {F - 1.25f, cab},
            {F - 1.55f, cab},
            {F - 1.6f, top},
            {R + 0.06f, top},
            {R, top - 0.08f}},
           m.paint);
    // The cream band along the load box, and the box's seam.
    p.flatBox(R + 0.04f, b + 0.56f, F - 1.66f, b + 0.72f, m.second);
    p.seam(F - 1.66f, b + 0.08f, top);
    // One pane serves as windscreen and door window: its sloping front edge follows the screen,
    // its back edge is upright. The seam drawn next marks the door's front and stops just below
    // the glass.
    p.glass({{F - 0.95f, b + 0.76f},
             {F - 1.24f, cab - 0.08f},
             {F - 1.55f, cab - 0.08f},
             {F - 1.55f, b + 0.76f}});
    p.seam(F - 0.9f, b + 0.08f, b + 0.7f);
    p.handle(F - 1.45f, b + 0.62f);
    p.glassBox(R + 0.25f, b + 0.8f, F - 1.85f, top - 0.16f);
    // The wells come after the body so that they cut into its side. Their centre lies one wheel
    // radius above the ground, where a wheel of that radius touches y = 0. The wheels are not
    // drawn here; wheelDrawing makes them separately.
    p.arch(m.frontAxle, r);
    p.arch(m.rearAxle, r);
    p.headlight({F - 0.1f, b + 0.4f}, 0.08f);
    p.dot({F - 0.12f, b + 0.24f}, 0.04f, kAmber);
    p.taillight(R - 0.02f, b + 0.28f, 0.07f, 0.16f);
    p.bumper(F - 0.12f, b + 0.02f, F + 0.06f, b + 0.16f);
    p.bumper(R - 0.06f, b + 0.02f, R + 0.12f, b + 0.16f);
    // Roof rails.
    p.bar({R + 0.2f, top + 0.1f}, {F - 1.75f, top + 0.1f}, 0.03f, kSteelLight);
    // Three posts carry the rail: near the rear, in the middle and near the front. For Izh2715
    // they stand at -1.45, -0.85 and -0.10. The parcels from bodyCargo rest just above this rail,
    // at roof + 0.12.
    for (float x : {R + 0.3f, lerp(R, F - 1.7f, 0.5f), F - 1.85f})
        p.bar({x, top}, {x, top + 0.1f}, 0.03f, kSteelLight);
}

void offRoad(Pen& p, const ModelLook& m) {
    const float R = m.rear, F = m.front, r = m.wheelRadius, top = m.roof;
    // offRoadLoad repeats the factor 1.25 to place the load in the open back, so the floor line
    // must change in both. For Uaz, radius 0.38 gives a floor at 0.475 and a belt line at 1.135.
    const float b = r * 1.25f, belt = b + 0.66f;
    const bool open = m.variant == 1;
    if (open) {
        // The open body ends at the belt line, so everything above it, screen and roll bar, is
        // added as separate pieces. The load shows above the belt because nothing closes the
        // space.
        p.poly({{R, b}, {F, b}, {F, b + 0.55f}, {F - 1.0f, belt}, {R, belt}}, m.paint);
        // Windscreen frame and roll bar.
        p.glass({{F - 1.0f, belt},
                 {F - 1.12f, top - 0.28f},
                 {F - 1.2f, top - 0.28f},
                 {F - 1.1f, belt}});
        // Three bars form the hoop: up from the rear, forward along the top, and down behind the
        // windscreen. The end points are shared, so they must move in pairs.
        p.bar({R + 0.45f, belt}, {R + 0.5f, top - 0.2f}, 0.07f, kSteel);
        p.bar({R + 0.5f, top - 0.2f}, {F - 1.55f, top - 0.2f}, 0.07f, kSteel);
        p.bar({F - 1.55f, top - 0.2f}, {F - 1.45f, belt}, 0.07f, kSteel);
        // Camouflage patches.
        p.d.ellipse({R + 0.8f, b + 0.3f}, 0.32f, 0.14f, m.second);
        // Placed by proportion between the two ends, while its neighbours keep a fixed distance
        // from the rear and the front, so the patches stay spread out when the length changes.
        p.d.ellipse({lerp(R, F, 0.55f), b + 0.42f}, 0.28f, 0.12f, m.second);
        p.d.ellipse({F - 0.55f, b + 0.36f}, 0.22f, 0.1f, m.second);
        // Bull bar.
        p.bar({F + 0.08f, b + 0.05f}, {F + 0.08f, b + 0.62f}, 0.06f, kSteel);
        p.bar({F - 0.05f, b + 0.62f}, {F + 0.08f, b + 0.62f}, 0.06f, kSteel);
    } else {
        p.poly({{R, b},
                {F, b},
                {F, b + 0.55f},
                {F - 1.05f, belt},
                {F - 1.2f, top - 0.04f},
                {F - 1.3f, top},
                {R + 0.05f, top},
                {R, top - 0.06f}},
               m.paint);
        // Reuses the body's two upper roof corners and goes 14 cm down, giving the roof its own
        // colour without leaving the outline.
        p.flat(
            {{F - 1.3f, top}, {R + 0.05f, top}, {R + 0.02f, top - 0.14f}, {F - 1.27f, top - 0.14f}},
            m.second);
        p.glass({{F - 1.14f, belt + 0.04f},
                 {F - 1.25f, top - 0.12f},
                 {F - 1.8f, top - 0.12f},
                 {F - 1.8f, belt + 0.04f}});
        // The two side windows leave 12 cm pillars, one from F - 1.8 to F - 1.92 and one from F -
        // 2.6 to F - 2.72. The door seams below run down the middle of those gaps, at F - 1.86 and
        // F - 2.66, so windows and seams must shift together.
        p.glassBox(F - 2.6f, belt + 0.04f, F - 1.92f, top - 0.12f, 0.04f);
        p.glassBox(R + 0.15f, belt + 0.04f, F - 2.72f, top - 0.12f, 0.04f);
        p.seam(F - 1.86f, b + 0.1f, top - 0.04f);
        p.seam(F - 2.66f, b + 0.1f, top - 0.04f);
        p.handle(F - 2.1f, belt - 0.1f);
        p.handle(F - 2.9f, belt - 0.1f);
    }
    p.ink({F - 1.0f, belt - 0.02f}, {F - 0.05f, b + 0.53f});
    // Here the wells come before the wings, so the wing strips pass over the upper part of the
    // dark discs. In the other order the discs would cover the wings.
    p.arch(m.frontAxle, r);
    p.arch(m.rearAxle, r);
    // Flared wings over the wheels.
    for (float x : {m.frontAxle, m.rearAxle})
        p.poly({{x - r * 1.3f, b + 0.02f},
                {x - r * 1.05f, b + 0.16f},
                {x + r * 1.05f, b + 0.16f},
                {x + r * 1.3f, b + 0.02f}},
               m.paint.darker(0.25f));
    p.headlight({F - 0.1f, b + 0.38f}, 0.09f);
    p.taillight(R - 0.02f, b + 0.3f, 0.07f, 0.14f);
    p.bumper(F - 0.1f, b - 0.02f, F + 0.1f, b + 0.14f);
    p.bumper(R - 0.08f, b - 0.02f, R + 0.12f, b + 0.14f);
    // The spare wheel on the tailgate.
    p.d.circle({R - 0.1f, b + 0.42f}, r * 0.78f, kRubber).outlined(kLine, kInk);
    // The spare's hub, in darkened body paint, is painted over the tyre on the same centre. The
    // tyre is 0.78 of a road wheel's radius, the hub 0.42.
    p.d.circle({R - 0.1f, b + 0.42f}, r * 0.42f, m.paint.darker(0.3f)).outlined(kLine, kInk);
    // Only the closed body has a roof to carry the rack. The rolled load of offRoadLoad sits at
    // roof + 0.14, just above the rail drawn here at roof + 0.12.
    if (!open) {
        p.bar({R + 0.2f, top + 0.12f}, {F - 1.45f, top + 0.12f}, 0.03f, kSteelLight);
        for (float x : {R + 0.3f, F - 1.55f}) p.bar({x, top}, {x, top + 0.12f}, 0.03f, kSteel);
    }
}

// A light cab ahead of the front wheels; the Gazel carries a dropside bed behind it.
void cabForwardCab(Pen& p, const ModelLook& m, float cabBack, float b, Color paint, Color stripe) {
    // Nose and roof come from the model, but the cab's back edge, floor line and colours are
    // parameters. That lets service reuse the cab with a copy of the model whose roof is lower.
    const float F = m.front, top = m.roof;
    p.poly({{cabBack, b},
            {F, b},
            {F, b + 0.55f},
            {F - 0.1f, b + 0.76f},
            {F - 0.38f, b + 0.94f},
            {F - 0.8f, top - 0.04f},
            {F - 0.9f, top},
            {cabBack + 0.04f, top},
            {cabBack, top - 0.06f}},
           paint);
    p.flatBox(cabBack + 0.02f, b + 0.42f, F - 0.04f, b + 0.56f, stripe);
    // The glass keeps 12 cm below the roof and begins 30 cm ahead of the cab's back, leaving room
    // for the door seam at 22 cm.
    p.glass({{F - 0.45f, b + 1.0f},
             {F - 0.82f, top - 0.12f},
             {cabBack + 0.3f, top - 0.12f},
             {cabBack + 0.3f, b + 1.0f}});
    p.seam(cabBack + 0.22f, b + 0.06f, top - 0.06f);
    p.handle(cabBack + 0.36f, b + 0.86f);
    p.headlight({F - 0.08f, b + 0.34f}, 0.08f);
    p.dot({F - 0.06f, b + 0.62f}, 0.04f, kAmber);
    p.bumper(F - 0.1f, b - 0.04f, F + 0.08f, b + 0.16f);
    // Mirror.
    p.bar({F - 0.62f, top - 0.3f}, {F - 0.36f, top - 0.22f}, 0.03f, kSteel);
    p.box(F - 0.38f, top - 0.42f, F - 0.3f, top - 0.14f, kSteel);
}

void cabForward(Pen& p, const ModelLook& m) {
    const float R = m.rear, F = m.front, r = m.wheelRadius;
    // bodyCargo computes the same bed height, wheel radius + 0.16 + 0.3, to stand the crates on
    // it. For Gazel3302 that is 0.82, with the floor line at 0.52 and the cab's back at 0.95.
    const float b = r + 0.16f, cabBack = F - 1.65f, bed = b + 0.3f;
    // The bed is built upwards: a steel frame 18 cm high, a wooden floor up to the bed height,
    // then side boards of 45 cm. The load is drawn behind those boards, so its lower part is
    // hidden.
    p.box(R, b, cabBack, b + 0.18f, kSteel);
    p.box(R, b + 0.18f, cabBack - 0.08f, bed, kWood);
    p.box(R, bed, cabBack - 0.08f, bed + 0.45f, m.paint.darker(0.12f));
    for (float t : {0.25f, 0.5f, 0.75f}) p.seam(lerp(R, cabBack - 0.08f, t), bed, bed + 0.45f);
    p.ink({R, bed + 0.22f}, {cabBack - 0.08f, bed + 0.22f}, kLine * 0.6f);
    // The cab follows the bed, so its back edge covers the end of the frame; the wells come after
    // both.
    cabForwardCab(p, m, cabBack, b, m.paint, m.second);
    p.arch(m.frontAxle, r);
    p.arch(m.rearAxle, r);
    p.poly({{m.rearAxle - r * 1.3f, b + 0.02f},
            {m.rearAxle - r * 1.1f, b + 0.18f},
            {m.rearAxle + r * 1.1f, b + 0.18f},
            {m.rearAxle + r * 1.3f, b + 0.02f}},
           kSteel);
    p.taillight(R - 0.04f, b + 0.02f, 0.1f, 0.12f);
}

void bonneted(Pen& p, const ModelLook& m) {
    const float R = m.rear, F = m.front, r = m.wheelRadius, top = m.roof;
    // hitchOf and bonnetedLoad repeat these sums for the fifth wheel and the load. For Gaz53,
    // radius 0.45 gives a frame from 0.65 to 0.87 and a bonnet line at 1.60.
    const float b = r + 0.2f, frameTop = b + 0.22f;
    const float cabBack = F - 2.35f, screen = F - 1.45f, bonnet = b + 0.95f;
    // Variant 2 gets a fifth wheel and mudguards where the other variants get a bed. hitchOf and
    // bonnetedLoad test the same number, so a new tractor must be added in all three places.
    const bool tractor = m.variant == 2;
    // The frame runs nearly the full length and is painted first; cab, wing and bed then cover
    // most of it, leaving it visible between them.
    p.box(R, b, F - 0.2f, frameTop, kSteel);
    // Cab and bonnet: the Gaz53 noses round, the Zils square behind a wide grille.
    if (m.variant == 0) {
        p.poly({{cabBack, b + 0.18f},
                {F - 0.08f, b + 0.18f},
                {F, b + 0.52f},
                {F - 0.08f, bonnet - 0.08f},
                {F - 0.45f, bonnet},
                {screen, bonnet + 0.06f},
                {screen - 0.16f, top - 0.05f},
                {screen - 0.26f, top},
                {cabBack + 0.06f, top},
                {cabBack, top - 0.08f}},
               m.paint);
        for (float y = b + 0.3f; y < bonnet - 0.15f; y += 0.1f)
            p.line({F - 0.04f, y}, {F + 0.02f, y}, 0.04f, kChrome);
    } else {
        // The square nose keeps its front edge upright from the cab floor to just under the bonnet
        // line, which gives the upright chrome grille below a flat edge to sit on.
        p.poly({{cabBack, b + 0.18f},
                {F, b + 0.18f},
                {F, bonnet - 0.04f},
                {F - 0.06f, bonnet},
                {screen, bonnet + 0.02f},
                {screen - 0.14f, top - 0.05f},
                {screen - 0.24f, top},
                {cabBack + 0.06f, top},
                {cabBack, top - 0.08f}},
               m.paint);
        p.flatBox(cabBack + 0.03f, b + 0.62f, screen - 0.05f, b + 0.74f, m.second);
        // Reaches 4 cm ahead of the front end so that the grille stands out in the silhouette.
        p.box(F - 0.06f, b + 0.3f, F + 0.04f, bonnet - 0.1f, kChrome);
    }
    p.glass({{screen - 0.04f, bonnet + 0.14f},
             {screen - 0.17f, top - 0.12f},
             {cabBack + 0.3f, top - 0.12f},
             {cabBack + 0.3f, bonnet + 0.14f}});
    p.seam(cabBack + 0.2f, b + 0.22f, top - 0.06f);
    p.handle(cabBack + 0.36f, bonnet + 0.02f);
    p.ink({screen, bonnet + 0.04f}, {F - 0.3f, bonnet - 0.02f}, kLine * 0.7f);
    // Front wing with its headlight.
    const float fa = m.frontAxle;
    p.poly({{fa - r * 1.45f, b + 0.2f},
            {fa - r * 1.15f, b + 0.62f},
            {fa + r * 1.1f, b + 0.66f},
            {F - 0.04f, b + 0.5f},
            {F - 0.04f, b + 0.2f}},
           m.paint.darker(0.2f));
    // The front well follows the wing and cuts into it, the reverse of offRoad's order. The wing's
    // rear edge is tied to the axle but its front edge to the nose, so moving the axle stretches
    // the wing.
    p.arch(fa, r);
    p.headlight({fa + r * 0.7f, b + 0.72f}, 0.09f);
    p.bumper(F - 0.14f, b + 0.02f, F + 0.1f, b + 0.2f);
    if (tractor) {
        // Fifth wheel and rear mudguards.
        p.box(m.rearAxle - 0.5f, frameTop, m.rearAxle + 0.5f, frameTop + 0.12f, kSteelLight);
        p.poly({{m.rearAxle - r * 1.35f, b + 0.05f},
                {m.rearAxle - r * 1.2f, b + 0.28f},
                {m.rearAxle + r * 1.2f, b + 0.28f},
                {m.rearAxle + r * 1.35f, b + 0.05f}},
               kSteel);
        // The stack rises just behind the cab and ends 12 cm above the roof, so it stays visible
        // whatever the cab's height.
        p.bar({cabBack - 0.1f, frameTop}, {cabBack - 0.1f, top + 0.12f}, 0.06f, kChrome);
    } else {
        // Bed floor and sides are stacked on the frame. For Gaz53 the floor ends at 0.99 and the
        // sides at 1.69; bonnetedLoad places its sacks or pallets at that same 0.99.
        const float bed = frameTop + 0.12f, side = bed + 0.7f;
        p.box(R, frameTop, cabBack - 0.1f, bed, kWoodDark);
        Color boards = m.variant == 0 ? kWood : m.second.darker(0.2f);
        p.box(R, bed, cabBack - 0.1f, side, boards);
        // The lines fall 18, 36 and 54 cm above the bed; the next, at 72 cm, would lie above the
        // 70 cm side. The three lines divide the side into four boards.
        for (float y = bed + 0.18f; y < side - 0.05f; y += 0.18f)
            p.ink({R, y}, {cabBack - 0.1f, y}, kLine * 0.6f);
        for (float t : {0.33f, 0.66f}) p.seam(lerp(R, cabBack - 0.1f, t), bed, side);
    }
    // Painted after the bed or mudguards, so the well cuts into whichever of them this variant
    // has.
    p.arch(m.rearAxle, r);
    p.taillight(R - 0.04f, b + 0.02f, 0.1f, 0.12f);
}

void cabOver(Pen& p, const ModelLook& m) {
    const float R = m.rear, F = m.front, r = m.wheelRadius, top = m.roof;
    // hitchOf and cabOverLoad repeat these offsets. The fifth wheel's plate drawn below ends at
    // frameTop + 0.2, exactly the height hitchOf reports; for VIS504 that is 0.53 + 0.25 + 0.28 +
    // 0.2 = 1.26.
    const float b = r + 0.25f, frameTop = b + 0.28f;
    // Variants 1 and 3 get a cab 30 cm deeper, with its own roof 45 cm below the model's; the
    // fairing fills the difference. VIS516, with a roof of 3.25, has its cab back at 0.15 and cab
    // top at 2.80. cabOverLoad repeats the test and both depths.
    const bool sleeper = m.variant == 1 || m.variant == 3;
    const float cabBack = F - (sleeper ? 2.25f : 1.95f);
    const float cabTop = sleeper ? top - 0.45f : top;
    p.box(R, b, F - 0.2f, frameTop, kSteel);
    // Deck behind the cab with the fifth wheel over the rear axle.
    p.box(cabBack - 0.2f, frameTop, R, frameTop + 0.1f, kSteelLight);
    // The plate is centred on rearAxle, not halfway between a tandem's axles, and hitchOf couples
    // at the same x.
    p.box(m.rearAxle - 0.5f, frameTop + 0.1f, m.rearAxle + 0.5f, frameTop + 0.2f, kSteel);
    p.bar({cabBack - 0.12f, frameTop}, {cabBack - 0.12f, cabTop + 0.15f}, 0.07f, kChrome);
    p.poly({{cabBack, b + 0.1f},
            {F, b + 0.1f},
            {F, b + 1.15f},
            {F - 0.12f, cabTop - 0.06f},
            {F - 0.22f, cabTop},
            {cabBack + 0.04f, cabTop},
            {cabBack, cabTop - 0.06f}},
           m.paint);
    if (sleeper) {
        // Roof fairing over a sleeper cab.
        p.poly({{cabBack + 0.05f, cabTop},
                {F - 0.3f, cabTop},
                {F - 0.7f, top},
                {cabBack + 0.15f, top}},
               m.paint.darker(0.1f));
    }
    p.flatBox(cabBack + 0.02f, b + 0.62f, F - 0.02f, b + 0.78f, m.second);
    p.glass({{F - 0.16f, b + 1.22f},
             {F - 0.24f, cabTop - 0.16f},
             {F - 1.2f, cabTop - 0.16f},
             {F - 1.2f, b + 1.22f}});
    // The second window fits only the deeper cab: its rear edge at F - 1.95 is where the short cab
    // already ends.
    if (sleeper) p.glassBox(F - 1.95f, b + 1.35f, F - 1.45f, cabTop - 0.22f, 0.05f);
    p.seam(F - 1.3f, b + 0.16f, cabTop - 0.05f);
    p.handle(F - 1.2f, b + 1.08f);
    p.box(F - 1.05f, b - 0.1f, F - 0.55f, b + 0.02f, kSteel);  // step
    p.arch(m.frontAxle, r);
    p.bumper(F - 0.14f, b - 0.12f, F + 0.1f, b + 0.34f);
    p.headlight({F - 0.03f, b + 0.14f}, 0.07f);
    p.dot({F - 0.03f, b - 0.01f}, 0.04f, kAmber);
    // The beacons are placed from the model's full roof height, so on variant 3 they stand above
    // the fairing rather than on the cab roof beneath it.
    if (m.variant >= 2) p.box(F - 0.9f, top + 0.02f, F - 0.3f, top + 0.1f, kAmber);  // beacons
    if (m.variant == 3) {
        // Guard bar ahead of the bumper.
        p.bar({F + 0.18f, b - 0.1f}, {F + 0.18f, b + 0.75f}, 0.06f, kChrome);
        p.bar({F + 0.02f, b + 0.75f}, {F + 0.18f, b + 0.75f}, 0.06f, kChrome);
    }
    // Mirror.
    p.bar({F - 0.1f, cabTop - 0.5f}, {F + 0.12f, cabTop - 0.45f}, 0.03f, kSteel);
    p.box(F + 0.08f, cabTop - 0.85f, F + 0.16f, cabTop - 0.4f, kSteel);
    for (float x : {m.rearAxle, m.tandemAxle}) {
        // A tandemAxle of 0 means there is no second rear axle, so the loop skips it. The price of
        // that convention is that no rear axle can lie exactly at x = 0. VIS504 draws wells at
        // -1.00 and -2.05, VIS500 just one at -1.30.
        if (x == 0) continue;
        p.arch(x, r);
        p.poly({{x - r * 1.3f, b + 0.02f},
                {x - r * 1.15f, b + 0.22f},
                {x + r * 1.15f, b + 0.22f},
                {x + r * 1.3f, b + 0.02f}},
               kSteel);
    }
    p.taillight(R - 0.04f, b + 0.04f, 0.1f, 0.14f);
}

// The side windows of a bus, shared by the body and the passengers in them.
struct Window {
    // x0, y0 is the lower rear corner and x1, y1 the upper front one, in the coordinates of the
    // whole bus.
    float x0, y0, x1, y1;
};

// Computed afresh from the model on every call and stored nowhere. bus uses it for panes and doors
// and bodyCargo for the passengers, so both see the same windows as long as both go through
// busPlan.
struct BusPlan {
    float b, sill, head;  // floor line, window sill, window head
    float glassFront;     // where the side windows end towards the front
    float glassRear;
    std::vector<Window> windows;
    // Each pair holds the rear edge, then the front edge; the doors are listed from the front of
    // the bus backwards.
    std::vector<std::pair<float, float>> doors;  // x ranges
};

// Works in two stages: a table row chosen by variant gives heights, glazed length and doors; then
// the glazed length is cut at the doors and the remaining pieces are divided into panes.
BusPlan busPlan(const ModelLook& m) {
    BusPlan plan;
    const float R = m.rear, F = m.front, r = m.wheelRadius, top = m.roof;
    // The references differ: sill is measured up from the floor line, head down from the roof. The
    // order of rows is the variant number, so inserting one in the middle changes the look of the
    // buses after it.
    struct Layout {
        float floor, sill, head;  // relative heights: floor above the axle, sill and head
        float front, rear;        // windows end this far from the ends
        int count;
        float doors[3];  // door centres from the front, 0 = none
        float doorWidth;
    };
    // clang-format off
    //                       floor  sill   head   front  rear  n   doors              width
    static constexpr Layout kLayouts[] = {
        {0.10f, 0.78f, 0.22f, 1.05f, 0.25f, 3, {2.05f, 0, 0},       0.7f},  // climber452
        {0.08f, 0.80f, 0.24f, 1.35f, 0.25f, 4, {1.75f, 0, 0},       0.7f},  // Harker322
        {0.12f, 0.92f, 0.26f, 1.00f, 0.30f, 5, {1.50f, 4.60f, 0},   0.7f},  // zac3201
        {0.14f, 0.95f, 0.26f, 1.75f, 0.30f, 5, {2.10f, 0, 0},       0.7f},  // Kzac685
        {0.10f, 0.92f, 0.26f, 0.35f, 0.30f, 6, {0.70f, 3.60f, 0},   0.8f},  // zac3205
        {0.06f, 0.88f, 0.26f, 0.35f, 0.30f, 8, {0.70f, 4.80f, 8.60f}, 0.9f},  // liaz
        {0.16f, 1.22f, 0.22f, 0.60f, 0.35f, 8, {0.95f, 0, 0},       0.7f},  // ikarus
    };
    // clang-format on
    const Layout& l = kLayouts[std::clamp(m.variant, 0, 6)];
    // For zac3201, radius 0.40 and roof 2.70 give a floor at 0.52, a sill at 1.44 and a window
    // head at 2.44.
    plan.b = r + l.floor;
    plan.sill = plan.b + l.sill;
    plan.head = top - l.head;
    plan.glassFront = F - l.front;
    plan.glassRear = R + l.rear;
    // Door centres are measured back from the front, and 0 marks an unused slot. For zac3201, F =
    // 3.4 with centres 1.5 and 4.6 and width 0.7 gives doors from 1.55 to 2.25 and from -1.55 to
    // -0.85.
    for (float c : l.doors)
        if (c > 0) plan.doors.push_back({F - c - l.doorWidth / 2, F - c + l.doorWidth / 2});
    // The glass between the doors, cut into panes about a metre wide with thin pillars.
    const float pillar = 0.08f;
    // Starts as one span over the whole glazed length. Every door then replaces the list with what
    // remains of it, so the result does not depend on the order of the doors.
    std::vector<std::pair<float, float>> spans{{plan.glassRear, plan.glassFront}};
    for (auto [d0, d1] : plan.doors) {
        std::vector<std::pair<float, float>> next;
        for (auto [a, b] : spans) {
            // The door lies wholly outside this span, so the span is kept as it is.
            if (d1 <= a || d0 >= b) {
                next.push_back({a, b});
                continue;
            }
            // Leftovers of 30 cm or less are dropped instead of becoming slivers of glass. On
            // zac3201 the span from -3.10 to 2.40 loses the 15 cm ahead of the front door; the two
            // doors leave -3.10 to -1.63 and -0.77 to 1.47.
            if (d0 - a > 0.3f) next.push_back({a, d0 - pillar});
            if (b - d1 > 0.3f) next.push_back({d1 + pillar, b});
        }
        spans = std::move(next);
    }
    // The count describes the glazing as if it had no doors, so this is a target width, not the
    // number of windows drawn. On zac3201 it is 5.5 / 5 = 1.1.
    const float pane = (plan.glassFront - plan.glassRear) / float(l.count);
    for (auto [a, b] : spans) {
        // Rounds to the nearest whole number of panes, at least one, then stretches them to fill
        // the span. With a target of 1.1, a span of 1.47 gets one pane and a span of 2.24 gets two
        // of 1.12.
        const int n = std::max(1, int(std::lround((b - a) / pane)));
        const float w = (b - a) / float(n);
        for (int i = 0; i < n; ++i) {
            // Half a pillar is taken from both sides of a pane, so neighbours stay 8 cm apart. The
            // pane from -3.10 to -1.63 becomes a window from -3.06 to -1.67.
            const float x0 = a + w * float(i) + pillar / 2;
            plan.windows.push_back({x0, plan.sill, x0 + w - pillar, plan.head});
        }
    }
    return plan;
}

// The shells of the small buses, variants 0 to 3, from the floor line b up.
void smallBusShell(Pen& p, const ModelLook& m, float b, float sill) {
    const float R = m.rear, F = m.front, top = m.roof;
    // There is no default case: a variant outside 0 to 3 would draw nothing, so bus must send just
    // those here.
    switch (m.variant) {
        case 0:  // a rounded loaf
            p.rounded(R, b, F, top, 0.42f, m.paint);
            // The height is a size, not a coordinate, so the panel ends 10 cm below the sill. For
            // climber452, with its floor at 0.44 and sill at 1.22, it runs from 0.46 to 1.12.
            p.d.roundRect(R + 0.02f, b + 0.02f, F - R - 0.04f, sill - b - 0.12f, 0.3f, m.second);
            p.glass({{F - 0.1f, sill},
                     {F - 0.35f, top - 0.14f},
                     {F - 0.85f, top - 0.14f},
                     {F - 0.85f, sill}});
            break;
        case 1:  // a minibus with a short sloped nose
            p.poly({{R, b},
                    {F, b},
                    {F, b + 0.55f},
                    {F - 0.3f, b + 0.8f},
                    {F - 1.05f, top - 0.1f},
                    {F - 1.3f, top},
                    {R + 0.1f, top},
                    {R, top - 0.1f}},
                   m.paint);
            // The glass ends at F - 1.3, and the plan's side windows for this variant end at F -
            // 1.35. The windscreens here and the front column of kLayouts must be kept clear of
            // each other.
            p.glass({{F - 0.38f, b + 0.86f},
                     {F - 1.05f, top - 0.18f},
                     {F - 1.3f, top - 0.18f},
                     {F - 1.3f, b + 0.86f}});
            // Dashes 15 cm long with equal gaps, repeated until 40 cm before the nose, so their
            // number follows the length of the bus.
            for (float x = R + 0.1f; x < F - 0.4f; x += 0.3f)
                p.flatBox(x, b + 0.42f, x + 0.15f, b + 0.52f, kInk);
            break;
        case 2:  // a short-nosed small bus with a round roof
            p.poly({{R, b},
                    {F, b},
                    {F, b + 0.72f},
                    {F - 0.45f, b + 0.95f},
                    {F - 0.72f, top - 0.3f},
                    {F - 1.0f, top},
                    {R + 0.35f, top},
                    {R, top - 0.4f}},
                   m.paint);
            // Colours the body from just below the sill to just below the roof. The rear corners
            // follow the rounded shell a few centimetres inside it, so changing the shell's rear
            // slope means changing these points too.
            p.flat({{R + 0.02f, sill - 0.08f},
                    {F - 0.72f, sill - 0.08f},
                    {F - 0.76f, top - 0.05f},
                    {R + 0.35f, top - 0.05f},
                    {R + 0.02f, top - 0.42f}},
                   m.second);
            p.glass({{F - 0.5f, b + 1.0f},
                     {F - 0.74f, top - 0.35f},
                     {F - 0.95f, top - 0.12f},
                     {F - 0.95f, b + 1.0f}});
            break;
        case 3:  // a bonneted bus
            p.poly({{R, b},
                    {F, b},
                    {F, b + 0.78f},
                    {F - 0.2f, b + 1.0f},
                    {F - 1.35f, b + 1.06f},
                    {F - 1.55f, top - 0.1f},
                    {F - 1.7f, top},
                    {R + 0.25f, top},
                    {R, top - 0.3f}},
                   m.paint);
            // Covers the passenger compartment alone: its front edge follows the windscreen's
            // slope and leaves the bonnet in the main paint.
            p.flat({{R + 0.02f, sill - 0.1f},
                    {F - 1.5f, sill - 0.1f},
                    {F - 1.58f, top - 0.05f},
                    {R + 0.25f, top - 0.05f},
                    {R + 0.02f, top - 0.32f}},
                   m.second);
            p.glass({{F - 1.4f, b + 1.12f},
                     {F - 1.57f, top - 0.16f},
                     {F - 1.72f, top - 0.16f},
                     {F - 1.72f, b + 1.12f}});
            // Short chrome strokes crossing the front edge, from 4 cm behind it to 2 cm ahead,
            // make the grille readable in side view.
            for (float y = b + 0.3f; y < b + 0.8f; y += 0.1f)
                p.line({F - 0.04f, y}, {F + 0.02f, y}, 0.04f, kChrome);
            p.ink({F - 1.35f, b + 1.04f}, {F - 0.3f, b + 0.98f}, kLine * 0.7f);
            break;
    }
}

// The shells of the big buses: the coach (variant 6) and the flat-fronted ones (4, 5 and any
// other).
void bigBusShell(Pen& p, const ModelLook& m, float b, float sill) {
    // Everything except variant 6 falls to the default, so this function draws a shell for
    // whatever number it is given.
    const float R = m.rear, F = m.front, top = m.roof;
    switch (m.variant) {
        case 6:  // a coach: raked screen, high floor, luggage bays
            p.poly({{R, b},
                    {F, b},
                    {F, b + 0.9f},
                    {F - 0.38f, top - 0.06f},
                    {F - 0.55f, top},
                    {R + 0.2f, top},
                    {R, top - 0.25f}},
                   m.paint);
            // The band is narrow at the nose and widens backwards: from the middle of the bus to
            // the rear it reaches up to 12 cm below the sill.
            p.flat({{R + 0.02f, b + 0.55f},
                    {F - 0.02f, b + 0.55f},
                    {F - 0.02f, b + 0.8f},
                    {lerp(R, F, 0.5f), sill - 0.12f},
                    {R + 0.02f, sill - 0.12f}},
                   m.second);
            p.glass({{F - 0.05f, b + 0.96f},
                     {F - 0.4f, top - 0.12f},
                     {F - 0.55f, top - 0.12f},
                     {F - 0.55f, b + 0.96f}});
            // Luggage doors fill the space between the axles at a pitch of 1.1, as long as one
            // still ends clear of the front well. For ikarus they start at -2.3, -1.2, -0.1, 1.0
            // and 2.1; one at 3.2 would come too close to the axle at 4.0.
            for (float x = m.rearAxle + 0.7f; x + 0.9f < m.frontAxle - 0.6f; x += 1.1f)
                p.box(x, b + 0.1f, x + 0.95f, b + 0.48f, m.paint.darker(0.06f));
            break;
        default:  // 4 and 5: flat-fronted buses, the liaz long with three doors
            p.poly({{R, b},
                    {F, b},
                    {F, top - 0.3f},
                    {F - 0.22f, top},
                    {R + 0.15f, top},
                    {R, top - 0.2f}},
                   m.paint);
            p.flatBox(R + 0.02f, sill - 0.14f, F - 0.02f, sill - 0.04f, m.second);
            p.flatBox(R + 0.12f, top - 0.2f, F - 0.2f, top - 0.04f, m.second);
            p.glass({{F - 0.02f, b + 0.62f},
                     {F - 0.02f, top - 0.32f},
                     {F - 0.2f, top - 0.14f},
                     {F - 0.2f, b + 0.62f}});
            p.box(F - 0.9f, top - 0.26f, F - 0.25f, top - 0.08f, kInk);  // destination board
            // The lit strip lies 4 to 5 cm inside the dark board, whose edge stays visible as a
            // frame.
            p.flatBox(F - 0.85f, top - 0.22f, F - 0.3f, top - 0.12f, kAmber);
            break;
    }
}

void bus(Pen& p, const ModelLook& m) {
    const float R = m.rear, F = m.front, r = m.wheelRadius;
    // The plan must exist before the shell, since the shell's bands are placed by its floor line
    // and sill.
    const BusPlan plan = busPlan(m);
    const float b = plan.b;
    // Matches the cases the two shell functions handle. A new small bus needs this range widened
    // as well as a case of its own.
    if (m.variant >= 0 && m.variant <= 3)
        smallBusShell(p, m, b, plan.sill);
    else
        bigBusShell(p, m, b, plan.sill);
    // The windows and doors the plan lays out, the lights and the bumpers.
    for (const Window& w : plan.windows) p.glassBox(w.x0, w.y0, w.x1, w.y1, 0.05f);
    // A door is a darker panel up to the windows' head, with two panes starting 50 cm above the
    // floor line. In a door 0.7 wide they are 0.27 each: half the width less 6 cm at the edge and
    // 2 cm at the middle.
    for (auto [d0, d1] : plan.doors) {
        p.box(d0, b + 0.06f, d1, plan.head, m.paint.darker(0.18f));
        p.glassBox(d0 + 0.06f, b + 0.5f, (d0 + d1) / 2 - 0.02f, plan.head - 0.06f, 0.03f);
        p.glassBox((d0 + d1) / 2 + 0.02f, b + 0.5f, d1 - 0.06f, plan.head - 0.06f, 0.03f);
    }
    // The wells come last over the shell, doors and luggage bays, so they cut through whatever
    // lies above an axle.
    p.arch(m.frontAxle, r);
    p.arch(m.rearAxle, r);
    p.headlight({F - 0.08f, b + 0.3f}, 0.08f);
    p.dot({F - 0.06f, b + 0.15f}, 0.04f, kAmber);
    p.taillight(R - 0.03f, b + 0.22f, 0.08f, 0.2f);
    p.bumper(F - 0.12f, b - 0.04f, F + 0.08f, b + 0.12f);
    p.bumper(R - 0.08f, b - 0.04f, R + 0.12f, b + 0.12f);
}

void service(Pen& p, const ModelLook& m) {
    const float R = m.rear, F = m.front, r = m.wheelRadius, top = m.roof;
    const float b = r + 0.18f, cabBack = F - 1.7f, cabTop = top - 0.35f;
    // A copy, so that just the shared cab painter sees the lowered roof; the workshop box keeps
    // the model's full height. For AMOF15 the cab ends at 2.55 and the box at 2.90.
    ModelLook cab = m;
    cab.roof = cabTop;
    p.box(R, b, cabBack, b + 0.18f, kSteel);
    // Workshop box with a roll-up door and hazard chevrons at the rear.
    p.box(R, b + 0.18f, cabBack - 0.1f, top, m.second);
    p.box(lerp(R, cabBack, 0.3f), b + 0.3f, lerp(R, cabBack, 0.72f), top - 0.15f,
          m.second.darker(0.08f));
    for (float y = b + 0.42f; y < top - 0.2f; y += 0.12f)
        p.ink({lerp(R, cabBack, 0.3f), y}, {lerp(R, cabBack, 0.72f), y}, kLine * 0.5f);
    // Box and cab use the two colours the opposite way round: the box is in the second colour with
    // a stripe of the first, the cab in the first with a stripe of the second.
    p.flatBox(R + 0.02f, b + 0.95f, cabBack - 0.12f, b + 1.1f, m.paint);
    // Three slanted stripes, starting 5, 19 and 33 cm from the rear. Each is 7 cm wide and leans 7
    // cm forward on its way up.
    for (float x = R + 0.05f; x < R + 0.45f; x += 0.14f)
        p.flat(
            {{x, b + 0.22f}, {x + 0.07f, b + 0.22f}, {x + 0.14f, b + 0.5f}, {x + 0.07f, b + 0.5f}},
            kTail);
    p.glassBox(lerp(R, cabBack, 0.78f), b + 1.2f, cabBack - 0.3f, top - 0.3f, 0.04f);
    cabForwardCab(p, cab, cabBack, b, m.paint, m.second);
    p.box(F - 1.2f, cabTop, F - 0.95f, cabTop + 0.12f, kSteel);
    // The lamp's lower edge, at cabTop + 0.09, sinks 3 cm into the foot drawn just before, so no
    // gap shows between them.
    p.dot({F - 1.07f, cabTop + 0.18f}, 0.09f, kAmber);  // beacon
    p.arch(m.frontAxle, r);
    p.arch(m.rearAxle, r);
    p.taillight(R - 0.04f, b + 0.05f, 0.1f, 0.14f);
    // Roof rails for the ladder and the drum.
    p.bar({R + 0.2f, top + 0.08f}, {cabBack - 0.2f, top + 0.08f}, 0.03f, kSteelLight);
}

// ---- the models' own loads ----

void crate(Pen& p, float x0, float y0, float w, float h, Color c) {
    // Takes the lower rear corner and a size, unlike Pen::box. The two crossing lines read as the
    // crate's braces.
    p.box(x0, y0, x0 + w, y0 + h, c);
    p.ink({x0, y0}, {x0 + w, y0 + h}, kLine * 0.6f);
    p.ink({x0, y0 + h}, {x0 + w, y0}, kLine * 0.6f);
}

void sack(Pen& p, float cx, float y0, float w, float h, Color c) {
    // Here cx is the middle and y0 the bottom, so a sack is set on a surface by its y0 but spaced
    // by its centre.
    p.d.ellipse({cx, y0 + h / 2}, w / 2, h / 2, c).outlined(kLine, kInk);
    p.ink({cx - w * 0.3f, y0 + h * 0.55f}, {cx + w * 0.3f, y0 + h * 0.55f}, kLine * 0.6f);
}

void spareAndChains(Pen& p, float x, float y, float r) {
    // The wheel rests on y, so its centre is raised by the radius; x is the middle of the wheel,
    // not its left edge.
    p.d.circle({x, y + r}, r, kRubber).outlined(kLine, kInk);
    p.d.circle({x, y + r}, r * 0.55f, kSteelLight).outlined(kLine, kInk);
    // Four links, 10 cm apart with a radius of 5 cm, so they just touch. The first one starts 7 cm
    // ahead of the tyre.
    for (int i = 0; i < 4; ++i)
        p.d.circle({x + r + 0.12f + 0.1f * float(i), y + 0.06f}, 0.05f, kSteel)
            .outlined(kLine * 0.6f, kInk);
}

void passengers(Pen& p, const std::vector<Window>& windows, float phase) {
    static constexpr Color kSkin[] = {Color::hex(0xE8B996), Color::hex(0xC68E68),
                                      Color::hex(0xF0CBA8)};
    static constexpr Color kShirt[] = {Color::hex(0x3F5E8C), Color::hex(0x8C3F4A),
                                       Color::hex(0x4E7A4E), Color::hex(0x7A6A4E)};
    // k counts seats across all windows and picks skin, shirt and empty places, so the same bus
    // looks the same at every call. Starting from the variant gives different buses a different
    // pattern: with 2, the second seat is the first to stay empty.
    int k = int(phase);
    for (const Window& w : windows) {
        const float width = w.x1 - w.x0;
        // A window wider than 90 cm seats two. zac3201's rear window, 1.39 wide, places them at a
        // quarter and three quarters of its width.
        const int n = width > 0.9f ? 2 : 1;
        for (int i = 0; i < n; ++i, ++k) {
            // Skips the drawing but not the count: continue still runs the ++k in the loop header.
            // Otherwise k would stick at 3 modulo 5 and the remaining seats would stay empty too.
            if (k % 5 == 3) continue;  // an empty seat now and then
            const float cx = w.x0 + width * (float(i) + 0.5f) / float(n);
            // At most 11 cm, and smaller in narrow windows. The shoulders end 1.6 head radii above
            // their base and the head's centre is 2.7 above the sill, so with 0.11 the two overlap
            // by about 1 cm and no neck gap shows.
            const float head = std::min(0.11f, width * 0.18f);
            p.d.roundRect(cx - head * 1.6f, w.y0 + 0.02f, head * 3.2f, head * 1.6f, head * 0.8f,
                          kShirt[k % 4]);
            p.d.circle({cx, w.y0 + head * 2.7f}, head, kSkin[k % 3]);
        }
    }
}

}  // namespace

// ---- look-ups ----

const ModelLook* modelLook(std::string_view key) {
    // Compares the key exactly, upper and lower case included. The result points into the constant
    // table, so it stays valid for the whole run and must not be freed.
    for (const ModelLook& m : kModels)
        if (m.key == key) return &m;
    // An unknown key gives null, which the caller has to check before using the model.
    return nullptr;
}

const TrailerLook* trailerLook(std::string_view item) {
    for (const TrailerLook& t : kTrailers)
        if (t.item == item) return &t;
    // Null for an unknown item, as in modelLook; a found row likewise belongs to the table.
    return nullptr;
}

Hitch hitchOf(const ModelLook& m) {
    const float r = m.wheelRadius;
    // Zeroed first, so a family that sets nothing more has no fifth wheel.
    Hitch h{};
    switch (m.family) {
        case Family::Van:
        case Family::OffRoad:
            // The tow point lies 20 cm behind the body at a height tied to the wheel radius. For
            // Izh2715 that is x = -1.95 and y = 0.48.
            h.tow = {m.rear - 0.2f, r * 1.2f + 0.12f};
            break;
        case Family::CabForward:
        case Family::Service:
        case Family::Bus:
            h.tow = {m.rear - 0.2f, r + 0.3f};
            break;
        case Family::Bonneted:
            h.tow = {m.rear - 0.2f, r + 0.32f};
            // The point below is filled in for the other variants too, so hasFifthWheel must be
            // tested before fifthWheel is used, as couplingOf does.
            h.hasFifthWheel = m.variant == 2;
            // Repeats the heights of bonneted: floor offset, frame and plate. For Zil130b1 the
            // result is 0.47 + 0.54 = 1.01, the top of the plate drawn there.
            h.fifthWheel = {m.rearAxle, r + 0.2f + 0.22f + 0.12f};
            break;
        case Family::CabOver:
            h.tow = {m.rear - 0.2f, r + 0.4f};
            h.hasFifthWheel = true;
            h.fifthWheel = {m.rearAxle, r + 0.25f + 0.28f + 0.2f};
            break;
    }
    return h;
}

Vec2 couplingOf(const ModelLook& look, const TrailerLook& trailer) {
    Hitch h = hitchOf(look);
    // The fifth wheel is used when the trailer is a semi and the vehicle has one; every other
    // pairing gets the tow point. The returned point does not tell which was chosen, nor whether
    // the pair belongs together.
    return trailer.kind == TrailerKind::Semi && h.hasFifthWheel ? h.fifthWheel : h.tow;
}

float defaultCouplingHeight(const TrailerLook& trailer) {
    // A height for a trailer considered without a vehicle. A drawbar trailer's follows its wheels:
    // car8, with radius 0.28, gets 0.78.
    return trailer.kind == TrailerKind::Semi ? 1.3f : trailer.wheelRadius + 0.5f;
}

// Places the trailer with its coupling point at x = 0 and its body extending backwards, so most x
// values are negative. The bodies, loads and running gear read their positions from this result
// rather than computing them again.
TrailerFrame trailerFrame(const TrailerLook& t, float couplingHeight) {
    TrailerFrame f;
    f.couplingHeight = couplingHeight;
    const float r = t.wheelRadius;
    if (t.kind == TrailerKind::Semi) {
        // The deck runs level at the fifth wheel; the axles hang beneath it.
        f.front = kKingPinSetback;
        // A semi-trailer's deck follows the vehicle. car18 at a coupling height of 1.26 gets its
        // deck at 1.48, its front at 0.9, its rear at -8.1 and axles at -6.9 and -5.8.
        f.frameBottom = couplingHeight;
        f.frameTop = couplingHeight + 0.22f;
        f.deck = f.frameTop;
    } else {
        f.front = -t.drawbar;
        // A drawbar trailer's frame depends on its own wheels, 6 cm above the tyres, and the
        // coupling height just tilts the drawbar. For car11 the frame starts at 0.90 and the deck
        // is at 1.04, with the front at -1.3 and the rear at -6.1.
        f.frameBottom = 2 * r + 0.06f;
        f.frameTop = f.frameBottom + 0.14f;
        f.deck = f.frameTop;
    }
    f.rear = f.front - t.length;
    // Reads axleCount entries, so the zeros that pad the table are ignored. The table lists axles
    // from the rear forwards and that order is kept here; lowboyBody and trailerRunningGear rely
    // on it when they use the first and last axle.
    for (int i = 0; i < t.axleCount; ++i) f.axles.push_back(f.rear + t.axles[i]);
    switch (t.shape) {
        case TrailerShape::Utility:
            f.top = f.deck + 0.45f;
            break;
        case TrailerShape::Tent:
            f.top = f.deck + 1.0f;
            break;
        case TrailerShape::Platform:
            f.top = f.deck + 0.5f;
            break;
        case TrailerShape::Slatted:
            f.top = f.deck + 1.05f;
            break;
        case TrailerShape::Sideboard:
            f.top = f.deck + 0.6f;
            break;
        case TrailerShape::BoxVan:
            f.top = f.deck + 2.0f;
            break;
        case TrailerShape::Lowboy:
            f.top = f.deck + 0.1f;
            break;
        case TrailerShape::Curtain:
            f.top = f.deck + 2.3f;
            break;
        case TrailerShape::Hopper:
            f.top = f.deck + 1.6f;
            break;
        case TrailerShape::CarCarrier:
            f.top = f.deck + 2.2f;
            break;
        case TrailerShape::Timber:
            f.top = f.deck + 1.5f;
            break;
        case TrailerShape::TankFrame:
        case TrailerShape::ContainerFrame:
            f.top = f.deck + 0.1f;
            break;
    }
    return f;
}

Drawing bodyDrawing(const ModelLook& m) {
    Drawing d;
    // The Pen writes into d, so d must be the object that is returned; wheels and load are left
    // out and come from wheelDrawing and bodyCargo.
    Pen p{d};
    switch (m.family) {
        case Family::Van:
            van(p, m);
            break;
        case Family::OffRoad:
            offRoad(p, m);
            break;
        case Family::CabForward:
            cabForward(p, m);
            break;
        case Family::Bonneted:
            bonneted(p, m);
            break;
        case Family::CabOver:
            cabOver(p, m);
            break;
        case Family::Bus:
            bus(p, m);
            break;
        case Family::Service:
            service(p, m);
            break;
    }
    return d;
}

namespace {

// The off-roader's load: jerrycans and a kitbag in the open back, or a roll on the roof.
void offRoadLoad(CargoLook& c, Pen& p, const ModelLook& m) {
    if (m.variant == 1) {
        // The base lies at 1.25 r + 0.5, which is 16 cm below the belt line that offRoad draws.
        // With order -1 the load goes behind the body, so the side hides its lower edge and it
        // seems to stand inside.
        c.at = {m.rear + 0.15f, m.wheelRadius * 1.25f + 0.5f};
        c.order = -1;
        for (int i = 0; i < 2; ++i)
            p.rounded(0.12f + 0.3f * float(i), 0, 0.38f + 0.3f * float(i), 0.42f, 0.04f,
                      Color::hex(0x4A5A2E));
        sack(p, 1.0f, 0.05f, 0.6f, 0.36f, Color::hex(0x6E6A4A));
    } else {
        c.at = {m.rear + 0.3f, m.roof + 0.14f};
        c.order = 1;
        p.rounded(0, 0, 1.7f, 0.34f, 0.12f, kTarpGreen);
        for (float x : {0.4f, 0.85f, 1.3f}) p.ink({x, 0}, {x, 0.34f}, 0.03f);
    }
}

// The bonneted truck's: a spare wheel and chains, sacks in two rows, or pallets of bricks.
void bonnetedLoad(CargoLook& c, Pen& p, const ModelLook& m) {
    const float r = m.wheelRadius;
    const float frameTop = r + 0.2f + 0.22f;
    if (m.variant == 2) {
        // 2.35 is the cab depth from bonneted and 1.1 the distance behind it. For Zil130b1 the
        // spare wheel's middle is at -0.45, resting on the frame.
        c.at = {m.front - 2.35f - 1.1f, frameTop};
        c.order = 1;
        spareAndChains(p, 0, 0, r * 0.8f);
    } else if (m.variant == 0) {
        c.at = {m.rear + 0.15f, frameTop + 0.12f};
        c.order = -1;
        // Sacks 0.66 wide at a pitch of 0.62 overlap slightly. The upper row is shifted by 0.30
        // and raised by 0.50, a little less than a sack's height, so it settles into the gaps of
        // the lower one.
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 5; ++i)
                sack(p, 0.35f + 0.62f * float(i) + 0.3f * float(row), 0.5f * float(row), 0.66f,
                     0.52f, Color::hex(0xD9CBA3).darker(0.06f * float(i % 2)));
    } else {
        c.at = {m.rear + 0.15f, frameTop + 0.12f};
        c.order = -1;
        // A pallet and its bricks take 0.95 at a pitch of 1.05, so the three end 3.15 from the
        // load's origin; a shorter bed would need fewer.
        for (int i = 0; i < 3; ++i) {
            float x0 = 0.1f + 1.05f * float(i);
            p.box(x0, 0, x0 + 0.95f, 0.1f, kWood);
            p.box(x0, 0.1f, x0 + 0.95f, 0.95f, Color::hex(0xB0503A));
            for (float y = 0.25f; y < 0.9f; y += 0.15f)
                p.ink({x0, y}, {x0 + 0.95f, y}, kLine * 0.5f);
        }
    }
}

// The cab-over truck's, on the deck behind the cab.
void cabOverLoad(CargoLook& c, Pen& p, const ModelLook& m) {
    const float r = m.wheelRadius;
    // The top of the deck in cabOver: floor offset, frame height and 10 cm of deck. For VIS500 it
    // is 1.13.
    const float deck = r + 0.25f + 0.28f + 0.1f;
    const bool sleeper = m.variant == 1 || m.variant == 3;
    const float cabBack = m.front - (sleeper ? 2.25f : 1.95f);
    if (m.variant <= 1) {
        // Ballast blocks and crates.
        c.at = {m.rear + 0.1f, deck};
        c.order = 1;
        // Reads c.at, which must therefore be set first. For VIS500 the space is 0.45 - 0.35 + 2.5
        // = 2.6; the pieces are fractions of it, so the load fits the shorter deck behind a deep
        // cab as well.
        const float room = cabBack - 0.35f - c.at.x;
        p.box(0, 0, room * 0.45f, 0.55f, Color::hex(0x8D9299));
        crate(p, room * 0.48f, 0, room * 0.5f, 0.7f, kWood);
        crate(p, room * 0.2f, 0.55f, room * 0.45f, 0.45f, kCardboard);
    } else {
        c.at = {cabBack - 1.25f, deck};
        c.order = 1;
        spareAndChains(p, 0, 0, r * 0.8f);
    }
}

// The service vehicle's: a ladder and a cable drum on the roof.
void serviceLoad(CargoLook& c, Pen& p, const ModelLook& m) {
    c.at = {m.rear + 0.2f, m.roof + 0.12f};
    c.order = 1;
    // The rails of the ladder start 20 cm from the rear and, with this length, end level with the
    // cab's back. For AMOF15 it is 3 - 1.9 + 3 = 4.1.
    const float len = m.front - 1.9f - m.rear;
    p.box(0, 0, len, 0.06f, kSteelLight);
    p.box(0, 0.16f, len, 0.22f, kSteelLight);
    for (float x = 0.1f; x < len; x += 0.3f) p.ink({x, 0.06f}, {x, 0.16f}, 0.03f);
    // Centre 0.50 less radius 0.28 puts the drum's lower edge at 0.22, exactly on the ladder's
    // upper rail.
    p.d.circle({len * 0.45f, 0.5f}, 0.28f, kWood).outlined(kLine, kInk);
    p.d.circle({len * 0.45f, 0.5f}, 0.12f, kWoodDark).outlined(kLine, kInk);
    // The fill is fully transparent, so this adds just an ink ring for the wound cable and leaves
    // the drum and its core visible.
    p.d.circle({len * 0.45f, 0.5f}, 0.24f, Color(0, 0, 0, 0)).outlined(0.04f, kInk);
}

}  // namespace

CargoLook bodyCargo(const ModelLook& m) {
    CargoLook c;
    // The Pen draws into the drawing held by c. Apart from the bus, shapes use coordinates of
    // their own starting near 0, and c.at says where that origin lies on the vehicle.
    Pen p{c.drawing};
    const float r = m.wheelRadius;
    switch (m.family) {
        case Family::Van: {
            // Parcels on the roof rack.
            c.at = {m.rear + 0.3f, m.roof + 0.12f};
            c.order = 1;
            crate(p, 0, 0, 0.5f, 0.32f, kCardboard);
            crate(p, 0.55f, 0, 0.4f, 0.26f, kCardboard.darker(0.12f));
            sack(p, 0.35f, 0.3f, 0.5f, 0.2f, Color::hex(0x7A8B5C));
            break;
        }
        case Family::OffRoad:
            offRoadLoad(c, p, m);
            break;
        case Family::CabForward: {
            const float bed = r + 0.16f + 0.3f;
            c.at = {m.rear + 0.12f, bed};
            // The crates stand behind the side boards, which are 45 cm high; crates of 62 to 80 cm
            // show above them.
            c.order = -1;
            crate(p, 0, 0, 0.9f, 0.75f, kCardboard);
            crate(p, 0.95f, 0, 0.8f, 0.62f, kCardboard.darker(0.1f));
            crate(p, 1.8f, 0, 0.75f, 0.8f, kWood);
            crate(p, 0.3f, 0.75f, 0.6f, 0.4f, kCardboard.lighter(0.1f));
            break;
        }
        case Family::Bonneted:
            bonnetedLoad(c, p, m);
            break;
        case Family::CabOver:
            cabOverLoad(c, p, m);
            break;
        case Family::Bus: {
            // The passengers take their positions from busPlan, already in the bus's coordinates,
            // so the offset is zero. Order 1 puts them in front of the panes, which are opaque
            // shapes in the body drawing.
            c.at = {0, 0};
            c.order = 1;
            passengers(p, busPlan(m).windows, float(m.variant));
            break;
        }
        case Family::Service:
            serviceLoad(c, p, m);
            break;
    }
    return c;
}

// ---- trailers ----

namespace {

// A semi-trailer's landing leg at x, folded up under the frame.
void landingLeg(Pen& p, const TrailerFrame& f, float x) {
    // Leg and foot end at fixed heights, the foot 28 cm above the ground, so the frame's underside
    // must lie above 0.35.
    p.bar({x, f.frameBottom}, {x, 0.35f}, 0.08f, kSteelLight);
    p.box(x - 0.14f, 0.28f, x + 0.14f, 0.35f, kSteel);
}

// A drawn trailer's drawbar from the hook to the frame, with its jockey wheel.
void drawbar(Pen& p, const TrailerFrame& f) {
    const float F = f.front, hy = f.couplingHeight;
    // The hook is at x = 0 and the frame at a negative x, so F * 0.5 below is the middle of the
    // drawbar. The slope absorbs the difference between the vehicle's tow height and the trailer's
    // frame.
    p.bar({0, hy}, {F + 0.05f, f.frameBottom + 0.05f}, 0.08f, kSteel);
    p.box(-0.12f, hy - 0.06f, 0.06f, hy + 0.06f, kSteel);
    p.bar({F * 0.5f, lerp(hy, f.frameBottom, 0.5f)}, {F * 0.5f, 0.18f}, 0.05f, kSteelLight);
    // Centre 0.12 with radius 0.10 keeps the jockey wheel 2 cm off the ground.
    p.dot({F * 0.5f, 0.12f}, 0.1f, kRubber);
}

// The van's body, its shutter half raised over the dark hold.
void boxVanBody(Pen& p, const TrailerLook& t, const TrailerFrame& f) {
    const float R = f.rear, F = f.front, deck = f.deck;
    p.box(R, f.frameBottom, F, deck, kSteel);
    p.box(R, deck, F, f.top, t.paint);
    // The ribs start above the dark opening, because below that height the wall is cut away.
    for (float x = R + 0.25f; x < F - 0.1f; x += 0.25f)
        p.ink({x, deck + 1.15f}, {x, f.top - 0.05f}, kLine * 0.4f);
    const float x0 = R + 0.35f, x1 = F - 0.35f;
    p.box(x0, deck + 0.08f, x1, deck + 1.05f, Color::hex(0x2A2D33));
    p.box(x0, deck + 1.05f, x1, deck + 1.35f, t.paint.darker(0.1f));
    // The shutter hangs from 1.35 down to 1.05 above the deck, with slats every 7 cm. parcels
    // keeps its stacks below that lower edge.
    for (float y = deck + 1.12f; y < deck + 1.34f; y += 0.07f)
        p.ink({x0, y}, {x1, y}, kLine * 0.5f);
    p.flatBox(R + 0.05f, f.top - 0.5f, F - 0.05f, f.top - 0.3f, t.second);
}

// Gooseneck at the fifth wheel, a low well deck, the rear deck over the axles.
void lowboyBody(Pen& p, const TrailerLook& t, const TrailerFrame& f) {
    const float R = f.rear, F = f.front, deck = f.deck, r = t.wheelRadius;
    // The well floor is fixed at 0.62 whatever the coupling height; the gooseneck takes up the
    // difference. The last axle in the list is the foremost, so the raised rear deck covers all of
    // them. On car13 it ends at -5.55 + 0.59 = -4.96.
    const float low = 0.62f, neck = F - 1.9f, rearDeck = f.axles.back() + r * 1.4f;
    // The outline runs back along the top from the gooseneck through the well to the rear deck,
    // then forward along the underside. trailerCargo places the dozer at 0.82, the well's upper
    // surface of low + 0.2.
    p.poly({{F, f.frameBottom},
            {F, deck + 0.12f},
            {neck, deck + 0.12f},
            {neck - 0.35f, low + 0.2f},
            {rearDeck + 0.3f, low + 0.2f},
            {rearDeck, 2 * r + 0.25f},
            {R, 2 * r + 0.25f},
            {R, 2 * r + 0.02f},
            {rearDeck - 0.1f, 2 * r + 0.02f},
            {rearDeck + 0.25f, low},
            {neck - 0.4f, low},
            {neck - 0.05f, f.frameBottom}},
           t.paint);
    p.flatBox(neck - 0.3f, low + 0.06f, rearDeck + 0.3f, low + 0.14f, t.second);
    landingLeg(p, f, F - 1.3f);
}

// Two hoppers with sloped bottoms over a frame.
void hopperBody(Pen& p, const TrailerLook& t, const TrailerFrame& f) {
    const float R = f.rear, F = f.front, deck = f.deck;
    p.box(R, f.frameBottom, F, deck, kSteel);
    const float mid = lerp(R, F, 0.5f);
    // The bottom narrows to the middle 24 % of a hopper's width. On car20 the rear hopper is 4.35
    // wide, so its flat outlet is about 1.04.
    for (auto [x0, x1] : {std::pair{R + 0.1f, mid - 0.05f}, std::pair{mid + 0.05f, F - 0.1f}})
        p.poly({{x0, f.top},
                {x1, f.top},
                {x1, deck + 0.6f},
                {lerp(x0, x1, 0.62f), deck},
                {lerp(x0, x1, 0.38f), deck},
                {x0, deck + 0.6f}},
               t.paint);
    p.bar({R + 0.1f, f.top}, {F - 0.1f, f.top}, 0.06f, t.paint.darker(0.25f));
    for (float x = R + 0.35f; x < F - 0.2f; x += 0.35f)
        p.ink({x, deck + 0.9f}, {x, f.top - 0.05f}, kLine * 0.4f);
    landingLeg(p, f, F - 1.4f);
}

// Two decks of posts and rails.
void carCarrierBody(Pen& p, const TrailerLook& t, const TrailerFrame& f) {
    const float R = f.rear, F = f.front, deck = f.deck;
    // The upper deck's surface is at 1.15 plus its thickness of 0.10. carsOnDecks uses the sum,
    // 1.25, as the height for its upper row.
    const float upper = deck + 1.15f;
    p.box(R, f.frameBottom, F, deck, t.paint);
    p.box(R, upper, F - 0.4f, upper + 0.1f, t.paint);
    // Thick posts carry the upper deck and thinner ones continue to the railing. They stop 45 cm
    // before the front, since the upper deck is shorter than the lower one.
    for (float tt : {0.0f, 0.33f, 0.66f, 1.0f}) {
        float x = lerp(R + 0.05f, F - 0.45f, tt);
        p.bar({x, deck}, {x, upper + 0.1f}, 0.07f, t.paint);
        p.bar({x, upper + 0.1f}, {x, f.top}, 0.05f, t.second);
    }
    p.bar({R, f.top}, {F - 0.45f, f.top}, 0.04f, t.second);
    landingLeg(p, f, F - 1.3f);
}

// The body of each shape on its frame: what the trailer is, without its load.
void trailerBody(Pen& p, const TrailerLook& t, const TrailerFrame& f) {
    const float R = f.rear, F = f.front, deck = f.deck;
    switch (t.shape) {
        case TrailerShape::Utility:
            p.box(R, f.frameBottom, F, deck, kSteel);
            p.box(R, deck, F, f.top, t.paint);
            p.flatBox(R + 0.02f, f.top - 0.08f, F - 0.02f, f.top - 0.02f, t.second);
            p.seam(lerp(R, F, 0.5f), deck, f.top);
            break;
        case TrailerShape::Tent:
            p.box(R, f.frameBottom, F, deck, kSteel);
            p.box(R, deck, F, deck + 0.35f, t.paint);
            // Just the hoops and a ridge bar. The tarp belongs to the load drawing, so without a
            // load the bare frame shows.
            for (float tt : {0.08f, 0.5f, 0.92f}) {
                float x = lerp(R, F, tt);
                p.bar({x, deck + 0.35f}, {x, f.top - 0.05f}, 0.03f, kSteelLight);
            }
            p.bar({R + 0.05f, f.top - 0.05f}, {F - 0.05f, f.top - 0.05f}, 0.03f, kSteelLight);
            break;
        case TrailerShape::Platform:
            p.box(R, f.frameBottom, F, deck, t.paint);
            p.box(F - 0.08f, deck, F, f.top, t.paint.darker(0.15f));
            for (float x = R + 0.4f; x < F; x += 0.5f) p.seam(x, f.frameBottom, deck);
            break;
        case TrailerShape::Slatted:
            // Posts and rails; what stands inside shows between them.
            p.box(R, f.frameBottom, F, deck, kSteel);
            for (float tt : {0.0f, 0.33f, 0.66f, 1.0f}) {
                float x = lerp(R + 0.04f, F - 0.04f, tt);
                p.bar({x, deck}, {x, f.top}, 0.07f, t.paint);
            }
            // Rails lie 0.20, 0.48, 0.76 and 1.04 above the deck; the next would be above the 1.05
            // posts. The gaps let the sheep, drawn behind, show through.
            for (float y = deck + 0.2f; y < f.top + 0.01f; y += 0.28f)
                p.bar({R, y}, {F, y}, 0.08f, t.paint.lighter(0.1f));
            break;
        case TrailerShape::Sideboard:
            p.box(R, f.frameBottom, F, deck, kSteel);
            p.box(R, deck, F, f.top, t.paint);
            for (float y = deck + 0.2f; y < f.top - 0.05f; y += 0.2f)
                p.ink({R, y}, {F, y}, kLine * 0.6f);
            for (float tt : {0.33f, 0.66f}) p.seam(lerp(R, F, tt), deck, f.top);
            break;
        case TrailerShape::BoxVan:
            boxVanBody(p, t, f);
            break;
        case TrailerShape::Lowboy:
            lowboyBody(p, t, f);
            break;
        case TrailerShape::Curtain:
            // Frame, roof beam and posts; the curtain that closes the side comes with the load
            // from trailerCargo.
            p.box(R, f.frameBottom, F, deck, kSteel);
            p.box(R, f.top - 0.15f, F, f.top, t.paint);
            for (float tt : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                float x = lerp(R + 0.04f, F - 0.04f, tt);
                p.bar({x, deck}, {x, f.top - 0.15f}, 0.06f, t.paint);
            }
            landingLeg(p, f, F - 1.6f);
            break;
        case TrailerShape::Hopper:
            hopperBody(p, t, f);
            break;
        case TrailerShape::CarCarrier:
            carCarrierBody(p, t, f);
            break;
        case TrailerShape::Timber:
            p.box(R, f.frameBottom, F, deck, t.paint);
            landingLeg(p, f, F - 1.4f);
            break;
        case TrailerShape::TankFrame:
        case TrailerShape::ContainerFrame:
            // A skeletal chassis: beam, bolsters and twist locks.
            p.box(R, f.frameBottom, F, deck - 0.06f, t.paint);
            // The beam stops 6 cm below the deck height and these two blocks fill that gap, so a
            // container placed at the deck height rests on them.
            for (float x : {R + 0.1f, F - 0.25f}) p.box(x, deck - 0.06f, x + 0.15f, deck, kAmber);
            landingLeg(p, f, F - 1.4f);
            break;
    }
}

// The timber trailer's stakes, which stand in front of the logs they hold, and its headboard.
void timberStakes(Pen& p, const TrailerLook& t, const TrailerFrame& f) {
    const float R = f.rear, F = f.front, deck = f.deck;
    // The logs have order -1 and lie behind the whole body drawing, so stakes drawn in it pass in
    // front of them.
    for (float tt : {0.0f, 0.33f, 0.66f, 1.0f}) {
        float x = lerp(R + 0.08f, F - 0.2f, tt);
        p.bar({x, deck}, {x, f.top}, 0.08f, t.second.darker(0.35f));
    }
    p.box(F - 0.15f, deck, F, f.top, kSteel);
}

// What runs under the body: a semi-trailer's king pin, the mudguards over the axles, the wheel
// arches and the tail light.
void trailerRunningGear(Pen& p, const TrailerLook& t, const TrailerFrame& f) {
    const float r = t.wheelRadius;
    const bool semi = t.kind == TrailerKind::Semi;
    // The pin hangs at x = 0, the coupling point, and reaches 12 cm below the frame into the fifth
    // wheel.
    if (semi) p.box(-0.06f, f.frameBottom - 0.12f, 0.06f, f.frameBottom, kSteel);
    const float height = semi ? f.frameBottom : 2 * r + 0.08f;
    // One mudguard spans all axles, from the rearmost at front() to the foremost at back(), so the
    // list must not be empty. For car11 it runs from -5.65 to -1.90.
    const float x0 = f.axles.front() - r * 1.2f, x1 = f.axles.back() + r * 1.2f;
    p.poly({{x0 - 0.1f, height - 0.2f}, {x0, height}, {x1, height}, {x1 + 0.1f, height - 0.2f}},
           kSteel);
    for (float x : f.axles) p.arch(x, r);
    p.taillight(f.rear - 0.04f, f.frameBottom, 0.1f, 0.12f);
}

}  // namespace

// The frame must come from trailerFrame for this same trailer; the two are not checked against
// each other.
Drawing trailerDrawing(const TrailerLook& t, const TrailerFrame& f) {
    Drawing d;
    Pen p{d};
    if (t.kind != TrailerKind::Semi) drawbar(p, f);
    trailerBody(p, t, f);
    if (t.shape == TrailerShape::Timber) timberStakes(p, t, f);
    // Last, so that the mudguard and the wells lie over the body's lower edge.
    trailerRunningGear(p, t, f);
    return d;
}

namespace {

// Sheep, between the slats.
void sheep(Pen& p) {
    for (int i = 0; i < 3; ++i) {
        float x = 0.5f + 0.8f * float(i);
        p.d.ellipse({x, 0.45f}, 0.34f, 0.24f, Color::hex(0xF2EFE6)).outlined(kLine, kInk);
        p.d.ellipse({x + 0.34f, 0.58f}, 0.11f, 0.09f, Color::hex(0x3A3530));
        p.line({x - 0.15f, 0.22f}, {x - 0.15f, 0.02f}, 0.05f, Color::hex(0x3A3530));
        p.line({x + 0.15f, 0.22f}, {x + 0.15f, 0.02f}, 0.05f, Color::hex(0x3A3530));
    }
}

// Parcels in the van's hold under the shutter, some stacked two high.
void parcels(Pen& p, float len) {
    // Starts 10 cm inside the opening's edge. On car12, 5.2 long, parcels begin at 0.45, 1.06,
    // 1.77, 2.58, 3.19 and 3.90; the next, at 4.71, no longer passes the test.
    float x = 0.45f;
    for (int i = 0; x + 0.5f < len - 0.4f; ++i) {
        float w = 0.55f + 0.1f * float(i % 3), h = 0.5f + 0.15f * float(i % 2);
        crate(p, x, 0.1f, w, h, kCardboard.darker(0.06f * float(i % 3)));
        // Even parcels are 0.50 high, so a second one ends at 0.90, under the shutter's edge at
        // 1.05. On the odd ones, 0.65 high, it would reach that edge.
        if (i % 2 == 0 && x + 0.45f < len - 0.4f)
            crate(p, x + 0.05f, 0.1f + h, 0.4f, 0.3f, kCardboard.lighter(0.08f));
        x += w + 0.06f;
    }
}

// A small crawler dozer, for the lowboy's well.
void dozer(Pen& p, Color paint) {
    // The dozer starts at its own origin, with tracks 3.0 long and a blade reaching 3.5;
    // trailerCargo positions it by that total length.
    p.rounded(0, 0, 3.0f, 0.45f, 0.2f, kRubber);
    for (float x = 0.25f; x < 2.9f; x += 0.5f) p.dot({x, 0.22f}, 0.12f, kSteelLight);
    p.box(0.3f, 0.45f, 2.4f, 1.05f, paint);
    p.box(1.3f, 1.05f, 2.2f, 1.75f, paint);
    p.glassBox(1.4f, 1.15f, 2.1f, 1.65f, 0.04f);
    p.poly({{2.4f, 0.5f}, {3.3f, 0.1f}, {3.5f, 0.1f}, {3.5f, 1.0f}, {2.4f, 0.9f}}, kSteel);
    p.bar({0.6f, 1.05f}, {0.6f, 1.45f}, 0.06f, kSteel);
}

// A car on the carrier's deck, its wheels at y.
void carOnDeck(Pen& p, float x, float y, Color col) {
    p.poly({{x, y + 0.14f},
            {x + 2.1f, y + 0.14f},
            {x + 2.1f, y + 0.45f},
            {x + 1.6f, y + 0.52f},
            {x + 1.25f, y + 0.85f},
            {x + 0.45f, y + 0.85f},
            {x + 0.15f, y + 0.52f},
            {x, y + 0.48f}},
           col);
    p.glass({{x + 1.2f, y + 0.55f},
             {x + 0.48f, y + 0.55f},
             {x + 0.48f, y + 0.78f},
             {x + 1.15f, y + 0.78f}});
    // The wheels' centre lies as high as their radius, so they touch y exactly and the car stands
    // on the deck.
    p.dot({x + 0.45f, y + 0.16f}, 0.16f, kRubber);
    p.dot({x + 1.65f, y + 0.16f}, 0.16f, kRubber);
}

// Four cars on the upper deck, three on the lower.
void carsOnDecks(Pen& p) {
    static constexpr Color kCars[] = {Color::hex(0xC8392E), Color::hex(0xF2F2EE),
                                      Color::hex(0x3D7DB3), Color::hex(0x4F7A4A),
                                      Color::hex(0xE5B92E)};
    // Must equal the upper deck's surface in carCarrierBody. The cars are 0.85 high, so the lower
    // row clears that deck's underside at 1.15.
    const float upper = 1.25f;
    // A car is 2.1 long. At a pitch of 2.3 the upper row ends at 9.15, before the upper deck's end
    // at 9.6 on the 10 m trailer; the lower row, with a wider pitch, ends at 8.5.
    for (int i = 0; i < 4; ++i) carOnDeck(p, 0.15f + 2.3f * float(i), upper, kCars[i % 5]);
    for (int i = 0; i < 3; ++i) carOnDeck(p, 1.2f + 2.6f * float(i), 0, kCars[(i + 2) % 5]);
}

// Logs in three rows, their cut ends showing.
void logs(Pen& p, Color bark, float len) {
    for (int row = 0; row < 3; ++row) {
        // Rows hold four, three and two logs. Within a row a log is just 2 cm higher than the one
        // before and nearly hides it, which reads as depth; the rows themselves lie 34 cm apart
        // and start 17 cm further in.
        for (int i = 0; i < 4 - row; ++i) {
            float y = 0.18f + 0.34f * float(row) + 0.0f;
            float x0 = 0.05f + 0.17f * float(row);
            float cy = y + 0.02f * float(i);
            p.rounded(x0, cy - 0.16f, len - 0.12f, cy + 0.16f, 0.15f,
                      bark.darker(0.08f * float((i + row) % 3)));
            p.d.circle({x0 + 0.16f, cy}, 0.15f, Color::hex(0xD8B27A)).outlined(kLine, kInk);
        }
    }
}

// A tank container in its frame.
void tankContainer(Pen& p, Color paint, float len) {
    p.box(0.1f, 0, len - 0.3f, 0.12f, kSteel);
    // With a height of 2.1, a radius of 1.0 rounds the ends into almost full half circles.
    p.rounded(0.3f, 0.1f, len - 0.5f, 2.2f, 1.0f, paint);
    p.flatBox(0.4f, 1.4f, len - 0.6f, 1.5f, paint.lighter(0.4f));
    // The frame's posts come after the tank and stand across its ends; the second ends at len -
    // 0.3, level with the rails.
    for (float x : {0.1f, len - 0.42f}) p.box(x, 0, x + 0.12f, 2.3f, kSteel);
    p.box(0.1f, 2.18f, len - 0.3f, 2.3f, kSteel);
    p.box(len * 0.5f - 0.25f, 0.5f, len * 0.5f + 0.25f, 0.95f, kAmber);
}

// A ribbed shipping container.
void shippingContainer(Pen& p, Color paint, float len) {
    p.box(0.05f, 0, len - 0.2f, 2.45f, paint);
    for (float x = 0.25f; x < len - 0.3f; x += 0.18f)
        p.line({x, 0.12f}, {x, 2.33f}, 0.05f, paint.darker(0.18f));
    // The rails cover the ends of the ribs, so they have to follow them.
    p.box(0.05f, 0, len - 0.2f, 0.12f, paint.darker(0.3f));
    p.box(0.05f, 2.33f, len - 0.2f, 2.45f, paint.darker(0.3f));
    p.d.roundRect(len * 0.35f, 1.4f, len * 0.3f, 0.5f, 0.1f, kWhite);
}

}  // namespace

CargoLook trailerCargo(const TrailerLook& t, const TrailerFrame& f) {
    CargoLook c;
    Pen p{c.drawing};
    const float len = f.front - f.rear;
    // The load's origin is the rear end of the deck, so its x runs from 0 to len, whereas the
    // frame's own x is measured from the coupling. The lowboy replaces this below.
    c.at = {f.rear, f.deck};
    switch (t.shape) {
        case TrailerShape::Utility:
            c.order = -1;
            // The sacks reach 0.55 to 0.67 above the deck, so they rise over the 0.45 sides that
            // hide their lower part.
            for (int i = 0; i < 3; ++i)
                sack(p, 0.35f + 0.55f * float(i), 0.05f + 0.12f * float(i % 2), 0.6f, 0.5f,
                     Color::hex(0xD4C49A).darker(0.07f * float(i)));
            break;
        case TrailerShape::Tent:
            // The tarp over what it holds.
            c.order = 1;
            // The tarp begins 2 cm below the top of the sides and ends 4 cm above the deck-to-top
            // height, so it hides the hoops completely.
            p.rounded(0.02f, 0.33f, len - 0.02f, f.top - f.deck + 0.04f, 0.12f, t.second);
            for (float x = 0.3f; x < len - 0.1f; x += 0.45f)
                p.ink({x, 0.36f}, {x, f.top - f.deck}, 0.03f);
            break;
        case TrailerShape::Platform:
            c.order = 1;
            p.box(0.3f, 0, 1.4f, 0.12f, kWood);
            p.box(0.3f, 0.12f, 1.4f, 0.85f, Color::hex(0xB0503A));
            for (float y = 0.27f; y < 0.84f; y += 0.15f) p.ink({0.3f, y}, {1.4f, y}, kLine * 0.5f);
            sack(p, 1.9f, 0, 0.7f, 0.45f, Color::hex(0xE0E0D8));
            sack(p, 2.5f, 0, 0.6f, 0.42f, Color::hex(0xD8D8CF));
            sack(p, 2.2f, 0.38f, 0.6f, 0.4f, Color::hex(0xE6E6DE));
            break;
        case TrailerShape::Slatted:
            c.order = -1;
            sheep(p);
            break;
        case TrailerShape::Sideboard:
            c.order = -1;
            crate(p, 0.2f, 0, 1.3f, 0.9f, kCardboard);
            crate(p, 1.6f, 0, 1.2f, 1.05f, kWood);
            crate(p, 2.9f, 0, 1.5f, 0.8f, kCardboard.darker(0.1f));
            crate(p, 0.5f, 0.9f, 0.8f, 0.45f, kCardboard.lighter(0.1f));
            break;
        case TrailerShape::BoxVan:
            c.order = 1;
            parcels(p, len);
            break;
        case TrailerShape::Lowboy:
            // The dozer stands in the well.
            c.order = 1;
            // 1.9 and 0.35 are the gooseneck and its slope from lowboyBody. Subtracting 3.6 leaves
            // the tip of the 3.5 m dozer 10 cm behind the slope's foot.
            c.at = {f.front - 1.9f - 0.35f - 3.6f, 0.82f};
            dozer(p, t.second);
            break;
        case TrailerShape::Curtain:
            c.order = 1;
            // The curtain stops 15 cm short of the top, where the body's roof beam begins.
            p.box(0.02f, 0.0f, len - 0.02f, f.top - f.deck - 0.15f, t.second);
            for (float x = 0.4f; x < len - 0.2f; x += 0.55f)
                p.line({x, 0.05f}, {x, f.top - f.deck - 0.2f}, 0.05f, kAmber);
            p.d.roundRect(len * 0.3f, 0.9f, len * 0.4f, 0.4f, 0.12f, kWhite);
            break;
        case TrailerShape::Hopper:
            // Grain heaped over the rims.
            c.order = -1;
            // The heaps start 30 cm below the rim and peak 30 cm above it. Being behind the body,
            // their flat undersides are hidden and just the crowns show.
            for (auto [x0, x1] :
                 {std::pair{0.15f, len * 0.5f - 0.1f}, std::pair{len * 0.5f + 0.1f, len - 0.15f}})
                p.poly({{x0, f.top - f.deck - 0.3f},
                        {x1, f.top - f.deck - 0.3f},
                        {x1 - 0.4f, f.top - f.deck + 0.12f},
                        {lerp(x0, x1, 0.5f), f.top - f.deck + 0.3f},
                        {x0 + 0.4f, f.top - f.deck + 0.12f}},
                       t.second);
            break;
        case TrailerShape::CarCarrier:
            c.order = 1;
            carsOnDecks(p);
            break;
        case TrailerShape::Timber:
            c.order = -1;
            logs(p, t.second, len);
            break;
        case TrailerShape::TankFrame:
            c.order = 1;
            tankContainer(p, t.second, len);
            break;
        case TrailerShape::ContainerFrame:
            c.order = 1;
            shippingContainer(p, t.second, len);
            break;
    }
    return c;
}

// A little more chrome than paint, so rims differ between vehicles but still look like metal.
Color rimColor(Color paint) { return paint.lerp(kChrome, 0.55f); }

Drawing wheelDrawing(float r, Color rim) {
    // Drawn around the origin, so the wheel can be turned about its hub and placed by its axle
    // position.
    Drawing d;
    d.circle({0, 0}, r, kRubber).outlined(kLine, kInk);
    // Tread blocks round the tyre.
    for (int i = 0; i < 12; ++i) {
        // Twelve blocks at 30 degrees close the circle. They end at 0.98 of the radius, inside the
        // tyre's edge, so they leave the outline round.
        Vec2 u = Vec2{1, 0}.rotated(30.0f * float(i));
        d.line(u * (r * 0.84f), u * (r * 0.98f), r * 0.12f, kRubber.lighter(0.18f));
    }
    d.circle({0, 0}, r * 0.62f, rim).outlined(kLine * 0.8f, kInk);
    for (int i = 0; i < 5; ++i) {
        Vec2 u = Vec2{0, 1}.rotated(72.0f * float(i));
        // The spokes run from 0.12 to 0.56 of the radius: the rim at 0.62 contains them and the
        // hub drawn next, at 0.2, covers their inner ends.
        d.line(u * (r * 0.12f), u * (r * 0.56f), r * 0.13f, rim.darker(0.35f));
    }
    d.circle({0, 0}, r * 0.2f, rim.darker(0.2f)).outlined(kLine * 0.8f, kInk);
    d.circle(Vec2{0, 1} * (r * 0.45f), r * 0.06f, kTail);  // the valve: shows the turn
    return d;
}

bool drawingBounds(const Drawing& d, Vec2& lo, Vec2& hi) {
    // Stays false for a drawing without shapes. lo and hi are then left untouched, so a caller
    // must look at the result before reading them.
    bool any = false;
    // The first box seeds both corners instead of growing from zero; otherwise the origin would be
    // counted in even when the drawing lies far from it.
    auto grow = [&](Vec2 a, Vec2 b) {
        if (!any) {
            lo = a;
            hi = b;
            any = true;
            return;
        }
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
    };
    for (const Drawing::Shape& s : d.shapes()) {
        // Half of a stroke lies outside the shape's edge, so the bounds widen by half of the
        // thicker one. A circle of radius 0.30 with an outline of 0.035 reaches 0.3175 from its
        // centre.
        const float pad = std::max(s.outlineWidth, s.lineWidth) * 0.5f;
        if (s.kind == Drawing::Kind::Circle) {
            float e = s.radius + pad;
            grow(s.centre - Vec2{e, e}, s.centre + Vec2{e, e});
        } else {
            // Kinds other than the circle are bounded by their points, padded equally on all
            // sides; a shape without points adds nothing.
            for (Vec2 q : s.points) grow(q - Vec2{pad, pad}, q + Vec2{pad, pad});
        }
    }
    return any;
}

}  // namespace content::vehicles
