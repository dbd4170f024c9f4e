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
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/render_impl.h"

namespace platform {

using namespace render_detail;

namespace {

// Pictures of drawings: each at most this many pixels (a 1440p screen), all of them three
// screens' worth of bytes, within these bounds.
constexpr float kMaxPicturePixels = 2560.0f * 1440.0f;
constexpr size_t kMinPictureBytes = size_t(8) << 20, kMaxPictureBytes = size_t(40) << 20;
// A run cut to the screen is pictured once it has stood still this many frames.
constexpr int kStillFrames = 8;
// A picture is copied in parts: tiles this big that hold only opaque pixels are copied plainly,
// those with only clear ones not at all, the rest blended; a part costs about this much.
constexpr int kTileColumns = 32, kTileRows = 16;
constexpr uint8_t kClear = 1, kOpaque = 2, kTranslucent = 4;
constexpr double kCopyPartNs = 100;
// A new picture is read back in bands of rows of at most this many pixels.
constexpr size_t kReadbackPixels = 64 * 1024;
// What a picture's copy costs per pixel in software: opaque pixels, clear ones, translucent ones
// (blended), and the whole copy of a picture without any translucent or clear pixel.
constexpr double kCopyOpaqueNs = 0.7, kCopyClearNs = 0.5, kCopyBlendedNs = 3.0;
constexpr double kCopySolidNs = 0.25;

}  // namespace

auto Renderer::Impl::extentOf(const Drawing& d) -> const Extent& {
    // Small drawings, and those made afresh each frame, are measured each time.
    Extent& x = d.shapes().size() < 8 || d.version() == 0 ? scratchExtent : extents[d.version()];
    if (x.lastFrame == 0 || &x == &scratchExtent) x.any = drawingBounds(d, x.lo, x.hi);
    x.lastFrame = frame;
    return x;
}

// What the rasterizer was asked since `before`, in nanoseconds on a typical machine: SDL's
// software renderer pays per triangle and per pixel of its box, little per pixel of an
// opaque rectangle and most per blended pixel.
double Renderer::Impl::costSince(const Stats& before, const Tally& tallyBefore) const {
    double triangles = double(stats.triangles - before.triangles);
    double trianglePixels = stats.trianglePixels - before.trianglePixels;
    double rectPixels = (stats.pixels - before.pixels) - trianglePixels;
    double blended = stats.blendedPixels - before.blendedPixels;
    return 200 * triangles + 540 * (tally.blendedTriangles - tallyBefore.blendedTriangles) +
           1.1 * trianglePixels + 0.17 * rectPixels + 2.8 * blended +
           15 * (tally.rowsFilled - tallyBefore.rowsFilled);
}

// Draws a drawing that looks the same from frame to frame (same `key`) from a picture of it
// where that is cheaper: made the second frame in a row it is asked for, then copied into
// place. The mapping must only scale and shift; false (nothing drawn) when it does more.
bool Renderer::Impl::drawPicture(uint64_t key, const Drawing& d, const Affine& m, float widthScale,
                                 bool convexOnly) {
    if (direct || !canKeepPictures || m.b != 0 || m.c != 0) return false;
    key = mix(key, uint64_t(std::lround(m.a * 64)));
    key = mix(key, uint64_t(std::lround(m.d * 64)));
    key = mix(key, uint64_t(std::lround(widthScale * 64)));
    const Extent& extent = extentOf(d);
    if (!extent.any) return true;  // nothing to draw
    Vec2 a = m(extent.lo), b = m(extent.hi);
    // A margin for strokes at least a pixel wide.
    float x0 = std::floor(std::min(a.x, b.x)) - 2, y0 = std::floor(std::min(a.y, b.y)) - 2;
    float x1 = std::ceil(std::max(a.x, b.x)) + 2, y1 = std::ceil(std::max(a.y, b.y)) + 2;
    if (!(x1 > 0 && y1 > 0 && x0 < float(w) && y0 < float(h))) return true;  // unseen
    uint64_t k = mix(key, d.shapes().size());
    k = mix(k, uint64_t(x1 - x0) << 20 | uint64_t(y1 - y0));
    // What the screen shows of it.
    const float vx0 = std::max(x0, 0.0f), vy0 = std::max(y0, 0.0f);
    const float vx1 = std::min(x1, float(w)), vy1 = std::min(y1, float(h));
    const double shown = double(vx1 - vx0) * double(vy1 - vy0);
    // A drawing reaching off the screen is pictured whole when it is no bigger than the screen
    // (a cloud, a stretch of the roadside crossing the edge), so that one picture serves all
    // the way across; a bigger one keeps only what the screen shows, and serves only where it
    // stands.
    bool cut = (x0 < 0 || y0 < 0 || x1 > float(w) || y1 > float(h)) &&
               double(x1 - x0) * double(y1 - y0) > double(w) * double(h);
    if (cut) {
        k = mix(k, uint64_t(int64_t(x0)) << 32 ^ uint64_t(int64_t(y0)));
        x0 = vx0;
        y0 = vy0;
        x1 = vx1;
        y1 = vy1;
    }
    float pw = x1 - x0, ph = y1 - y0;
    // Never a picture bigger than kMaxPicturePixels: a huge window draws directly.
    bool fits = pw * ph <= kMaxPicturePixels && pw <= 4096 && ph <= 4096;
    // The share of the picture on the screen, which is all a copy pays for.
    const double part = shown / (double(pw) * double(ph));
    auto it = pictures.find(k);
    if (it == pictures.end()) {
        Sighting& seen = sightings[k];
        seen.still = seen.frame >= frame - 1 && seen.frame > 0 ? seen.still + 1 : 1;
        seen.frame = frame;
        // Made the second frame in a row it is asked for; a cut one only once it has stood
        // still a while, as it serves no longer than that (the world scrolling under it).
        bool again = seen.still >= (cut ? kStillFrames : 2);
        // A picture is copied over its whole box, its translucent pixels blended: worth
        // it only where drawing the shapes costs clearly more. Until one is made its copy
        // is taken to be cheap; a picture made and found dearer is not made again.
        double copyCost = seen.copyCost > 0 ? seen.copyCost : kCopyOpaqueNs * shown;
        bool worth = seen.cost > 1.25 * copyCost;
        if (!fits || !again || !worth) {
            const Stats before = stats;
            const Tally tallyBefore = tally;
            drawDrawing(d, m, widthScale, convexOnly);
            seen.cost = costSince(before, tallyBefore);
            return true;
        }
        const double direct = seen.cost;
        const int still = seen.still;  // `seen` goes when a picture is made
        it = makePicture(k, d, m, widthScale, convexOnly, x0, y0, int(pw), int(ph));
        if (it != pictures.end() && !(direct > 1.25 * part * copyCostOf(it->second))) {
            sightings[k] = {frame, still, direct, part * copyCostOf(it->second)};
            dropPicture(it);
            it = pictures.end();
        }
        if (it == pictures.end()) {
            drawDrawing(d, m, widthScale, convexOnly);
            return true;
        }
    }
    Picture& p = it->second;
    p.lastFrame = frame;
    flush();
    copyPicture(p, int(x0), int(y0));
    stats.pixels += shown;
    stats.blendedPixels += part * p.translucent;
    return true;
}

auto Renderer::Impl::makePicture(uint64_t key, const Drawing& d, const Affine& m, float widthScale,
                                 bool convexOnly, float x0, float y0, int pw, int ph)
    -> PictureMap::iterator {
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
    intoPicture = true;
    w = pw;
    h = ph;
    Affine inside = m;
    inside.tx -= x0;
    inside.ty -= y0;
    drawDrawing(d, inside, widthScale, convexOnly);
    flush();
    w = sw;
    h = sh;
    currentEntry = entry;
    intoPicture = false;
    // What the copy will blend: a picture all of whose pixels are opaque replaces what is
    // under it, and is copied so.
    // Blended over a clear picture, the shapes leave each pixel's colour multiplied by its
    // coverage; divided out, the picture copied blended gives what drawing them would.
    double translucent = 0, clear = 0;
    // What each tile holds (kClear, kOpaque, kTranslucent), for copying it in parts.
    const int tilesAcross = (pw + kTileColumns - 1) / kTileColumns;
    const int tilesDown = (ph + kTileRows - 1) / kTileRows;
    tileKinds.assign(size_t(tilesAcross) * size_t(tilesDown), 0);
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
        for (int row = 0; row < band.h; ++row) {
            uint8_t* kinds = tileKinds.data() + size_t((y + row) / kTileRows) * size_t(tilesAcross);
            Uint32* line = readback.data() + size_t(row) * size_t(pw);
            for (int x = 0; x < pw; ++x) {
                Uint32& p = line[x];
                Uint32 a = p >> 24;
                uint8_t& kind = kinds[x / kTileColumns];
                if (a == 0) {
                    ++clear;
                    kind |= kClear;
                    continue;
                }
                if (a == 255) {
                    kind |= kOpaque;
                    continue;
                }
                kind |= kTranslucent;
                ++translucent;
                changed = true;
                auto straight = [a](Uint32 c) {
                    return std::min<Uint32>(255, (c * 255 + a / 2) / a);
                };
                p = a << 24 | straight(p >> 16 & 255) << 16 | straight(p >> 8 & 255) << 8 |
                    straight(p & 255);
            }
        }
        if (changed) SDL_UpdateTexture(t, &band, readback.data(), pw * 4);
    }
    Picture picture;
    picture.texture = t;
    picture.w = pw;
    picture.h = ph;
    picture.lastFrame = frame;
    picture.translucent = translucent;
    picture.clear = clear;
    if (translucent == 0 && clear == 0)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    else if (softwareRules)
        cutIntoParts(picture, tilesAcross, tilesDown);
    SDL_SetRenderTarget(r, nullptr);
    pictureBytes += size_t(pw) * size_t(ph) * 4;
    ++stats.picturesMade;
    sightings.erase(key);
    return pictures.emplace(key, std::move(picture)).first;
}

