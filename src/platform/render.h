#pragma once

#include <filesystem>
#include <memory>

#include "platform/draw.h"
#include "platform/math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

class Scene;
class TextRenderer;

// Draws a scene: the sky and world through its main camera (by depth), then the interface
// canvas on top. Works on a window's renderer or offscreen with SDL's software renderer.
class Renderer {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null (with a line on stderr) when no renderer can be made.
    static std::unique_ptr<Renderer> forWindow(SDL_Window* window, bool vsync);
    static std::unique_ptr<Renderer> offscreen(int width, int height);
    explicit Renderer(Token);
    ~Renderer();

    void render(const Scene& scene);
    void present();
    // The last rendered frame; for a window, call it before present().
    bool savePng(const std::filesystem::path& file);
    int width() const;
    int height() const;

    // The colour of one pixel of the last rendered frame (tests, diagnostics).
    Color pixel(int x, int y) const;
    TextRenderer& text();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
