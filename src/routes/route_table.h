#pragma once

#include <span>
#include <string_view>

#include "state/cities.h"
#include "state/distance.h"

// The road network: twelve cities and the 28 route scenes, one per direction of each of the
// fourteen roads. The cargo board offers these routes; the route scenes are built from them.
namespace routes {

// The cities are the country's own table (state/cities.h): code, the board's suffix, names.
using world::City;

struct Route {
    int way;                   // build index of the route scene, 1 to 28
    std::string_view from;     // city code of the start
    std::string_view to;       // city code of the destination
    int rasstoyanie;           // distance, km
    std::string_view mapLine;  // the board's map line lit for this road (both directions)
    int trass;                 // road group, 1 to 5: bought as a whole (1, the capital's, at start)
};

// Horizontal world units driven per kilometre on the odometer (the state's one figure).
using ::kUnitsPerKm;
inline constexpr int kRouteCount = 28;
inline constexpr int kRoadGroups = 5;

// The twelve cities, in the order of world::kCities.
inline std::span<const City> cities() { return world::kCities; }
// nullptr for anything but an exact, case-sensitive city code.
inline const City* city(std::string_view code) { return world::city(code); }

// The 28 rows in build-index order.
std::span<const Route> all();
// nullptr outside 1 to 28.
const Route* byIndex(int way);
// The route from one city to another, or nullptr when no road joins them.
const Route* between(std::string_view from, std::string_view to);

}  // namespace routes
