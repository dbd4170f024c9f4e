/*
 * Assembles a route scene from its index: camera and vehicle controller, sky, backdrop, road,
 * roadside and finish, then the driving interface and its panels. The entry point looks up the
 * route, takes the landscape from the destination and the road profile from the index, and passes
 * them to builders that draw vector shapes and place them as sprites at fixed depths. Random
 * scatter is seeded from the route index, plus a tile number where the work is tiled, so a route
 * starts from the same seeds on each build. Scenery precedes the interface because the events and
 * panels need the finish made with it.
 */
#include "content/routes/route_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/routes/ferry_content.h"
#include "content/routes/finish_panel.h"
#include "content/routes/landscape.h"
#include "content/routes/road_events.h"
#include "content/routes/road_notices.h"
#include "content/routes/road_panels.h"
#include "content/routes/road_profile.h"
#include "content/routes/route_hud.h"
#include "content/routes/scenery_art.h"
#include "content/routes/sign_font.h"
#include "content/vehicles/vehicle_templates.h"
#include "driving/keyboard_controls.h"
#include "driving/scenery_movers.h"
#include "driving/vehicle_controller.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/sprite.h"
#include "routes/delivery.h"
#include "routes/route_table.h"

namespace content {

using art::Prop;
using platform::Color;
using platform::Drawing;
using platform::Random;
using platform::SceneObject;
using platform::Vec2;

namespace {

// Depths: larger is farther. The vehicle drives at 0.
constexpr float kZFar = 60, kZHills = 50, kZWoods = 40, kZSmallProps = 30;
// Some objects are set between these steps: the cafe at kZProps - 1, the old lorry at kZProps -
// 0.5, the destination's blocks at kZProps + 1 and the stele at kZVerge + 0.5. Moving one constant
// can therefore change what hides what elsewhere.
constexpr float kZProps = 8, kZVerge = 2, kZPosts = 1.5f, kZGround = 0.5f;
// Parallax of the backdrop layers, far to near.
constexpr float kLayerParallax[] = {0.92f, 0.75f, 0.5f};
// Indexed together with kLayerParallax by the layer number, so both arrays must keep the same
// length and order.
constexpr float kLayerZ[] = {kZFar, kZHills, kZWoods};
constexpr float kSmallPropParallax = 0.3f;
constexpr float kCloudParallax = 0.95f;
// The camera sits this far below the road it follows (the vehicle at 65 % of the height).
constexpr float kCameraBelowRoad = 0.73f;

constexpr float kChunk = 50;  // terrain sprites
constexpr float kPropChunk = 40;
constexpr float kAsphalt = 0.36f, kShoulder = 0.26f;
constexpr float kGroundDepth = 40;  // below the widest view

const Color kSignWhite = Color::hex(0xF7F7F2);
const Color kSignBlue = Color::hex(0x2B63B0);
const Color kSignRed = Color::hex(0xD33A2E);
const Color kPostGrey = Color::hex(0x6C7075);

// Decides three things: the shoulder takes the verge's colour, the tufts get the fainter shade,
// and the clouds are less transparent.
bool snowy(const Landscape& l) { return l.biome == Biome::Snow || l.biome == Biome::Taiga; }

// Creates an object with one Sprite on it and returns it, so that callers can add movers or
// scripts. Signs and buildings are drawn around their own foot and placed by `at`; tiled scenery
// is drawn in road or layer coordinates and placed at {0, 0}. A parallax of 0 is for things that
// belong to the road itself.
SceneObject& spriteAt(platform::Scene& scene, SceneObject* parent, std::string name, Vec2 at,
                      float z, Drawing drawing, float parallax = 0, int order = 0) {
    auto& o = scene.createObject(std::move(name), parent);
    o.setPosition({at.x, at.y, z});
    auto& s = o.add<platform::Sprite>();
    s.drawing = std::move(drawing);
    s.parallax = parallax;
    s.order = order;
    return o;
}

// A band that follows the road: from `top` below the surface down to `bottom` below it.
std::vector<Vec2> band(const std::vector<Vec2>& surface, float top, float bottom) {
    std::vector<Vec2> poly;
    poly.reserve(surface.size() * 2);
    for (Vec2 p : surface) poly.push_back({p.x, p.y - top});
    // The lower edge runs backwards so that the outline closes without crossing itself. Two
    // surface points give four vertices: upper left, upper right, lower right, lower left.
    // groundChunk relies on the upper edge being the first half.
    for (auto it = surface.rbegin(); it != surface.rend(); ++it)
        poly.push_back({it->x, it->y - bottom});
    return poly;
}

// ---- the road and the ground under it ----

Drawing groundChunk(const std::vector<Vec2>& pts, Random& rng, const Landscape& l) {
    // Paints from the soil up to the road, since later shapes cover earlier ones: layers, seams,
    // stones, then shoulder, asphalt and markings. The points arrive with x relative to the start
    // of the chunk and y still a road height.
    Drawing d;
    float low = pts.front().y;
    for (Vec2 p : pts) low = std::min(low, p.y);
    // Height of the surface at x, linear between the two neighbouring points; beyond the last
    // point it stays at that point's height. The 0.001 floor prevents a division by zero when two
    // points share the same x.
    auto surfaceAt = [&](float x) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            if (x <= pts[i + 1].x) {
                float t = (x - pts[i].x) / std::max(0.001f, pts[i + 1].x - pts[i].x);
                return pts[i].y + (pts[i + 1].y - pts[i].y) * t;
            }
        }
        return pts.back().y;
    };
    auto toBottom = [&](std::vector<Vec2> poly) {
        // Keeps only the upper edge of the band, its first pts.size() vertices, and closes it with
        // two corners at one flat level. That level is taken from the lowest point of the chunk,
        // so the deepest layer has at least kGroundDepth of soil under every point.
        poly.resize(pts.size());
        poly.push_back({pts.back().x, low - kGroundDepth});
        poly.push_back({pts.front().x, low - kGroundDepth});
        return poly;
    };
    // Soil in layers, darker with depth, with the seams between them. Each layer is a band of
    // its own, so that every pixel of the ground is filled once; the road's bands lie above.
    const float topsoil = kAsphalt + kShoulder;
    const Color topsoilColor = l.ground.lighter(0.06f), middle = l.ground.lerp(l.groundDeep, 0.5f);
    d.polygon(band(pts, 1.25f, 2.6f), l.ground);
    d.polygon(band(pts, topsoil, 1.25f), topsoilColor);
    d.polygon(band(pts, 2.6f, 4.6f), middle);
    d.polygon(toBottom(band(pts, 4.6f, 4.6f)), l.groundDeep);
    const float x0 = pts.front().x, x1 = pts.back().x;
    // A seam is a dark line seen through at 150 of 255 over the layer it runs in: its colour
    // is that mix, drawn opaque.
    const Color seamInk = l.groundDeep.darker(0.15f);
    // Each depth is paired with the colour of the layer it falls in. The wave adds at most 0.18,
    // so the first seam stays between 1.72 and 2.08, inside the 1.25 to 2.6 band. If the bands
    // move, these depths have to move too, or the mixed colour no longer fits its background.
    for (const auto& seamLayer :
         {std::pair{1.9f, l.ground}, {3.5f, middle}, {5.6f, l.groundDeep}}) {
        const float depth = seamLayer.first;
        const Color layer = seamLayer.second;
        float phase = rng.range(0.0f, 6.0f);
        Color seam = layer.lerp(seamInk, 150.0f / 255.0f);
        // Steps of 2.5 approximate the wave with straight pieces. The last piece is cut at x1, and
        // the 0.01 margin avoids a sliver left over by rounding.
        for (float x = x0; x < x1 - 0.01f; x += 2.5f) {
            float xb = std::min(x + 2.5f, x1);
            auto yAt = [&](float xx) {
                return surfaceAt(xx) - depth + 0.18f * std::sin(xx * 0.35f + phase);
            };
            d.line({x, yAt(x)}, {xb, yAt(xb)}, 0.05f, seam);
        }
    }
    // Pebbles and the odd big stone.
    for (int i = 0; i < 14; ++i) {
        float x = rng.range(x0, x1);
        // The centre lies at least 0.9 down, below the 0.62 taken by asphalt and shoulder. The
        // road bands are painted afterwards and cover whatever still reaches up into them.
        float y = surfaceAt(x) - rng.range(0.9f, 7.0f);
        float r = rng.range(0.07f, 0.2f);
        Color stone = l.groundDeep.lerp(Color::hex(0x9A958C), rng.range(0.3f, 0.7f));
        d.ellipse({x, y}, r * 1.4f, r, stone);
    }
    for (int i = 0; i < 2; ++i) {
        float x = rng.range(x0, x1);
        float y = surfaceAt(x) - rng.range(2.5f, 6.0f);
        Color stone = l.groundDeep.lerp(Color::hex(0x8E8A82), 0.55f);
        d.polygon({{x - 0.5f, y - 0.2f},
                   {x - 0.2f, y + 0.25f},
                   {x + 0.35f, y + 0.2f},
                   {x + 0.55f, y - 0.15f},
                   {x + 0.1f, y - 0.32f}},
                  stone);
        d.outlined(0.03f, l.groundDeep.darker(0.4f));
    }
    // The shoulder, the asphalt with its lit edge and the centre line.
    Color shoulder = snowy(l) ? l.verge : l.asphalt.lerp(l.ground, 0.55f).lighter(0.15f);
    d.polygon(band(pts, kAsphalt, kAsphalt + kShoulder), shoulder);
    d.polygon(band(pts, 0, kAsphalt), l.asphalt);
    d.polygon(band(pts, 0, 0.05f), l.asphalt.lighter(0.25f));
    d.polygon(band(pts, kAsphalt - 0.03f, kAsphalt), l.asphalt.darker(0.3f));
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[i + 1];
        // Dashes have a period of 4 units: segments starting at 0 to 2 are painted, those starting
        // at 2 to 4 are skipped. Only the left end of a segment counts, so a dash is always made
        // of whole segments. Since x is relative to the chunk, the pattern starts again with a
        // dash in each one.
        if (int(std::floor(a.x / 2)) % 2 != 0) continue;
        d.polygon({{a.x, a.y - 0.15f}, {b.x, b.y - 0.15f}, {b.x, b.y - 0.21f}, {a.x, a.y - 0.21f}},
                  l.marking);
    }
    return d;
}

