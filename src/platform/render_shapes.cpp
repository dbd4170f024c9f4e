// A drawing's shapes as triangles and rectangles, the cheap way for their kind and size. SDL's
// software rasterizer visits every pixel of a triangle's bounding box and pays per triangle
// about as much as for a thousand pixels, so a fan of thin triangles costs many times the
// shape's area: axis-aligned rectangles are filled as such, translucent convex shapes as one
// rectangle per row, small convex ones as a zigzag of triangles across the shape, and big or
// concave shapes that every vertical line crosses once as vertical strips, each a rectangle
// with a triangle on top and below. The rest is triangulated (once, kept by its points).
// Strokes are cut into short pieces so that their triangles' boxes stay small.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render_impl.h"

namespace platform {

using namespace render_detail;

namespace {

// Thinner strokes break up without anti-aliasing.
constexpr float kMinStrokePixels = 1.0f;
constexpr size_t kTriangulationCacheEntries = 4096;
// SDL's software rasterizer visits every pixel of a triangle's bounding box, and pays about as
// much again for each triangle as for a thousand pixels. Shapes are cut to keep both down:
// concave shapes whose box covers more pixels than this become vertical strips of rectangles
// and small triangles (a fan of thin triangles has boxes many times the shape's area),
constexpr float kStripMinPixels = 1500.0f;
// convex ones this big too, smaller convex ones a zigzag of triangles across the shape,
constexpr float kConvexStripMinPixels = 30000.0f;
// a strip's middle only becomes a rectangle when it is at least this big,
constexpr float kStripRectMinPixels = 800.0f;
// and diagonal strokes are cut into pieces about this long.
constexpr float kStrokePiecePixels = 64.0f;

// Enough segments that the rim strays at most a quarter pixel from the true circle.
int circleSegments(float pixelRadius) {
    if (!(pixelRadius > 1)) return 8;
    float step = std::acos(std::max(0.0f, 1.0f - 0.25f / pixelRadius));
    return std::clamp(int(std::ceil(kPi / step)), 8, 64);
}

// A rough box around a shape in its drawing's coordinates; false for a shape without points.
bool shapeBounds(const Drawing::Shape& s, Vec2& lo, Vec2& hi) {
    float pad = std::max(s.outlineWidth, 0.0f) + std::max(s.lineWidth, 0.0f) * 0.5f;
    if (s.kind == Drawing::Kind::Circle) {
        lo = s.centre - Vec2(s.radius + pad, s.radius + pad);
        hi = s.centre + Vec2(s.radius + pad, s.radius + pad);
        return true;
    }
    if (s.points.empty()) return false;
    const Box b = boxAround(s.points);
    lo = Vec2(b.x0, b.y0) - Vec2(pad, pad);
    hi = Vec2(b.x1, b.y1) + Vec2(pad, pad);
    return true;
}

}  // namespace

namespace render_detail {

bool drawingBounds(const Drawing& drawing, Vec2& lo, Vec2& hi) {
    bool any = false;
    for (const Drawing::Shape& s : drawing.shapes()) {
        Vec2 a, b;
        if (!shapeBounds(s, a, b)) continue;
        lo = any ? Vec2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = any ? Vec2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
        any = true;
    }
    return any;
}

const std::vector<int>& TriangulationCache::get(std::span<const Vec2> points) {
    uint64_t h = hash(points);
    if (auto it = index_.find(h); it != index_.end()) {
        if (std::equal(it->second->points.begin(), it->second->points.end(), points.begin(),
                       points.end())) {
            lru_.splice(lru_.begin(), lru_, it->second);
            return it->second->indices;
        }
        lru_.erase(it->second);  // a hash collision: the newer polygon takes the slot
        index_.erase(it);
    }
    std::vector<Vec2> copy(points.begin(), points.end());
    std::vector<int> indices = triangulate(copy);
    lru_.push_front({h, std::move(copy), std::move(indices)});
    index_[h] = lru_.begin();
    if (lru_.size() > kTriangulationCacheEntries) {
        index_.erase(lru_.back().hash);
        lru_.pop_back();
    }
    return lru_.front().indices;
}

uint64_t TriangulationCache::hash(std::span<const Vec2> points) {
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(points.data());
    for (size_t i = 0, n = points.size() * sizeof(Vec2); i < n; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h ^ points.size();
}

}  // namespace render_detail

// Draws a drawing through the mapping; widths in the drawing's units times widthScale are
// pixels.
void Renderer::Impl::drawDrawing(const Drawing& drawing, const Affine& m, float widthScale,
                                 bool convexOnly) {
    const auto& shapes = drawing.shapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Drawing::Shape& s = shapes[i];
        clip = nullptr;
        if (currentEntry != SIZE_MAX && s.kind == Drawing::Kind::Polygon) {
            auto before = [&](const Hidden& x) {
                return x.entry < currentEntry || (x.entry == currentEntry && x.shape < i);
            };
            while (nextHidden < hidden.size() && before(hidden[nextHidden])) ++nextHidden;
            if (nextHidden < hidden.size() && hidden[nextHidden].entry == currentEntry &&
                hidden[nextHidden].shape == i)
                clip = &hidden[nextHidden];
        }
        switch (s.kind) {
            case Drawing::Kind::Polygon:
                polygon(s, m, convexOnly);
                break;
            case Drawing::Kind::Circle:
                circle(s, m);
                break;
            case Drawing::Kind::Line:
                line(s, m, widthScale);
                break;
            case Drawing::Kind::Gradient:
                gradient(s, m);
                break;
        }
        clip = nullptr;
        if (s.kind != Drawing::Kind::Line && s.outlineWidth > 0 && s.outline.a > 0)
            outline(s, m, widthScale);
    }
}

void Renderer::Impl::mapPoints(std::span<const Vec2> points, const Affine& m) {
    mapped.clear();
    mapped.reserve(points.size());
    for (Vec2 p : points) mapped.push_back(m(p));
}

void Renderer::Impl::polygon(const Drawing::Shape& s, const Affine& m, bool convex) {
    if (s.points.size() < 3 || s.fill.a == 0) return;
    mapPoints(s.points, m);
    if (fillCheaply(s.fill, convex)) return;
    SDL_Color c = sdlColor(s.fill);
    auto corner = [&](int i) { return SDL_Vertex{{mapped[i].x, mapped[i].y}, c, {0, 0}}; };
    if (convex || s.points.size() == 3) {
        for (size_t i = 1; i + 1 < mapped.size(); ++i)
            triangle(corner(0), corner(int(i)), corner(int(i + 1)));
        return;
    }
    const std::vector<int>& idx = triangulations.get(s.points);
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        triangle(corner(idx[i]), corner(idx[i + 1]), corner(idx[i + 2]));
}

// The circle's rim as points in drawing coordinates, mapped to pixels.
void Renderer::Impl::circleRim(const Drawing::Shape& s, const Affine& m) {
    int n = circleSegments(s.radius * m.scale());
    mapped.clear();
    mapped.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * float(i) / float(n);
        mapped.push_back(m(s.centre + Vec2(std::cos(a), std::sin(a)) * s.radius));
    }
}

