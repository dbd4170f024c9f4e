// The passes over a scene. The sky is the main camera's two colours as bands; the world is the
// scene's sprites sorted farther first (then by their order, then scene order), each mapped from
// its object's place, turn and parallax to pixels and drawn from a picture where that pays; the
// interface is the canvas's tree of UI rectangles on top, scaled from the canvas to the target:
// panel and button backgrounds drawn at the origin and shifted into place, so that one picture
// serves wherever they stand, images fitted to their aspect and turned about their centre, and
// labels drawn by the text renderer over what was batched before them.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/camera.h"
#include "platform/render_impl.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace platform {

using namespace render_detail;

namespace {

// The backdrop of scenes without a camera (menus, loading).
constexpr Color kNoCameraBackground = Color::hex(0x1C222C);

Color greyed(Color c) {
    auto lum = uint8_t(std::lround(0.3f * c.r + 0.59f * c.g + 0.11f * c.b));
    return c.lerp(Color(lum, lum, lum, c.a), 0.75f).withAlpha(uint8_t(c.a * 0.6f));
}

}  // namespace

void Renderer::Impl::sky(const Camera* camera) {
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

void Renderer::Impl::collectSprites(const SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (auto* s = dynamic_cast<const Sprite*>(c.get()); s && !s->drawing.empty())
            sprites.push_back({s, o.position().z, s->order});
    }
    for (const auto& child : o.children()) collectSprites(*child);
}

// Sorts the world's sprites into drawing order and maps each to pixels.
void Renderer::Impl::prepareWorld(const Scene& scene, const Camera& camera) {
    sprites.clear();
    if (!(camera.viewHalfHeight() > 0) || h <= 0) return;
    for (const auto& root : scene.roots()) collectSprites(*root);
    // Farther first, then by order; the sort is stable, so scene order breaks ties.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteEntry& x, const SpriteEntry& y) {
                         if (x.z != y.z) return x.z > y.z;
                         return x.order < y.order;
                     });
    Vec2 cam = camera.object().position().xy();
    float k = float(h) / (2.0f * camera.viewHalfHeight());  // pixels per world unit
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

void Renderer::Impl::world(const Camera& camera) {
    if (!(camera.viewHalfHeight() > 0) || h <= 0) return;
    float k = float(h) / (2.0f * camera.viewHalfHeight());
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

bool Renderer::Impl::offScreen(const Drawing& drawing, const Affine& m) {
    const Extent& x = extentOf(drawing);
    if (!x.any) return true;
    Vec2 corners[4] = {m(x.lo), m({x.hi.x, x.lo.y}), m(x.hi), m({x.lo.x, x.hi.y})};
    const Box b = boxAround(corners);
    return b.x1 < 0 || b.y1 < 0 || b.x0 > float(w) || b.y0 > float(h);
}

void Renderer::Impl::interface(const SceneObject& o, Vec2 canvas, float scale) {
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
            background(2, panel->cornerRadius * scale, panel->color, panel->outlineWidth * scale,
                       panel->outline);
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
            if (turn != 0.0f ||
                !drawPicture(mix(4, image->drawing.version()), image->drawing, place, scale, false))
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

// One line on a dark tab hanging from the top edge of the screen, centred: above the top row of
// the interface (the money, the route's name, a panel's title), over no more of it than its
// upper edge, and small, as a phone can still show it legibly.
void Renderer::Impl::notice(std::string_view line, float scale) {
    TextStyle style;
    style.pixelSize = std::max(10, int(std::lround(15.0f * scale)));
    style.align = TextAlign::Centre;
    const Vec2 size = text->measure(line, style);
    if (size.x <= 0) return;
    const float pad = float(style.pixelSize) * 0.8f;
    const float boxW = std::min(float(w), size.x + 2 * pad);
    const float boxH = size.y + pad * 0.4f;
    const float radius = boxH * 0.4f;
    const Rect box{(float(w) - boxW) * 0.5f, 0, boxW, boxH};
    // Its upper corners lie above the screen: only the lower ones are rounded.
    Drawing d;
    d.roundRect(0, -radius, box.w, box.h + radius, radius, Color(24, 24, 28, 225));
    drawDrawing(d, Affine{1, 0, 0, 1, box.x, box.y}, 1.0f, true);
    flush();
    text->draw(line, style, Color(255, 214, 120), box, true);
}

}  // namespace platform
