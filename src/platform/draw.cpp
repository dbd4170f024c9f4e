/*
 * Builds pictures as a list of shapes over one shared list of points, and blends the colours they
 * are filled with. The builder methods end in add(), which first calls own() so that a change
 * never shows in a copy sharing the same data. Each shape views its stretch of the point list
 * through a span and also keeps the index where it starts, so reseat() can rebuild the spans
 * whenever the list moves or is copied. Changes take a fresh number from one process-wide counter,
 * which lets equal versions stand for equal pictures.
 */
#include "platform/draw.h"

#include <array>
#include <atomic>
#include <cassert>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Clamps before rounding, because a value outside 0..255 would not fit the byte. Halves round up:
// 127.5 gives 128.
uint8_t channel(float v) { return uint8_t(std::lround(clampf(v, 0.0f, 255.0f))); }

// Enough points that the corners of big panels still read as round.
constexpr int kCornerSegments = 8;
// Both ends of each arc are kept, so a corner takes 9 points and the whole outline 36.
constexpr int kCornerPoints = 4 * (kCornerSegments + 1);
constexpr int kEllipseSegments = 48;

using EllipsePoints = std::array<Vec2, kEllipseSegments>;

// The rim starts at angle 0 and does not repeat its first point at the end; the polygon closes
// itself.
EllipsePoints ellipsePoints(Vec2 centre, float rx, float ry) {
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
    static const UnitCircle unit;
    EllipsePoints points;
    for (int i = 0; i < kEllipseSegments; ++i)
        points[size_t(i)] = {centre.x + rx * unit.cos[i], centre.y + ry * unit.sin[i]};
    return points;
}

// The rounded corners' arcs, each a quarter turn from its start, worked out once: the interface
// draws hundreds of rounded rectangles.
struct CornerTurns {
    float cos[kCornerPoints], sin[kCornerPoints];
    CornerTurns() {
        // Starting at the left, the four quarter turns follow on from each other, so the arcs join
        // into one outline in the order of the corner centres in roundRect().
        const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i <= kCornerSegments; ++i) {
                float a = starts[c] + 0.5f * kPi * float(i) / float(kCornerSegments);
                cos[c * (kCornerSegments + 1) + i] = std::cos(a);
                sin[c * (kCornerSegments + 1) + i] = std::sin(a);
            }
        }
    }
};

}  // namespace

// Alpha is blended like the colours. A t outside 0..1 gives one of the two ends, not a colour
// beyond them.
Color Color::lerp(Color o, float t) const {
    t = clampf(t, 0.0f, 1.0f);
    return {channel(lerpf(r, o.r, t)), channel(lerpf(g, o.g, t)), channel(lerpf(b, o.b, t)),
            channel(lerpf(a, o.a, t))};
}

// Scales the colours and keeps alpha: 200 darkened by 0.25 gives 150.
Color Color::darker(float amount) const {
    float k = 1.0f - clampf(amount, 0.0f, 1.0f);
    return {channel(r * k), channel(g * k), channel(b * k), a};
}

// Moves each colour part of the way to 255 and keeps alpha: 100 lightened by 0.5 gives 177.5,
// rounded to 178.
Color Color::lighter(float amount) const {
    float k = clampf(amount, 0.0f, 1.0f);
    return {channel(r + (255 - r) * k), channel(g + (255 - g) * k), channel(b + (255 - b) * k), a};
}

namespace {
// Shared by all drawings, and atomic so that drawings changed on different threads still get
// different numbers. The first number given out is 1, which leaves 0 to drawings that were never
// changed.
std::atomic<uint64_t> gDrawingVersions{0};
}

void Drawing::changed() { version_ = ++gDrawingVersions; }

const std::vector<Drawing::Shape> Drawing::kNoShapes;

// A copy takes the pointer and the version together: it shares the shapes and looks the same until
// own() parts them.
Drawing::Drawing(const Drawing& other) = default;
Drawing& Drawing::operator=(const Drawing& other) = default;

