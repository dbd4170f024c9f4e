#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color() = default;
    constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color hex(uint32_t rgb, uint8_t alpha = 255) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
    constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    Color lerp(Color o, float t) const;
    Color darker(float amount) const;   // 0..1 towards black
    Color lighter(float amount) const;  // 0..1 towards white
    constexpr bool operator==(const Color&) const = default;
};

// A vector drawing: filled shapes in the drawing's own coordinates, drawn in order. World
// drawings use world units with y up; interface images use their rectangle's units, 0..1 in x and
// y with y down. Every shape may carry an outline. Line and outline widths are world units in the
// world and canvas units in interface images (not fractions of the image); at least one pixel.
class Drawing {
public:
    enum class Kind { Polygon, Circle, Line, Gradient };
    // A shape's points live in its drawing's one list of points (a drawing of hundreds of shapes
    // is a few allocations, not hundreds): `points` views them, valid while the drawing is not
    // changed, and only through the drawing that holds the shape.
    //
    // Copies share their shapes until one of them is changed: the same picture on a list and
    // on a card, or a part's picture in the town's shop and the road's, is kept once.
    struct Shape {
        Kind kind = Kind::Polygon;
        std::span<const Vec2> points;  // polygon outline; line end points; gradient quad (4)
        uint32_t first = 0;            // where the points start in the drawing's list
        Vec2 centre;
        float radius = 0;
        Color fill;
        Color fill2;  // gradient: colour of the last two points
        float outlineWidth = 0;
        Color outline{0, 0, 0, 0};
        float lineWidth = 0;
    };

    Drawing() = default;
    Drawing(const Drawing& other);
    Drawing& operator=(const Drawing& other);
    // A drawing moved from is left empty, as a drawing of its own.
    Drawing(Drawing&& other) noexcept;
    Drawing& operator=(Drawing&& other) noexcept;

    Drawing& polygon(std::vector<Vec2> points, Color fill);
    Drawing& rect(float x, float y, float w, float h, Color fill);
    Drawing& roundRect(float x, float y, float w, float h, float radius, Color fill);
    Drawing& circle(Vec2 centre, float radius, Color fill);
    Drawing& ellipse(Vec2 centre, float rx, float ry, Color fill);
    // A rectangle whose colour runs from `from` along its edge at y to `to` along its edge at
    // y + h.
    Drawing& gradient(float x, float y, float w, float h, Color from, Color to);
    Drawing& line(Vec2 a, Vec2 b, float width, Color color);
    // Outlines the shape added last.
    Drawing& outlined(float width, Color color);

    const std::vector<Shape>& shapes() const { return data_ ? data_->shapes : kNoShapes; }
    bool empty() const { return !data_ || data_->shapes.empty(); }
    void clear();
    // Changes with every change to the shapes, and only then: drawings (and copies of them)
    // with the same version look the same. The renderer keeps pictures of drawings by it.
    uint64_t version() const { return version_; }
    void append(const Drawing& other);
    // A copy moved and scaled: p' = p * scale + offset.
    Drawing transformed(Vec2 offset, Vec2 scale) const;

private:
    struct Data {
        std::vector<Shape> shapes;
        std::vector<Vec2> points;
    };
    static const std::vector<Shape> kNoShapes;

    void changed();
    // The shapes to change, made this drawing's own first if a copy still shares them.
    Data& own();
    // A new shape of the kind over the points, added last.
    Shape& add(Kind kind, std::span<const Vec2> points);
    // Points each shape at its place in the points (after the list moved or was copied).
    static void reseat(Data& data);
    void append(const Data& other);
    std::shared_ptr<Data> data_;  // null: no shapes
    uint64_t version_ = 0;        // 0: empty since made
};

}  // namespace platform
