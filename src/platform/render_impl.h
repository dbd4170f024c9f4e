#pragma once

// The renderer's inside, shared by its files: the state one frame is drawn with and the steps
// that draw it. render.cpp makes a renderer and runs a frame's passes; render_scene.cpp walks
// the scene (the sky, the world's sprites by depth, the interface); render_shapes.cpp turns a
// drawing's shapes into triangles and rectangles the cheap way for their kind and size;
// render_batch.cpp hands those to SDL in batches (triangles clipped, rectangles merged);
// render_pictures.cpp keeps pictures of drawings that stay the same and weighs what they save;
// render_occlusion.cpp works out what nearer ground hides so that it is not filled.

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/tessellate.h"

namespace platform {

class Camera;
class SceneObject;
class Sprite;

namespace render_detail {

struct RendererDestroyer {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDestroyer>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

inline SDL_Color sdlColor(Color c) { return {c.r, c.g, c.b, c.a}; }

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

// A rough box around a drawing in its own coordinates, for culling; false for a drawing without
// points.
bool drawingBounds(const Drawing& drawing, Vec2& lo, Vec2& hi);

// Triangulations of concave polygons, by the polygon's points, least recently used out. Sprites
// keep their drawings in their own axes, so a terrain strip is cut into triangles once.
class TriangulationCache {
public:
    const std::vector<int>& get(std::span<const Vec2> points);

private:
    static uint64_t hash(std::span<const Vec2> points);
    struct Entry {
        uint64_t hash;
        std::vector<Vec2> points;
        std::vector<int> indices;
    };
    std::list<Entry> lru_;
    std::unordered_map<uint64_t, std::list<Entry>::iterator> index_;
};

}  // namespace render_detail

struct Renderer::Impl {
    using Affine = render_detail::Affine;

    render_detail::SurfacePtr surface;  // the target of an offscreen renderer
    render_detail::RendererPtr renderer;
    std::unique_ptr<TextRenderer> text;
    int w = 0, h = 0;

    std::vector<SDL_Vertex> batch;
    bool batchOpaque = false;  // every triangle of `batch` is
    render_detail::TriangulationCache triangulations;
    std::vector<Vec2> mapped, stroke, dense, thinned;
    std::vector<Slab> slabs;
    std::vector<size_t> sideA, sideB;
    std::vector<SDL_Rect> rects, merged;
    std::vector<int> rowEdges;
    Stats stats;
    bool direct = false;
    bool softwareRules = true;  // SDL's software rasterizer, not a GPU's

    // Translucent rectangles over an opaque target are blended as copies of a texture of their
    // colour with its alpha (a constant alpha): SDL's software renderer blends such a copy about
    // three times as fast as a translucent fill, within a step of the same colour. Not inside a
    // picture, whose clear pixels take the shapes' coverage in their alpha.
    struct Solid {
        SDL_Texture* texture = nullptr;
        int width = 0;
        long lastFrame = 0;
    };
    std::unordered_map<Uint32, Solid> solids;  // by colour
    bool intoPicture = false;

    // Pictures of drawings that look the same from frame to frame, by what they show.
    struct Picture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastFrame = 0;
        double translucent = 0;  // its pixels neither clear nor opaque: blended when copied
        double clear = 0;
        // In software, a picture with clear or translucent pixels is copied in parts: those
        // with only opaque pixels plainly, those with some translucent ones blended (clear ones
        // not at all); none: in one piece.
        std::vector<SDL_Rect> solidParts, blendParts;
        double solidArea = 0, blendArea = 0;
    };
    std::vector<uint8_t> tileKinds;  // of the picture being made
    std::vector<Uint32> readback;
    using PictureMap = std::unordered_map<uint64_t, Picture>;
    PictureMap pictures;
    // Drawings asked for but drawn directly: when last, and what drawing one cost.
    struct Sighting {
        long frame = 0;
        int still = 0;        // frames in a row it was asked for
        double cost = 0;      // nanoseconds, by costSince()
        double copyCost = 0;  // of a picture of it, once one was made and found dearer; 0: unknown
    };
    // What the rasterizer was asked since the start beyond `stats` (for costSince()): rows of
    // rectangles filled, and translucent triangles.
    struct Tally {
        double rowsFilled = 0, blendedTriangles = 0;
    };
    Tally tally;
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
    std::vector<Slab> stack;     // of the drawing's ground found so far, from its top down
    std::vector<float> hiddenRows;
    size_t nextHidden = 0, currentEntry = SIZE_MAX;
    const Hidden* clip = nullptr;  // of the shape being filled
    // The sky's bands stop where `cover` begins; groupCover is its deepest row in each group of
    // columns.
    bool coverSky = false;
    std::vector<float> groupCover;

