#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

struct FontFile {
    const void* data = nullptr;
    size_t size = 0;
};

// The file's bytes for the run. On the desktop the file is mapped: the kernel brings in only the
// pages a face reads (a few dozen of the 180-odd a face's file holds) and shares them with every
// other run; elsewhere, or when mapping fails, the file is read whole. Never released: faces read
// it until they are closed.
FontFile fontFile(const std::string& path) {
#if defined(__linux__) && !defined(__ANDROID__)
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        void* mapped = MAP_FAILED;
        if (fstat(fd, &st) == 0 && st.st_size > 0)
            mapped = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        if (mapped != MAP_FAILED) return {mapped, size_t(st.st_size)};
    }
#endif
    // Read here rather than with SDL_LoadFile, which reads into its first allocation without
    // checking it: short of memory, the game crashed inside it.
    FontFile f;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return f;
    const Sint64 size = SDL_RWsize(rw);
    void* data = size > 0 ? SDL_malloc(size_t(size)) : nullptr;
    if (data && SDL_RWread(rw, data, 1, size_t(size)) == size_t(size)) {
        f = {data, size_t(size)};
    } else {
        SDL_free(data);  // short of memory, or a short read: the faces read the file instead
    }
    SDL_RWclose(rw);
    return f;
}

// FreeType reads a face through many small seeks and reads: opening the two faces from their
// files took about 1,500 system calls. Each file is brought into memory once and the faces read
// it there.
TTF_Font* openFont(const std::string& path, int size) {
    // Never destroyed: a face closed late in the process's end may still read its file.
    static auto& files = *new std::map<std::string, FontFile>;
    auto it = files.find(path);
    if (it == files.end()) it = files.emplace(path, fontFile(path)).first;
    const FontFile& f = it->second;
    if (f.data && f.size <= size_t(INT32_MAX)) {
        if (SDL_RWops* rw = SDL_RWFromConstMem(f.data, int(f.size)))
            return TTF_OpenFontRW(rw, 1, size);
    }
    return TTF_OpenFont(path.c_str(), size);  // from the file, as before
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
            fonts_[bold].reset(openFont(path, kMeasureSize));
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
        // Fitting a label measures the same words and lines at size after size, and panels
        // share their words: each text is shaped once, its width at the measuring size kept.
        auto& known = widths_[bold];
        if (auto it = known.find(text); it != known.end()) {
            return float(it->second) * size / float(kMeasureSize);
        }
        std::string key(text);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, key.c_str(), &w, &h) != 0) return 0;
        if (known.size() >= kKnownWidths) known.clear();
        known.emplace(std::move(key), w);
        return float(w) * size / float(kMeasureSize);
    }