// The far edge of the road: a strip of grass, snow or sand the vehicle drives in front of.
Drawing vergeChunk(const std::vector<Vec2>& pts, Random& rng, const Landscape& l) {
    Drawing d;
    std::vector<Vec2> strip;
    strip.reserve(pts.size() * 2);
    // The strip reaches from 0.3 above the surface to 0.05 below it. The small overlap lies behind
    // the nearer ground sprite, so no gap shows along the edge of the road.
    for (Vec2 p : pts) strip.push_back({p.x, p.y + 0.3f});
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) strip.push_back({it->x, it->y - 0.05f});
    d.polygon(strip, l.verge);
    bool grassy = !snowy(l) && l.biome != Biome::Wasteland && l.biome != Biome::Canyon;
    Color tuft = grassy ? l.verge.darker(0.18f) : l.verge.darker(0.1f);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Two tufts per segment, so their density follows the spacing of the road points. They are
        // rooted at 0.25, just under the strip's upper edge at 0.3, and their tips end 0.4 to 0.6
        // above the road.
        for (int k = 0; k < 2; ++k) {
            float t = rng.unit();
            Vec2 p = pts[i] + (pts[i + 1] - pts[i]) * t;
            float h = rng.range(0.15f, 0.35f);
            d.polygon({{p.x - 0.12f, p.y + 0.25f},
                       {p.x + 0.12f, p.y + 0.25f},
                       {p.x + rng.range(-0.1f, 0.1f), p.y + 0.25f + h}},
                      tuft);
        }
    }
    return d;
}

