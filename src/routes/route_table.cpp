#include "routes/route_table.h"

#include <iterator>

namespace routes {
namespace {

// clang-format off
//  way  from           to             km   map line          road group
constexpr Route kRoutes[] = {
    { 1, "STOLICA",     "BLIZKIY",     259, "goBlizkiy",     1},
    { 2, "STOLICA",     "OZERNIY",     342, "goTomsk",       1},
    { 3, "STOLICA",     "LESNOY",      238, "goKemerovo",    1},
    { 4, "STOLICA",     "GORNIY",      542, "goOmsk",        1},
    { 5, "BLIZKIY",     "STOLICA",     259, "goBlizkiy",     1},
    { 6, "BLIZKIY",     "PUSTOSH",     686, "goPustosh",     4},
    { 7, "OZERNIY",     "STOLICA",     342, "goTomsk",       1},
    { 8, "OZERNIY",     "SEVERNIY",    379, "goSeverniy",    3},
    { 9, "LESNOY",      "STOLICA",     238, "goKemerovo",    1},
    {10, "LESNOY",      "DALYNIY",     449, "goKrasnoyarsk", 2},
    {11, "GORNIY",      "STOLICA",     542, "goOmsk",        1},
    {12, "DALYNIY",     "LESNOY",      449, "goKrasnoyarsk", 2},
    {13, "DALYNIY",     "BOLOTA",      180, "goBolota",      2},
    {14, "SEVERNIY",    "OZERNIY",     379, "goSeverniy",    3},
    {15, "PUSTOSH",     "BLIZKIY",     686, "goPustosh",     4},
    {16, "BOLOTA",      "DALYNIY",     180, "goBolota",      2},
    {17, "BLIZKIY",     "PRIBREGHNIY", 275, "goPribreghniy", 4},
    {18, "PUSTOSH",     "BRONTO",      307, "goPustosh2",    5},
    {19, "PRIBREGHNIY", "BLIZKIY",     275, "goPribreghniy", 4},
    {20, "PRIBREGHNIY", "BRONTO",      471, "goBronto",      5},
    {21, "BRONTO",      "PUSTOSH",     307, "goPustosh2",    5},
    {22, "BRONTO",      "PRIBREGHNIY", 471, "goBronto",      5},
    {23, "BOLOTA",      "OZERNIY",     633, "goBolota2",     2},
    {24, "OZERNIY",     "BOLOTA",      633, "goBolota2",     2},
    {25, "GORNIY",      "TAYGA",       324, "goTayga",       3},
    {26, "SEVERNIY",    "TAYGA",       589, "goSeverniy2",   3},
    {27, "TAYGA",       "GORNIY",      324, "goTayga",       3},
    {28, "TAYGA",       "SEVERNIY",    589, "goSeverniy2",   3},
};
// clang-format on

// By index, not by pointer: a sanitized build cannot compare a table's address in a constant.
constexpr bool knownCity(std::string_view code) { return world::indexOf(code) >= 0; }

// Row k is build index k + 1; every road is listed in both directions with one distance and one
// map line; every end is a known city.
constexpr bool routeTableIsSound() {
    // byIndex checks its argument against kRouteCount and not the array's size, so the two must
    // agree.
    if (std::size(kRoutes) != kRouteCount) return false;
    for (size_t i = 0; i < std::size(kRoutes); ++i) {
        const Route& r = kRoutes[i];
        // Row 0 must carry way 1, row 1 way 2 and so on, since byIndex finds a row by position
        // alone. The trass range keeps roadGroup from returning nullptr for a listed route.
        if (r.way != int(i) + 1 || !knownCity(r.from) || !knownCity(r.to) || r.from == r.to ||
            r.trass < 1 || r.trass > kRoadGroups)
            return false;
        // The first group is the capital's own roads, all of them.
        if ((r.trass == 1) != (r.from == "STOLICA" || r.to == "STOLICA")) return false;
        // Counts the rows that mirror r. STOLICA to BLIZKIY, 259 km on goBlizkiy in group 1, is
        // mirrored only by way 5. A count of 0 means that the way back is absent or differs in
        // distance, line or group; 2 means that it is listed twice.
        int back = 0;
        for (const Route& o : kRoutes) {
            if (o.from == r.to && o.to == r.from && o.rasstoyanie == r.rasstoyanie &&
                o.mapLine == r.mapLine && o.trass == r.trass)
                ++back;
        }
        if (back != 1) return false;
    }
    return true;
}
// A new road therefore needs two rows at the end of the table, numbered in sequence, and
// kRouteCount raised by 2.
static_assert(routeTableIsSound(),
              "28 routes in index order, each road in both directions in one road group");

}  // namespace

std::span<const Route> all() { return kRoutes; }

// Way 23 gives kRoutes[22], BOLOTA to OZERNIY. Index 0, which levelName uses for the hub, gives
// nullptr.
const Route* byIndex(int way) {
    if (way < 1 || way > kRouteCount) return nullptr;
    return &kRoutes[way - 1];
}

// Direction matters: BLIZKIY to PUSTOSH is way 6, the reverse way 15. An unknown code matches no
// row, and neither does a city paired with itself, as the table check rejects such rows.
const Route* between(std::string_view from, std::string_view to) {
    for (const Route& r : kRoutes)
        if (r.from == from && r.to == to) return &r;
    return nullptr;
}

}  // namespace routes