void Renderer::Impl::copyPicture(const Picture& p, int x, int y) {
    SDL_Renderer* r = renderer.get();
    if (p.solidParts.empty() && p.blendParts.empty()) {
        SDL_Rect dst{x, y, p.w, p.h};
        SDL_RenderCopy(r, p.texture, nullptr, &dst);
        return;
    }
    auto copy = [&](const std::vector<SDL_Rect>& parts) {
        for (const SDL_Rect& q : parts) {
            SDL_Rect dst{x + q.x, y + q.y, q.w, q.h};
            if (dst.x + dst.w <= 0 || dst.y + dst.h <= 0 || dst.x >= w || dst.y >= h) continue;
            SDL_RenderCopy(r, p.texture, &q, &dst);
        }
    };
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
    copy(p.solidParts);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    copy(p.blendParts);
}

double Renderer::Impl::copyCostOf(const Picture& p) {
    double all = double(p.w) * double(p.h);
    if (p.translucent == 0 && p.clear == 0) return kCopySolidNs * all;
    if (p.solidParts.empty() && p.blendParts.empty())
        return kCopyBlendedNs * p.translucent + kCopyClearNs * p.clear +
               kCopyOpaqueNs * (all - p.translucent - p.clear);
    // In parts: the opaque ones copied plainly, the clear ones not at all.
    return kCopySolidNs * p.solidArea + kCopyBlendedNs * p.translucent +
           kCopyOpaqueNs * std::max(0.0, p.blendArea - p.translucent) +
           kCopyPartNs * double(p.solidParts.size() + p.blendParts.size());
}