// Builds the solid road and its pictures from the same surface points, so that what is seen and
// what is driven on agree. The counters run on across all surfaces, which keeps object names and
// chunk seeds distinct when the road consists of several parts.
void buildRoad(platform::Scene& scene, const RoadProfile& road, const Landscape& l) {
    auto& root = scene.createObject("Road");
    int part = 0, chunk = 0;
    for (const std::vector<Vec2>& surface : road.surfaces()) {
        auto& s = scene.createObject("Surface" + std::to_string(part++), &root);
        // Box2D's chains collide on the right of their direction only: run them right to left so
        // that the road is solid from above.
        platform::Collider::chain(s, {surface.rbegin(), surface.rend()}).friction = 0.9f;
        // One ground sprite and one verge sprite per stretch of the road.
        size_t i = 0;
        while (i + 1 < surface.size()) {
            // Takes as many points as fit within kChunk of the first one. This needs neighbouring
            // points no more than kChunk apart, so that j moves past i. The next chunk starts from
            // the last point of this one, and the shared point makes the sprites meet without a
            // gap.
            size_t j = i;
            while (j + 1 < surface.size() && surface[j + 1].x - surface[i].x <= kChunk) ++j;
            std::vector<Vec2> pts(surface.begin() + long(i), surface.begin() + long(j) + 1);
            Vec2 origin{pts.front().x, 0};
            // Only x becomes relative to the chunk; the origin's y is 0, so heights remain road
            // heights.
            for (Vec2& p : pts) p = p - origin;
            // One generator serves the ground first and the verge after it, so adding or removing
            // a draw in groundChunk also rearranges the tufts.
            Random rng(uint64_t(road.way) * 100003u + uint64_t(chunk));
            std::string n = std::to_string(chunk++);
            spriteAt(scene, &root, "Ground" + n, origin, kZGround, groundChunk(pts, rng, l));
            spriteAt(scene, &root, "Verge" + n, origin, kZVerge, vergeChunk(pts, rng, l));
            i = j;
        }
    }
    // Nothing to drive off behind the start.
    auto& wall = scene.createObject("StartWall", &root);
    wall.setPosition({road.x0 - 0.5f, 10, 0});
    platform::Collider::box(wall, {1, 40});
}

// ---- the backdrop ----

float layerBaseline(const RoadProfile& road, float parallax, float localX) {
    // Solves local + parallax * cameraY = roadY, with the camera kCameraBelowRoad under the road.
    // A layer point at localX is level with the camera when that is at localX / k. With parallax
    // 0.5 and a road height of 4 at x = 200, the baseline at localX = 100 is 2 + 0.365 = 2.365;
    // adding half of the camera's 3.27 gives 4 again. A parallax of 1 would divide by zero.
    float k = 1 - parallax;
    return k * road.heightAt(localX / k) + kCameraBelowRoad * parallax;
}

