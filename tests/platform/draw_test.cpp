/*
 * Checks how shapes become triangles, bands and vertical strips, and how a drawing stores, copies
 * and transforms its shapes. The tessellation tests compare the summed area of the pieces with the
 * area of the outline or with a figure worked out by hand, which exposes gaps and overlaps without
 * fixing how a shape is cut. Small helpers build the test outlines and measure them. The drawing
 * tests then cover the shared storage behind copies, where a change to one copy must not reach
 * another. No state passes from one test to the next.
 */
#include "platform/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/tessellate.h"

using platform::Color;
using platform::Drawing;
using platform::Vec2;

namespace {

// Twice the signed area, as the cross product of two sides: positive when a, b, c turn
// counter-clockwise. For (0,0), (4,0), (4,4) it is 4 * 4 - 0 * 4 = 16, an area of 8. Working in
// double keeps the rounding small when many thin triangles are added up.
double triangleArea2(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// signedArea2 gives twice the area with a sign for the turn. Dropping the sign lets clockwise and
// counter-clockwise outlines share the same checks.
double polygonArea(const std::vector<Vec2>& p) { return std::abs(platform::signedArea2(p)) / 2; }

// Even-odd rule.
bool insidePolygon(Vec2 q, const std::vector<Vec2>& p) {
    bool in = false;
    // j trails i by one and starts at the last point, so the edge that closes the outline is
    // tested too.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Flips once for each edge crossed to the right of q. The strict comparison at both ends
        // counts a corner at q's height for one side only, and it skips level edges, so the
        // division below is never by zero.
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

std::vector<Vec2> terrainStrip(int samples) {
    // A road profile like the routes': hills with bumps, closed down to a flat bottom.
    std::vector<Vec2> p;
    // The height stays between -4.6 and 5, well above the bottom at -20, and x grows with each
    // sample. So the outline never crosses itself and a vertical line meets it at one top and one
    // bottom, which the strip test needs.
    for (int i = 0; i < samples; ++i) {
        float x = float(i) * 0.75f;
        float y = 4 * std::sin(x * 0.05f) + 0.6f * std::sin(x * 0.9f) + 0.2f * float(i % 3);
        p.push_back({x, y});
    }
    p.push_back({float(samples - 1) * 0.75f, -20});
    p.push_back({0, -20});
    return p;
}

std::vector<Vec2> star(int tips, float outer, float inner) {
    std::vector<Vec2> p;
    // Even corners lie on the outer radius and odd ones on the inner, half a tip apart: 5 tips
    // give 10 corners, 36 degrees from one to the next.
    for (int i = 0; i < tips * 2; ++i) {
        float a = platform::kPi * float(i) / float(tips);
        float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

struct FillCase {
    std::string name;
    std::vector<Vec2> points;
};

}  // namespace

// The triangles cover the polygon exactly: their areas add up to its area, all turn the same way,
// and each lies inside the polygon (no triangle bridges a notch).
TEST(Tessellate, TrianglesCoverThePolygonExactly) {
    std::vector<Vec2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    std::vector<Vec2> clockwiseL = {{0, 0}, {0, 6}, {2, 6}, {2, 2}, {5, 2}, {5, 0}};
    std::vector<Vec2> comb = {{0, 0}, {9, 0}, {9, 5}, {7, 5}, {7, 1}, {6, 1},
                              {6, 5}, {4, 5}, {4, 1}, {3, 1}, {3, 5}, {0, 5}};
    // The outline repeats points at the start, in the middle and at the close, has (2,0) in the
    // middle of a straight side and a notch at (2,2). None of these may leave a gap or a flipped
    // triangle.
    std::vector<Vec2> withRepeats = {{0, 0}, {0, 0}, {2, 0}, {4, 0}, {4, 4},
                                     {4, 4}, {2, 2}, {0, 4}, {0, 0}};
    std::vector<FillCase> cases = {
        {"convex square", square},
        {"concave L, clockwise", clockwiseL},
        {"comb with deep notches", comb},
        {"star", star(7, 10, 3)},
        {"repeated and collinear points", withRepeats},
        {"terrain strip", terrainStrip(1500)},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> idx = platform::triangulate(c.points);
        ASSERT_EQ(idx.size() % 3, 0u);
        ASSERT_FALSE(idx.empty());
        double sum = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            // A negative index turns into a huge number in the cast, so this one comparison
            // catches both ends of the range.
            for (int k = 0; k < 3; ++k) ASSERT_LT(size_t(idx[i + k]), c.points.size());
            Vec2 a = c.points[idx[i]], b = c.points[idx[i + 1]], d = c.points[idx[i + 2]];
            double t = triangleArea2(a, b, d);  // counter-clockwise, whatever the input's turn
            EXPECT_GE(t, -1e-6) << "flipped triangle " << i / 3;
            sum += std::abs(t) / 2;
            Vec2 centroid = (a + b + d) / 3;
            // The centroid of a triangle with almost no area lies practically on an edge, where
            // the inside test may go either way, so only triangles of real size are checked.
            if (t > 1e-4) {
                EXPECT_TRUE(insidePolygon(centroid, c.points)) << "triangle " << i / 3;
            }
        }
        // With each triangle inside the outline, an equal sum also rules out overlaps. The
        // tolerance grows with the shape: 0.0016 for the square of area 16.
        EXPECT_NEAR(sum, polygonArea(c.points), polygonArea(c.points) * 1e-4);
    }
}

TEST(Tessellate, DegenerateInputGivesNoBadIndices) {
    // These shapes have no area, cross themselves or hold a coordinate that is not a number. How
    // they are filled is left open: an empty result is fine, but indices must come in threes, stay
    // in range and not use the NAN point.
    std::vector<FillCase> cases = {
        {"empty", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"one point repeated", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}},
        {"points on a line", {{0, 0}, {1, 0}, {2, 0}, {5, 0}}},
        {"bow tie crossing itself", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}},
        {"figure of eight", {{0, 0}, {2, 2}, {4, 0}, {6, 2}, {6, 0}, {4, 2}, {2, 0}, {0, 2}}},
        {"not a number", {{0, 0}, {NAN, 1}, {4, 0}, {4, 4}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> idx = platform::triangulate(c.points);
        EXPECT_EQ(idx.size() % 3, 0u);
        for (int i : idx) {
            ASSERT_LT(size_t(i), c.points.size());
            EXPECT_TRUE(std::isfinite(c.points[i].x));
        }
    }
}

// A stroke of width w around a square of side s covers (s + w)^2 - (s - w)^2: no gaps at the
// corners and no double cover.
TEST(Tessellate, StrokeCoversItsBandWithoutGapsOrOverlap) {
    struct Case {
        std::string name;
        std::vector<Vec2> path;
        bool closed;
        float width;
        double area;
    };
    // The area of the open segment, 10 * 2 = 20, also fixes its ends: they are cut flat at the end
    // points, since a square cap would add 1 at each end and give 24. The repeated point in the
    // last path must add nothing.
    std::vector<Case> cases = {
        {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 2, 12.0 * 12 - 8 * 8},
        {"open segment", {{0, 0}, {10, 0}}, false, 2, 20},
        {"open path with repeats", {{0, 0}, {5, 0}, {5, 0}, {10, 0}}, false, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> tris;
        platform::strokePath(c.path, c.width, c.closed, tris);
        ASSERT_EQ(tris.size() % 3, 0u);
        // Each triangle counts as positive, so a corner covered twice makes the sum too large and
        // a missing one makes it too small. The two errors can't hide behind a sign.
        double sum = 0;
        for (size_t i = 0; i < tris.size(); i += 3)
            sum += std::abs(triangleArea2(tris[i], tris[i + 1], tris[i + 2])) / 2;
        EXPECT_NEAR(sum, c.area, 1e-3);
    }
}

// A needle-sharp corner must not throw a mitre far out of the shape.
TEST(Tessellate, SharpCornersStayNearTheShape) {
    // The tip's half angle is about 0.005 radians, so a full mitre with half the width, 1, would
    // reach about 1 / 0.005 = 200 beyond it. The bounds below allow 3.
    std::vector<Vec2> needle = {{0, 0}, {100, 0.5f}, {0, 1}};
    std::vector<Vec2> tris;
    platform::strokePath(needle, 2, true, tris);
    ASSERT_FALSE(tris.empty());
    for (Vec2 p : tris) {
        EXPECT_LE(p.x, 100 + 3.0f);
        EXPECT_GE(p.x, -3.0f);
        EXPECT_LE(std::abs(p.y - 0.5f), 4.0f);
    }
    std::vector<Vec2> nothing;
    // A path without length and a stroke without width both leave the output untouched.
    platform::strokePath({{1, 1}, {1, 1}}, 2, false, nothing);
    platform::strokePath({{0, 0}, {1, 1}}, 0, false, nothing);
    EXPECT_TRUE(nothing.empty());
}

TEST(Drawing, RoundRectKeepsItsAreaAndClampsTheRadius) {
    struct Case {
        float w, h, radius, area;
    };
    // Rounding takes (4 - pi) * r^2 off the rectangle: 800 - 0.858 * 25 is about 778.5. The
    // stadium is a 20 by 20 middle plus a full circle of radius 10, about 714.
    const Case cases[] = {
        {40, 20, 0, 800},
        {40, 20, 5, 800 - (4 - platform::kPi) * 25},
        {40, 20, 100, 20 * 20 + platform::kPi * 100},  // radius clamps to 10: a stadium
        {-40, 20, 5, 800 - (4 - platform::kPi) * 25},  // negative width runs leftwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        Drawing d;
        d.roundRect(10, 10, c.w, c.h, c.radius, Color(1, 2, 3));
        ASSERT_EQ(d.shapes().size(), 1u);
        const std::vector<Vec2> points(d.shapes()[0].points.begin(), d.shapes()[0].points.end());
        // The arcs are made of straight pieces, which miss a little of the true area, so half a
        // percent is allowed.
        EXPECT_NEAR(polygonArea(points), c.area, c.area * 0.005);
        for (Vec2 p : points) {
            // With a width of -40 the shape runs from -30 to 10, so the lower bound may be either
            // end.
            EXPECT_GE(p.x, std::min(10.0f, 10 + c.w) - 1e-3f);
            EXPECT_LE(p.x, std::max(10.0f, 10 + c.w) + 1e-3f);
            EXPECT_GE(p.y, 10 - 1e-3f);
            EXPECT_LE(p.y, 10 + c.h + 1e-3f);
        }
    }
}

TEST(Drawing, TransformedMovesScalesAndTurnsStretchedCirclesIntoEllipses) {
    Drawing d;
    // The outline goes to the shape added last, here the circle. The line that follows has only
    // its own width.
    d.circle({1, 1}, 2, Color(9, 9, 9)).outlined(0.5f, Color(0, 0, 0));
    d.line({0, 0}, {1, 0}, 0.25f, Color(1, 1, 1));

    // Scaling comes before the move: the centre (1,1) doubles to (2,2) and then shifts to (12,2).
    // Under an even scale the circle stays a circle, and its radius, outline and the line's width
    // double with it.
    Drawing even = d.transformed({10, 0}, {2, 2});
    ASSERT_EQ(even.shapes().size(), 2u);
    EXPECT_EQ(even.shapes()[0].kind, Drawing::Kind::Circle);
    EXPECT_EQ(even.shapes()[0].centre, Vec2(12, 2));
    EXPECT_FLOAT_EQ(even.shapes()[0].radius, 4);
    EXPECT_FLOAT_EQ(even.shapes()[0].outlineWidth, 1);
    EXPECT_EQ(even.shapes()[1].points[1], Vec2(12, 0));
    EXPECT_FLOAT_EQ(even.shapes()[1].lineWidth, 0.5f);

    // An uneven scale has no single radius, so the circle becomes a polygon. It spanned -1..3 on
    // both axes, so x becomes -3..9 and y stays. The looser tolerance on y allows for corners that
    // do not fall exactly on the top and bottom.
    Drawing stretched = d.transformed({0, 0}, {3, 1});
    const auto& e = stretched.shapes()[0];
    ASSERT_EQ(e.kind, Drawing::Kind::Polygon);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : e.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, -3, 1e-3);
    EXPECT_NEAR(maxX, 9, 1e-3);
    EXPECT_NEAR(minY, -1, 0.02);
    EXPECT_NEAR(maxY, 3, 0.02);
    EXPECT_EQ(e.fill, Color(9, 9, 9));
    EXPECT_GT(e.outlineWidth, 0);
}

// Every shape's points sit in one list of the drawing: they must stay right through the list
// growing, copies that outlive their original, a drawing appended to itself and moves.
TEST(Drawing, ShapesKeepTheirPointsThroughGrowthCopiesAndMoves) {
    // Line i stands at x = i % 500, so the same check fits the first 500 lines and the doubled
    // list of 1000, where the pattern starts over.
    auto expectLines = [](const Drawing& d, size_t lines) {
        ASSERT_EQ(d.shapes().size(), lines);
        for (size_t i = 0; i < lines; ++i) {
            const auto& s = d.shapes()[i];
            ASSERT_EQ(s.points.size(), 2u) << i;
            EXPECT_EQ(s.points[0], Vec2(float(i % 500), 0)) << i;
            EXPECT_EQ(s.points[1], Vec2(float(i % 500), 1)) << i;
        }
    };
    Drawing copy;
    {
        Drawing d;
        for (int i = 0; i < 500; ++i) d.line({float(i), 0}, {float(i), 1}, 1, Color(1, 1, 1));
        expectLines(d, 500);
        // The copy is taken before the original is cleared and destroyed, so points still tied to
        // the original's storage would show up in the check after this block.
        copy = d;
        d.clear();
        EXPECT_TRUE(d.empty());
    }
    expectLines(copy, 500);
    // Source and target are the same list here, and it grows while being read.
    copy.append(copy);
    expectLines(copy, 1000);
    Drawing moved(std::move(copy));
    EXPECT_TRUE(copy.empty());
    expectLines(moved, 1000);
    Drawing assigned;
    assigned.rect(0, 0, 1, 1, Color(2, 2, 2));
    // The rectangle already in assigned has to be replaced, not added to. The circle then added to
    // moved must not appear in assigned, although the two shared their shapes until then.
    assigned = moved;
    moved.circle({0, 0}, 1, Color(3, 3, 3));
    expectLines(assigned, 1000);
    EXPECT_EQ(moved.shapes().back().kind, Drawing::Kind::Circle);
    expectLines(Drawing(assigned), 1000);
}

// Copies share one set of shapes until one of them changes; the change is that copy's alone,
// whichever way it comes (a shape added, an outline, an append of a sharer, a clear).
TEST(Drawing, CopiesShareTheirShapesUntilOneChanges) {
    Drawing original;
    original.rect(0, 0, 1, 1, Color(1, 1, 1)).line({0, 0}, {1, 1}, 1, Color(2, 2, 2));
    Drawing shared = original;
    // Equal addresses prove that the copy made no second list. The version goes along with the
    // shapes: equal while they are shared, different after a change.
    EXPECT_EQ(shared.shapes().data(), original.shapes().data());
    EXPECT_EQ(shared.version(), original.version());

    Drawing outlined = original;
    outlined.outlined(2, Color(3, 3, 3));
    EXPECT_EQ(original.shapes().back().outlineWidth, 0);
    EXPECT_EQ(outlined.shapes().back().outlineWidth, 2);
    EXPECT_NE(outlined.version(), original.version());

    Drawing doubled = original;
    // All three drawings share one list at this point, so the target has to part from the list it
    // is reading. The result is rectangle, line, rectangle, line, and shape 3 is the second line.
    doubled.append(shared);
    ASSERT_EQ(doubled.shapes().size(), 4u);
    EXPECT_EQ(doubled.shapes()[3].points[1], Vec2(1, 1));
    EXPECT_EQ(original.shapes().size(), 2u);

    shared.clear();
    EXPECT_TRUE(shared.empty());
    ASSERT_EQ(original.shapes().size(), 2u);
    EXPECT_EQ(original.shapes()[0].points[2], Vec2(1, 1));
    EXPECT_EQ(Drawing().transformed({1, 1}, {1, 1}).shapes().size(), 0u);
}

TEST(Color, BlendsStayInRangeAndKeepAlpha) {
    Color black(0, 0, 0, 200), white(255, 255, 255, 100);
    // Halfway from 0 to 255 is 127.5, which rounds to 128, and the alpha blends as well: (200 +
    // 100) / 2 = 150. Factors outside 0 to 1 are clamped, so 7 gives the far colour and -1 the
    // near one. The shading calls leave the alpha alone.
    EXPECT_EQ(black.lerp(white, 0.5f), Color(128, 128, 128, 150));
    EXPECT_EQ(black.lerp(white, 7.0f), white);
    EXPECT_EQ(black.lerp(white, -1.0f), black);
    EXPECT_EQ(Color(200, 100, 50, 77).darker(0.5f), Color(100, 50, 25, 77));
    EXPECT_EQ(Color(200, 100, 50, 77).lighter(1.0f), Color(255, 255, 255, 77));
    EXPECT_EQ(Color(200, 100, 50).darker(3.0f), Color(0, 0, 0));
}

// Strips of an x-monotone polygon add up to its area and run left to right between its ends;
// shapes that a vertical line crosses twice are refused.
TEST(Tessellate, MonotoneStripsCoverThePolygon) {
    std::vector<FillCase> monotone = {
        {"terrain", terrainStrip(120)},
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"clockwise hill", {{0, 0}, {0, 3}, {1, 5}, {4, 4}, {6, 1}, {6, 0}}},
    };
    for (const FillCase& c : monotone) {
        std::vector<platform::Slab> slabs;
        ASSERT_TRUE(platform::xMonotoneSlabs(c.points, slabs)) << c.name;
        double area = 0;
        // x holds the right end of the strip before. Each strip has to start there, so a gap or an
        // overlap between neighbours fails even if the areas happen to balance.
        float x = slabs.front().x0;
        for (const platform::Slab& s : slabs) {
            EXPECT_FLOAT_EQ(s.x0, x) << c.name;
            // A strip always has some width, so a vertical side of the outline makes no strip of
            // its own.
            EXPECT_LT(s.x0, s.x1) << c.name;
            EXPECT_LE(s.lo0, s.hi0) << c.name;
            EXPECT_LE(s.lo1, s.hi1) << c.name;
            // Each strip is a trapezoid: its width times the mean of its left and right heights.
            // The square gives 0.5 * 2 * (2 + 2) = 4.
            area += 0.5 * double(s.x1 - s.x0) * double((s.hi0 - s.lo0) + (s.hi1 - s.lo1));
            x = s.x1;
        }
        EXPECT_NEAR(area, polygonArea(c.points), polygonArea(c.points) * 1e-4) << c.name;
    }
    std::vector<platform::Slab> slabs;
    // Some vertical lines cut the star into separate pieces, so one low and one high edge per
    // strip can't describe it. A refusal leaves the output empty, so no half-finished strips can
    // be drawn.
    EXPECT_FALSE(platform::xMonotoneSlabs(star(5, 3, 1), slabs));
    EXPECT_TRUE(slabs.empty());
    EXPECT_FALSE(platform::xMonotoneSlabs({{0, 0}, {1, 1}}, slabs));
    EXPECT_FALSE(platform::xMonotoneSlabs({{0, 0}, {0, 1}, {0, 2}}, slabs));  // no width
}
