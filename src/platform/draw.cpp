/*
 * Builds vector pictures as ordered lists of shapes and does the colour arithmetic for them. The
 * shape-adding methods reduce their input to four kinds: rectangles, rounded rectangles and uneven
 * ellipses all end up as polygons, so only circles, lines and gradients keep a kind of their own.
 * Each edit ends in changed(), which stamps the drawing with a number from one counter shared by
 * all drawings. Copies keep the number of their source until they are edited themselves. Order
 * matters to callers, since outlined() acts on whichever shape was added last.
 */
#include "platform/draw.h"

#include <atomic>
#include <cassert>
#include <cmath>

namespace platform {

namespace {

uint8_t channel(float v) { return uint8_t(std::lround(clampf(v, 0.0f, 255.0f))); }

// Enough points that the corners of big panels still read as round.
constexpr int kCornerSegments = 8;
constexpr int kEllipseSegments = 48;

std::vector<Vec2> ellipsePoints(Vec2 centre, float rx, float ry) {
    // The unit circle's points, worked out once: pictures are built of many ellipses.
    struct UnitCircle {
        float cos[kEllipseSegments], sin[kEllipseSegments];
        UnitCircle() {
            for (int i = 0; i < kEllipseSegments; ++i) {
                float a = 2.0f * kPi * float(i) / float(kEllipseSegments);
                cos[i] = std::cos(a);
                sin[i] = std::sin(a);
            }
        }
    };
    // A function-local static is initialised once even when several threads arrive together, and
    // is only read afterwards.
    static const UnitCircle unit;
    std::vector<Vec2> points;
    points.reserve(kEllipseSegments);
    for (int i = 0; i < kEllipseSegments; ++i) {
        // Points start at angle 0 and lie 7.5 degrees apart; the last is not a repeat of the
        // first.
        points.push_back({centre.x + rx * unit.cos[i], centre.y + ry * unit.sin[i]});
    }
    return points;
}

}  // namespace

Color Color::lerp(Color o, float t) const {
    t = clampf(t, 0.0f, 1.0f);
    return {channel(lerpf(r, o.r, t)), channel(lerpf(g, o.g, t)), channel(lerpf(b, o.b, t)),
            channel(lerpf(a, o.a, t))};
}

Color Color::darker(float amount) const {
    // Alpha is left alone. With amount 0.25, k is 0.75 and a channel of 200 becomes 150.
    float k = 1.0f - clampf(amount, 0.0f, 1.0f);
    return {channel(r * k), channel(g * k), channel(b * k), a};
}

Color Color::lighter(float amount) const {
    float k = clampf(amount, 0.0f, 1.0f);
    return {channel(r + (255 - r) * k), channel(g + (255 - g) * k), channel(b + (255 - b) * k), a};
}

namespace {
// Atomic, so drawings edited on different threads still draw distinct numbers. The increment comes
// before the value is taken, so the first number handed out is 1 and 0 stays reserved for empty
// drawings.
std::atomic<uint64_t> gDrawingVersions{0};
}

void Drawing::changed() { version_ = ++gDrawingVersions; }

Drawing::Drawing(Drawing&& other) noexcept
    : shapes_(std::move(other.shapes_)), version_(other.version_) {
    // The version may go back to 0 only because the shapes are certainly gone, so clear() makes
    // that explicit.
    other.shapes_.clear();
    other.version_ = 0;
}

Drawing& Drawing::operator=(Drawing&& other) noexcept {
    // Without this test, assigning a drawing to itself would empty it.
    if (this != &other) {
        shapes_ = std::move(other.shapes_);
        version_ = other.version_;
        other.shapes_.clear();
        other.version_ = 0;
    }
    return *this;
}

void Drawing::clear() {
    shapes_.clear();
    changed();
}

Drawing& Drawing::polygon(std::vector<Vec2> points, Color fill) {
    Shape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    s.fill = fill;
    shapes_.push_back(std::move(s));
    changed();
    return *this;
}

Drawing& Drawing::rect(float x, float y, float w, float h, Color fill) {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, fill);
}

