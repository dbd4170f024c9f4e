#pragma once

#include <string_view>

#include "platform/draw.h"

namespace content {

// Road-sign lettering drawn with strokes, for text that stands in the world (city signs, km
// posts, the ferry sign). Capitals of the Russian alphabet, digits, space, '-', '.' and '/';
// lower case is drawn as capitals, anything else as a gap.
struct SignText {
    float height = 1;  // cap height in world units
    float stroke = 0.12f;
    platform::Color color = platform::Color(20, 20, 20);
};

// The width of the text at that height.
float signTextWidth(std::string_view utf8, float height);
// Draws the text with its baseline's left end at `origin` (y up).
void drawSignText(platform::Drawing& d, std::string_view utf8, platform::Vec2 origin,
                  const SignText& style);
// Centred on `centre` horizontally, baseline at its y.
void drawSignTextCentred(platform::Drawing& d, std::string_view utf8, platform::Vec2 centre,
                         const SignText& style);

}  // namespace content
