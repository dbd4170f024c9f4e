#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct TextureDestroyer {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroyer>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

constexpr const char* kRegularFont = "DejaVuSans.ttf";
constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
// Textures kept at most, by memory, whatever the entry count.
constexpr size_t kCacheBytes = 48u << 20;
// Sizes change only with the screen; more than this many open fonts means a resize storm.
constexpr size_t kMaxOpenFonts = 24;

bool readable(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

// Next to the binary first (the build copies the font there), then the system's copy. On Android
// the bare name opens the packaged asset.
std::string findFont(const char* file) {
    std::vector<std::string> candidates;
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(std::string(base) + file);
        SDL_free(base);
    }
#ifdef __ANDROID__
    candidates.push_back(file);
#endif
    candidates.push_back(std::string(kSystemFontDir) + file);
    for (const std::string& c : candidates)
        if (readable(c)) return c;
    return {};
}

int wrappedAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Centre:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// The fonts lineWidth measures with, opened once at a large size: widths scale with the size,
// and a large size rounds the least.
constexpr int kMeasureSize = 100;

class Measurer {
public:
    Measurer() {
        if (TTF_Init() != 0) return;
        ready_ = true;
        for (bool bold : {false, true}) {
            std::string path = findFont(bold ? kBoldFont : kRegularFont);
            if (path.empty()) path = findFont(kRegularFont);
            if (path.empty()) continue;
            fonts_[bold].reset(TTF_OpenFont(path.c_str(), kMeasureSize));
        }
    }
    ~Measurer() {
        fonts_[0].reset();
        fonts_[1].reset();
        if (ready_) TTF_Quit();
    }

    float width(std::string_view text, float size, bool bold) {
        TTF_Font* f = fonts_[bold].get();
        if (!f || text.empty()) return 0;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return 0;
        return float(w) * size / float(kMeasureSize);
    }

private:
    bool ready_ = false;
    FontPtr fonts_[2];
};

}  // namespace

float lineWidth(std::string_view text, float size, bool bold) {
    static Measurer measurer;
    return measurer.width(text, size, bold);
}