private:
    static constexpr size_t kKnownWidths = 8192;  // texts per font, then forgotten all at once
    bool ready_ = false;
    FontPtr fonts_[2];
    // Looked up by the caller's view of the text: a width already known costs no copy of it.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths_[2];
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
    // The text in one colour over its shadow, composed once, so that drawing it is one blended
    // copy: SDL's software renderer pays about half as much again for each tinted copy.
    struct Tinted {
        TexturePtr texture;
        Color color;
        int shadow = 0;  // the far shadow's offset; 0 without one
    };
    struct Entry {
        Key key;
        SurfacePtr white;  // null when the text could not be rendered
        int w = 0, h = 0;
        std::vector<Tinted> tints;  // most recently drawn first
    };
    // Colours kept for one text (a label greyed and lit, say).
    static constexpr size_t kTintsPerText = 3;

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
        FontPtr f(openFont(path, size));
        if (!f) {
            std::fprintf(stderr, "reys: cannot open font %s at %d px (%s)\n", path.c_str(), size,
                         TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT);
        if (bold && boldIsStyled) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
        return fonts.emplace(key, std::move(f)).first->second.get();
    }

    static size_t tintBytes(const Entry& e, int shadow) {
        return size_t(e.w + shadow) * size_t(e.h + shadow) * 4;
    }
    static size_t entryBytes(const Entry& e) {
        size_t b = size_t(e.w) * size_t(e.h) * 4;
        for (const Tinted& t : e.tints) b += tintBytes(e, t.shadow);
        return b;
    }

    void evict() {
        while (lru.size() > 1 && (lru.size() > capacity || bytes > kCacheBytes)) {
            Entry& last = lru.back();
            bytes -= entryBytes(last);
            index.erase(last.key);
            lru.pop_back();
        }
    }

    Entry* lookup(std::string_view text, const TextStyle& style) {
        if (!available() || text.empty()) return nullptr;
        Key key{std::string(text), std::max(1, style.pixelSize), std::max(0, style.wrapWidth),
                style.bold, style.align};
        if (auto it = index.find(key); it != index.end()) {
            lru.splice(lru.begin(), lru, it->second);
            return &*it->second;
        }
        Entry e{key, nullptr, 0, 0, {}};
        render(e);
        lru.push_front(std::move(e));
        index.emplace(lru.front().key, lru.begin());
        bytes += entryBytes(lru.front());
        Entry* fresh = &lru.front();
        evict();  // never the fresh entry: it is the most recent
        return fresh;
    }

    // Renders the text white, kept as pixels; each colour it is drawn in is composed from them.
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
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) {
            reportFailure("render", SDL_GetError());
            return;
        }
        e.w = surface->w;
        e.h = surface->h;
        e.white = std::move(surface);
    }

    // The entry's text in the colour over its shadow (offsets `shadow` and `near`, 0 for none),
    // made on first use.
    SDL_Texture* tinted(Entry& e, Color color, int shadow, int near) {
        for (size_t i = 0; i < e.tints.size(); ++i) {
            if (e.tints[i].color == color && e.tints[i].shadow == shadow) {
                std::rotate(e.tints.begin(), e.tints.begin() + long(i),
                            e.tints.begin() + long(i) + 1);
                return e.tints.front().texture.get();
            }
        }
        SurfacePtr composed = compose(e, color, shadow, near);
        TexturePtr texture(composed ? SDL_CreateTextureFromSurface(renderer, composed.get())
                                    : nullptr);
        if (!texture) {
            reportFailure("upload", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        if (e.tints.size() >= kTintsPerText) {
            bytes -= tintBytes(e, e.tints.back().shadow);
            e.tints.pop_back();
        }
        e.tints.insert(e.tints.begin(), Tinted{std::move(texture), color, shadow});
        bytes += tintBytes(e, shadow);
        return e.tints.front().texture.get();
    }

    // Lays the shadows (black at 80 of 255 of the colour's alpha, the far one first) and the
    // text over each other, as blending them one after the other onto a picture would: each
    // pixel's colour and coverage such that one blended copy gives the same.
    static SurfacePtr compose(const Entry& e, Color color, int shadow, int near) {
        const int w = e.w + shadow, h = e.h + shadow;
        SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!out || SDL_LockSurface(e.white.get()) != 0) return nullptr;
        const auto* src = static_cast<const Uint8*>(e.white->pixels);
        const int pitch = e.white->pitch;
        auto coverage = [&](int x, int y) -> float {
            if (x < 0 || y < 0 || x >= e.w || y >= e.h) return 0;
            Uint32 p;
            std::memcpy(&p, src + y * pitch + x * 4, 4);
            return float(p >> 24) / 255.0f;
        };
        const float textAlpha = float(color.a) / 255.0f;
        // The shadow's alpha in whole steps, as a shadow colour of its own held it.
        const int shadowSteps = color.a * 80 / 255;
        const float shadowAlpha = float(shadowSteps) / 255.0f;
        auto* dst = static_cast<Uint8*>(out->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Premultiplied colour and coverage, layer over layer.
                float a = 0, r = 0, g = 0, b = 0;
                auto over = [&](float alpha, Color c) {
                    r = float(c.r) * alpha + r * (1 - alpha);
                    g = float(c.g) * alpha + g * (1 - alpha);
                    b = float(c.b) * alpha + b * (1 - alpha);
                    a = alpha + a * (1 - alpha);
                };
                if (shadow > 0) {
                    over(coverage(x - shadow, y - shadow) * shadowAlpha, Color(0, 0, 0));
                    if (near != shadow)
                        over(coverage(x - near, y - near) * shadowAlpha, Color(0, 0, 0));
                }
                over(coverage(x, y) * textAlpha, color);
                Uint32 p = 0;
                if (a > 0) {
                    auto ch = [a](float v) {
                        return Uint32(std::clamp(v / a + 0.5f, 0.0f, 255.0f));
                    };
                    p = Uint32(std::lround(a * 255)) << 24 | ch(r) << 16 | ch(g) << 8 | ch(b);
                }
                std::memcpy(dst + y * out->pitch + x * 4, &p, 4);
            }
        }
        SDL_UnlockSurface(e.white.get());
        return out;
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
    Impl::Entry* e = impl_->lookup(text, style);
    if (!e || !e->white || color.a == 0) return;
    float x = box.x;
    if (style.align == TextAlign::Centre) x = box.x + (box.w - float(e->w)) * 0.5f;
    if (style.align == TextAlign::Right) x = box.x + box.w - float(e->w);
    float y = verticalCentre ? box.y + (box.h - float(e->h)) * 0.5f : box.y;
    // Whole pixels keep the glyphs as crisp as they were rendered.
    // A shadow: two offsets, the nearer one stronger, read as a soft shadow.
    int far = 0, near = 0;
    if (shadowOffset > 0) {
        far = std::max(1, int(std::lround(shadowOffset)));
        near = std::max(1, far / 2);
    }
    SDL_Texture* t = impl_->tinted(*e, color, far, near);
    if (!t) return;
    SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), e->w + far, e->h + far};
    SDL_RenderCopy(impl_->renderer, t, nullptr, &dst);
}

}  // namespace platform