void Renderer::Impl::circle(const Drawing::Shape& s, const Affine& m) {
    if (!(s.radius > 0) || s.fill.a == 0) return;
    circleRim(s, m);
    if (fillCheaply(s.fill, true)) return;
    SDL_Vertex centre = vertex(m(s.centre), s.fill);
    for (size_t i = 0; i < mapped.size(); ++i) {
        triangle(centre, vertex(mapped[i], s.fill),
                 vertex(mapped[(i + 1) % mapped.size()], s.fill));
    }
}

void Renderer::Impl::line(const Drawing::Shape& s, const Affine& m, float widthScale) {
    if (s.points.size() < 2) return;
    mapPoints(s.points, m);
    float width = s.lineWidth * widthScale;
    // An outlined line is a wider line underneath.
    if (s.outlineWidth > 0) strokeMapped(width + 2 * s.outlineWidth * widthScale, false, s.outline);
    strokeMapped(width, false, s.fill);
}

void Renderer::Impl::gradient(const Drawing::Shape& s, const Affine& m) {
    if (s.points.size() != 4) return;
    mapPoints(s.points, m);
    const std::vector<Vec2>& p = mapped;
    if (!direct && p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x) {
        bands(std::min(p[0].x, p[1].x), std::max(p[0].x, p[1].x), p[0].y, p[2].y, s.fill, s.fill2);
        return;
    }
    SDL_Vertex v[4] = {vertex(mapped[0], s.fill), vertex(mapped[1], s.fill),
                       vertex(mapped[2], s.fill2), vertex(mapped[3], s.fill2)};
    triangle(v[0], v[1], v[2]);
    triangle(v[0], v[2], v[3]);
}

void Renderer::Impl::outline(const Drawing::Shape& s, const Affine& m, float widthScale) {
    if (s.kind == Drawing::Kind::Circle) {
        if (!(s.radius > 0)) return;
        circleRim(s, m);
    } else {
        mapPoints(s.points, m);
    }
    strokeMapped(s.outlineWidth * widthScale, true, s.outline);
}

