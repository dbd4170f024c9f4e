// What nearer ground hides. An opaque shape that every vertical line crosses at most once and
// that reaches below the bottom of the target (terrain, hills, soil) hides all of its columns
// from its top edge down. Before the world is drawn, its sprites are walked nearest first and
// each such shape adds its columns to `cover`, keeping what the shapes drawn after it hide in
// `hiddenRows`; the sky's bands then stop where the ground begins, and each ground shape's
// strips stop where the later ones cover them (render_shapes.cpp), so that most pixels of
// stacked ground are filled once. Rounding errs on the side of drawing: only whole columns
// count, with a row to spare.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/render_impl.h"
#include "platform/sprite.h"

namespace platform {

using namespace render_detail;

namespace {

// The sky is cut short above the ground in groups of this many columns.
constexpr size_t kCoverGroup = 8;

}  // namespace

// Fills `cover` from the world's ground, nearest first, keeping for each shape of that kind
// what the ones after it hide. Within a drawing, bands stacked on such a shape count with it:
// a band whose lower edge is, point for point, the upper edge of the stack below it (soil in
// layers) hides what lies behind it as far down as the stack goes; the rasterizer fills a shared
// edge's pixels on one side or the other, never neither.
void Renderer::Impl::findCover() {
    cover.assign(size_t(std::max(w, 0)), float(h));
    hidden.clear();
    hiddenRows.clear();
    if (direct) return;
    for (size_t e = sprites.size(); e-- > 0;) {
        if (!sprites[e].seen) continue;
        const auto& shapes = sprites[e].sprite->drawing.shapes();
        stack.clear();
        for (size_t i = shapes.size(); i-- > 0;) {
            const Drawing::Shape& s = shapes[i];
            if (s.kind != Drawing::Kind::Polygon || s.fill.a != 255 || s.points.size() < 3)
                continue;
            mapPoints(s.points, sprites[e].m);
            auto [x0, x1, y0, y1] = boxAround(mapped);
            if (!(y0 < float(h) && x1 > 0 && x0 < float(w))) continue;
            if (y1 < float(h) && (stack.empty() || y1 < 0)) continue;  // on nothing that hides
            if (!xMonotoneSlabs(mapped, slabs)) continue;
            if (y1 < float(h) && !stackOn()) continue;
            int c0 = int(std::clamp(std::floor(x0), 0.0f, float(w)));
            int c1 = int(std::clamp(std::ceil(x1) + 1, 0.0f, float(w)));
            hidden.push_back({e, i, c0, c1, hiddenRows.size()});
            hiddenRows.insert(hiddenRows.end(), cover.begin() + c0, cover.begin() + c1);
            addCover(x0, x1, c0, c1);
            stack = slabs;
        }
    }
    std::reverse(hidden.begin(), hidden.end());
}

// Whether the strips in `slabs` (a shape not reaching the bottom) stand on those of `stack`,
// edge to edge: then `slabs` becomes the two together, from the shape's top to the stack's
// bottom.
bool Renderer::Impl::stackOn() {
    if (slabs.size() != stack.size()) return false;
    for (size_t k = 0; k < slabs.size(); ++k) {
        const Slab &q = slabs[k], &under = stack[k];
        if (q.x0 != under.x0 || q.x1 != under.x1 || q.hi0 != under.lo0 || q.hi1 != under.lo1)
            return false;
    }
    for (size_t k = 0; k < slabs.size(); ++k) {
        slabs[k].hi0 = stack[k].hi0;
        slabs[k].hi1 = stack[k].hi1;
    }
    return true;
}

// Hides, in `cover`, the columns of [c0, c1) that the strips in `slabs` (of a shape
// spanning x0..x1) fill from their top down to the bottom of the target.
void Renderer::Impl::addCover(float x0, float x1, int c0, int c1) {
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
float Renderer::Impl::hiddenFrom(const Slab& q) const {
    int j0 = std::max({0, clip->x0, int(std::floor(q.x0))});
    int j1 = std::min({w, clip->x1, int(std::ceil(q.x1)) + 1});
    if (j0 >= j1) return float(h);
    const float* rows = hiddenRows.data() + clip->rows;
    float from = 0;
    for (int j = j0; j < j1; ++j) from = std::max(from, rows[j - clip->x0]);
    return from;
}

// The rows [ya, yb) of the whole width, less what `cover` hides, as one rectangle: between
// the first and the last group of kCoverGroup columns that shows some of them. An opaque
// rectangle costs little more for its pixels than for its rows, so it is not cut further.
void Renderer::Impl::coveredBand(float ya, float yb) {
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

}  // namespace platform