Drawing& Drawing::roundRect(float x, float y, float w, float h, float radius, Color fill) {
    // Negative sizes are turned into the same rectangle measured from its opposite edge, because
    // the radius limit below needs positive sides.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // The radius is at most half the shorter side, so arcs never overlap: a 100 by 20 panel asking
    // for 30 gets 10.
    float r = std::min(radius, std::min(w, h) * 0.5f);
    // Written as a negation so that a NaN radius also falls back to the plain rectangle, along
    // with zero and negative ones.
    if (!(r > 0)) return rect(x, y, w, h, fill);
    // Corner centres in turn, each with the quarter turn its arc sweeps.
    const Vec2 centres[4] = {
        {x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}};
    const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
    std::vector<Vec2> points;
    points.reserve(4 * (kCornerSegments + 1));
    for (int c = 0; c < 4; ++c) {
        // Both ends of each arc are included, giving 9 points a corner and 36 in all. The straight
        // sides are simply the joins between one arc's end and the next one's start.
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = starts[c] + 0.5f * kPi * float(i) / float(kCornerSegments);
            points.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
    return polygon(std::move(points), fill);
}

Drawing& Drawing::circle(Vec2 centre, float radius, Color fill) {
    Shape s;
    s.kind = Kind::Circle;
    s.centre = centre;
    s.radius = std::abs(radius);
    s.fill = fill;
    shapes_.push_back(std::move(s));
    changed();
    return *this;
}

Drawing& Drawing::ellipse(Vec2 centre, float rx, float ry, Color fill) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Equal radii stay a true circle, which transformed() can then scale evenly without turning it
    // into a polygon.
    if (rx == ry) return circle(centre, rx, fill);
    return polygon(ellipsePoints(centre, rx, ry), fill);
}

Drawing& Drawing::gradient(float x, float y, float w, float h, Color from, Color to) {
    Shape s;
    s.kind = Kind::Gradient;
    // The order of the points carries the direction of the colours: the first two take `from`, the
    // last two `to`.
    s.points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    s.fill = from;
    s.fill2 = to;
    shapes_.push_back(std::move(s));
    changed();
    return *this;
}

Drawing& Drawing::line(Vec2 a, Vec2 b, float width, Color color) {
    Shape s;
    s.kind = Kind::Line;
    s.points = {a, b};
    s.lineWidth = width;
    s.fill = color;
    shapes_.push_back(std::move(s));
    changed();
    return *this;
}

Drawing& Drawing::outlined(float width, Color color) {
    assert(!shapes_.empty() && "outlined() follows the shape it outlines");
    // With asserts compiled out, an empty drawing is returned unchanged, as back() on an empty
    // vector is undefined.
    if (shapes_.empty()) return *this;
    shapes_.back().outlineWidth = width;
    shapes_.back().outline = color;
    changed();
    return *this;
}

void Drawing::append(const Drawing& other) {
    shapes_.insert(shapes_.end(), other.shapes_.begin(), other.shapes_.end());
    changed();
}

Drawing Drawing::transformed(Vec2 offset, Vec2 scale) const {
    Drawing out;
    out.shapes_.reserve(shapes_.size());
    auto map = [&](Vec2 p) { return Vec2{p.x * scale.x + offset.x, p.y * scale.y + offset.y}; };
    // Widths have no direction; they take the mean of the two scales.
    float widthScale = std::sqrt(std::abs(scale.x * scale.y));
    // Widths use the geometric mean: scales of 4 and 1 double a width. The absolute value keeps
    // the root real when one axis is mirrored.
    for (const Shape& s : shapes_) {
        Shape t = s;
        for (Vec2& p : t.points) p = map(p);
        t.centre = map(s.centre);
        t.outlineWidth = s.outlineWidth * widthScale;
        t.lineWidth = s.lineWidth * widthScale;
        if (s.kind == Kind::Circle) {
            // Mirroring must not make a radius negative. A radius of 2 under scales of 3 and 1
            // gives 6 and 2, hence a polygon; under -3 and 3 it stays a circle of radius 6.
            float rx = s.radius * std::abs(scale.x), ry = s.radius * std::abs(scale.y);
            if (rx == ry) {
                t.radius = rx;
            } else {
                // A circle scaled unevenly is an ellipse.
                t.kind = Kind::Polygon;
                t.points = ellipsePoints(t.centre, rx, ry);
                t.radius = 0;
            }
        }
        out.shapes_.push_back(std::move(t));
    }
    // The shapes were pushed directly, past the methods that stamp a version, so the result gets
    // its single new one here.
    out.changed();
    return out;
}

}  // namespace platform
