#include "platform/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <list>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/tessellate.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace platform {

namespace {

struct RendererDestroyer {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDestroyer>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// The backdrop of scenes without a camera (menus, loading).
constexpr Color kNoCameraBackground = Color::hex(0x1C222C);
// Thinner strokes break up without anti-aliasing.
constexpr float kMinStrokePixels = 1.0f;
// Triangles reaching further off-screen than this are clipped first: SDL's software rasterizer
// overflows on coordinates far outside its target.
constexpr float kGuardBand = 8192.0f;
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
// The sky is cut short above the ground in groups of this many columns.
constexpr size_t kCoverGroup = 8;
// Pictures of drawings: each at most this many pixels (a 1080p screen), all of them three
// screens' worth of bytes, within these bounds.
constexpr float kMaxPicturePixels = 1920.0f * 1080.0f;
constexpr size_t kMinPictureBytes = size_t(8) << 20, kMaxPictureBytes = size_t(40) << 20;
// A new picture is read back in bands of rows of at most this many pixels.
constexpr size_t kReadbackPixels = 64 * 1024;
// What a picture's copy costs per pixel in software: opaque pixels, clear ones, translucent ones
// (blended), and the whole copy of a picture without any translucent or clear pixel.
constexpr double kCopyOpaqueNs = 0.7, kCopyClearNs = 0.5, kCopyBlendedNs = 3.0;
constexpr double kCopySolidNs = 0.25;

SDL_Color sdlColor(Color c) { return {c.r, c.g, c.b, c.a}; }

// The axis-aligned box around some points (at least one).
struct Box {
    float x0, x1, y0, y1;
};
template <class Points>
Box boxAround(const Points& points) {
    Box b{points[0].x, points[0].x, points[0].y, points[0].y};
    for (Vec2 p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// drawing coordinates -> pixels: p' = (a x + b y + tx, c x + d y + ty)
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 operator()(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    float scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

// Triangulations of concave polygons, by the polygon's points, least recently used out. Sprites
// keep their drawings in their own axes, so a terrain strip is cut into triangles once.
class TriangulationCache {
public:
    const std::vector<int>& get(std::span<const Vec2> points) {
        uint64_t h = hash(points);
        if (auto it = index_.find(h); it != index_.end()) {
            if (std::ranges::equal(it->second->points, points)) {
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

private:
    static uint64_t hash(std::span<const Vec2> points) {
        uint64_t h = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(points.data());
        for (size_t i = 0, n = points.size() * sizeof(Vec2); i < n; ++i) {
            h ^= bytes[i];
            h *= 1099511628211ull;
        }
        return h ^ points.size();
    }
    struct Entry {
        uint64_t hash;
        std::vector<Vec2> points;
        std::vector<int> indices;
    };
    std::list<Entry> lru_;
    std::unordered_map<uint64_t, std::list<Entry>::iterator> index_;
};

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

// A rough box around a drawing in its own coordinates, for culling.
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

Color greyed(Color c) {
    auto lum = uint8_t(std::lround(0.3f * c.r + 0.59f * c.g + 0.11f * c.b));
    return c.lerp(Color(lum, lum, lum, c.a), 0.75f).withAlpha(uint8_t(c.a * 0.6f));
}

}  // namespace

struct Renderer::Impl {
    SurfacePtr surface;  // the target of an offscreen renderer
    RendererPtr renderer;
    std::unique_ptr<TextRenderer> text;
    int w = 0, h = 0;

    std::vector<SDL_Vertex> batch;
    bool batchOpaque = false;  // every triangle of `batch` is
    TriangulationCache triangulations;
    std::vector<Vec2> mapped, stroke, dense, thinned;
    std::vector<Slab> slabs;
    std::vector<size_t> sideA, sideB;
    std::vector<SDL_Rect> rects, merged;
    std::vector<int> rowEdges;
    Stats stats;
    bool direct = false;
    bool softwareRules = true;  // SDL's software rasterizer, not a GPU's

    // Pictures of drawings that look the same from frame to frame, by what they show.
    struct Picture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastFrame = 0;
        double translucent = 0;  // its pixels neither clear nor opaque: blended when copied
        double clear = 0;
    };
    std::vector<Uint32> readback;
    std::unordered_map<uint64_t, Picture> pictures;
    // Drawings asked for but drawn directly: when last, and what drawing one cost.
    struct Sighting {
        long frame = 0;
        double cost = 0;      // nanoseconds, by costSince()
        double copyCost = 0;  // of a picture of it, once one was made and found dearer; 0: unknown
    };
    // Rows of rectangles filled, and translucent triangles, since the start (for costSince()).
    double rowsFilled = 0, blendedTriangles = 0;
    std::unordered_map<uint64_t, Sighting> sightings;
    size_t pictureBytes = 0;
    long frame = 1;
    bool canKeepPictures = false;
    struct SpriteEntry {
        const Sprite* sprite;
        float z;
        int order;
        Affine m{};
        bool seen = false;
    };
    std::vector<SpriteEntry> sprites;

    // What nearer ground hides. An opaque shape that every vertical line crosses at most once
    // and that reaches below the bottom of the target (terrain, hills, soil) hides all of its
    // columns from its top edge down. cover[x] is the row from which column x is hidden by such
    // shapes of the world; the sky stops there, and each such shape stops where the ones drawn
    // after it hide it, so that most pixels of stacked ground are filled once.
    std::vector<float> cover, columnTops;
    struct Hidden {
        size_t entry, shape;
        int x0, x1;   // its columns
        size_t rows;  // where cover[x0..x1), as the shapes drawn after it leave it, is kept
    };
    std::vector<Hidden> hidden;  // in drawing order
    std::vector<float> hiddenRows;
    size_t nextHidden = 0, currentEntry = SIZE_MAX;
    const Hidden* clip = nullptr;  // of the shape being filled
    // The sky's bands stop where `cover` begins; groupCover is its deepest row in each group of
    // columns.
    bool coverSky = false;
    std::vector<float> groupCover;

    void updateSize() {
        if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0) w = h = 0;
    }

    // ---- triangles ----

    void flush() {
        if (batch.empty()) return;
        if (batchOpaque && !direct) {
            // Blended, SDL's software renderer rasterizes each triangle into a surface of its
            // own and blends that over the target; opaque ones are written straight in, with
            // the same pixels.
            SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer.get(), nullptr, batch.data(), int(batch.size()), nullptr,
                               0);
            SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
            batch.clear();
            return;
        }
        SDL_RenderGeometry(renderer.get(), nullptr, batch.data(), int(batch.size()), nullptr, 0);
        batch.clear();
    }

    static SDL_Vertex vertex(Vec2 p, Color c) { return {{p.x, p.y}, sdlColor(c), {0, 0}}; }

    void push(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        bool opaque = a.color.a == 255 && b.color.a == 255 && c.color.a == 255;
        if (opaque != batchOpaque) {
            flush();
            batchOpaque = opaque;
        }
        batch.insert(batch.end(), {a, b, c});
        float x0 = std::max(0.0f, std::min({a.position.x, b.position.x, c.position.x}));
        float x1 = std::min(float(w), std::max({a.position.x, b.position.x, c.position.x}));
        float y0 = std::max(0.0f, std::min({a.position.y, b.position.y, c.position.y}));
        float y1 = std::min(float(h), std::max({a.position.y, b.position.y, c.position.y}));
        ++stats.triangles;
        if (x1 > x0 && y1 > y0) {
            double area = double(x1 - x0) * double(y1 - y0);
            stats.pixels += area;
            stats.trianglePixels += area;
            if (!opaque) stats.blendedPixels += area;
            if (!opaque) ++blendedTriangles;
        }
    }

    // ---- rectangles ----

    // The pixel edge that a triangle's edge at v falls on: SDL's software rasterizer takes a
    // pixel when floor(left) <= x < floor(right); GL takes the pixels whose centres lie inside.
    float pixelEdge(float v) const { return softwareRules ? std::floor(v) : std::ceil(v - 0.5f); }

    // Adds the box to `rects`, within the target, covering the pixels that a triangle with the
    // same edges covers.
    void addRect(float x0, float y0, float x1, float y1) {
        auto snap = [&](float v, int limit) {
            return int(std::clamp(pixelEdge(v), 0.0f, float(limit)));
        };
        int ix0 = snap(x0, w), ix1 = snap(x1, w), iy0 = snap(y0, h), iy1 = snap(y1, h);
        if (ix1 > ix0 && iy1 > iy0) rects.push_back({ix0, iy0, ix1 - ix0, iy1 - iy0});
    }

    // Recuts `rects` (side by side, not overlapping: a shape's strips) into rectangles as wide
    // as their union allows, stacked rows of the same columns joined: SDL's software renderer
    // pays for every row of every rectangle, so tall narrow strips cost many times their pixels.
    void mergeRects() {
        if (rects.size() < 3) return;
        std::sort(rects.begin(), rects.end(),
                  [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
        rowEdges.clear();
        for (const SDL_Rect& q : rects) {
            rowEdges.push_back(q.y);
            rowEdges.push_back(q.y + q.h);
        }
        std::sort(rowEdges.begin(), rowEdges.end());
        rowEdges.erase(std::unique(rowEdges.begin(), rowEdges.end()), rowEdges.end());
        merged.clear();
        size_t previous = 0, previousEnd = 0;  // the last band's rectangles in `merged`
        for (size_t k = 0; k + 1 < rowEdges.size(); ++k) {
            const int top = rowEdges[k], bottom = rowEdges[k + 1];
            const size_t start = merged.size();
            size_t match = previous;
            for (size_t i = 0; i < rects.size();) {
                const SDL_Rect& q = rects[i];
                if (q.y > top || q.y + q.h < bottom) {
                    ++i;
                    continue;
                }
                // A run of strips meeting edge to edge across this band.
                int left = q.x, right = q.x + q.w;
                for (++i; i < rects.size() && rects[i].x == right && rects[i].y <= top &&
                          rects[i].y + rects[i].h >= bottom;
                     ++i)
                    right += rects[i].w;
                while (match < previousEnd && merged[match].x < left) ++match;
                if (match < previousEnd && merged[match].x == left &&
                    merged[match].w == right - left && merged[match].y + merged[match].h == top) {
                    merged[match].h += bottom - top;  // the band above, grown down
                    merged.push_back(merged[match]);
                    merged[match].w = 0;
                } else {
                    merged.push_back({left, top, right - left, bottom - top});
                }
            }
            previous = start;
            previousEnd = merged.size();
        }
        rects.clear();
        for (const SDL_Rect& q : merged)
            if (q.w > 0) rects.push_back(q);
    }

    // Fills `rects` (and empties it) after the triangles batched so far.
    void fillRects(Color color) {
        if (rects.empty()) return;
        flush();
        SDL_Renderer* r = renderer.get();
        bool replace = color.a == 255;
        if (replace) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderFillRects(r, rects.data(), int(rects.size()));
        if (replace) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        stats.rects += long(rects.size());
        for (const SDL_Rect& q : rects) {
            rowsFilled += q.h;
            stats.pixels += double(q.w) * double(q.h);
            if (!replace) stats.blendedPixels += double(q.w) * double(q.h);
        }
        rects.clear();
    }

    // A colour running from `from` at row y0 to `to` at row y1, as bands of rectangles one
    // colour step apart: the same look as a shaded quad, at the cost of a fill.
    void bands(float x0, float x1, float y0, float y1, Color from, Color to) {
        if (y0 > y1) {
            std::swap(y0, y1);
            std::swap(from, to);
        }
        float rows = std::round(y1) - std::round(y0);
        if (!(rows >= 1) || !(x1 > x0)) return;
        int diff = std::max({std::abs(from.r - to.r), std::abs(from.g - to.g),
                             std::abs(from.b - to.b), std::abs(from.a - to.a)});
        int steps = std::clamp(diff + 1, 1, int(std::min(rows, 4096.0f)));
        for (int k = 0; k < steps; ++k) {
            float ya = y0 + (y1 - y0) * float(k) / float(steps);
            float yb = y0 + (y1 - y0) * float(k + 1) / float(steps);
            if (yb < 0 || ya > float(h)) continue;
            Color c = from.lerp(to, (float(k) + 0.5f) / float(steps));
            if (c.a == 0) continue;
            if (coverSky)
                coveredBand(ya, yb);
            else
                addRect(x0, ya, x1, yb);
            fillRects(c);
        }
    }

    // The rows [ya, yb) of the whole width, less what `cover` hides, as one rectangle: between
    // the first and the last group of kCoverGroup columns that shows some of them. An opaque
    // rectangle costs little more for its pixels than for its rows, so it is not cut further.
    void coveredBand(float ya, float yb) {
        size_t groups = (size_t(w) + kCoverGroup - 1) / kCoverGroup;
        if (groupCover.size() != groups) {
            groupCover.assign(groups, 0);
            for (size_t j = 0; j < cover.size(); ++j)
                groupCover[j / kCoverGroup] = std::max(groupCover[j / kCoverGroup], cover[j]);
        }
        size_t first = groups, last = 0;
        float bottom = ya;
        for (size_t g = 0; g < groups; ++g) {
            if (groupCover[g] <= ya) continue;
            first = std::min(first, g);
            last = g;
            bottom = std::max(bottom, std::min(yb, groupCover[g]));
        }
        if (first < groups)
            addRect(float(first * kCoverGroup), ya,
                    float(std::min((last + 1) * kCoverGroup, size_t(w))), bottom);
    }

    static bool axisAlignedRect(const std::vector<Vec2>& p) {
        if (p.size() != 4) return false;
        return (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
               (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
    }

    static bool convexRing(const std::vector<Vec2>& p) {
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
    void thinMapped() {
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
    void convexZigzag(SDL_Color c) {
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
    void convexRows(Color color, float y0, float y1) {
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

    // Fills the outline in `mapped` (pixels) the cheap way for its kind and size; false when
    // the plain way is as good (small concave shapes, or shapes not x-monotone).
    bool fillCheaply(Color color, bool knownConvex = false) {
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

    void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        const float W = float(w), H = float(h);
        auto allOutside = [&](auto test) {
            return test(a.position) && test(b.position) && test(c.position);
        };
        if (allOutside([](SDL_FPoint p) { return p.x < 0; }) ||
            allOutside([&](SDL_FPoint p) { return p.x > W; }) ||
            allOutside([](SDL_FPoint p) { return p.y < 0; }) ||
            allOutside([&](SDL_FPoint p) { return p.y > H; }))
            return;
        auto inGuard = [&](SDL_FPoint p) {
            return std::isfinite(p.x) && std::isfinite(p.y) && p.x > -kGuardBand &&
                   p.x < W + kGuardBand && p.y > -kGuardBand && p.y < H + kGuardBand;
        };
        if (inGuard(a.position) && inGuard(b.position) && inGuard(c.position)) {
            push(a, b, c);
            return;
        }
        clipped(a, b, c);
    }

    // Cuts a triangle to just outside the target (colours interpolated) and fans the rest.
    void clipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        if (!std::isfinite(a.position.x + a.position.y + b.position.x + b.position.y +
                           c.position.x + c.position.y))
            return;
        std::vector<SDL_Vertex> poly{a, b, c}, next;
        const float W = float(w), H = float(h);
        // Signed distance inside each edge of the target, one pixel beyond it.
        auto inside = [&](int edge, SDL_FPoint p) {
            switch (edge) {
                case 0:
                    return p.x + 1;
                case 1:
                    return W + 1 - p.x;
                case 2:
                    return p.y + 1;
                default:
                    return H + 1 - p.y;
            }
        };
        auto mix = [](const SDL_Vertex& p, const SDL_Vertex& q, float t) {
            auto ch = [t](Uint8 u, Uint8 v) { return Uint8(std::lround(u + (v - u) * t)); };
            return SDL_Vertex{{p.position.x + (q.position.x - p.position.x) * t,
                               p.position.y + (q.position.y - p.position.y) * t},
                              {ch(p.color.r, q.color.r), ch(p.color.g, q.color.g),
                               ch(p.color.b, q.color.b), ch(p.color.a, q.color.a)},
                              {0, 0}};
        };
        for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
            next.clear();
            for (size_t i = 0; i < poly.size(); ++i) {
                const SDL_Vertex& p = poly[i];
                const SDL_Vertex& q = poly[(i + 1) % poly.size()];
                float dp = inside(edge, p.position), dq = inside(edge, q.position);
                if (dp >= 0) next.push_back(p);
                if ((dp >= 0) != (dq >= 0)) next.push_back(mix(p, q, dp / (dp - dq)));
            }
            poly.swap(next);
        }
        for (size_t i = 1; i + 1 < poly.size(); ++i) push(poly[0], poly[i], poly[i + 1]);
    }

    void triangles(const std::vector<Vec2>& points, Color color) {
        SDL_Color c = sdlColor(color);
        for (size_t i = 0; i + 2 < points.size(); i += 3) {
            triangle({{points[i].x, points[i].y}, c, {0, 0}},
                     {{points[i + 1].x, points[i + 1].y}, c, {0, 0}},
                     {{points[i + 2].x, points[i + 2].y}, c, {0, 0}});
        }
    }

    void strokeMapped(float pixelWidth, bool closed, Color color) {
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
                for (int k = 1; k < pieces; ++k)
                    dense.push_back(a + d * (float(k) / float(pieces)));
            }
            path = &dense;
        }
        strokePath(*path, std::max(pixelWidth, kMinStrokePixels), closed, stroke);
        triangles(stroke, color);
    }

    // ---- drawings ----

    // Draws a drawing through the mapping; widths in the drawing's units times widthScale are
    // pixels.
    void drawDrawing(const Drawing& drawing, const Affine& m, float widthScale,
                     bool convexOnly = false, size_t from = 0, size_t to = SIZE_MAX) {
        const auto& shapes = drawing.shapes();
        to = std::min(to, shapes.size());
        for (size_t i = from; i < to; ++i) {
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

    // ---- pictures ----

    // The part of a drawing that makes one picture, with its box. Pictures are composed so that
    // any shape lays over the ones before it as it does drawn directly (see makePicture()), so a
    // drawing is one run.
    struct Run {
        size_t from, to;
        Vec2 lo, hi;
        bool pictured;  // false: drawn directly always
    };
    struct Runs {
        std::vector<Run> runs;
        long lastFrame = 0;
    };
    std::unordered_map<uint64_t, Runs> runCache;  // by drawing version
    Runs scratchRuns;

    static void cutRuns(const Drawing& d, std::vector<Run>& out) {
        out.clear();
        Vec2 lo, hi;
        if (drawingBounds(d, lo, hi)) out.push_back({0, d.shapes().size(), lo, hi, true});
    }

    const std::vector<Run>& runsOf(const Drawing& d) {
        if (d.shapes().size() < 8 || d.version() == 0) {
            cutRuns(d, scratchRuns.runs);
            return scratchRuns.runs;
        }
        Runs& r = runCache[d.version()];
        if (r.lastFrame == 0) cutRuns(d, r.runs);
        r.lastFrame = frame;
        return r.runs;
    }

    // What the rasterizer was asked since `before`, in nanoseconds on a typical machine: SDL's
    // software renderer pays per triangle and per pixel of its box, little per pixel of an
    // opaque rectangle and most per blended pixel.
    double costSince(const Stats& before, double rowsBefore, double blendedTrianglesBefore) const {
        double triangles = double(stats.triangles - before.triangles);
        double trianglePixels = stats.trianglePixels - before.trianglePixels;
        double rectPixels = (stats.pixels - before.pixels) - trianglePixels;
        double blended = stats.blendedPixels - before.blendedPixels;
        return 200 * triangles + 540 * (blendedTriangles - blendedTrianglesBefore) +
               1.1 * trianglePixels + 0.17 * rectPixels + 2.8 * blended +
               15 * (rowsFilled - rowsBefore);
    }

    static uint64_t mix(uint64_t h, uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h;
    }

    // Draws a drawing that looks the same from frame to frame (same `key`) run by run, each
    // from a picture of it where that is cheaper: made the second frame in a row it is asked
    // for, then copied into place. The mapping must only scale and shift; false (nothing drawn)
    // when it does more. Runs reaching off the screen keep only what the screen shows, and
    // serve only where they stand.
    bool drawPicture(uint64_t key, const Drawing& d, const Affine& m, float widthScale,
                     bool convexOnly) {
        if (direct || !canKeepPictures || m.b != 0 || m.c != 0) return false;
        key = mix(key, uint64_t(std::lround(m.a * 64)));
        key = mix(key, uint64_t(std::lround(m.d * 64)));
        key = mix(key, uint64_t(std::lround(widthScale * 64)));
        for (const Run& run : runsOf(d)) {
            Vec2 a = m(run.lo), b = m(run.hi);
            // A margin for strokes at least a pixel wide.
            float x0 = std::floor(std::min(a.x, b.x)) - 2, y0 = std::floor(std::min(a.y, b.y)) - 2;
            float x1 = std::ceil(std::max(a.x, b.x)) + 2, y1 = std::ceil(std::max(a.y, b.y)) + 2;
            if (!(x1 > 0 && y1 > 0 && x0 < float(w) && y0 < float(h))) continue;  // unseen
            uint64_t k = mix(mix(key, run.from), run.to);
            k = mix(k, uint64_t(x1 - x0) << 20 | uint64_t(y1 - y0));
            if (x0 < 0 || y0 < 0 || x1 > float(w) || y1 > float(h)) {
                k = mix(k, uint64_t(int64_t(x0)) << 32 ^ uint64_t(int64_t(y0)));
                x0 = std::max(x0, 0.0f);
                y0 = std::max(y0, 0.0f);
                x1 = std::min(x1, float(w));
                y1 = std::min(y1, float(h));
            }
            float pw = x1 - x0, ph = y1 - y0;
            // Never a picture bigger than kMaxPicturePixels: a huge window draws directly.
            bool fits = pw * ph <= kMaxPicturePixels && pw <= 4096 && ph <= 4096;
            auto it = pictures.find(k);
            if (it == pictures.end()) {
                Sighting& seen = sightings[k];
                bool again = seen.frame >= frame - 1 && seen.frame > 0;
                seen.frame = frame;
                // A picture is copied over its whole box, its translucent pixels blended: worth
                // it only where drawing the shapes costs clearly more. Until one is made its copy
                // is taken to be cheap; a picture made and found dearer is not made again.
                double copyCost =
                    seen.copyCost > 0 ? seen.copyCost : kCopyOpaqueNs * double(pw) * double(ph);
                bool worth = seen.cost > 1.25 * copyCost;
                if (!run.pictured || !fits || !again || !worth) {
                    Stats before = stats;
                    double rows = rowsFilled, blendedTris = blendedTriangles;
                    drawDrawing(d, m, widthScale, convexOnly, run.from, run.to);
                    seen.cost = costSince(before, rows, blendedTris);
                    continue;
                }
                double direct = seen.cost;
                it = makePicture(k, d, m, widthScale, convexOnly, x0, y0, int(pw), int(ph),
                                 run.from, run.to);
                if (it != pictures.end() && !(direct > 1.25 * copyCostOf(it->second))) {
                    sightings[k] = {frame, direct, copyCostOf(it->second)};
                    dropPicture(it);
                    it = pictures.end();
                }
                if (it == pictures.end()) {
                    drawDrawing(d, m, widthScale, convexOnly, run.from, run.to);
                    continue;
                }
            }
            Picture& p = it->second;
            p.lastFrame = frame;
            flush();
            SDL_Rect dst{int(x0), int(y0), p.w, p.h};
            SDL_RenderCopy(renderer.get(), p.texture, nullptr, &dst);
            stats.pixels += double(p.w) * double(p.h);
            stats.blendedPixels += p.translucent;
        }
        return true;
    }

    std::unordered_map<uint64_t, Picture>::iterator makePicture(uint64_t key, const Drawing& d,
                                                                const Affine& m, float widthScale,
                                                                bool convexOnly, float x0, float y0,
                                                                int pw, int ph, size_t from,
                                                                size_t to) {
        SDL_Renderer* r = renderer.get();
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
        if (!t) return pictures.end();
        flush();
        if (SDL_SetRenderTarget(r, t) != 0) {
            SDL_DestroyTexture(t);
            canKeepPictures = false;
            return pictures.end();
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        int sw = w, sh = h;
        size_t entry = currentEntry;
        currentEntry = SIZE_MAX;  // the cover is the screen's
        w = pw;
        h = ph;
        Affine inside = m;
        inside.tx -= x0;
        inside.ty -= y0;
        drawDrawing(d, inside, widthScale, convexOnly, from, to);
        flush();
        w = sw;
        h = sh;
        currentEntry = entry;
        // What the copy will blend: a picture all of whose pixels are opaque replaces what is
        // under it, and is copied so.
        // Blended over a clear picture, the shapes leave each pixel's colour multiplied by its
        // coverage; divided out, the picture copied blended gives what drawing them would.
        double translucent = 0, clear = 0;
        // In bands of rows, so that the pixels read back never take much memory.
        const int bandRows = std::max(1, int(kReadbackPixels / size_t(pw)));
        readback.resize(size_t(pw) * size_t(std::min(bandRows, ph)));
        for (int y = 0; y < ph; y += bandRows) {
            SDL_Rect band{0, y, pw, std::min(bandRows, ph - y)};
            if (SDL_RenderReadPixels(r, &band, SDL_PIXELFORMAT_ARGB8888, readback.data(), pw * 4) !=
                0) {
                SDL_SetRenderTarget(r, nullptr);
                SDL_DestroyTexture(t);
                return pictures.end();
            }
            bool changed = false;
            for (size_t i = 0, n = size_t(pw) * size_t(band.h); i < n; ++i) {
                Uint32& p = readback[i];
                Uint32 a = p >> 24;
                clear += a == 0;
                if (a == 0 || a == 255) continue;
                ++translucent;
                changed = true;
                auto straight = [a](Uint32 c) {
                    return std::min<Uint32>(255, (c * 255 + a / 2) / a);
                };
                p = a << 24 | straight(p >> 16 & 255) << 16 | straight(p >> 8 & 255) << 8 |
                    straight(p & 255);
            }
            if (changed) SDL_UpdateTexture(t, &band, readback.data(), pw * 4);
        }
        if (translucent == 0 && clear == 0) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(r, nullptr);
        pictureBytes += size_t(pw) * size_t(ph) * 4;
        ++stats.picturesMade;
        sightings.erase(key);
        auto it = pictures.emplace(key, Picture{t, pw, ph, frame, translucent}).first;
        it->second.clear = clear;
        return it;
    }

    static double copyCostOf(const Picture& p) {
        double all = double(p.w) * double(p.h);
        if (p.translucent == 0 && p.clear == 0) return kCopySolidNs * all;
        return kCopyBlendedNs * p.translucent + kCopyClearNs * p.clear +
               kCopyOpaqueNs * (all - p.translucent - p.clear);
    }

    void dropPicture(std::unordered_map<uint64_t, Picture>::iterator it) {
        pictureBytes -= size_t(it->second.w) * size_t(it->second.h) * 4;
        SDL_DestroyTexture(it->second.texture);
        pictures.erase(it);
    }

    // Pictures not shown for a while go, and the oldest while they hold more than the budget.
    void prunePictures() {
        const size_t budget =
            std::clamp<size_t>(size_t(w) * size_t(h) * 4 * 3, kMinPictureBytes, kMaxPictureBytes);
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (it->second.lastFrame < frame - 120) {
                pictureBytes -= size_t(it->second.w) * size_t(it->second.h) * 4;
                SDL_DestroyTexture(it->second.texture);
                it = pictures.erase(it);
            } else {
                ++it;
            }
        }
        while (pictureBytes > budget && !pictures.empty()) {
            auto oldest = pictures.begin();
            for (auto it = pictures.begin(); it != pictures.end(); ++it)
                if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
            pictureBytes -= size_t(oldest->second.w) * size_t(oldest->second.h) * 4;
            SDL_DestroyTexture(oldest->second.texture);
            pictures.erase(oldest);
        }
        std::erase_if(runCache, [&](const auto& kv) { return kv.second.lastFrame < frame - 120; });
        if (frame % 64 == 0)
            std::erase_if(sightings, [&](const auto& kv) { return kv.second.frame < frame - 1; });
    }

    void dropPictures() {
        for (auto& [key, p] : pictures) SDL_DestroyTexture(p.texture);
        pictures.clear();
        sightings.clear();
        runCache.clear();
        pictureBytes = 0;
    }

    void mapPoints(std::span<const Vec2> points, const Affine& m) {
        mapped.clear();
        mapped.reserve(points.size());
        for (Vec2 p : points) mapped.push_back(m(p));
    }

    void polygon(const Drawing::Shape& s, const Affine& m, bool convex) {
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
    void circleRim(const Drawing::Shape& s, const Affine& m) {
        int n = circleSegments(s.radius * m.scale());
        mapped.clear();
        mapped.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            float a = 2.0f * kPi * float(i) / float(n);
            mapped.push_back(m(s.centre + Vec2(std::cos(a), std::sin(a)) * s.radius));
        }
    }

    void circle(const Drawing::Shape& s, const Affine& m) {
        if (!(s.radius > 0) || s.fill.a == 0) return;
        circleRim(s, m);
        if (fillCheaply(s.fill, true)) return;
        SDL_Vertex centre = vertex(m(s.centre), s.fill);
        for (size_t i = 0; i < mapped.size(); ++i) {
            triangle(centre, vertex(mapped[i], s.fill),
                     vertex(mapped[(i + 1) % mapped.size()], s.fill));
        }
    }

    void line(const Drawing::Shape& s, const Affine& m, float widthScale) {
        if (s.points.size() < 2) return;
        mapPoints(s.points, m);
        float width = s.lineWidth * widthScale;
        // An outlined line is a wider line underneath.
        if (s.outlineWidth > 0)
            strokeMapped(width + 2 * s.outlineWidth * widthScale, false, s.outline);
        strokeMapped(width, false, s.fill);
    }

    void gradient(const Drawing::Shape& s, const Affine& m) {
        if (s.points.size() != 4) return;
        mapPoints(s.points, m);
        const std::vector<Vec2>& p = mapped;
        if (!direct && p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x &&
            p[1].x == p[2].x) {
            bands(std::min(p[0].x, p[1].x), std::max(p[0].x, p[1].x), p[0].y, p[2].y, s.fill,
                  s.fill2);
            return;
        }
        SDL_Vertex v[4] = {vertex(mapped[0], s.fill), vertex(mapped[1], s.fill),
                           vertex(mapped[2], s.fill2), vertex(mapped[3], s.fill2)};
        triangle(v[0], v[1], v[2]);
        triangle(v[0], v[2], v[3]);
    }

    void outline(const Drawing::Shape& s, const Affine& m, float widthScale) {
        if (s.kind == Drawing::Kind::Circle) {
            if (!(s.radius > 0)) return;
            circleRim(s, m);
        } else {
            mapPoints(s.points, m);
        }
        strokeMapped(s.outlineWidth * widthScale, true, s.outline);
    }

    // ---- the passes ----

    void sky(const Camera* camera) {
        if (!camera) {
            SDL_SetRenderDrawColor(renderer.get(), kNoCameraBackground.r, kNoCameraBackground.g,
                                   kNoCameraBackground.b, 255);
            SDL_RenderClear(renderer.get());
            return;
        }
        Color top = camera->background.withAlpha(255);
        Color bottom = camera->backgroundBottom.withAlpha(255);
        if (!direct) {
            groupCover.clear();
            coverSky = true;
            bands(0, float(w), 0, float(h), top, bottom);
            coverSky = false;
            return;
        }
        SDL_SetRenderDrawColor(renderer.get(), top.r, top.g, top.b, 255);
        SDL_RenderClear(renderer.get());
        const float W = float(w), H = float(h);
        SDL_Vertex v[4] = {vertex({0, 0}, top), vertex({W, 0}, top), vertex({W, H}, bottom),
                           vertex({0, H}, bottom)};
        triangle(v[0], v[1], v[2]);
        triangle(v[0], v[2], v[3]);
    }

    void collectSprites(const SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (auto* s = dynamic_cast<const Sprite*>(c.get()); s && !s->drawing.empty())
                sprites.push_back({s, o.position().z, s->order});
        }
        for (const auto& child : o.children()) collectSprites(*child);
    }

    // Sorts the world's sprites into drawing order and maps each to pixels.
    void prepareWorld(const Scene& scene, const Camera& camera) {
        sprites.clear();
        if (!(camera.halfHeight > 0) || h <= 0) return;
        for (const auto& root : scene.roots()) collectSprites(*root);
        // Farther first, then by order; the sort is stable, so scene order breaks ties.
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](const SpriteEntry& x, const SpriteEntry& y) {
                             if (x.z != y.z) return x.z > y.z;
                             return x.order < y.order;
                         });
        Vec2 cam = camera.object().position().xy();
        float k = float(h) / (2.0f * camera.halfHeight);  // pixels per world unit
        for (SpriteEntry& e : sprites) {
            const SceneObject& o = e.sprite->object();
            Vec3 p = o.position();
            float r = o.rotation() * kDegToRad, cs = std::cos(r), sn = std::sin(r);
            Vec2 origin = p.xy() + cam * e.sprite->parallax;
            // world = origin + R * local; px = (wx - camX) k + W/2; py = H/2 - (wy - camY) k
            e.m = Affine{cs * k,
                         -sn * k,
                         -sn * k,
                         -cs * k,
                         (origin.x - cam.x) * k + float(w) * 0.5f,
                         float(h) * 0.5f - (origin.y - cam.y) * k};
            e.seen = !offScreen(e.sprite->drawing, e.m);
        }
    }

    void world(const Camera& camera) {
        if (!(camera.halfHeight > 0) || h <= 0) return;
        float k = float(h) / (2.0f * camera.halfHeight);
        nextHidden = 0;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const SpriteEntry& e = sprites[i];
            if (!e.seen) continue;
            currentEntry = i;
            const Drawing& d = e.sprite->drawing;
            if (!drawPicture(mix(1, d.version()), d, e.m, k, false)) drawDrawing(d, e.m, k);
        }
        currentEntry = SIZE_MAX;
    }

    // Fills `cover` from the world's ground, nearest first, keeping for each shape of that kind
    // what the ones after it hide.
    void findCover() {
        cover.assign(size_t(std::max(w, 0)), float(h));
        hidden.clear();
        hiddenRows.clear();
        if (direct) return;
        for (size_t e = sprites.size(); e-- > 0;) {
            if (!sprites[e].seen) continue;
            const auto& shapes = sprites[e].sprite->drawing.shapes();
            for (size_t i = shapes.size(); i-- > 0;) {
                const Drawing::Shape& s = shapes[i];
                if (s.kind != Drawing::Kind::Polygon || s.fill.a != 255 || s.points.size() < 3)
                    continue;
                mapPoints(s.points, sprites[e].m);
                auto [x0, x1, y0, y1] = boxAround(mapped);
                if (!(y1 >= float(h) && y0 < float(h) && x1 > 0 && x0 < float(w))) continue;
                if (!xMonotoneSlabs(mapped, slabs)) continue;
                int c0 = int(std::clamp(std::floor(x0), 0.0f, float(w)));
                int c1 = int(std::clamp(std::ceil(x1) + 1, 0.0f, float(w)));
                hidden.push_back({e, i, c0, c1, hiddenRows.size()});
                hiddenRows.insert(hiddenRows.end(), cover.begin() + c0, cover.begin() + c1);
                addCover(x0, x1, c0, c1);
            }
        }
        std::reverse(hidden.begin(), hidden.end());
    }

    // Hides, in `cover`, the columns of [c0, c1) that the strips in `slabs` (of a shape
    // spanning x0..x1) fill from their top down to the bottom of the target.
    void addCover(float x0, float x1, int c0, int c1) {
        const float H = float(h), inf = std::numeric_limits<float>::infinity();
        columnTops.assign(size_t(c1 - c0), -inf);
        for (const Slab& q : slabs) {
            bool reaches = q.hi0 >= H && q.hi1 >= H;
            int j0 = std::max(c0, int(std::floor(q.x0))), j1 = std::min(c1, int(std::ceil(q.x1)));
            for (int j = j0; j < j1; ++j) {
                float top = inf;
                if (reaches) {
                    // The top edge's highest row within the column.
                    float a = std::max(float(j), q.x0), b = std::min(float(j + 1), q.x1);
                    float t = q.x1 > q.x0 ? (q.lo1 - q.lo0) / (q.x1 - q.x0) : 0;
                    top = std::max(q.lo0 + (a - q.x0) * t, q.lo0 + (b - q.x0) * t);
                }
                float& c = columnTops[size_t(j - c0)];
                c = std::max(c, top);
            }
        }
        // Only whole columns inside the shape, and a row to spare for the rasterizer's rounding.
        int j0 = std::max(c0, int(std::ceil(x0))), j1 = std::min(c1, int(std::floor(x1)));
        for (int j = j0; j < j1; ++j) {
            float top = columnTops[size_t(j - c0)];
            if (top < inf) cover[size_t(j)] = std::min(cover[size_t(j)], std::ceil(top) + 1);
        }
    }

    // The lowest row from which the columns a strip touches are hidden (the target's height
    // when some are not).
    float hiddenFrom(const Slab& q) const {
        int j0 = std::max({0, clip->x0, int(std::floor(q.x0))});
        int j1 = std::min({w, clip->x1, int(std::ceil(q.x1)) + 1});
        if (j0 >= j1) return float(h);
        const float* rows = hiddenRows.data() + clip->rows;
        float from = 0;
        for (int j = j0; j < j1; ++j) from = std::max(from, rows[j - clip->x0]);
        return from;
    }

    bool offScreen(const Drawing& drawing, const Affine& m) const {
        Vec2 lo, hi;
        if (!drawingBounds(drawing, lo, hi)) return true;
        Vec2 corners[4] = {m(lo), m({hi.x, lo.y}), m(hi), m({lo.x, hi.y})};
        const Box b = boxAround(corners);
        return b.x1 < 0 || b.y1 < 0 || b.x0 > float(w) || b.y0 > float(h);
    }

    // One line in a dark rounded box, centred below the top row of the interface (the money,
    // the route's name, the buttons of the corners), as small as a phone can show it legibly.
    void notice(std::string_view line, float scale) {
        TextStyle style;
        style.pixelSize = std::max(11, int(std::lround(18.0f * scale)));
        style.align = TextAlign::Centre;
        const Vec2 size = text->measure(line, style);
        if (size.x <= 0) return;
        const float pad = float(style.pixelSize) * 0.7f;
        const float boxW = std::min(float(w), size.x + 2 * pad);
        const float boxH = size.y + pad;
        const Rect box{(float(w) - boxW) * 0.5f, float(h) * 0.125f, boxW, boxH};
        Drawing d;
        d.roundRect(0, 0, box.w, box.h, boxH * 0.3f, Color(24, 24, 28, 210));
        drawDrawing(d, Affine{1, 0, 0, 1, box.x, box.y}, 1.0f, true);
        flush();
        text->draw(line, style, Color(255, 214, 120), box, true);
    }

    void interface(const SceneObject& o, Vec2 canvas, float scale) {
        if (!o.activeInHierarchy()) return;
        if (auto* ui = o.get<UiRect>()) {
            Rect r = ui->resolve(canvas);
            Rect px{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
            // Backgrounds are drawn at the origin and shifted into place, so that a picture of
            // one serves wherever it stands.
            Affine at{1, 0, 0, 1, px.x, px.y};
            auto background = [&](uint64_t kind, float radius, Color fill, float outlineWidth,
                                  Color outline) {
                Drawing d;
                d.roundRect(0, 0, px.w, px.h, radius, fill);
                if (outlineWidth > 0) d.outlined(outlineWidth, outline);
                auto colour = [](Color c) {
                    return uint64_t(c.r) << 24 | uint64_t(c.g) << 16 | uint64_t(c.b) << 8 | c.a;
                };
                uint64_t key = mix(kind, uint64_t(std::lround(px.w * 8)));
                key = mix(key, uint64_t(std::lround(px.h * 8)));
                key = mix(key, uint64_t(std::lround(radius * 8)));
                key = mix(key, colour(fill));
                key = mix(key, uint64_t(std::lround(outlineWidth * 8)) << 32 | colour(outline));
                if (!drawPicture(key, d, at, 1.0f, true)) drawDrawing(d, at, 1.0f, true);
            };
            if (auto* panel = o.get<Panel>())
                background(2, panel->cornerRadius * scale, panel->color,
                           panel->outlineWidth * scale, panel->outline);
            if (auto* button = o.get<Button>(); button && button->drawBackground) {
                Color c = button->pressed() ? button->pressedColor : button->color;
                if (!button->interactable) c = greyed(c);
                background(3, button->cornerRadius * scale, c, 0, Color(0, 0, 0, 0));
            }
            if (auto* image = o.get<Image>(); image && !image->drawing.empty()) {
                Rect fit = px;
                if (image->aspect > 0 && px.w > 0 && px.h > 0) {
                    if (px.w / px.h > image->aspect) {
                        fit.w = px.h * image->aspect;
                        fit.x = px.x + (px.w - fit.w) * 0.5f;
                    } else {
                        fit.h = px.w / image->aspect;
                        fit.y = px.y + (px.h - fit.h) * 0.5f;
                    }
                }
                // An image turns with its object about its rectangle's centre (gauge needles);
                // positive angles turn counter-clockwise on screen.
                float turn = o.rotation();
                Affine place{fit.w, 0, 0, fit.h, fit.x, fit.y};
                if (turn != 0.0f) {
                    float rad = turn * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
                    float cx = fit.x + fit.w * 0.5f, cy = fit.y + fit.h * 0.5f;
                    place = Affine{cs * fit.w,
                                   sn * fit.h,
                                   -sn * fit.w,
                                   cs * fit.h,
                                   cx + cs * (fit.x - cx) + sn * (fit.y - cy),
                                   cy - sn * (fit.x - cx) + cs * (fit.y - cy)};
                }
                if (turn != 0.0f || !drawPicture(mix(4, image->drawing.version()), image->drawing,
                                                 place, scale, false))
                    drawDrawing(image->drawing, place, scale);
            }
            if (auto* label = o.get<Label>(); label && !label->text.empty()) {
                TextStyle style;
                style.pixelSize = std::max(1, int(std::lround(label->fontSize * scale)));
                style.bold = label->bold;
                style.wrapWidth = label->wrap ? std::max(1, int(px.w)) : 0;
                style.align = label->align;
                flush();  // text goes on top of what was drawn so far
                text->draw(label->text, style, label->color, px, label->verticalCentre,
                           label->shadow ? 2.0f * scale : 0.0f);
            }
        }
        for (const auto& child : o.children()) interface(*child, canvas, scale);
    }
};

Renderer::Renderer(Token) : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() { impl_->dropPictures(); }

namespace {

// GL implementations that rasterize on the CPU: slower than SDL's own software renderer for
// this game's frames, and tens of megabytes heavier.
bool softwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

// Whether the machine shows a GPU at all, without loading a GL driver to ask: phones and other
// desktops are taken to have one; Linux has one when the kernel offers a render node.
bool machineHasGpu() {
    std::string platform = SDL_GetPlatform();
    if (platform != "Linux") return true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// SDL_image's PNG writer, loaded with the first picture saved; null when the library is missing.
using PngWriter = decltype(&IMG_SavePNG);
PngWriter pngWriter() {
    static const PngWriter writer = []() -> PngWriter {
#ifdef __ANDROID__
        const char* names[] = {"libSDL2_image.so"};
#else
        const char* names[] = {"libSDL2_image-2.0.so.0", "libSDL2_image.so"};
#endif
        for (const char* name : names) {
            // Kept loaded for the rest of the run.
            if (void* library = SDL_LoadObject(name))
                return reinterpret_cast<PngWriter>(SDL_LoadFunction(library, "IMG_SavePNG"));
        }
        return nullptr;
    }();
    return writer;
}

RendererPtr softwareRenderer(SDL_Window* window) {
    // The window's pixels go straight to the display, not through a GL texture: loading a GL
    // driver for that alone costs more memory and start-up time than the whole game.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

}  // namespace

RendererKind rendererKindFromEnvironment() {
    const char* value = std::getenv("REYS_RENDERER");
    if (!value || !*value) return RendererKind::Automatic;
    std::string v(value);
    if (v == "software") return RendererKind::Software;
    if (v == "gpu") return RendererKind::Gpu;
    std::fprintf(stderr,
                 "reys: REYS_RENDERER=%s is neither software nor gpu; choosing by the machine\n",
                 value);
    return RendererKind::Automatic;
}

std::unique_ptr<Renderer> Renderer::forWindow(SDL_Window* window, bool vsync, RendererKind kind) {
    RendererPtr r;
    if (kind == RendererKind::Gpu || (kind == RendererKind::Automatic && machineHasGpu())) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        r.reset(SDL_CreateRenderer(window, -1, flags));
        if (!r) {
            std::fprintf(stderr, "reys: no accelerated renderer (%s); drawing in software\n",
                         SDL_GetError());
        } else if (kind == RendererKind::Automatic && softwareGl(r.get())) {
            r.reset();  // a GPU device, but GL draws on the CPU all the same
        }
    }
    if (!r) r = softwareRenderer(window);
    if (!r) {
        std::fprintf(stderr, "reys: cannot draw to the window (%s)\n", SDL_GetError());
        return nullptr;
    }
    auto out = std::make_unique<Renderer>(Token{});
    out->impl_->renderer = std::move(r);
    out->impl_->text = std::make_unique<TextRenderer>(out->impl_->renderer.get());
    out->impl_->updateSize();
    out->impl_->canKeepPictures = SDL_RenderTargetSupported(out->impl_->renderer.get());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(out->impl_->renderer.get(), &info) == 0)
        out->impl_->softwareRules = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return out;
}

std::unique_ptr<Renderer> Renderer::offscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "reys: cannot draw a %d x %d picture\n", width, height);
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        std::fprintf(stderr, "reys: cannot make a %d x %d picture (%s)\n", width, height,
                     SDL_GetError());
        return nullptr;
    }
    RendererPtr r(SDL_CreateSoftwareRenderer(surface.get()));
    if (!r) {
        std::fprintf(stderr, "reys: cannot draw offscreen (%s)\n", SDL_GetError());
        return nullptr;
    }
    auto out = std::make_unique<Renderer>(Token{});
    out->impl_->surface = std::move(surface);
    out->impl_->renderer = std::move(r);
    out->impl_->text = std::make_unique<TextRenderer>(out->impl_->renderer.get());
    out->impl_->updateSize();
    out->impl_->canKeepPictures = SDL_RenderTargetSupported(out->impl_->renderer.get());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(out->impl_->renderer.get(), &info) == 0)
        out->impl_->softwareRules = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return out;
}

void Renderer::render(const Scene& scene, std::string_view notice) {
    Impl& im = *impl_;
    im.updateSize();
    if (im.w <= 0 || im.h <= 0) return;
    SDL_SetRenderDrawBlendMode(im.renderer.get(), SDL_BLENDMODE_BLEND);
    Camera* camera = scene.mainCamera();
    if (camera) camera->aspect = float(im.w) / float(im.h);
    im.sprites.clear();
    if (camera) im.prepareWorld(scene, *camera);
    im.findCover();
    im.sky(camera);
    if (camera) im.world(*camera);
    Vec2 canvas = canvasSizeFor(im.w, im.h);
    float scale = float(im.w) / canvas.x;
    for (const auto& root : scene.roots()) im.interface(*root, canvas, scale);
    if (!notice.empty()) im.notice(notice, scale);
    im.flush();
    SDL_RenderFlush(im.renderer.get());
    ++im.frame;
    im.prunePictures();
    im.stats.pictures = im.pictures.size();
    ++im.stats.frames;
    im.stats.screenPixels = double(im.w) * double(im.h);
}

void Renderer::present() { SDL_RenderPresent(impl_->renderer.get()); }

bool Renderer::savePng(const std::filesystem::path& file) {
    Impl& im = *impl_;
    SDL_RenderFlush(im.renderer.get());
    SDL_Surface* source = im.surface.get();
    SurfacePtr read;
    if (!source) {
        im.updateSize();
        read.reset(SDL_CreateRGBSurfaceWithFormat(0, im.w, im.h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!read || SDL_RenderReadPixels(im.renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          read->pixels, read->pitch) != 0) {
            std::fprintf(stderr, "reys: cannot read the picture back (%s)\n", SDL_GetError());
            return false;
        }
        source = read.get();
    }
    const auto savePng = pngWriter();
    if (!savePng) {
        std::fprintf(stderr, "reys: cannot write %s (no SDL_image: %s)\n", file.string().c_str(),
                     SDL_GetError());
        return false;
    }
    if (savePng(source, file.string().c_str()) != 0) {
        std::fprintf(stderr, "reys: cannot write %s (%s)\n", file.string().c_str(), IMG_GetError());
        return false;
    }
    return true;
}

int Renderer::width() const {
    impl_->updateSize();
    return impl_->w;
}

int Renderer::height() const {
    impl_->updateSize();
    return impl_->h;
}

Color Renderer::pixel(int x, int y) const {
    SDL_RenderFlush(impl_->renderer.get());
    SDL_Rect r{x, y, 1, 1};
    Uint32 argb = 0;
    if (SDL_RenderReadPixels(impl_->renderer.get(), &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4) != 0)
        return Color(0, 0, 0, 0);
    return Color(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
}

TextRenderer& Renderer::text() { return *impl_->text; }

const Renderer::Stats& Renderer::stats() const { return impl_->stats; }
void Renderer::resetStats() { impl_->stats = {}; }
void Renderer::setDirect(bool direct) {
    impl_->direct = direct;
    impl_->dropPictures();
}

}  // namespace platform
