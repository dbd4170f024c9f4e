#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/draw.h"
#include "platform/math.h"
#include "platform/ui.h"

struct SDL_Renderer;

namespace platform {

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = 0;                  // pixels; 0 breaks lines only at "\n"
    TextAlign align = TextAlign::Left;  // of the lines within the text's block
};

// The width of one line of text (no wrapping, "\n" not expected) at a font size, in the same
// units as the size, measured with the game's font whatever the screen; 0 when no font can be
// opened. Interface builders use it to break names between words before they are drawn.
float lineWidth(std::string_view text, float size, bool bold);

// Text in DejaVu Sans (regular and bold) through SDL_ttf, UTF-8, with "\n" line breaks and word
// wrapping. Rendered text is kept white, and as textures in the last few colours it was drawn
// in with its shadow laid in, in a bounded cache (least recently used first out) so that
// changing numbers on the HUD cost no more than the last few hundred strings.
class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer, size_t cacheEntries = 256);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when no font file was found; text is then not drawn.
    bool available() const;

    // Size in pixels of the text's block as it would be drawn; zero for empty text.
    Vec2 measure(std::string_view text, const TextStyle& style);

    // Draws the text inside the box (pixels): placed left, centred or right per the style's
    // alignment, vertically centred or from the top. A shadow offset above zero draws a soft dark
    // shadow that far down and to the right.
    void draw(std::string_view text, const TextStyle& style, Color color, const Rect& box,
              bool verticalCentre, float shadowOffset = 0);

    size_t cachedTextures() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