    // A drawing's box in its own coordinates, kept by its version: the world's drawings are
    // measured once, not every frame.
    struct Extent {
        Vec2 lo, hi;
        bool any = false;  // false: no shape with points
        long lastFrame = 0;
    };
    std::unordered_map<uint64_t, Extent> extents;
    Extent scratchExtent;

    void updateSize() {
        if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0) w = h = 0;
    }
    static SDL_Vertex vertex(Vec2 p, Color c) {
        return {{p.x, p.y}, render_detail::sdlColor(c), {0, 0}};
    }
    // The pixel edge that a triangle's edge at v falls on: SDL's software rasterizer takes a
    // pixel when floor(left) <= x < floor(right); GL takes the pixels whose centres lie inside.
    float pixelEdge(float v) const { return softwareRules ? std::floor(v) : std::ceil(v - 0.5f); }
    static uint64_t mix(uint64_t h, uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h;
    }

    // ---- batches of triangles and rectangles (render_batch.cpp) ----
    void flush();
    void push(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    void clipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    void triangles(const std::vector<Vec2>& points, Color color);
    void addRect(float x0, float y0, float x1, float y1);
    void mergeRects();
    void fillRects(Color color);
    bool copyBlends() const;
    bool copySolid(Color color);
    void dropSolids(bool unusedOnly);
    void bands(float x0, float x1, float y0, float y1, Color from, Color to);

    // ---- shapes (render_shapes.cpp) ----
    void drawDrawing(const Drawing& drawing, const Affine& m, float widthScale,
                     bool convexOnly = false);
    void mapPoints(std::span<const Vec2> points, const Affine& m);
    void polygon(const Drawing::Shape& s, const Affine& m, bool convex);
    void circleRim(const Drawing::Shape& s, const Affine& m);
    void circle(const Drawing::Shape& s, const Affine& m);
    void line(const Drawing::Shape& s, const Affine& m, float widthScale);
    void gradient(const Drawing::Shape& s, const Affine& m);
    void outline(const Drawing::Shape& s, const Affine& m, float widthScale);
    bool fillCheaply(Color color, bool knownConvex = false);
    static bool axisAlignedRect(const std::vector<Vec2>& p);
    static bool convexRing(const std::vector<Vec2>& p);
    void thinMapped();
    void convexZigzag(SDL_Color c);
    void convexRows(Color color, float y0, float y1);
    void strokeMapped(float pixelWidth, bool closed, Color color);

    // ---- pictures (render_pictures.cpp) ----
    const Extent& extentOf(const Drawing& d);
    double costSince(const Stats& before, const Tally& tallyBefore) const;
    bool drawPicture(uint64_t key, const Drawing& d, const Affine& m, float widthScale,
                     bool convexOnly);
    PictureMap::iterator makePicture(uint64_t key, const Drawing& d, const Affine& m,
                                     float widthScale, bool convexOnly, float x0, float y0, int pw,
                                     int ph);
    void cutIntoParts(Picture& p, int tilesAcross, int tilesDown);
    void copyPicture(const Picture& p, int x, int y);
    static double copyCostOf(const Picture& p);
    void dropPicture(PictureMap::iterator it);
    void prunePictures();
    void dropPictures();

    // ---- what nearer ground hides (render_occlusion.cpp) ----
    void findCover();
    void addCover(float x0, float x1, int c0, int c1);
    bool stackOn();
    float hiddenFrom(const Slab& q) const;
    void coveredBand(float ya, float yb);

    // ---- the scene's passes (render_scene.cpp) ----
    void sky(const Camera* camera);
    void collectSprites(const SceneObject& o);
    void prepareWorld(const Scene& scene, const Camera& camera);
    void world(const Camera& camera);
    bool offScreen(const Drawing& drawing, const Affine& m);
    void interface(const SceneObject& o, Vec2 canvas, float scale);
    // One line over everything, from the engine rather than the scene (Renderer::render).
    void notice(std::string_view line, float scale);
};

}  // namespace platform
