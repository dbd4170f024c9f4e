#include "content/service/part_drawings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ui_kit.h"
#include "content/vehicles/vehicle_looks.h"
#include "platform/math.h"

namespace content::service_art {

using platform::Color;
using platform::Drawing;
using platform::Vec2;

namespace {

const Color kInk = ui::kOutline;
const Color kSteel = Color::hex(0x8C98A8);
const Color kSteelDark = Color::hex(0x5A6472);
const Color kSteelLight = Color::hex(0xC3CCD8);
const Color kRubber = Color::hex(0x1E2229);

// Each picture is drawn in a box `w` wide and 1 high, then squeezed into the unit box that the
// interface stretches back to w by 1.
Drawing unit(const Drawing& d, float w) { return d.transformed({0, 0}, {1 / w, 1}); }

// A point at the angle (degrees counter-clockwise from the right, as seen) on a circle.
Vec2 onCircle(Vec2 c, float degrees, float r) {
    const float a = degrees * platform::kDegToRad;
    return {c.x + std::cos(a) * r, c.y - std::sin(a) * r};
}

// An arc band between two radii, from one angle to another, as one polygon.
void arc(Drawing& d, Vec2 c, float r0, float r1, float from, float to, Color colour) {
    std::vector<Vec2> points;
    const int steps = std::max(2, int(std::fabs(to - from) / 4));
    for (int i = 0; i <= steps; ++i)
        points.push_back(onCircle(c, from + (to - from) * i / steps, r1));
    for (int i = steps; i >= 0; --i)
        points.push_back(onCircle(c, from + (to - from) * i / steps, r0));
    d.polygon(std::move(points), colour);
}

}  // namespace

Drawing fittedTo(const Drawing& d, float aspect) {
    Vec2 lo, hi;
    if (!vehicles::drawingBounds(d, lo, hi)) return d;
    const float w = std::max(hi.x - lo.x, 1e-4f), h = std::max(hi.y - lo.y, 1e-4f);
    const float margin = 0.05f;
    // s: box heights per drawing unit; the box is `aspect` heights wide.
    const float s = std::min((1 - 2 * margin) * aspect / w, (1 - 2 * margin) / h);
    const Vec2 centre = (lo + hi) * 0.5f;
    return d.transformed({0.5f - centre.x * s / aspect, 0.5f - centre.y * s}, {s / aspect, s});
}

Color fuelColour(std::string_view kind) {
    if (kind == "M") return Color::hex(0x3FB6A8);      // methane: teal
    if (kind == "B") return Color::hex(0xD9534F);      // petrol: red
    if (kind == "G") return Color::hex(0x5DBB63);      // propane: green
    if (kind == "D") return Color::hex(0x4A78C2);      // diesel: blue
    if (kind == "AI80") return Color::hex(0xE8A33D);   // low-octane petrol
    if (kind == "Dizel") return Color::hex(0x8A6BC2);  // the buses' own diesel
    return kSteel;
}

Drawing fuelDispenser() {
    const float w = kPumpAspect;
    Drawing d;
    // Plinth, column and the head with its display.
    d.roundRect(0.03f, 0.9f, 0.54f, 0.08f, 0.02f, Color::hex(0x3A4457)).outlined(2, kInk);
    d.roundRect(0.08f, 0.2f, 0.44f, 0.72f, 0.03f, Color::hex(0xE6E9EE)).outlined(2, kInk);
    d.rect(0.08f, 0.62f, 0.44f, 0.05f, ui::kAccent);
    d.roundRect(0.05f, 0.04f, 0.5f, 0.2f, 0.04f, ui::kAccent).outlined(2, kInk);
    d.roundRect(0.1f, 0.08f, 0.4f, 0.12f, 0.02f, Color::hex(0x0B0F14));
    for (int i = 0; i < 3; ++i)
        d.rect(0.13f + float(i) * 0.12f, 0.11f, 0.1f, 0.06f, Color::hex(0x3B2A10));
    // The pump's window and its grille.
    d.roundRect(0.14f, 0.28f, 0.32f, 0.26f, 0.02f, Color::hex(0x1B222D));
    d.roundRect(0.17f, 0.31f, 0.26f, 0.1f, 0.01f, Color::hex(0x2E5D4A));
    for (int i = 0; i < 4; ++i)
        d.rect(0.17f, 0.44f + float(i) * 0.025f, 0.26f, 0.01f, Color::hex(0x3A4457));
    for (int i = 0; i < 4; ++i) d.rect(0.14f, 0.72f + float(i) * 0.04f, 0.32f, 0.015f, kSteelLight);
    // The holster on the side and the hose hanging from it.
    d.roundRect(0.5f, 0.34f, 0.07f, 0.16f, 0.015f, kSteelDark).outlined(2, kInk);
    d.line({0.55f, 0.5f}, {0.58f, 0.82f}, 5, kRubber);
    d.line({0.58f, 0.82f}, {0.52f, 0.92f}, 5, kRubber);
    // The nozzle resting in the holster.
    d.polygon({{0.5f, 0.3f}, {0.58f, 0.3f}, {0.59f, 0.42f}, {0.52f, 0.42f}}, kRubber)
        .outlined(1.5f, kInk);
    d.line({0.51f, 0.31f}, {0.47f, 0.26f}, 3, kSteelLight);
    return unit(d, w);
}

Drawing emptyHolster() {
    const float w = kPumpAspect;
    Drawing d;
    d.rect(0.465f, 0.24f, 0.135f, 0.1f, Color::hex(0x141A24, 0));  // keeps the box
    d.roundRect(0.5f, 0.29f, 0.08f, 0.14f, 0.015f, Color::hex(0xE6E9EE));
    d.roundRect(0.5f, 0.34f, 0.07f, 0.16f, 0.015f, kSteelDark).outlined(2, kInk);
    return unit(d, w);
}

Drawing nozzle() {
    Drawing d;
    // A piece of the vehicle's side with its filler flap open.
    const Color body = Color::hex(0x56657A);
    d.roundRect(0.46f, 0.22f, 0.54f, 0.74f, 0.06f, body).outlined(2, kInk);
    d.line({0.46f, 0.8f}, {1.0f, 0.8f}, 2, body.darker(0.3f));
    d.ellipse({0.94f, 0.5f}, 0.05f, 0.11f, body.lighter(0.2f)).outlined(1.5f, kInk);  // the flap
    d.circle({0.72f, 0.52f}, 0.11f, Color::hex(0x10141B)).outlined(2, kInk);
    d.circle({0.72f, 0.52f}, 0.06f, ui::kAccent.withAlpha(200));
    // The hose from the pump and the nozzle, its spout in the filler.
    d.line({0.0f, 0.12f}, {0.16f, 0.14f}, 7, kRubber);
    d.line({0.16f, 0.14f}, {0.3f, 0.26f}, 7, kRubber);
    d.polygon({{0.22f, 0.22f}, {0.5f, 0.22f}, {0.56f, 0.38f}, {0.3f, 0.42f}}, kRubber)
        .outlined(2, kInk);
    d.polygon({{0.32f, 0.4f}, {0.42f, 0.38f}, {0.42f, 0.52f}, {0.36f, 0.54f}}, kSteelDark);
    d.polygon({{0.48f, 0.26f}, {0.74f, 0.46f}, {0.7f, 0.52f}, {0.5f, 0.36f}}, kSteelLight)
        .outlined(1.5f, kInk);
    return d;
}

Drawing gaugeFace() {
    Drawing d;
    const Vec2 c{0.5f, 0.5f};
    const float empty = kGaugeEmptyAngle, full = kGaugeEmptyAngle - 102;
    d.circle(c, 0.5f, Color::hex(0x3A4454));
    d.circle(c, 0.47f, Color::hex(0x10141B));
    // The reserve in red, the rest of the scale in steps of a quarter.
    arc(d, c, 0.36f, 0.42f, empty, empty - 102 * 0.15f, ui::kBad);
    arc(d, c, 0.36f, 0.42f, empty - 102 * 0.15f, full, Color::hex(0x2B3445));
    for (int q = 0; q <= 4; ++q) {
        const float a = empty - 102 * 0.25f * float(q);
        d.line(onCircle(c, a, q % 2 ? 0.34f : 0.3f), onCircle(c, a, 0.43f), q % 2 ? 3 : 5,
               ui::kText);
    }
    // A pump under the hub.
    d.roundRect(0.44f, 0.66f, 0.1f, 0.13f, 0.015f, ui::kTextDim);
    d.rect(0.46f, 0.68f, 0.06f, 0.035f, Color::hex(0x10141B));
    d.line({0.54f, 0.69f}, {0.58f, 0.73f}, 3, ui::kTextDim);
    return d;
}

Drawing gaugeNeedle() {
    Drawing d;
    const Vec2 c{0.5f, 0.5f};
    const float a = kGaugeEmptyAngle * platform::kDegToRad;
    const Vec2 dir{std::cos(a), -std::sin(a)}, side{-dir.y, dir.x};
    d.polygon({c - dir * 0.08f + side * 0.03f, c + dir * 0.4f + side * 0.008f,
               c + dir * 0.4f - side * 0.008f, c - dir * 0.08f - side * 0.03f},
              Color::hex(0xF2C14E));
    d.circle(c, 0.055f, Color::hex(0x2B3240)).outlined(2, Color::hex(0x5A6578));
    return d;
}

Drawing engine(const service::Engine& e) {
    const float w = kPartAspect;
    Drawing d;
    // Bigger engines have more cylinders: the figure that tells them apart is what they burn.
    const int cylinders = e.consumption <= 12 ? 4 : e.consumption <= 25 ? 6 : 8;
    const float left = 0.28f, right = 1.16f, width = right - left;
    const Color block = kSteel, head = fuelColour(e.fuel);
    d.roundRect(left + 0.04f, 0.78f, width - 0.08f, 0.12f, 0.03f, kSteelDark).outlined(2, kInk);
    d.roundRect(left, 0.42f, width, 0.4f, 0.04f, block).outlined(2, kInk);
    for (int i = 0; i < 5; ++i)
        d.line({left + 0.08f + float(i) * (width - 0.16f) / 4, 0.5f},
               {left + 0.08f + float(i) * (width - 0.16f) / 4, 0.74f}, 2, kSteelDark);
    d.roundRect(left + 0.02f, 0.22f, width - 0.04f, 0.22f, 0.05f, head).outlined(2, kInk);
    const float step = (width - 0.16f) / float(cylinders);
    for (int i = 0; i < cylinders; ++i) {
        const float x = left + 0.08f + step * (float(i) + 0.5f);
        d.line({x, 0.22f}, {x, 0.12f}, 3, Color::hex(0x222831));
        d.circle({x, 0.11f}, 0.025f, kSteelLight);
    }
    // Pulleys and the belt in front, the exhaust behind.
    d.circle({0.2f, 0.66f}, 0.15f, kRubber).circle({0.2f, 0.66f}, 0.1f, kSteelLight);
    d.circle({0.2f, 0.66f}, 0.03f, kSteelDark);
    d.circle({0.2f, 0.34f}, 0.08f, kRubber).circle({0.2f, 0.34f}, 0.05f, kSteelLight);
    d.line({0.2f, 0.26f}, {0.2f, 0.51f}, 2, kRubber);
    d.line({right, 0.5f}, {1.3f, 0.56f}, 8, Color::hex(0x6B5A4A));
    d.line({1.3f, 0.56f}, {1.34f, 0.9f}, 8, Color::hex(0x6B5A4A));
    return unit(d, w);
}

Drawing brakePads(int level) {
    const float w = kPartAspect;
    Drawing d;
    const Color caliper = level >= 3 ? ui::kBad : level == 2 ? ui::kAccent : kSteelDark;
    const Color lining = level >= 3 ? Color::hex(0x3A3A3A) : Color::hex(0x7A6450);
    // The disc the pads grip: drilled for the sports pads, plain otherwise.
    const Vec2 c{0.5f, 0.52f};
    d.circle(c, 0.42f, kSteel).outlined(2, kInk);
    d.circle(c, 0.36f, kSteelLight);
    d.circle(c, 0.16f, kSteelDark).outlined(1.5f, kInk);
    for (int i = 0; i < 5; ++i)
        d.circle(onCircle(c, 90 + 72.0f * float(i), 0.09f), 0.025f, kRubber);
    if (level >= 2) {
        for (int i = 0; i < 12; ++i)
            d.circle(onCircle(c, 15 + 30.0f * float(i), 0.27f), level >= 3 ? 0.022f : 0.012f,
                     kSteelDark);
    }
    // A pad on its own beside the disc, lining towards it, and the caliper over the rim.
    const Vec2 p{1.08f, 0.52f};
    arc(d, {p.x + 0.5f, p.y}, 0.38f, 0.46f, 150, 210, caliper.darker(0.2f));
    arc(d, {p.x + 0.5f, p.y}, 0.3f, 0.38f, 154, 206, lining);
    d.polygon({onCircle(c, 40, 0.46f), onCircle(c, 40, 0.24f), onCircle(c, -10, 0.24f),
               onCircle(c, -10, 0.46f)},
              caliper)
        .outlined(2, kInk);
    d.circle(onCircle(c, 15, 0.4f), 0.03f, kSteelLight);
    return unit(d, w);
}

Drawing fuelTank(int level) {
    const float w = kPartAspect;
    Drawing d;
    const float length = level >= 2 ? 1.2f : 0.96f, height = level >= 2 ? 0.56f : 0.48f;
    const float x = (w - length) / 2, y = 0.52f - height / 2;
    d.roundRect(x, y, length, height, height * 0.45f, kSteelLight).outlined(2, kInk);
    d.roundRect(x + 0.04f, y + 0.05f, length - 0.08f, height * 0.22f, height * 0.1f,
                Color::hex(0xE6EBF2));
    // Straps, the filler cap and the fuel line.
    for (float s : {0.22f, 0.78f})
        d.rect(x + length * s - 0.025f, y - 0.03f, 0.05f, height + 0.06f, kSteelDark);
    d.rect(x + length * 0.5f - 0.05f, y - 0.1f, 0.1f, 0.1f, kSteelDark).outlined(2, kInk);
    d.roundRect(x + length * 0.5f - 0.07f, y - 0.14f, 0.14f, 0.06f, 0.02f, ui::kAccent);
    d.line({x + length - 0.1f, y + height}, {x + length + 0.02f, y + height + 0.12f}, 3, kRubber);
    // Litres marks for the bigger tank.
    for (int i = 0; i < level; ++i)
        d.rect(x + 0.12f + float(i) * 0.08f, y + height * 0.55f, 0.05f, height * 0.3f, ui::kAccent);
    return unit(d, w);
}

Drawing springs(int level) {
    const float w = kPartAspect;
    Drawing d;
    const int leaves = level >= 2 ? 6 : 4;
    const float bend = 0.14f, thick = 0.05f, top = 0.42f;
    // A leaf spring: curved leaves, the longest on top, with an eye at each end.
    for (int l = 0; l < leaves; ++l) {
        const float half = 0.58f - float(l) * 0.07f;
        const float y = top + float(l) * (thick + 0.012f);
        std::vector<Vec2> leaf;
        const int steps = 16;
        for (int s = 0; s <= steps; ++s) {
            const float t = -1 + 2 * float(s) / steps;
            leaf.push_back({w / 2 + t * half, y - bend * t * t * half / 0.58f});
        }
        for (int s = steps; s >= 0; --s) {
            const float t = -1 + 2 * float(s) / steps;
            leaf.push_back({w / 2 + t * half, y + thick - bend * t * t * half / 0.58f});
        }
        d.polygon(std::move(leaf), l % 2 ? kSteel : kSteelLight).outlined(1.5f, kInk);
    }
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{w / 2 + side * 0.6f, top - bend - 0.01f};
        d.circle(eye, 0.06f, kSteelDark).outlined(2, kInk);
        d.circle(eye, 0.025f, kRubber);
    }
    // The U-bolts clamping the pack in the middle.
    const float pack = float(leaves) * (thick + 0.012f);
    for (float dx : {-0.1f, 0.1f})
        d.rect(w / 2 + dx - 0.02f, top - 0.05f, 0.04f, pack + 0.1f, ui::kAccent)
            .outlined(1.5f, kInk);
    return unit(d, w);
}

Drawing antiradar() {
    const float w = kPartAspect;
    Drawing d;
    d.roundRect(0.26f, 0.3f, 0.88f, 0.5f, 0.08f, Color::hex(0x222831)).outlined(2, kInk);
    d.roundRect(0.34f, 0.38f, 0.5f, 0.2f, 0.03f, Color::hex(0x0B0F14));
    d.rect(0.38f, 0.43f, 0.12f, 0.1f, ui::kBad);
    d.rect(0.52f, 0.43f, 0.12f, 0.1f, ui::kAccent);
    d.rect(0.66f, 0.43f, 0.12f, 0.1f, ui::kGood);
    d.circle({0.98f, 0.55f}, 0.1f, kSteelDark).outlined(2, kInk);
    d.circle({0.98f, 0.55f}, 0.05f, Color::hex(0x7FD1FF));
    // Radio waves coming in.
    for (int i = 0; i < 3; ++i)
        arc(d, {1.18f, 0.2f}, 0.08f + float(i) * 0.07f, 0.1f + float(i) * 0.07f, 180, 270,
            Color::hex(0x7FD1FF));
    return unit(d, w);
}

}  // namespace content::service_art
