#pragma once

#include <string_view>

#include "platform/draw.h"
#include "state/cities.h"

namespace content {

// The country a road runs through: the land round its destination (the city table's land).
using Biome = world::Land;

// A landscape's limited palette and the height of its hills.
struct Landscape {
    Biome biome;
    float hilliness;  // 0..1: how much of the slope limit the hills use
    platform::Color skyTop, skyBottom;
    platform::Color far, farCap;  // distant range and its caps (snow, haze)
    platform::Color mid, near;    // the hills nearer the road
    platform::Color verge;        // grass, snow or sand along the road
    platform::Color ground, groundDeep;
    platform::Color asphalt, marking;
    platform::Color foliage, foliageDark, trunk;
    platform::Color accent;      // roofs, flowers, rust: one warm touch
    std::string_view city = {};  // the code of the city the roads lead to
};

// The landscape of roads that lead to the city; the capital's for an unknown code.
const Landscape& landscapeFor(std::string_view cityCode);

}  // namespace content