// Tiles of a picture side by side and of one kind become one part, and parts of the same
// columns one above the other one.
void Renderer::Impl::cutIntoParts(Picture& p, int tilesAcross, int tilesDown) {
    // The parts that reach down to the row of tiles in hand, and those that will reach the next.
    std::vector<size_t> open[2], next[2];
    std::vector<SDL_Rect>* lists[2] = {&p.solidParts, &p.blendParts};
    auto add = [&](int which, SDL_Rect q) {
        std::vector<SDL_Rect>& parts = *lists[which];
        for (size_t i : open[which]) {
            if (parts[i].x == q.x && parts[i].w == q.w) {
                parts[i].h += q.h;
                next[which].push_back(i);
                return;
            }
        }
        next[which].push_back(parts.size());
        parts.push_back(q);
    };
    for (int ty = 0; ty < tilesDown; ++ty) {
        const uint8_t* kinds = tileKinds.data() + size_t(ty) * size_t(tilesAcross);
        const int y = ty * kTileRows, rows = std::min(kTileRows, p.h - y);
        for (int tx = 0; tx < tilesAcross;) {
            const bool opaque = kinds[tx] == kOpaque, clear = kinds[tx] == kClear;
            int end = tx + 1;
            while (end < tilesAcross && (kinds[end] == kOpaque) == opaque &&
                   (kinds[end] == kClear) == clear)
                ++end;
            const int x = tx * kTileColumns, cols = std::min(end * kTileColumns, p.w) - x;
            const double area = double(cols) * double(rows);
            if (opaque) {
                add(0, {x, y, cols, rows});
                p.solidArea += area;
            } else if (!clear) {
                add(1, {x, y, cols, rows});
                p.blendArea += area;
            }
            tx = end;
        }
        for (int which = 0; which < 2; ++which) {
            open[which].swap(next[which]);
            next[which].clear();
        }
    }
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
    std::erase_if(extents, [&](const auto& kv) { return kv.second.lastFrame < frame - 120; });
    dropSolids(true);
    if (frame % 64 == 0)
        std::erase_if(sightings, [&](const auto& kv) { return kv.second.frame < frame - 1; });
}

void Renderer::Impl::dropPictures() {
    for (auto& [key, p] : pictures) SDL_DestroyTexture(p.texture);
    pictures.clear();
    sightings.clear();
    extents.clear();
    pictureBytes = 0;
    dropSolids(false);
}

}  // namespace platform