// Fills the outline in `mapped` (pixels) the cheap way for its kind and size; false when
// the plain way is as good (small concave shapes, or shapes not x-monotone).
bool Renderer::Impl::fillCheaply(Color color, bool knownConvex) {
    if (direct || mapped.size() < 3) return false;
    auto [x0, x1, y0, y1] = boxAround(mapped);
    if (!(x1 > 0 && y1 > 0 && x0 < float(w) && y0 < float(h))) return true;  // unseen
    if (axisAlignedRect(mapped)) {
        if (clip) y1 = std::min(y1, std::max(y0, hiddenFrom({x0, x1, y0, y1, y0, y1})));
        addRect(x0, y0, x1, y1);
        fillRects(color);
        return true;
    }
    float box = (x1 - x0) * (y1 - y0);
    bool convex = knownConvex || mapped.size() == 3 || convexRing(mapped);
    if (convex && color.a < 255) {
        convexRows(color, y0, y1);
        return true;
    }
    if (convex && box < kConvexStripMinPixels) {
        thinMapped();
        if (mapped.size() >= 3) convexZigzag(sdlColor(color));
        return true;
    }
    if (box < kStripMinPixels || !xMonotoneSlabs(mapped, slabs)) return false;
    SDL_Color c = sdlColor(color);
    auto v = [&](float x, float y) { return SDL_Vertex{{x, y}, c, {0, 0}}; };
    // A strip's rectangle covers what a triangle with its edges would (see addRect), so
    // rectangles and triangles meet without gaps or pixels covered twice.
    flush();
    for (Slab q : slabs) {
        if (q.x1 <= 0 || q.x0 >= float(w)) continue;
        if (clip) {
            // Cut short where the ground drawn after it hides it.
            float from = hiddenFrom(q);
            if (std::min(q.lo0, q.lo1) >= from) continue;
            float bottom = std::max({from, q.lo0, q.lo1});
            if (q.hi0 > bottom && q.hi1 > bottom) q.hi0 = q.hi1 = bottom;
        }
        // A strip within one column covers no pixel of its own (see addRect); drawn, its
        // degenerate triangles would take its neighbours' edge pixels a second time.
        if (pixelEdge(q.x0) == pixelEdge(q.x1)) continue;
        float top = std::max(q.lo0, q.lo1), bottom = std::min(q.hi0, q.hi1);
        if (top < bottom && (q.x1 - q.x0) * (bottom - top) >= kStripRectMinPixels) {
            addRect(q.x0, top, q.x1, bottom);
            if (q.lo0 < q.lo1)
                triangle(v(q.x0, q.lo0), v(q.x1, q.lo1), v(q.x0, q.lo1));
            else if (q.lo1 < q.lo0)
                triangle(v(q.x0, q.lo0), v(q.x1, q.lo1), v(q.x1, q.lo0));
            if (q.hi0 > q.hi1)
                triangle(v(q.x0, q.hi1), v(q.x1, q.hi1), v(q.x0, q.hi0));
            else if (q.hi1 > q.hi0)
                triangle(v(q.x0, q.hi0), v(q.x1, q.hi0), v(q.x1, q.hi1));
        } else {
            triangle(v(q.x0, q.lo0), v(q.x1, q.lo1), v(q.x1, q.hi1));
            triangle(v(q.x0, q.lo0), v(q.x1, q.hi1), v(q.x0, q.hi0));
        }
    }
    std::vector<SDL_Vertex> own;
    own.swap(batch);  // this shape's triangles go after its rectangles
    mergeRects();
    fillRects(color);
    batch.swap(own);
    return true;
}