void buildBackdrop(platform::Scene& scene, const RoadProfile& road, const Landscape& l) {
    auto& root = scene.createObject("Backdrop");
    for (int layer = 0; layer < 3; ++layer) {
        float k = kLayerParallax[layer];
        // A layer shifts by only 1 - k of the camera's travel, so it needs that share of the road
        // plus a margin of 30 at both ends. For a road from 0 to 1000 and k = 0.92 this is -30 to
        // 110, which makes two tiles.
        float from = road.x0 * (1 - k) - 30, to = road.endX * (1 - k) + 30;
        auto baseline = [&](float x) { return layerBaseline(road, k, x); };
        const float step = 100;
        int n = 0;
        for (float x = from; x < to; x += step, ++n) {
            Random rng(uint64_t(road.way) * 7919u + uint64_t(layer) * 1009u + uint64_t(n));
            Drawing d;
            // Each tile runs 0.5 into the next one to hide the joint, except where it is cut at
            // the end of the layer.
            art::backdrop(d, layer, x, std::min(x + step + 0.5f, to), baseline, rng, l);
            spriteAt(scene, &root, "Layer" + std::to_string(layer) + "_" + std::to_string(n),
                     {0, 0}, kLayerZ[layer], std::move(d), k);
        }
    }
    // A row of small trees and houses between the woods and the road.
    float k = kSmallPropParallax;
    float from = road.x0 * (1 - k), to = road.endX * (1 - k) + 20;
    int n = 0;
    for (float x = from; x < to; x += 60, ++n) {
        Random rng(uint64_t(road.way) * 31337u + uint64_t(n));
        Drawing d;
        for (float px = x + rng.range(0.0f, 6.0f); px < x + 60; px += rng.range(4.0f, 11.0f)) {
            Prop p = art::pickProp(l.biome, rng);
            // These three kinds are not used in this row and are replaced by a bush. The pick
            // itself has already been drawn from the generator, so the replacement leaves later
            // picks in step.
            if (p == Prop::PanelBlock || p == Prop::Billboard || p == Prop::Fence) p = Prop::Bush;
            art::prop(d, p, {px, layerBaseline(road, k, px) + 0.55f}, rng.range(0.4f, 0.55f), rng,
                      l);
        }
        spriteAt(scene, &root, "SmallProps" + std::to_string(n), {0, 0}, kZSmallProps, std::move(d),
                 k);
    }
}

// ---- the roadside ----

struct Span {
    // A stretch of the road in world x, both ends included.
    float from, to;
    bool contains(float x) const { return x >= from && x <= to; }
};

// The white sign at the edge of a town: the name, crossed out in red when leaving.
Drawing townSign(std::string_view name, bool leaving) {
    Drawing d;
    float textH = 0.3f;
    // The board grows with the name but is never narrower than 1.6, and the posts are placed from
    // the same width. The origin is at the foot of the posts, midway between them.
    float w = std::max(1.6f, signTextWidth(name, textH) + 0.5f), h = 0.75f;
    float top = 2.3f;
    d.rect(-w / 2 + 0.2f, 0, 0.1f, top - h, kPostGrey);
    d.rect(w / 2 - 0.3f, 0, 0.1f, top - h, kPostGrey);
    d.rect(-w / 2, top - h, w, h, kSignWhite);
    d.outlined(0.06f, Color::hex(0x222222));
    drawSignTextCentred(d, name, {0, top - h / 2 - textH / 2}, {textH, 0.055f});
    if (leaving)
        d.line({-w / 2 + 0.1f, top - h + 0.08f}, {w / 2 - 0.1f, top - 0.08f}, 0.09f, kSignRed);
    return d;
}

// The plate is sized from the digits, so 10 and 1000 both fit with 0.08 to spare on each side.
Drawing kmPost(int km) {
    Drawing d;
    d.rect(-0.06f, 0, 0.12f, 0.8f, kSignWhite);
    d.outlined(0.02f, Color::hex(0x333333));
    d.rect(-0.06f, 0.65f, 0.12f, 0.15f, Color::hex(0x222222));
    std::string text = std::to_string(km);
    float w = signTextWidth(text, 0.2f) + 0.16f;
    d.rect(-w / 2, 0.85f, w, 0.34f, kSignWhite);
    d.outlined(0.025f, Color::hex(0x222222));
    drawSignTextCentred(d, text, {0, 0.92f}, {0.2f, 0.035f});
    return d;
}

