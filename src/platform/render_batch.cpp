// Batches of what SDL draws. Triangles gather in one batch as long as they are all opaque or all
// translucent (SDL's software renderer writes opaque ones straight into the target and blends
// each translucent one through a surface of its own), cut to the target first when they reach
// far outside it. Rectangles are filled after the triangles batched before them; a shape's
// vertical strips are recut into as few rectangles as their union allows, since the software
// renderer pays for every row of every rectangle; translucent ones of some size are blended as
// copies of a texture of their colour, which the software renderer does three times as fast as
// a translucent fill. A vertical colour ramp is drawn as bands of rectangles one colour step
// apart. Every call is counted in the renderer's stats, which the picture cache's cost model
// reads.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render_impl.h"

namespace platform {

using namespace render_detail;

namespace {

// Triangles reaching further off-screen than this are clipped first: SDL's software rasterizer
// overflows on coordinates far outside its target.
constexpr float kGuardBand = 8192.0f;
// A translucent colour is copied from a texture of it as wide as the target and this many rows
// high, when it fills at least this many pixels at a time: a gradient's thin bands, each a
// colour of its own, are filled as they are rather than each kept as a texture.
constexpr int kSolidRows = 8;
constexpr double kSolidMinPixels = 4096;

}  // namespace

void Renderer::Impl::flush() {
    if (batch.empty()) return;
    if (batchOpaque && !direct) {
        // Blended, SDL's software renderer rasterizes each triangle into a surface of its
        // own and blends that over the target; opaque ones are written straight in, with
        // the same pixels.
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer.get(), nullptr, batch.data(), int(batch.size()), nullptr, 0);
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        batch.clear();
        return;
    }
    SDL_RenderGeometry(renderer.get(), nullptr, batch.data(), int(batch.size()), nullptr, 0);
    batch.clear();
}

void Renderer::Impl::push(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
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
        if (!opaque) ++tally.blendedTriangles;
    }
}

// Adds the box to `rects`, within the target, covering the pixels that a triangle with the
// same edges covers.
void Renderer::Impl::addRect(float x0, float y0, float x1, float y1) {
    auto snap = [&](float v, int limit) {
        return int(std::clamp(pixelEdge(v), 0.0f, float(limit)));
    };
    int ix0 = snap(x0, w), ix1 = snap(x1, w), iy0 = snap(y0, h), iy1 = snap(y1, h);
    if (ix1 > ix0 && iy1 > iy0) rects.push_back({ix0, iy0, ix1 - ix0, iy1 - iy0});
}

// Recuts `rects` (side by side, not overlapping: a shape's strips) into rectangles as wide
// as their union allows, stacked rows of the same columns joined: SDL's software renderer
// pays for every row of every rectangle, so tall narrow strips cost many times their pixels.
void Renderer::Impl::mergeRects() {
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
            if (match < previousEnd && merged[match].x == left && merged[match].w == right - left &&
                merged[match].y + merged[match].h == top) {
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
void Renderer::Impl::fillRects(Color color) {
    if (rects.empty()) return;
    flush();
    SDL_Renderer* r = renderer.get();
    bool replace = color.a == 255;
    if (replace) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (replace || !copyBlends() || !copySolid(color)) {
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderFillRects(r, rects.data(), int(rects.size()));
    }
    if (replace) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    stats.rects += long(rects.size());
    for (const SDL_Rect& q : rects) {
        tally.rowsFilled += q.h;
        stats.pixels += double(q.w) * double(q.h);
        if (!replace) stats.blendedPixels += double(q.w) * double(q.h);
    }
    rects.clear();
}

// A colour running from `from` at row y0 to `to` at row y1, as bands of rectangles one
// colour step apart: the same look as a shaded quad, at the cost of a fill.
bool Renderer::Impl::copyBlends() const { return softwareRules && !direct && !intoPicture; }

bool Renderer::Impl::copySolid(Color color) {
    double area = 0;
    for (const SDL_Rect& q : rects) area += double(q.w) * double(q.h);
    if (area < kSolidMinPixels) return false;
    const Uint32 rgb = Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
    Solid& solid = solids[rgb];
    solid.lastFrame = frame;
    if (solid.texture && solid.width < w) {
        SDL_DestroyTexture(solid.texture);
        solid.texture = nullptr;
    }
    if (!solid.texture) {
        solid.width = w;
        solid.texture = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STATIC, w, kSolidRows);
        if (!solid.texture) {
            solids.erase(rgb);
            return false;
        }
        std::vector<Uint32> pixels(size_t(w) * kSolidRows, 0xFF000000u | rgb);
        SDL_UpdateTexture(solid.texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(solid.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureAlphaMod(solid.texture, color.a);
    for (const SDL_Rect& q : rects) {
        for (int y = 0; y < q.h; y += kSolidRows) {
            SDL_Rect part{q.x, q.y + y, q.w, std::min(kSolidRows, q.h - y)};
            SDL_Rect from{0, 0, part.w, part.h};
            SDL_RenderCopy(renderer.get(), solid.texture, &from, &part);
        }
    }
    return true;
}

void Renderer::Impl::dropSolids(bool unusedOnly) {
    std::erase_if(solids, [&](const auto& kv) {
        if (unusedOnly && kv.second.lastFrame >= frame - 120) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

void Renderer::Impl::bands(float x0, float x1, float y0, float y1, Color from, Color to) {
    if (y0 > y1) {
        std::swap(y0, y1);
        std::swap(from, to);
    }
    float rows = std::round(y1) - std::round(y0);
    if (!(rows >= 1) || !(x1 > x0)) return;
    int diff = std::max({std::abs(from.r - to.r), std::abs(from.g - to.g), std::abs(from.b - to.b),
                         std::abs(from.a - to.a)});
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

void Renderer::Impl::triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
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
void Renderer::Impl::clipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    if (!std::isfinite(a.position.x + a.position.y + b.position.x + b.position.y + c.position.x +
                       c.position.y))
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

void Renderer::Impl::triangles(const std::vector<Vec2>& points, Color color) {
    SDL_Color c = sdlColor(color);
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        triangle({{points[i].x, points[i].y}, c, {0, 0}},
                 {{points[i + 1].x, points[i + 1].y}, c, {0, 0}},
                 {{points[i + 2].x, points[i + 2].y}, c, {0, 0}});
    }
}

}  // namespace platform