// The version goes with the shapes. Left behind, it would let an empty drawing pass for the
// picture it gave away.
Drawing::Drawing(Drawing&& other) noexcept
    : data_(std::move(other.data_)), version_(std::exchange(other.version_, 0)) {}

Drawing& Drawing::operator=(Drawing&& other) noexcept {
    if (this != &other) {
        data_ = std::move(other.data_);
        version_ = std::exchange(other.version_, 0);
    }
    return *this;
}

// Call this before any write to the shapes or points. It makes the data if there is none, copies
// it if another holder shares it, and otherwise returns it as it is.
Drawing::Data& Drawing::own() {
    if (!data_) {
        data_ = std::make_shared<Data>();
    } else if (data_.use_count() > 1) {
        data_ = std::make_shared<Data>(*data_);
        // The copied shapes still view the old owner's points until they are reseated.
        reseat(*data_);
    }
    return *data_;
}

void Drawing::reseat(Data& data) {
    // Only the start of each view is worked out again, from `first`; the length is taken from the
    // old view, which is never read through.
    for (Shape& s : data.shapes) s.points = {data.points.data() + s.first, s.points.size()};
}

// The returned reference lasts only until the next shape is added, as the list of shapes may move.
// Callers use it at once to set the colour and the like. `points` must not view this drawing's own
// list, which is growing here.
Drawing::Shape& Drawing::add(Kind kind, std::span<const Vec2> points) {
    Data& d = own();
    const Vec2* before = d.points.data();
    Shape s;
    s.kind = kind;
    s.first = uint32_t(d.points.size());
    d.points.insert(d.points.end(), points.begin(), points.end());
    s.points = {d.points.data() + s.first, points.size()};
    d.shapes.push_back(s);
    // Growing the list may have moved it, which leaves the views of the earlier shapes dangling.
    if (d.points.data() != before) reseat(d);
    changed();
    return d.shapes.back();
}

void Drawing::clear() {
    if (data_ && data_.use_count() > 1) {
        data_.reset();  // the copies keep theirs
    } else if (data_) {
        // A sole owner keeps the allocated room for the shapes drawn next.
        data_->shapes.clear();
        data_->points.clear();
    }
    changed();
}

Drawing& Drawing::polygon(std::vector<Vec2> points, Color fill) {
    add(Kind::Polygon, points).fill = fill;
    return *this;
}

Drawing& Drawing::rect(float x, float y, float w, float h, Color fill) {
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    add(Kind::Polygon, corners).fill = fill;
    return *this;
}

Drawing& Drawing::roundRect(float x, float y, float w, float h, float radius, Color fill) {
    // A negative size is turned round to the same area: x 10 with w -4 becomes x 6 with w 4. The
    // radius limit and the corner centres below need positive sizes.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // At most half the shorter side, or the arcs would cross: a 100 by 20 panel with radius 30
    // gets 10 and round ends.
    float r = std::min(radius, std::min(w, h) * 0.5f);
    // Written as a negation so that a NaN radius also falls back to the plain rectangle.
    if (!(r > 0)) return rect(x, y, w, h, fill);
    static const CornerTurns turns;
    // Corner centres in turn, each with the quarter turn its arc sweeps.
    const Vec2 centres[4] = {
        {x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}};
    std::array<Vec2, kCornerPoints> points;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kCornerSegments; ++i) {
            const int k = c * (kCornerSegments + 1) + i;
            points[size_t(k)] = {centres[c].x + r * turns.cos[k], centres[c].y + r * turns.sin[k]};
        }
    }
    add(Kind::Polygon, points).fill = fill;
    return *this;
}

Drawing& Drawing::circle(Vec2 centre, float radius, Color fill) {
    // A circle has no points in the list; its centre and radius describe it.
    Shape& s = add(Kind::Circle, {});
    s.centre = centre;
    s.radius = std::abs(radius);
    s.fill = fill;
    return *this;
}

Drawing& Drawing::ellipse(Vec2 centre, float rx, float ry, Color fill) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == ry) return circle(centre, rx, fill);
    add(Kind::Polygon, ellipsePoints(centre, rx, ry)).fill = fill;
    return *this;
}