Drawing ferrySign() {
    Drawing d;
    d.rect(-0.06f, 0, 0.12f, 1.5f, kPostGrey);
    d.rect(-0.75f, 1.5f, 1.5f, 1.5f, kSignBlue);
    d.outlined(0.05f, kSignWhite);
    // A ship on waves.
    d.polygon({{-0.5f, 2.1f}, {0.5f, 2.1f}, {0.35f, 1.85f}, {-0.38f, 1.85f}}, kSignWhite);
    d.rect(-0.2f, 2.1f, 0.35f, 0.25f, kSignWhite);
    d.rect(0.02f, 2.35f, 0.1f, 0.18f, kSignWhite);
    d.line({-0.55f, 1.72f}, {0.55f, 1.72f}, 0.05f, kSignWhite);
    // The lettering is the Russian word for ferry, set in the space above the drawn ship.
    drawSignTextCentred(d, "ПАРОМ", {0, 2.64f}, {0.2f, 0.04f, kSignWhite});
    return d;
}

// The city stele at the finish: a slab with the name and a shield, the way cities greet a road.
Drawing stele(std::string_view name, const Landscape& l) {
    Drawing d;
    float textH = 0.4f;
    // The slab is as wide as the name needs plus 0.4 on each side; the foot and the shield keep
    // fixed sizes in the middle.
    float w = signTextWidth(name, textH) + 0.8f;
    d.rect(-0.35f, 0, 0.7f, 1.4f, Color::hex(0xD9D4C7));
    d.outlined(art::kInkWidth, art::kInk);
    d.rect(-w / 2, 1.4f, w, 0.95f, Color::hex(0xEFEBE1));
    d.outlined(art::kInkWidth, art::kInk);
    d.rect(-w / 2, 1.4f, w, 0.12f, l.accent);
    drawSignTextCentred(d, name, {0, 1.7f}, {textH, 0.08f, Color::hex(0x2A2A2A)});
    d.polygon({{-0.4f, 2.5f}, {0.4f, 2.5f}, {0.4f, 3.1f}, {0, 3.45f}, {-0.4f, 3.1f}}, l.accent);
    d.outlined(art::kInkWidth, art::kInk);
    d.polygon({{-0.18f, 2.75f}, {0.18f, 2.75f}, {0, 3.2f}}, Color::hex(0xF2C14E));
    return d;
}

Drawing barrier() {
    Drawing d;
    d.rect(-0.25f, 0, 0.5f, 1.3f, Color::hex(0x4A4E54));
    d.outlined(art::kInkWidth, art::kInk);
    for (int i = 0; i < 6; ++i)
        d.rect(-3.6f + float(i) * 0.6f, 1.0f, 0.6f, 0.22f, i % 2 ? kSignWhite : kSignRed);
    // A fully transparent rectangle over all six stripes, there only to carry one outline around
    // the whole boom instead of one around each stripe.
    d.rect(-3.6f, 1.0f, 3.6f, 0.22f, Color(0, 0, 0, 0)).outlined(0.03f, art::kInk);
    d.rect(1.0f, 0, 4.0f, 3.0f, Color::hex(0xC9C6BE));
    d.outlined(art::kInkWidth, art::kInk);
    d.rect(1.4f, 1.0f, 1.0f, 1.2f, Color::hex(0x5F7A8C));
    d.rect(2.8f, 1.0f, 1.8f, 0.9f, Color::hex(0x5F7A8C));
    d.rect(0.8f, 3.0f, 4.4f, 0.2f, Color::hex(0x8A8F96));
    return d;
}

Drawing cafe() {
    Drawing d;
    d.rect(-1.6f, 0, 3.2f, 1.9f, Color::hex(0xE8DCC2));
    d.outlined(art::kInkWidth, art::kInk);
    d.polygon({{-1.9f, 1.9f}, {1.9f, 1.9f}, {1.6f, 2.3f}, {-1.6f, 2.3f}}, Color::hex(0xB5533C));
    d.outlined(art::kInkWidth, art::kInk);
    d.rect(-1.2f, 0.6f, 1.0f, 0.8f, Color::hex(0xF3D98B));
    d.rect(0.3f, 0, 0.6f, 1.3f, Color::hex(0x6E4A2E));
    d.rect(-1.0f, 2.35f, 2.0f, 0.55f, kSignWhite);
    d.outlined(0.03f, art::kInk);
    // The lettering is the Russian word for cafe, on a board standing above the roof's edge.
    drawSignTextCentred(d, "КАФЕ", {0, 2.47f}, {0.3f, 0.06f, kSignRed});
    return d;
}

// An old lorry left by the road: cab, bonnet and a flat bed on two wheels.
Drawing oldLorry(const Landscape& l) {
    Drawing d;
    Color paint = Color::hex(0x5B6B4A).lerp(l.ground, 0.25f);
    d.rect(-2.2f, 0.55f, 3.0f, 0.45f, paint.darker(0.15f));
    d.outlined(art::kInkWidth, art::kInk);
    d.polygon({{0.8f, 0.55f}, {1.8f, 0.55f}, {1.8f, 1.9f}, {1.0f, 1.9f}, {0.8f, 1.5f}}, paint);
    d.outlined(art::kInkWidth, art::kInk);
    d.rect(1.15f, 1.2f, 0.45f, 0.45f, Color::hex(0x2E3338));
    d.polygon({{1.8f, 0.55f}, {2.9f, 0.55f}, {2.9f, 1.15f}, {1.8f, 1.3f}}, paint.lighter(0.05f));
    d.outlined(art::kInkWidth, art::kInk);
    // Centre height equals radius, so the wheels touch the drawing's zero line. They come last in
    // order to cover the edge of the body.
    for (float x : {-1.5f, 2.1f}) {
        d.circle({x, 0.38f}, 0.38f, Color::hex(0x222225));
        d.circle({x, 0.38f}, 0.14f, Color::hex(0x7A6A55));
    }
    return d;
}