struct TextRenderer::Impl {
    struct Key {
        std::string text;
        int size;
        int wrap;
        bool bold;
        TextAlign align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<std::string>{}(k.text);
            auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
            mix(size_t(k.size));
            mix(size_t(k.wrap));
            mix(size_t(k.bold) | size_t(k.align) << 1);
            return h;
        }
    };
    struct Entry {
        Key key;
        TexturePtr texture;  // null when the text could not be rendered
        int w = 0, h = 0;
    };

    SDL_Renderer* renderer;
    size_t capacity;
    bool ttfReady = false;
    std::string regularPath, boldPath;
    bool boldIsStyled = false;  // no bold file: the regular face with a synthetic bold
    std::map<std::pair<int, bool>, FontPtr> fonts;
    std::list<Entry> lru;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
    size_t bytes = 0;
    bool reportedRenderFailure = false;

    Impl(SDL_Renderer* r, size_t cap) : renderer(r), capacity(std::max<size_t>(cap, 1)) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "reys: text is off: cannot start SDL_ttf (%s)\n", TTF_GetError());
            return;
        }
        ttfReady = true;
        regularPath = findFont(kRegularFont);
        boldPath = findFont(kBoldFont);
        if (regularPath.empty() && !boldPath.empty()) regularPath = boldPath;
        if (boldPath.empty() && !regularPath.empty()) {
            boldPath = regularPath;
            boldIsStyled = true;
        }
        if (regularPath.empty()) {
            std::fprintf(stderr,
                         "reys: text is off: %s was found neither next to the game nor in %s\n",
                         kRegularFont, kSystemFontDir);
        }
    }

    ~Impl() {
        // Textures and fonts go before the library that made them.
        index.clear();
        lru.clear();
        fonts.clear();
        if (ttfReady) TTF_Quit();
    }

    bool available() const { return ttfReady && !regularPath.empty(); }

    TTF_Font* font(int size, bool bold) {
        auto key = std::make_pair(size, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
        if (fonts.size() >= kMaxOpenFonts) fonts.clear();
        const std::string& path = bold ? boldPath : regularPath;
        FontPtr f(TTF_OpenFont(path.c_str(), size));
        if (!f) {
            std::fprintf(stderr, "reys: cannot open font %s at %d px (%s)\n", path.c_str(), size,
                         TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT);
        if (bold && boldIsStyled) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
        return fonts.emplace(key, std::move(f)).first->second.get();
    }

    static size_t entryBytes(const Entry& e) { return size_t(e.w) * size_t(e.h) * 4; }

    void evict() {
        while (lru.size() > 1 && (lru.size() > capacity || bytes > kCacheBytes)) {
            Entry& last = lru.back();
            bytes -= entryBytes(last);
            index.erase(last.key);
            lru.pop_back();
        }
    }

    const Entry* lookup(std::string_view text, const TextStyle& style) {
        if (!available() || text.empty()) return nullptr;
        Key key{std::string(text), std::max(1, style.pixelSize), std::max(0, style.wrapWidth),
                style.bold, style.align};
        if (auto it = index.find(key); it != index.end()) {
            lru.splice(lru.begin(), lru, it->second);
            return &*it->second;
        }
        Entry e{key, nullptr, 0, 0};
        render(e);
        lru.push_front(std::move(e));
        index.emplace(lru.front().key, lru.begin());
        bytes += entryBytes(lru.front());
        const Entry* fresh = &lru.front();
        evict();  // never the fresh entry: it is the most recent
        return fresh;
    }

    // Renders white text; drawing tints it, so a shadow and its text share one texture.
    void render(Entry& e) {
        TTF_Font* f = font(e.key.size, e.key.bold);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, wrappedAlign(e.key.align));
        SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(
            f, e.key.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(e.key.wrap)));
        if (!surface) {
            reportFailure("render", TTF_GetError());
            return;
        }
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
        if (!texture) {
            reportFailure("upload", SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        e.texture = std::move(texture);
        e.w = surface->w;
        e.h = surface->h;
    }

    void reportFailure(const char* what, const char* error) {
        if (reportedRenderFailure) return;
        reportedRenderFailure = true;
        std::fprintf(stderr, "reys: cannot %s text (%s); such text is left out\n", what, error);
    }
};

TextRenderer::TextRenderer(SDL_Renderer* renderer, size_t cacheEntries)
    : impl_(std::make_unique<Impl>(renderer, cacheEntries)) {}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::available() const { return impl_->available(); }

size_t TextRenderer::cachedTextures() const { return impl_->lru.size(); }

Vec2 TextRenderer::measure(std::string_view text, const TextStyle& style) {
    const Impl::Entry* e = impl_->lookup(text, style);
    return e ? Vec2(float(e->w), float(e->h)) : Vec2{};
}

void TextRenderer::draw(std::string_view text, const TextStyle& style, Color color, const Rect& box,
                        bool verticalCentre, float shadowOffset) {
    const Impl::Entry* e = impl_->lookup(text, style);
    if (!e || !e->texture || color.a == 0) return;
    float x = box.x;
    if (style.align == TextAlign::Centre) x = box.x + (box.w - float(e->w)) * 0.5f;
    if (style.align == TextAlign::Right) x = box.x + box.w - float(e->w);
    float y = verticalCentre ? box.y + (box.h - float(e->h)) * 0.5f : box.y;
    // Whole pixels keep the glyphs as crisp as they were rendered.
    SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), e->w, e->h};
    SDL_Texture* t = e->texture.get();
    if (shadowOffset > 0) {
        // Two offsets, the nearer one stronger, read as a soft shadow.
        int far = std::max(1, int(std::lround(shadowOffset)));
        int near = std::max(1, far / 2);
        Uint8 alpha = Uint8(color.a * 80 / 255);
        SDL_SetTextureColorMod(t, 0, 0, 0);
        SDL_SetTextureAlphaMod(t, alpha);
        for (int off : {far, near}) {
            SDL_Rect s{dst.x + off, dst.y + off, dst.w, dst.h};
            SDL_RenderCopy(impl_->renderer, t, nullptr, &s);
            if (far == near) break;
        }
    }
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    SDL_RenderCopy(impl_->renderer, t, nullptr, &dst);
}

}  // namespace platform