Drawing& Drawing::gradient(float x, float y, float w, float h, Color from, Color to) {
    // The order matters: the first two corners take `from` and the last two take `to`.
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Shape& s = add(Kind::Gradient, corners);
    s.fill = from;
    s.fill2 = to;
    return *this;
}

Drawing& Drawing::line(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 ends[2] = {a, b};
    Shape& s = add(Kind::Line, ends);
    s.lineWidth = width;
    s.fill = color;
    return *this;
}

Drawing& Drawing::outlined(float width, Color color) {
    assert(!empty() && "outlined() follows the shape it outlines");
    if (empty()) return *this;
    // Goes through own(), or the outline would appear on every copy sharing the shape.
    Shape& last = own().shapes.back();
    last.outlineWidth = width;
    last.outline = color;
    changed();
    return *this;
}

void Drawing::append(const Drawing& other) {
    if (other.empty()) {
        changed();
        return;
    }
    // Held through the append: a drawing appended to itself (or to a copy of itself) then makes
    // its shapes its own before it changes them, and reads the held ones, which stay put.
    const std::shared_ptr<const Data> theirs = other.data_;
    append(*theirs);
}

void Drawing::append(const Data& other) {
    Data& d = own();
    // Indexes of the appended shapes move up by the points already here: with 8 points present, a
    // shape that started at 4 starts at 12.
    const auto base = uint32_t(d.points.size());
    d.points.insert(d.points.end(), other.points.begin(), other.points.end());
    d.shapes.reserve(d.shapes.size() + other.shapes.size());
    for (Shape s : other.shapes) {
        s.first += base;
        d.shapes.push_back(s);
    }
    // Needed even if the list did not move, since the appended shapes still view the other
    // drawing's points.
    reseat(d);
    changed();
}

Drawing Drawing::transformed(Vec2 offset, Vec2 scale) const {
    Drawing out;
    auto map = [&](Vec2 p) { return Vec2{p.x * scale.x + offset.x, p.y * scale.y + offset.y}; };
    // Widths have no direction; they take the mean of the two scales.
    float widthScale = std::sqrt(std::abs(scale.x * scale.y));
    // A circle scaled unevenly is an ellipse.
    auto uneven = [&](const Shape& s) {
        return s.kind == Kind::Circle &&
               s.radius * std::abs(scale.x) != s.radius * std::abs(scale.y);
    };
    if (empty()) {
        out.changed();
        return out;
    }
    const Data& in = *data_;
    Data& o = out.own();
    size_t ellipses = 0;
    for (const Shape& s : in.shapes) ellipses += uneven(s) ? 1 : 0;
    // Room for every point at once: the shapes' views are taken as the points go in.
    o.points.reserve(in.points.size() + ellipses * kEllipseSegments);
    o.shapes.reserve(in.shapes.size());
    for (const Shape& s : in.shapes) {
        Shape t = s;
        t.first = uint32_t(o.points.size());
        for (Vec2 p : s.points) o.points.push_back(map(p));
        t.centre = map(s.centre);
        t.outlineWidth = s.outlineWidth * widthScale;
        t.lineWidth = s.lineWidth * widthScale;
        size_t count = s.points.size();
        // The circle becomes a 48-point polygon: radius 5 scaled by 2 and 1 gets half-axes 10 and
        // 5. Its centre is already mapped, so only the radius is scaled here.
        if (uneven(s)) {
            t.kind = Kind::Polygon;
            const EllipsePoints rim =
                ellipsePoints(t.centre, s.radius * std::abs(scale.x), s.radius * std::abs(scale.y));
            o.points.insert(o.points.end(), rim.begin(), rim.end());
            count = kEllipseSegments;
            t.radius = 0;
        } else if (s.kind == Kind::Circle) {
            t.radius = s.radius * std::abs(scale.x);
        }
        // This view stays valid because the room reserved above covers every point still to come.
        t.points = {o.points.data() + t.first, count};
        o.shapes.push_back(t);
    }
    out.changed();
    return out;
}

}  // namespace platform
