#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/draw.h"
#include "platform/math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

class Scene;
class TextRenderer;

// How a window is drawn. The automatic choice keeps a real GPU's renderer (and SDL's GLES on a
// phone) and draws in software where the only GL there is rasterizes on the CPU: on such a
// machine SDL's software renderer with a plain framebuffer is faster, starts sooner and needs a
// fraction of the memory.
enum class RendererKind { Automatic, Software, Gpu };

// The kind the REYS_RENDERER variable asks for ("software" or "gpu"); automatic when it is unset,
// and, with one warning on stderr, when it holds anything else.
RendererKind rendererKindFromEnvironment();
// Whether a window's renderer of this kind is tried on the GPU first (automatic: where the
// machine shows one that draws faster than the CPU does in software).
bool triesGpu(RendererKind kind);

// Draws a scene: the sky and world through its main camera (by depth), then the interface
// canvas on top. Works on a window's renderer or offscreen with SDL's software renderer. What
// opaque ground reaching below the bottom of the picture hides (the sky, farther hills, deeper
// layers of soil) is not filled.
class Renderer {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null (with a line on stderr) when no renderer can be made.
    static std::unique_ptr<Renderer> forWindow(SDL_Window* window, bool vsync,
                                               RendererKind kind = RendererKind::Automatic);
    static std::unique_ptr<Renderer> offscreen(int width, int height);
    explicit Renderer(Token);
    ~Renderer();

    // `notice`, when not empty, is one short line the engine has to tell the player whatever
    // the scene (the save cannot be written): drawn small at the top, above everything, and
    // never in the way of a tap.
    void render(const Scene& scene, std::string_view notice = {});
    void present();
    // Whether present() waits for the display's refresh (a GPU's renderer with vsync); SDL's
    // software renderer and a GL without vsync hand the frame over at once.
    bool presentWaitsForDisplay() const;
    // The last rendered frame; for a window, call it before present().
    bool savePng(const std::filesystem::path& file);
    int width() const;
    int height() const;

    // The colour of one pixel of the last rendered frame (tests, diagnostics).
    Color pixel(int x, int y) const;
    TextRenderer& text();

    // What the frames since the last reset asked of the rasterizer. A software rasterizer visits
    // every pixel of a triangle's bounding box, so `pixels` counts those boxes (within the
    // target), the rectangles' areas and the pictures' boxes (text is left out); of a picture's
    // box, only its translucent pixels are blended.
    struct Stats {
        long frames = 0;
        long triangles = 0;
        long rects = 0;
        double pixels = 0;
        double trianglePixels = 0;  // the part of `pixels` in triangles' boxes
        double blendedPixels = 0;   // the part of `pixels` blended (translucent), not replaced
        double screenPixels = 0;    // one frame's
        size_t pictures = 0;        // drawings kept as pictures, after the last frame
        long picturesMade = 0;
        // Full screens' worth of pixels visited per frame.
        double overdraw() const { return screens(pixels); }
        double blendedScreens() const { return screens(blendedPixels); }
        double screens(double p) const {
            return frames > 0 && screenPixels > 0 ? p / screenPixels / double(frames) : 0;
        }
    };
    const Stats& stats() const;
    void resetStats();
    // Draws shapes the plain way (fans of triangles, gradients as shaded triangles), for tests
    // that compare it with the cheap way.
    void setDirect(bool direct);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
