// Making a renderer and drawing a frame. A window gets a GPU's renderer where there is a real
// GPU and SDL's software renderer where the only GL rasterizes on the CPU; an offscreen renderer
// draws in software into a surface of its own. A frame runs the passes in order: the world's
// sprites are sorted and mapped, what nearer ground hides is worked out, then the sky, the world
// and the interface are drawn, and pictures not shown for a while are let go. How each pass draws
// is in render_scene.cpp and the files it leads to (render_impl.h lists them).

#include "platform/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/printable.h"
#include "platform/render_impl.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace platform {

using namespace render_detail;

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
#ifdef __EMSCRIPTEN__
    // A page asks the browser, on a canvas of its own (the game's canvas keeps whichever kind
    // of drawing it gets first): WebGL names no driver, but a browser tells it to pages that
    // ask. Chromium without a GPU draws WebGL on the CPU with SwiftShader, several times slower
    // than drawing in software.
    // clang-format off
    return EM_ASM_INT({
        var gl = document.createElement("canvas").getContext("webgl");
        if (!gl) return 0;
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
        var lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return new RegExp("SwiftShader|llvmpipe|softpipe|Software").test(name) ? 0 : 1;
    }) != 0;
    // clang-format on
#endif
    std::string platform = SDL_GetPlatform();
    if (platform != "Linux") return true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// SDL_image's PNG writer to a stream, loaded with the first picture saved; null when the library
// is missing.
using PngWriter = decltype(&IMG_SavePNG_RW);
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
                return reinterpret_cast<PngWriter>(SDL_LoadFunction(library, "IMG_SavePNG_RW"));
        }
        return nullptr;
    }();
    return writer;
}

// A stream that gathers what is written to it in memory: the picture is encoded whole before
// its file is touched, and the file's own writes are then checked one by one (SDL_image's file
// stream leaves a failed write or close unsaid).
struct MemoryStream {
    std::vector<unsigned char> bytes;
    size_t at = 0;

    static MemoryStream& of(SDL_RWops* rw) {
        return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    }
    static Sint64 size(SDL_RWops* rw) { return Sint64(of(rw).bytes.size()); }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        MemoryStream& m = of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(m.at)
                                                    : Sint64(m.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        m.at = size_t(base + offset);
        return Sint64(m.at);
    }
    static size_t read(SDL_RWops* rw, void* out, size_t size, size_t count) {
        MemoryStream& m = of(rw);
        if (size == 0 || m.at >= m.bytes.size()) return 0;
        const size_t items = std::min(count, (m.bytes.size() - m.at) / size);
        std::memcpy(out, m.bytes.data() + m.at, items * size);
        m.at += items * size;
        return items;
    }
    static size_t write(SDL_RWops* rw, const void* in, size_t size, size_t count) {
        MemoryStream& m = of(rw);
        if (size == 0 || count > SIZE_MAX / size) return 0;
        const size_t n = size * count;
        try {
            if (m.at + n > m.bytes.size()) m.bytes.resize(m.at + n);
        } catch (const std::bad_alloc&) {
            SDL_OutOfMemory();
            return 0;
        }
        std::memcpy(m.bytes.data() + m.at, in, n);
        m.at += n;
        return count;
    }
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

// Writes `bytes` as the file, checking every write and the close; a file left partly written
// is removed (a device such as /dev/full is never removed). Empty, or why not.
std::string writeWhole(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    const bool plainFile = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(n);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    if (plainFile) ::unlink(file.c_str());
    return std::strerror(error);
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

bool triesGpu(RendererKind kind) {
    static const bool gpu = machineHasGpu();  // a page asks its browser once
    return kind == RendererKind::Gpu || (kind == RendererKind::Automatic && gpu);
}

std::unique_ptr<Renderer> Renderer::forWindow(SDL_Window* window, bool vsync, RendererKind kind) {
    RendererPtr r;
    if (triesGpu(kind)) {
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

bool Renderer::presentWaitsForDisplay() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer.get(), &info) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
}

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
        std::fprintf(stderr, "reys: cannot write %s (no SDL_image: %s)\n",
                     escapeControls(file.string()).c_str(), SDL_GetError());
        return false;
    }
    const std::string name = escapeControls(file.string());
    MemoryStream encoded;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        std::fprintf(stderr, "reys: cannot write %s (%s)\n", name.c_str(), SDL_GetError());
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &encoded;
    stream->size = MemoryStream::size;
    stream->seek = MemoryStream::seek;
    stream->read = MemoryStream::read;
    stream->write = MemoryStream::write;
    stream->close = MemoryStream::close;
    if (savePng(source, stream, 1) != 0 || encoded.bytes.empty()) {
        std::fprintf(stderr, "reys: cannot write %s (%s)\n", name.c_str(), IMG_GetError());
        return false;
    }
    if (const std::string error = writeWhole(file, encoded.bytes); !error.empty()) {
        std::fprintf(stderr, "reys: cannot write %s (%s)\n", name.c_str(), error.c_str());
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
