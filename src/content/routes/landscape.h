#pragma once

#include <string_view>

#include "platform/draw.h"

namespace content {

// The country a road runs through, chosen by its destination.
enum class Biome {
    Outskirts,  // STOLICA: the capital's outskirts on the plain
    Fields,     // BLIZKIY: fields, villages, suburbs
    Lakes,      // OZERNIY
    Forest,     // LESNOY
    Mountains,  // GORNIY
    FarHills,   // DALYNIY: the far east's hills
    Snow,       // SEVERNIY
    Wasteland,  // PUSTOSH: sand and ruins
    Swamp,      // BOLOTA
    Coast,      // PRIBREGHNIY
    Canyon,     // BRONTO: rocky canyon
    Taiga,      // TAYGA: snowy taiga
};

// A landscape's limited palette and the height of its hills.
struct Landscape {
    std::string_view city;
    Biome biome;
    float hilliness;  // 0..1: how much of the slope limit the hills use
    platform::Color skyTop, skyBottom;
    platform::Color far, farCap;  // distant range and its caps (snow, haze)
    platform::Color mid, near;    // the hills nearer the road
    platform::Color verge;        // grass, snow or sand along the road
    platform::Color ground, groundDeep;
    platform::Color asphalt, marking;
    platform::Color foliage, foliageDark, trunk;
    platform::Color accent;  // roofs, flowers, rust: one warm touch
};

// The landscape of roads that lead to the city; the capital's for an unknown code.
const Landscape& landscapeFor(std::string_view cityCode);

}  // namespace content