void buildRoadside(platform::Scene& scene, const RoadProfile& road, const routes::Route& route,
                   const Landscape& l) {
    auto& root = scene.createObject("Roadside");
    // Stretches kept free for the finish and for the ferry crossing with its piers. Props, poles,
    // kilometre posts, the cafe and the lorry all consult this list, each in its own way: most are
    // left out, while the cafe is moved back.
    std::vector<Span> quiet = {{road.finishX - 45, road.endX + 10}};
    if (road.ferry) quiet.push_back({road.ferry->pierEnd - 16, road.ferry->farPierStart + 16});
    auto isQuiet = [&](float x) {
        return std::any_of(quiet.begin(), quiet.end(),
                           [x](const Span& s) { return s.contains(x); });
    };

    // Power poles along the road, wired one to the next.
    std::vector<Vec2> poles;
    if (art::hasPowerLine(l.biome)) {
        Random rng(uint64_t(road.way) * 4241u);
        // Poles stand 22 to 28 apart. Testing 30 ahead as well ends the line before a quiet
        // stretch, so no pole is left whose wire would lead into one. The step is drawn even when
        // a pole is skipped, so the later ones keep their places.
        for (float x = 16; x < road.finishX - 50; x += rng.range(22.0f, 28.0f))
            if (!isQuiet(x) && !isQuiet(x + 30)) poles.push_back({x, road.heightAt(x) + 0.5f});
    }

    int chunk = 0;
    for (float x = road.x0; x < road.endX; x += kPropChunk, ++chunk) {
        Random rng(uint64_t(road.way) * 65537u + uint64_t(chunk));
        Drawing back;
        float x1 = x + kPropChunk;
        for (float px = x + rng.range(1.0f, 8.0f); px < x1; px += rng.range(7.0f, 15.0f)) {
            if (isQuiet(px) || px < -25) continue;
            Prop p = art::pickProp(l.biome, rng);
            float s = rng.range(0.6f, 0.9f);
            art::prop(back, p, {px, road.heightAt(px) + 0.28f}, s, rng, l);
        }
        for (size_t i = 0; i < poles.size(); ++i) {
            // A pole belongs to the chunk whose half-open range holds it, and its wires are drawn
            // there even when they reach into the next chunk.
            if (poles[i].x < x || poles[i].x >= x1) continue;
            art::prop(back, Prop::Pole, poles[i], 1, rng, l);
            // Regular neighbours are at most 28 apart and get wired. The gap left at a ferry is
            // wider than 40, so no wire spans the water.
            if (i + 1 < poles.size() && poles[i + 1].x - poles[i].x < 40) {
                for (float dx : {-0.6f, 0.0f, 0.6f}) {
                    Vec2 a = poles[i] + Vec2{dx, 4.3f}, b = poles[i + 1] + Vec2{dx, 4.3f};
                    art::wire(back, a, b, 0.6f, Color::hex(0x2A2A2E, 200));
                }
            }
        }
        std::string n = std::to_string(chunk);
        // A chunk that lies wholly in a quiet stretch may stay empty and then gets no object, so
        // the numbers in the names can have gaps.
        if (!back.empty()) spriteAt(scene, &root, "Props" + n, {0, 0}, kZProps, std::move(back));
    }

    // Kilometre posts every ten kilometres.
    for (int km = 10; km < route.rasstoyanie; km += 10) {
        float x = road.spawnX + float(km) * routes::kUnitsPerKm;
        if (isQuiet(x)) continue;
        spriteAt(scene, &root, "Km" + std::to_string(km), {x, road.heightAt(x) + 0.12f}, kZPosts,
                 kmPost(km));
    }

    // Leaving the origin.
    const routes::City* from = routes::city(route.from);
    spriteAt(scene, &root, "LeavingSign", {14, road.heightAt(14) + 0.15f}, kZPosts,
             townSign(from ? from->name : route.from, true));

    // Crows on the verge take off as the road opens and are gone in a few seconds.
    Random crows(uint64_t(route.way) * 17u);
    for (int i = 0; i < 4; ++i) {
        float x = crows.range(9.0f, 17.0f);
        auto& crow =
            spriteAt(scene, &root, "Crow" + std::to_string(i), {x, road.heightAt(x) + 0.4f}, -0.5f,
                     art::bird(0.45f, i % 2 == 0, Color::hex(0x1E1E22)));
        crow.add<Liftmove>().speed = crows.range(1.4f, 2.4f);
    }

    // A roadside cafe, in one of five places along the first stretch.
    auto& stall = scene.createObject("Kafe", &root);
    auto& choice = stall.add<RndPosition>();
    // Addresses of the five fields, so that the loop can fill them by index. All five cafes are
    // created here and handed to RndPosition.
    SceneObject** slots[] = {&choice.Position1, &choice.Position2, &choice.Position3,
                             &choice.Position4, &choice.Position5};
    for (int i = 0; i < 5; ++i) {
        // The first place is at km 8 and the others follow at 18 % of the route, counted as no
        // longer than 200 km. For 100 km this gives 8, 26, 44, 62 and 80; from 200 km on it stays
        // at 8, 44, 80, 116 and 152.
        float x =
            road.spawnX + (8.0f + float(i) * 0.18f * float(std::min(route.rasstoyanie, 200))) *
                              routes::kUnitsPerKm;
        if (isQuiet(x)) x -= 60;
        *slots[i] = &spriteAt(scene, &stall, "Position" + std::to_string(i + 1),
                              {x, road.heightAt(x) + 0.3f}, kZProps - 1, cafe());
    }

    // An old lorry, long abandoned, by the road.
    float wx = road.spawnX + 0.37f * float(route.rasstoyanie) * routes::kUnitsPerKm;
    // At 37 % of the route. Unlike the cafe, the lorry is left out altogether when that point is
    // quiet.
    if (!isQuiet(wx)) {
        auto& wreck = spriteAt(scene, &root, "StaryiGazon", {wx, road.heightAt(wx) + 0.3f},
                               kZProps - 0.5f, oldLorry(l));
        auto& lorry = wreck.add<GAZ_AA>();
        wreck.add<CarScript>();
        auto& engine = scene.createObject("DVS1", &wreck);
        engine.add<DVS>();
        lorry.DVS1 = &engine;
    }

    if (road.ferry) {
        // 70 before the end of the pier, which is 54 before the quiet stretch begins.
        float x = road.ferry->pierEnd - 70;
        spriteAt(scene, &root, "FerrySign", {x, road.heightAt(x) + 0.15f}, kZPosts, ferrySign());
    }
}

