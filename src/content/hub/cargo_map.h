#pragma once

#include <string_view>

#include "platform/draw.h"
#include "platform/math.h"

// The schematic country map of the cargo board: where each city sits, the terrain and the
// fourteen roads, and the pieces laid over it (a lit road, a destination flag, a city's dot).
// Map coordinates are the map element's canvas units, (0, 0) at its top left, y down.
namespace content::cargo_map {

inline constexpr platform::Vec2 kSize{720, 504};

// The dot of a city code (the city table's map column) or of "YZHNIY", the southern town at the
// end of the road still being built; the map's centre for anything else.
platform::Vec2 placeOf(std::string_view code);

// The country: land, sea, river, lakes, hills, woods, the fourteen roads with the number of the
// road group each belongs to, and the unbuilt road to the south. Fills the map's 0..1 box.
platform::Drawing countryDrawing();
// A lit road between two places (a map line), in the 0..1 box of the map.
platform::Drawing litRoad(std::string_view from, std::string_view to);
// The lit ring round the capital.
platform::Drawing litRing(std::string_view code);
// A destination flag in its own 0..1 box; its foot is the box's bottom centre.
platform::Drawing flag();
// A city's dot in its own 0..1 box; the capital's is larger and carries a star.
platform::Drawing cityDot(bool capital, bool unbuilt);
// The ring round the city the player is in.
platform::Drawing hereRing();

// The colour by which a road group is told apart, 1 to 5.
platform::Color groupColor(int trass);

}  // namespace content::cargo_map
