/*
 * Draws the people, signs and roadside objects of the road's events from plain shapes, and turns
 * such drawings into interface icons. World drawings have y up and mostly stand on y 0 around x 0,
 * with people and cameras facing left, towards the oncoming traffic. Shapes are painted in the
 * order they are added, so the order of calls decides what covers what. The small helpers share
 * outlines, poles and bodies between the drawings. asIcon refits a finished world drawing into a
 * unit square with y down, while cameraIcon is drawn in that square from the start.
 */
#include "content/routes/road_event_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/routes/scenery_art.h"
#include "content/routes/sign_font.h"

namespace content::art {
namespace {

constexpr float kPi = platform::kPi;

const Color kWhite = Color::hex(0xF7F7F2);
const Color kRed = Color::hex(0xD33A2E);
const Color kBlue = Color::hex(0x2B63B0);
const Color kPoleGrey = Color::hex(0x6C7075);
const Color kUniform = Color::hex(0x34465E);
const Color kUniformDark = Color::hex(0x26354A);
const Color kVest = Color::hex(0xC8E63C);
const Color kSkin = Color::hex(0xE9B98F);
const Color kBoots = Color::hex(0x1E2126);
const Color kGlass = Color::hex(0x9CC7DE);

// Outlines the shape added last and no other, so it must follow directly the shape it is meant
// for; shapes without a call after them stay unlined.
void ink(Drawing& d) { d.outlined(kInkWidth, kInk); }

// x is the middle of the pole, which is 0.1 wide and stands on the ground. Call it before the
// sign's face, so that the face covers its top.
void pole(Drawing& d, float x, float h) {
    d.rect(x - 0.05f, 0, 0.1f, h, kPoleGrey);
    ink(d);
}

// Corners of a regular polygon, counter-clockwise while y is up; turn is the angle of the first
// corner in radians. With n 8 and turn kPi / 8 the corners fall at 22.5, 67.5 degrees and so on,
// which gives the octagon flat edges at the top, bottom and sides.
std::vector<Vec2> regular(Vec2 c, float r, int n, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        float a = turn + float(i) / float(n) * 2 * kPi;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

// A person seen from the side, facing the road's oncoming traffic (left), feet at the origin.
void legsAndBody(Drawing& d, Color legs, Color body, float height) {
    // The measures below are those of a figure 1.75 tall; a height of 1.72 scales them all by
    // about 0.98.
    float s = height / 1.75f;
    d.rect(-0.16f * s, 0, 0.14f * s, 0.85f * s, legs);
    ink(d);
    // The second leg is a shade darker, so that the two stay apart where they stand side by side.
    d.rect(0.02f * s, 0, 0.14f * s, 0.85f * s, legs.darker(0.1f));
    ink(d);
    // The boots reach further left than the legs above them, which makes the figure face left.
    d.roundRect(-0.24f * s, 0, 0.22f * s, 0.09f * s, 0.03f * s, kBoots);
    d.roundRect(-0.06f * s, 0, 0.22f * s, 0.09f * s, 0.03f * s, kBoots);
    // The body starts at 0.8, below the legs' top at 0.85, and so hides the seam.
    d.roundRect(-0.22f * s, 0.8f * s, 0.44f * s, 0.62f * s, 0.1f * s, body);
    ink(d);
}

// Needs the same height as legsAndBody, or the neck comes off the shoulders: it starts at 1.4,
// just under the body's top at 1.42. The head's circle ends at 1.75, the full height. Call it
// after the body, and draw hair or a cap after it.
void head(Drawing& d, float height) {
    float s = height / 1.75f;
    d.rect(-0.06f * s, 1.4f * s, 0.12f * s, 0.08f * s, kSkin);
    d.circle({0, 1.6f * s}, 0.15f * s, kSkin);
    ink(d);
    d.circle({-0.08f * s, 1.62f * s}, 0.02f * s, Color::hex(0x222222));
}

}  // namespace

Drawing policeBooth() {
    Drawing d;
    const float w = 2.6f, h = 2.5f;
    d.rect(-w / 2, 0, w, h, Color::hex(0xE9ECEF));
    ink(d);
    // The band is left without ink and runs the full width, over the wall already outlined.
    d.rect(-w / 2, 1.05f, w, 0.22f, kBlue);
    // Windows all round, the door on the road side.
    d.rect(-w / 2 + 0.18f, 1.38f, w - 0.36f, 0.8f, kGlass);
    ink(d);
    d.line({-0.2f, 1.38f}, {-0.2f, 2.18f}, 0.05f, Color::hex(0xBFC6CE));
    d.line({0.5f, 1.38f}, {0.5f, 2.18f}, 0.05f, Color::hex(0xBFC6CE));
    // The door takes x -1.05 to -0.35, left of the middle, and ends at 1.0, just under the blue
    // band at 1.05.
    d.rect(-w / 2 + 0.25f, 0, 0.7f, 1.0f, Color::hex(0xCBD2D9));
    ink(d);
    d.circle({-w / 2 + 0.82f, 0.5f}, 0.04f, Color::hex(0x333333));
    // Roof and the lettering on it.
    d.rect(-w / 2 - 0.15f, h, w + 0.3f, 0.18f, Color::hex(0x55606C));
    ink(d);
    d.rect(-0.75f, h + 0.18f, 1.5f, 0.5f, kWhite);
    ink(d);
    // Sign text is placed by the middle of its foot, not by its centre. The board spans h + 0.18
    // to h + 0.68, so letters 0.3 tall that start at h + 0.28 leave 0.1 above and below.
    drawSignTextCentred(d, "ДПС", {0, h + 0.28f}, {0.3f, 0.07f, kBlue});
    // The blue and red light on top.
    d.roundRect(0.9f, h + 0.18f, 0.18f, 0.2f, 0.06f, Color::hex(0x3E7BE0));
    d.roundRect(1.1f, h + 0.18f, 0.18f, 0.2f, 0.06f, kRed);
    return d;
}

Drawing policeOfficer() {
    Drawing d;
    const float s = 1;
    // Dressed from the inside out: body, vest, head, cap, then the arm over them all.
    legsAndBody(d, kUniformDark, kUniform, 1.75f);
    // The vest with its reflective stripes.
    d.roundRect(-0.23f, 0.95f, 0.46f, 0.42f, 0.08f, kVest);
    ink(d);
    d.rect(-0.23f, 1.08f, 0.46f, 0.05f, Color::hex(0xDDE3E8));
    d.rect(-0.23f, 1.2f, 0.46f, 0.05f, Color::hex(0xDDE3E8));
    head(d, 1.75f);
    // Cap with its visor.
    d.roundRect(-0.17f, 1.7f, 0.34f, 0.12f, 0.04f, kUniformDark);
    ink(d);
    d.rect(-0.27f, 1.69f, 0.14f, 0.04f, Color::hex(0x111418));
    d.rect(-0.17f, 1.72f, 0.34f, 0.03f, kRed);
    // The arm raised with the striped baton, towards the road.
    d.line({-0.05f, 1.3f}, {-0.38f, 1.48f}, 0.11f * s, kUniform);
    // The baton runs from the hand at a to the tip at b.
    const Vec2 a{-0.38f, 1.48f}, b{-0.62f, 1.9f};
    for (int i = 0; i < 4; ++i) {
        // Splits the baton into four equal pieces, dark and white in turn, starting dark at the
        // hand.
        Vec2 p = a + (b - a) * (float(i) / 4), q = a + (b - a) * (float(i + 1) / 4);
        d.line(p, q, 0.07f, i % 2 ? kWhite : Color::hex(0x1A1A1A));
    }
    // The fist comes last, to cover the joint between sleeve and baton.
    d.circle(a, 0.055f, kSkin);
    return d;
}

Drawing stopSign() {
    Drawing d;
    pole(d, 0, 1.7f);
    const Vec2 c{0, 2.15f};
    // The white octagon is larger by 0.06 in radius, and what the red one leaves uncovered is the
    // sign's border.
    d.polygon(regular(c, 0.56f, 8, kPi / 8), kWhite);
    ink(d);
    d.polygon(regular(c, 0.5f, 8, kPi / 8), kRed);
    // Letters 0.22 tall, started 0.11 below the centre, sit in the middle of the face.
    drawSignTextCentred(d, "СТОП", {0, c.y - 0.11f}, {0.22f, 0.05f, kWhite});
    return d;
}

Drawing goSign() {
    Drawing d;
    pole(d, 0, 1.7f);
    const Vec2 c{0, 2.15f};
    d.circle(c, 0.52f, kWhite);
    ink(d);
    d.circle(c, 0.46f, kBlue);
    // An arrow straight on, pointing the way the road runs.
    d.rect(c.x - 0.3f, c.y - 0.07f, 0.38f, 0.14f, kWhite);
    // The head starts at 0.06 while the shaft ends at 0.08; the overlap keeps a gap from opening
    // between them. The arrow points towards larger x.
    d.polygon({{c.x + 0.06f, c.y + 0.22f}, {c.x + 0.34f, c.y}, {c.x + 0.06f, c.y - 0.22f}}, kWhite);
    return d;
}

// The board spans x -0.95 to 0.95 and reaches y 2.5. The notice in police_panels.cpp frames it
// with a box of -1 to 1 by 0 to 2.6, so a larger board needs a larger box there.
Drawing postAheadSign() {
    Drawing d;
    const float w = 1.9f, h = 1.0f, top = 2.5f;
    d.rect(-w / 2 + 0.25f, 0, 0.1f, top - h, kPoleGrey);
    // A rect is given by its left edge, hence 0.35 here against 0.25 for the other leg: they stand
    // at -0.7 to -0.6 and 0.6 to 0.7.
    d.rect(w / 2 - 0.35f, 0, 0.1f, top - h, kPoleGrey);
    d.rect(-w / 2, top - h, w, h, kBlue);
    d.outlined(0.05f, kWhite);
    drawSignTextCentred(d, "ПОСТ ДПС", {0, top - 0.42f}, {0.24f, 0.05f, kWhite});
    drawSignTextCentred(d, "ВПЕРЕДИ", {0, top - 0.85f}, {0.2f, 0.045f, kWhite});
    return d;
}

Drawing speedCamera() {
    Drawing d;
    // A mast by the road with the camera box on its arm, looking back at the traffic.
    const float top = 2.9f;
    d.rect(-0.09f, 0, 0.18f, top, Color::hex(0x8A9098));
    ink(d);
    d.rect(-0.3f, 0, 0.6f, 0.2f, Color::hex(0x5A6068));
    d.rect(-0.85f, top - 0.2f, 0.85f, 0.1f, Color::hex(0x8A9098));
    ink(d);
    // The box hangs just under the arm: its top is at 2.67 and the arm's lower edge at 2.7. The
    // lens goes on its left end, towards the traffic.
    d.roundRect(-1.35f, top - 0.65f, 0.9f, 0.42f, 0.06f, Color::hex(0xE3E6EA));
    ink(d);
    d.rect(-1.5f, top - 0.54f, 0.15f, 0.22f, Color::hex(0x2A2E35));
    d.circle({-1.5f, top - 0.43f}, 0.09f, Color::hex(0x4A78A8));
    d.polygon(
        {{-1.4f, top - 0.2f}, {-0.4f, top - 0.2f}, {-0.4f, top - 0.14f}, {-1.44f, top - 0.14f}},
        Color::hex(0x5A6068));
    d.circle({-0.55f, top - 0.55f}, 0.04f, kRed);
    // The plate that says a camera watches.
    d.rect(-0.35f, 1.3f, 0.7f, 0.5f, kBlue);
    d.outlined(0.03f, kWhite);
    // A small white camera on the plate: body, lens, and a block at its right end.
    d.roundRect(-0.2f, 1.4f, 0.32f, 0.22f, 0.04f, kWhite);
    d.circle({-0.04f, 1.51f}, 0.07f, kBlue);
    d.rect(0.12f, 1.46f, 0.1f, 0.1f, kWhite);
    return d;
}

// Already in icon form, so it must not go through asIcon, which would turn it upside down. Its
// line and outline widths are in canvas units, not in fractions of the picture.
Drawing cameraIcon() {
    Drawing d;
    // The camera box seen from its side, with the flash going off: a 0..1 picture, y down.
    const Color body = Color::hex(0xE3E6EA), dark = Color::hex(0x2A2E35);
    d.rect(0.56f, 0.58f, 0.1f, 0.34f, Color::hex(0x8A9098));
    d.roundRect(0.2f, 0.34f, 0.62f, 0.28f, 0.05f, body).outlined(1.5f, kInk);
    d.polygon({{0.16f, 0.32f}, {0.86f, 0.32f}, {0.86f, 0.28f}, {0.14f, 0.28f}}, dark);
    d.rect(0.08f, 0.38f, 0.13f, 0.2f, dark);
    d.circle({0.08f, 0.48f}, 0.08f, Color::hex(0x4A78A8));
    d.circle({0.74f, 0.42f}, 0.03f, kRed);
    const Color flash = Color::hex(0xFFF2B0);
    for (int k = 0; k < 5; ++k) {
        // Five rays at 150, 165, 180, 195 and 210 degrees, a fan opening to the left. They run
        // from 0.12 to 0.2 from the lens's centre, clear of its radius of 0.08; the sine is
        // subtracted because y points down.
        float a = (150 + float(k) * 15) * platform::kDegToRad;
        d.line({0.08f + std::cos(a) * 0.12f, 0.48f - std::sin(a) * 0.12f},
               {0.08f + std::cos(a) * 0.2f, 0.48f - std::sin(a) * 0.2f}, 3, flash);
    }
    return d;
}

Drawing mobileRadar() {
    Drawing d;
    const Color leg = Color::hex(0x3B3F46);
    // The three legs meet at {0, 1.2}, where the short post that carries the radar begins.
    d.line({-0.45f, 0}, {0, 1.2f}, 0.06f, leg);
    d.line({0.45f, 0}, {0, 1.2f}, 0.06f, leg);
    d.line({0, 0}, {0, 1.2f}, 0.06f, leg);
    d.rect(-0.05f, 1.2f, 0.1f, 0.18f, leg);
    d.roundRect(-0.5f, 1.35f, 0.75f, 0.42f, 0.08f, Color::hex(0xF2F2EE));
    ink(d);
    d.rect(-0.62f, 1.42f, 0.14f, 0.28f, Color::hex(0x2A2E35));
    d.circle({-0.62f, 1.56f}, 0.1f, Color::hex(0x4A78A8));
    d.rect(-0.3f, 1.6f, 0.45f, 0.06f, kRed);
    // A small radar dish on top.
    d.ellipse({0.05f, 1.88f}, 0.2f, 0.08f, Color::hex(0xB8BEC6));
    ink(d);
    return d;
}

// The number's letter size is fixed, whatever the count of digits, so it has to fit the white
// disc, 0.84 across.
Drawing speedLimitSign(int limit) {
    Drawing d;
    pole(d, 0, 1.65f);
    const Vec2 c{0, 2.15f};
    d.circle(c, 0.55f, kRed);
    // Called before the white disc is added, so that the outline goes round the rim and not round
    // the inner field.
    ink(d);
    d.circle(c, 0.42f, kWhite);
    drawSignTextCentred(d, std::to_string(limit), {0, c.y - 0.16f},
                        {0.32f, 0.075f, Color::hex(0x1A1A1A)});
    return d;
}

Drawing endOfLimitSign(int limit) {
    Drawing d;
    pole(d, 0, 1.65f);
    const Vec2 c{0, 2.15f};
    d.circle(c, 0.55f, Color::hex(0x2A2A2A));
    ink(d);
    d.circle(c, 0.5f, kWhite);
    drawSignTextCentred(d, std::to_string(limit), {0, c.y - 0.16f},
                        {0.32f, 0.075f, Color::hex(0x9A9A9A)});
    // Three parallel strokes across the number, drawn after it so that they strike it out.
    // Shifting x by k and y by -k moves a stroke sideways to its own direction. For k = -0.12 it
    // runs from {-0.45, -0.21} to {0.21, 0.45} about the centre; both ends are about 0.497 away,
    // just inside the white disc of 0.5.
    for (float k : {-0.12f, 0.0f, 0.12f}) {
        Vec2 a{c.x - 0.33f + k, c.y - 0.33f - k}, b{c.x + 0.33f + k, c.y + 0.33f - k};
        d.line(a, b, 0.035f, Color::hex(0x2A2A2A));
    }
    return d;
}

Drawing stopLine() {
    Drawing d;
    // Lies below y 0, on the road's surface instead of standing on it, and lets a little of the
    // asphalt through.
    d.rect(-0.2f, -0.34f, 0.4f, 0.34f, kWhite.withAlpha(235));
    return d;
}

// The two moods share the rucksack, body and head, and differ in the arms and the mouth.
Drawing hitchhiker(bool rude) {
    Drawing d;
    const Color jeans = Color::hex(0x3F5E8C), jacket = Color::hex(0xB5533C);
    // The rucksack behind him.
    d.roundRect(0.12f, 0.75f, 0.32f, 0.6f, 0.1f, Color::hex(0x5B6B3A));
    ink(d);
    d.roundRect(0.16f, 1.3f, 0.24f, 0.14f, 0.05f, Color::hex(0x8E6B3C));
    // Drawn after the rucksack, so that the back covers the rucksack's near edge.
    legsAndBody(d, jeans, jacket, 1.72f);
    head(d, 1.72f);
    d.polygon({{-0.15f, 1.66f}, {0.15f, 1.66f}, {0.12f, 1.78f}, {-0.1f, 1.79f}},
              Color::hex(0x4A3222));  // hair
    if (!rude) {
        // The arm held out to the road, thumb up.
        d.line({-0.08f, 1.28f}, {-0.62f, 1.12f}, 0.11f, jacket);
        d.circle({-0.66f, 1.11f}, 0.07f, kSkin);
        d.line({-0.68f, 1.15f}, {-0.68f, 1.3f}, 0.045f, kSkin);
    } else {
        // Both arms up, one hand showing what he thinks of the driver.
        d.line({-0.08f, 1.3f}, {-0.42f, 1.72f}, 0.11f, jacket);
        d.circle({-0.44f, 1.78f}, 0.075f, kSkin);
        d.line({-0.45f, 1.82f}, {-0.47f, 2.02f}, 0.045f, kSkin);
        d.line({0.06f, 1.3f}, {0.34f, 1.64f}, 0.11f, jacket);
        d.circle({0.36f, 1.69f}, 0.07f, kSkin);
        d.line({-0.18f, 1.52f}, {-0.02f, 1.5f}, 0.025f, Color::hex(0x5A2A1A));  // a scowl
    }
    return d;
}

Drawing busStop() {
    Drawing d;
    const Color wood = Color::hex(0x8E6B3C);
    // The bench.
    d.rect(-1.0f, 0.42f, 1.3f, 0.1f, wood);
    ink(d);
    d.rect(-1.0f, 0.62f, 1.3f, 0.08f, wood.darker(0.1f));
    ink(d);
    d.rect(-0.92f, 0, 0.07f, 0.42f, Color::hex(0x444444));
    d.rect(0.15f, 0, 0.07f, 0.42f, Color::hex(0x444444));
    // The stop's sign.
    pole(d, 0.7f, 2.0f);
    d.rect(0.38f, 1.95f, 0.64f, 0.64f, kWhite);
    ink(d);
    // The blue square is inset by 0.05 on each side, which leaves the white one showing as a
    // border.
    d.rect(0.43f, 2.0f, 0.54f, 0.54f, kBlue);
    drawSignTextCentred(d, "А", {0.7f, 2.13f}, {0.28f, 0.06f, kWhite});
    return d;
}

// The uneven corners give the look of a rough piece of card. It has no pole, and its lower edge
// lies at y 0.55.
Drawing leftSign() {
    Drawing d;
    d.polygon({{-0.55f, 0.55f}, {0.2f, 0.55f}, {0.26f, 0.98f}, {-0.5f, 1.02f}},
              Color::hex(0xC9A46A));
    ink(d);
    drawSignTextCentred(d, "В ГОРОД", {-0.15f, 0.7f}, {0.12f, 0.03f, Color::hex(0x3A2A1A)});
    return d;
}

Drawing roadsideFuelStation() {
    Drawing d;
    // The shop behind, the canopy over the pumps, the price board by the road.
    const Color wall = Color::hex(0xE8E4DA), trim = kRed;
    d.rect(0.6f, 0, 3.4f, 2.2f, wall);
    ink(d);
    d.rect(0.6f, 1.9f, 3.4f, 0.3f, trim);
    d.rect(1.0f, 0.6f, 1.2f, 0.9f, kGlass);
    ink(d);
    d.rect(2.6f, 0, 0.7f, 1.4f, Color::hex(0x6E7A86));
    ink(d);
    d.rect(-3.4f, 0, 0.22f, 2.9f, Color::hex(0xC9CDD2));
    ink(d);
    d.rect(0.0f, 0, 0.22f, 2.9f, Color::hex(0xC9CDD2));
    ink(d);
    // The canopy rests on the two posts, which end at 2.9, and its right end meets the shop's wall
    // at x 0.6.
    d.rect(-3.8f, 2.9f, 4.4f, 0.45f, Color::hex(0xF2F2EE));
    ink(d);
    d.rect(-3.8f, 2.9f, 4.4f, 0.12f, trim);
    drawSignTextCentred(d, "АЗС", {-1.6f, 3.06f}, {0.24f, 0.05f, trim});
    // Each pump is laid out from its own middle x: the body, the display with its lit figure, and
    // a hose hanging on the right.
    for (float x : {-2.5f, -1.1f}) {
        d.roundRect(x - 0.25f, 0, 0.5f, 1.2f, 0.06f, trim);
        ink(d);
        d.rect(x - 0.17f, 0.75f, 0.34f, 0.28f, Color::hex(0x20262E));
        d.rect(x - 0.12f, 0.84f, 0.24f, 0.08f, Color::hex(0x7CE07C));
        d.line({x + 0.25f, 0.9f}, {x + 0.42f, 0.6f}, 0.04f, Color::hex(0x222222));
    }
    // The price board.
    d.rect(-5.2f, 0, 0.12f, 2.2f, kPoleGrey);
    d.rect(-5.7f, 2.2f, 1.1f, 1.4f, Color::hex(0x20262E));
    ink(d);
    drawSignTextCentred(d, "АЗС", {-5.15f, 3.22f}, {0.2f, 0.045f, trim.lighter(0.2f)});
    const Color digits = Color::hex(0xF2C14E);
    // The prices are part of the picture: fixed strings that follow no value of the game.
    drawSignTextCentred(d, "Б 40", {-5.15f, 2.82f}, {0.16f, 0.035f, digits});
    drawSignTextCentred(d, "Д 45", {-5.15f, 2.45f}, {0.16f, 0.035f, digits});
    return d;
}

Drawing moneyBag() {
    Drawing d;
    const Color cloth = Color::hex(0xA47A45);
    d.ellipse({0, 0.34f}, 0.38f, 0.34f, cloth);
    ink(d);
    // The neck starts at 0.62, inside the sack whose top is at 0.68, and the dark tie drawn next
    // covers the join.
    d.polygon({{-0.14f, 0.62f}, {0.14f, 0.62f}, {0.22f, 0.86f}, {-0.22f, 0.86f}}, cloth);
    ink(d);
    d.rect(-0.16f, 0.6f, 0.32f, 0.06f, Color::hex(0x5B3A1E));
    drawSignTextCentred(d, "Р", {0, 0.2f}, {0.26f, 0.06f, Color::hex(0xF2D35E)});
    // Notes spilling out on the verge.
    d.polygon({{0.35f, 0.02f}, {0.85f, 0.08f}, {0.82f, 0.3f}, {0.32f, 0.24f}},
              Color::hex(0x7DBA6A));
    ink(d);
    d.polygon({{-0.95f, 0.04f}, {-0.45f, 0.0f}, {-0.44f, 0.2f}, {-0.94f, 0.25f}},
              Color::hex(0x6FAE5E));
    ink(d);
    // A glint that catches the eye.
    d.polygon({{0.1f, 1.05f},
               {0.14f, 1.18f},
               {0.27f, 1.22f},
               {0.14f, 1.26f},
               {0.1f, 1.39f},
               {0.06f, 1.26f},
               {-0.07f, 1.22f},
               {0.06f, 1.18f}},
              Color::hex(0xFFF2B0));
    return d;
}

// Centred on the origin, unlike the drawings that stand on the ground, and turned about its middle
// by tilt radians, counter-clockwise.
Drawing banknote(float tilt) {
    Drawing d;
    const float w = 0.6f, h = 0.3f;
    const float c = std::cos(tilt), s = std::sin(tilt);
    // The corners are rotated one by one and joined as a polygon. At tilt 0 they are at x -0.3 and
    // 0.3, y -0.15 and 0.15.
    auto turn = [&](float x, float y) { return Vec2{x * c - y * s, x * s + y * c}; };
    d.polygon({turn(-w / 2, -h / 2), turn(w / 2, -h / 2), turn(w / 2, h / 2), turn(-w / 2, h / 2)},
              Color::hex(0x7DBA6A));
    ink(d);
    d.circle(turn(0, 0), 0.08f, Color::hex(0xC9E6B5));
    return d;
}

// lo and hi are the corners of the part of the world to frame. Nothing is cropped: a shape outside
// the box lands outside the picture. The box needs some width or height, since its longer side is
// a divisor.
Drawing asIcon(const Drawing& world, Vec2 lo, Vec2 hi) {
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    const float side = std::max(w, h);
    // Interface images take widths in canvas units: lines become quads while still in world
    // units, and outlines get a width that comes out at 1.5 units.
    const float outline = 1.5f * side;
    Drawing flat;
    for (const Drawing::Shape& s : world.shapes()) {
        switch (s.kind) {
            case Drawing::Kind::Line: {
                Vec2 a = s.points[0], b = s.points[1], along = b - a;
                float len = std::sqrt(along.x * along.x + along.y * along.y);
                // A line without length has no direction to widen it along, and dividing by its
                // length would fail, so it is left out of the icon.
                if (len <= 0) break;
                // Half the line's width, at right angles to it. A line from {0, 0} to {0, 1.2} of
                // width 0.06 gives n = {-0.03, 0}, and so a quad from x -0.03 to 0.03.
                Vec2 n{-along.y / len * s.lineWidth / 2, along.x / len * s.lineWidth / 2};
                flat.polygon({a + n, b + n, b - n, a - n}, s.fill);
                break;
            }
            case Drawing::Kind::Polygon:
                flat.polygon({s.points.begin(), s.points.end()}, s.fill);
                break;
            case Drawing::Kind::Circle:
                flat.circle(s.centre, s.radius, s.fill);
                break;
            case Drawing::Kind::Gradient:
                // Corners 0 and 2 are opposite each other, so their difference is the width and
                // height.
                flat.gradient(s.points[0].x, s.points[0].y, s.points[2].x - s.points[0].x,
                              s.points[2].y - s.points[0].y, s.fill, s.fill2);
                break;
        }
        // Lines are excluded because a skipped one adds no shape, and the outline would fall on
        // the shape before it.
        if (s.kind != Drawing::Kind::Line && s.outlineWidth > 0) flat.outlined(outline, s.outline);
    }
    // Centred in a square, y turned down.
    Vec2 scale{1 / side, -1 / side};
    // Brings the box's middle to {0.5, 0.5}. For the officer's box, {-0.75, 0} to {0.55, 2}, side
    // is 2 and the offset {0.55, 1}: the feet at y 0 land at 1, the bottom, y 2 lands at 0, and x
    // runs from 0.175 to 0.825.
    Vec2 offset{0.5f - (lo.x + w / 2) / side, 0.5f + (lo.y + h / 2) / side};
    return flat.transformed(offset, scale);
}

}  // namespace content::art