// ---- sky ----

void buildSky(platform::Scene& scene, const RoadProfile& road, const Landscape& l) {
    auto& root = scene.createObject("Sky");
    Random rng(uint64_t(road.way) * 2654435761u);
    float k = kCloudParallax;
    float from = road.x0 * (1 - k) - 20, to = road.endX * (1 - k) + 40;
    Color white = snowy(l) ? Color::hex(0xFFFFFF, 230) : Color::hex(0xFFFFFF, 215);
    int n = 0;
    for (float x = from; x < to; x += rng.range(9.0f, 16.0f), ++n) {
        // Heights are taken from the road under the layer, so the clouds keep their distance above
        // it on climbs and descents.
        float y = layerBaseline(road, k, x) + rng.range(2.6f, 4.0f);
        auto& cloud = spriteAt(scene, &root, "Cloud" + std::to_string(n), {x, y}, 70,
                               art::cloud(rng.range(2.5f, 4.5f), rng, white), k);
        auto& drift = cloud.add<MoveObj>();
        drift.mover = {1, 0};
        drift.speed = rng.range(0.002f, 0.005f);
    }
    // A flock far off, crossing the sky the other way.
    float fk = 0.6f;
    for (int i = 0; i < 5; ++i) {
        // Multiplying by 1 - fk turns a road position into a layer position: 40 becomes 16, so the
        // flock is level with the camera when that is near x = 40.
        float x = (40.0f + float(i) * 1.3f) * (1 - fk) + rng.range(-0.5f, 0.5f);
        float y = layerBaseline(road, fk, x) + 3.2f + rng.range(-0.4f, 0.4f);
        auto& b = spriteAt(scene, &root, "Bird" + std::to_string(i), {x, y}, 35,
                           art::bird(0.3f, i % 2 == 0, Color::hex(0x2A2A30, 220)), fk);
        auto& fly = b.add<MoveObj>();
        fly.mover = {-1, 0.04f};
        fly.speed = 0.05f;
    }
}

// ---- the destination ----