bool Renderer::Impl::axisAlignedRect(const std::vector<Vec2>& p) {
    if (p.size() != 4) return false;
    return (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
           (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
}

bool Renderer::Impl::convexRing(const std::vector<Vec2>& p) {
    int sign = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (turn > 0) {
            if (sign < 0) return false;
            sign = 1;
        } else if (turn < 0) {
            if (sign > 0) return false;
            sign = -1;
        }
    }
    return true;
}

// Drops points of `mapped` that the outline can do without: a point goes when it and the
// points dropped before it lie within a quarter pixel of the straight edge that replaces
// them. Small ellipses keep a dozen or two of their points; at least 8 points remain.
void Renderer::Impl::thinMapped() {
    const size_t n = mapped.size();
    if (n <= 8) return;
    thinned.clear();
    thinned.push_back(mapped[0]);
    size_t last = 0;  // index of the last point kept
    for (size_t i = 1; i + 1 < n; ++i) {
        Vec2 a = mapped[last], b = mapped[i + 1];
        Vec2 ab = b - a;
        float len2 = ab.x * ab.x + ab.y * ab.y;
        bool close = len2 > 0;
        for (size_t k = last + 1; close && k <= i; ++k) {
            Vec2 ap = mapped[k] - a;
            float cross = ab.x * ap.y - ab.y * ap.x;
            close = cross * cross <= 0.0625f * len2;  // distance <= 0.25 px
        }
        if (!close) {
            thinned.push_back(mapped[i]);
            last = i;
        }
    }
    thinned.push_back(mapped[n - 1]);
    if (thinned.size() >= 8) mapped.swap(thinned);
}

// A convex outline in `mapped` as triangles zigzagging from its top to its bottom between
// its two sides: each spans the shape's width over a short height.
void Renderer::Impl::convexZigzag(SDL_Color c) {
    const size_t n = mapped.size();
    size_t top = 0, bottom = 0;
    for (size_t i = 1; i < n; ++i) {
        if (mapped[i].y < mapped[top].y) top = i;
        if (mapped[i].y > mapped[bottom].y) bottom = i;
    }
    if (top == bottom) return;  // no height
    // The two sides from the top to the bottom: forwards and backwards round the ring.
    sideA.clear();
    sideB.clear();
    for (size_t i = top;; i = (i + 1) % n) {
        sideA.push_back(i);
        if (i == bottom) break;
    }
    for (size_t i = top;; i = (i + n - 1) % n) {
        sideB.push_back(i);
        if (i == bottom) break;
    }
    auto v = [&](size_t i) { return SDL_Vertex{{mapped[i].x, mapped[i].y}, c, {0, 0}}; };
    size_t i = 1, j = 1;
    triangle(v(top), v(sideA[i]), v(sideB[j]));
    while (true) {
        bool canA = i + 1 < sideA.size(), canB = j + 1 < sideB.size();
        // The last step onto the bottom is taken by one side only.
        if (canA && sideA[i + 1] == bottom && sideB[j] == bottom) canA = false;
        if (canB && sideB[j + 1] == bottom && sideA[i] == bottom) canB = false;
        if (!canA && !canB) break;
        if (canA && (!canB || mapped[sideA[i + 1]].y <= mapped[sideB[j + 1]].y)) {
            triangle(v(sideA[i]), v(sideA[i + 1]), v(sideB[j]));
            ++i;
        } else {
            triangle(v(sideB[j]), v(sideA[i]), v(sideB[j + 1]));
            ++j;
        }
    }
}

// A convex outline in `mapped` (pixels, rows y0..y1) as one rectangle per row of pixels,
// rows alike merged. SDL's software renderer blends each translucent triangle through a
// surface of its own; blended rectangles cost only their pixels.
void Renderer::Impl::convexRows(Color color, float y0, float y1) {
    const size_t n = mapped.size();
    int r0 = int(std::clamp(pixelEdge(y0), 0.0f, float(h)));
    int r1 = int(std::clamp(pixelEdge(y1), 0.0f, float(h)));
    int runLeft = 0, runRight = 0, runTop = r0;
    auto close = [&](int row) {
        if (runRight > runLeft && row > runTop)
            rects.push_back({runLeft, runTop, runRight - runLeft, row - runTop});
    };
    for (int row = r0; row < r1; ++row) {
        // Where the row's centre line crosses the outline.
        float y = float(row) + 0.5f, left = INFINITY, right = -INFINITY;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = mapped[i], b = mapped[(i + 1) % n];
            if ((a.y <= y) == (b.y <= y)) continue;
            float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        int l = 0, r = 0;
        if (left < right) {
            l = int(std::clamp(pixelEdge(left), 0.0f, float(w)));
            r = int(std::clamp(pixelEdge(right), 0.0f, float(w)));
        }
        if (l != runLeft || r != runRight) {
            close(row);
            runLeft = l;
            runRight = r;
            runTop = row;
        }
    }
    close(r1);
    fillRects(color);
}

void Renderer::Impl::strokeMapped(float pixelWidth, bool closed, Color color) {
    if (color.a == 0 || !(pixelWidth > 0)) return;
    stroke.clear();
    const std::vector<Vec2>* path = &mapped;
    if (!direct && mapped.size() >= 2) {
        // Long diagonal pieces become several short ones (the extra points lie on the line).
        dense.clear();
        size_t n = mapped.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = mapped[i];
            dense.push_back(a);
            if (i + 1 == n && !closed) break;
            Vec2 d = mapped[(i + 1) % n] - a;
            if (std::abs(d.x) < 8 || std::abs(d.y) < 8) continue;
            int pieces = int(d.length() / kStrokePiecePixels);
            for (int k = 1; k < pieces; ++k) dense.push_back(a + d * (float(k) / float(pieces)));
        }
        path = &dense;
    }
    strokePath(*path, std::max(pixelWidth, kMinStrokePixels), closed, stroke);
    triangles(stroke, color);
}

}  // namespace platform
