// Pictures of drawings that look the same from frame to frame (the hub's buildings, a panel's
// background, a sprite standing still on screen). A drawing asked for two frames in a row under
// the same mapping is drawn once into a texture of its own and then copied into place, when the
// cost model says the copy is clearly cheaper than drawing its shapes again: what each drawing
// asked of the rasterizer is weighed in nanoseconds per triangle, per pixel of a triangle's box,
// per row and pixel of a rectangle and per blended pixel, against what copying the picture
// costs for its opaque, clear and translucent pixels. A picture found dearer than drawing is not
// made again. Pictures not shown for a while go, and the oldest while they hold more than three
// screens' worth of bytes.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render_impl.h"

namespace platform {

using namespace render_detail;

namespace {

// Pictures of drawings: each at most this many pixels (a 1080p screen), all of them three
// screens' worth of bytes, within these bounds.
constexpr float kMaxPicturePixels = 2560.0f * 1440.0f;
constexpr size_t kMinPictureBytes = size_t(8) << 20, kMaxPictureBytes = size_t(40) << 20;
// A new picture is read back in bands of rows of at most this many pixels.
constexpr size_t kReadbackPixels = 64 * 1024;
// What a picture's copy costs per pixel in software: opaque pixels, clear ones, translucent ones
// (blended), and the whole copy of a picture without any translucent or clear pixel.
constexpr double kCopyOpaqueNs = 0.7, kCopyClearNs = 0.5, kCopyBlendedNs = 3.0;
constexpr double kCopySolidNs = 0.25;

}  // namespace

void Renderer::Impl::cutRuns(const Drawing& d, std::vector<Run>& out) {
    out.clear();
    Vec2 lo, hi;
    if (drawingBounds(d, lo, hi)) out.push_back({0, d.shapes().size(), lo, hi, true});
}

auto Renderer::Impl::runsOf(const Drawing& d) -> const std::vector<Run>& {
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
double Renderer::Impl::costSince(const Stats& before, double rowsBefore,
                                 double blendedTrianglesBefore) const {
    double triangles = double(stats.triangles - before.triangles);
    double trianglePixels = stats.trianglePixels - before.trianglePixels;
    double rectPixels = (stats.pixels - before.pixels) - trianglePixels;
    double blended = stats.blendedPixels - before.blendedPixels;
    return 200 * triangles + 540 * (blendedTriangles - blendedTrianglesBefore) +
           1.1 * trianglePixels + 0.17 * rectPixels + 2.8 * blended +
           15 * (rowsFilled - rowsBefore);
}

// Draws a drawing that looks the same from frame to frame (same `key`) run by run, each
// from a picture of it where that is cheaper: made the second frame in a row it is asked
// for, then copied into place. The mapping must only scale and shift; false (nothing drawn)
// when it does more. Runs reaching off the screen keep only what the screen shows, and
// serve only where they stand.
bool Renderer::Impl::drawPicture(uint64_t key, const Drawing& d, const Affine& m, float widthScale,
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
            it = makePicture(k, d, m, widthScale, convexOnly, x0, y0, int(pw), int(ph), run.from,
                             run.to);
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

auto Renderer::Impl::makePicture(uint64_t key, const Drawing& d, const Affine& m, float widthScale,
                                 bool convexOnly, float x0, float y0, int pw, int ph, size_t from,
                                 size_t to) -> PictureMap::iterator {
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
            auto straight = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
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

double Renderer::Impl::copyCostOf(const Picture& p) {
    double all = double(p.w) * double(p.h);
    if (p.translucent == 0 && p.clear == 0) return kCopySolidNs * all;
    return kCopyBlendedNs * p.translucent + kCopyClearNs * p.clear +
           kCopyOpaqueNs * (all - p.translucent - p.clear);
}

void Renderer::Impl::dropPicture(std::unordered_map<uint64_t, Picture>::iterator it) {
    pictureBytes -= size_t(it->second.w) * size_t(it->second.h) * 4;
    SDL_DestroyTexture(it->second.texture);
    pictures.erase(it);
}

// Pictures not shown for a while go, and the oldest while they hold more than the budget.
void Renderer::Impl::prunePictures() {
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

void Renderer::Impl::dropPictures() {
    for (auto& [key, p] : pictures) SDL_DestroyTexture(p.texture);
    pictures.clear();
    sightings.clear();
    runCache.clear();
    pictureBytes = 0;
}

}  // namespace platform