SceneObject& buildRoadEnd(platform::Scene& scene, const RoadProfile& road,
                          const routes::Route& route, const Landscape& l) {
    const routes::City* to = routes::city(route.to);
    std::string_view name = to ? to->name : route.to;

    auto& end = scene.createObject("RoadEnd");
    end.setPosition({road.finishX, road.heightAt(road.finishX), 0});
    // Children are placed in road coordinates, not relative to RoadEnd, although their parent
    // already stands at the finish.
    spriteAt(scene, &end, "CitySign", {road.finishX - 10, road.heightAt(road.finishX - 10) + 0.15f},
             kZPosts, townSign(name, false));
    spriteAt(scene, &end, "Stele", {road.finishX + 2, road.heightAt(road.finishX) + 0.3f},
             kZVerge + 0.5f, stele(name, l));
    // The city beyond the finish.
    Random rng(uint64_t(route.way) * 99991u);
    Drawing city;
    // The row begins 40 before the finish, inside the 45 that the roadside keeps free, and runs 20
    // past the road's end. x advances twice per block: by half of what art::prop returns and by a
    // random gap.
    for (float x = road.finishX - 40; x < road.endX + 20; x += rng.range(4.0f, 7.0f)) {
        // Outskirts get panel blocks only and make no draw for it; elsewhere a draw of zero gives
        // a house.
        Prop p = l.biome == Biome::Outskirts || rng.range(0, 2) ? Prop::PanelBlock : Prop::House;
        x +=
            art::prop(city, p, {x, road.heightAt(x) + 0.6f}, rng.range(0.45f, 0.6f), rng, l) * 0.5f;
    }
    spriteAt(scene, &end, "City", {0, 0}, kZProps + 1, std::move(city));
    auto& bar = spriteAt(scene, &end, "Barrier", {road.endX - 1.5f, road.heightAt(road.endX)},
                         kZPosts, barrier());
    // The box is shifted left over the boom, which spans -3.6 to 0, and stops the vehicle there;
    // the booth on the right is only a picture.
    platform::Collider::box(bar, {4.2f, 6}, {-1.6f, 3});

    // Where the delivery takes over: the destination's code as the tag, with a trigger area.
    auto& finish = scene.createObject("Finish");
    finish.tag = std::string(route.to);
    finish.setPosition({road.finishX, road.heightAt(road.finishX) + 3, 0});
    platform::Collider::trigger(finish, {4, 10});
    // The caller attaches the FinishScript to this object, the one with the tag and the trigger,
    // and not to RoadEnd with the signs.
    return finish;
}

}  // namespace

// Fills the scene for the route with this index. An unknown index returns before anything is
// created, so the scene stays as it was.
void buildRouteScene(platform::Scene& scene, int way) {
    const routes::Route* route = routes::byIndex(way);
    if (!route) return;
    const Landscape& l = landscapeFor(route->to);
    RoadProfile road = makeRoadProfile(way);

    // The view and the driver. The camera starts where its follow would put it.
    auto& cameraObject = scene.createObject("Main Camera");
    // Camera, Movecar and keyboard controls share one object, so the position set here is also
    // where Movecar starts from.
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.add<platform::Camera>();
    camera.halfHeight = kRouteHalfHeight;
    camera.background = l.skyTop;
    camera.backgroundBottom = l.skyBottom;
    // A share of the view's height, counted from the bottom edge. The offset puts the spawn point
    // exactly there: at a mark of 0.5 the camera would be level with it, and a smaller mark lifts
    // the camera above it. kRestLead does the same across the width, counted from the left.
    const float markY = Movecar::kAboveDashboard + 210.0f / 720;
    cameraObject.setPosition(
        {kSpawn.x + (1 - 2 * Movecar::kRestLead) * kRouteHalfHeight * camera.aspect,
         kSpawn.y + (1 - 2 * markY) * kRouteHalfHeight, -10});
    auto& car = cameraObject.add<Movecar>();
    // Vehicle numbers start at 1, so slot 0 is not filled here and the array needs at least 58
    // entries.
    for (int n = 1; n <= 57; ++n) car.prefcar[size_t(n)] = vehiclePrefab(n);
    car.startpos = kSpawn;
    car.dampTime = 0.12f;  // the fastest coaches stay near their mark
    cameraObject.add<KeyboardControls>();

    buildSky(scene, road, l);
    buildBackdrop(scene, road, l);
    buildRoad(scene, road, l);
    buildRoadside(scene, road, *route, l);
    std::optional<Ferry> ferry;
    // The crossing is built along with the scenery and its result kept, because its panels are
    // added only after the interface. On a road without a ferry the optional stays empty and both
    // steps are skipped.
    if (road.ferry) ferry = buildFerryWorld(scene, *road.ferry);
    // The reference is passed on to the events, the pause panel and the finish panel, so the
    // road's end has to exist before any of them.
    auto& finish = buildRoadEnd(scene, road, *route, l).add<FinishScript>();
    const routes::City* to = routes::city(route->to);
    finish.nameCitytext = std::string(to ? to->name : route->to);

    // Must come before the pause panel, which binds two of the buttons made here, and before the
    // other builders that receive the hud.
    auto& hud = buildRouteHud(scene, car, *route);
    buildRoadEvents(scene, road, *route, hud, finish);
    if (ferry) buildFerryPanels(scene, *ferry);
    buildPausePanel(hud, finish);
    buildFinishPanel(hud, finish);
    buildRoadNotices(hud);
}

}  // namespace content
