#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/math.h"

// The twelve cities of the country, each in one row: the code the game knows it by, the names
// the player reads, where its dot sits on the cargo board's map and the land round it. The route
// table, the cargo board, the delivery, the hub, the map, the roads' landscapes and the hub's
// city views all read this table; nothing else lists the cities.
namespace world {

// The land round a city: it chooses the landscape of the roads that lead there and the hub's
// view of the town.
enum class Land {
    Outskirts,  // the capital's outskirts on the plain
    Fields,     // fields, villages, suburbs
    Lakes,
    Forest,
    Mountains,
    FarHills,  // the far east's hills
    Snow,
    Wasteland,  // sand and ruins
    Swamp,
    Coast,
    Canyon,  // rocky canyon
    Taiga,   // snowy taiga
};

struct City {
    std::string_view code;    // "OZERNIY": the state's nameCity, the tag of a route's finish
    std::string_view suffix;  // the cargo board's name for it: "Tomsk" in Tomsk, pgTomskC,
                              // priceGruzTomskZ, rtTomsk, finishTomsk (cargo_board.h)
    std::string_view name;    // shown to the player: "Озёрный"
    std::string_view sign;    // on the hub's road sign, in capitals: "ОЗЁРНЫЙ"
    std::string_view arrival;  // after «в» in the finish's "Ты приехал в ...": "Столицу"
    platform::Vec2 map;  // its dot on the board's map, in the map's canvas units
    Land land;
};

// clang-format off
//   code           suffix         name          sign          arrival       map          land
inline constexpr std::array<City, 12> kCities = {{
    {"STOLICA",     "Stolica",     "Столица",    "СТОЛИЦА",    "Столицу",    {330, 250}, Land::Outskirts},
    {"BLIZKIY",     "Blizkiy",     "Близкий",    "БЛИЗКИЙ",    "Близкий",    {190, 275}, Land::Fields},
    {"OZERNIY",     "Tomsk",       "Озёрный",    "ОЗЁРНЫЙ",    "Озёрный",    {480, 190}, Land::Lakes},
    {"LESNOY",      "Kemerovo",    "Лесной",     "ЛЕСНОЙ",     "Лесное",     {350, 388}, Land::Forest},
    {"GORNIY",      "Omsk",        "Горный",     "ГОРНЫЙ",     "Горный",     {250, 105}, Land::Mountains},
    {"DALYNIY",     "Krasnoyarsk", "Дальний",    "ДАЛЬНИЙ",    "Дальний",    {545, 440}, Land::FarHills},
    {"SEVERNIY",    "Severniy",    "Северный",   "СЕВЕРНЫЙ",   "Северный",   {580,  80}, Land::Snow},
    {"PUSTOSH",     "Pustosh",     "Пустошь",    "ПУСТОШЬ",    "Пустошь",    {105, 120}, Land::Wasteland},
    {"BOLOTA",      "Bolota",      "Болота",     "БОЛОТА",     "Болота",     {625, 300}, Land::Swamp},
    {"PRIBREGHNIY", "Pribreghniy", "Прибрежный", "ПРИБРЕЖНЫЙ", "Прибрежный", {140, 412}, Land::Coast},
    {"BRONTO",      "Bronto",      "Бронто",     "БРОНТО",     "Бронто",     { 62, 300}, Land::Canyon},
    {"TAYGA",       "Tayga",       "Тайга",      "ТАЙГА",      "Тайгу",      {420,  50}, Land::Taiga},
}};
// clang-format on
inline constexpr size_t kCityCount = kCities.size();

// The city of a code; nullptr for anything but an exact, case-sensitive city code.
constexpr const City* city(std::string_view code) {
    for (const City& c : kCities)
        if (c.code == code) return &c;
    return nullptr;
}

// A city's place in the table; -1 for anything but a city code.
constexpr int indexOf(std::string_view code) {
    for (size_t i = 0; i < kCities.size(); ++i)
        if (kCities[i].code == code) return int(i);
    return -1;
}

// The codes in the table's order, for names made from them ("STOLICA", "STOLICAStart").
constexpr std::array<const char*, kCityCount> codes() {
    std::array<const char*, kCityCount> out{};
    for (size_t i = 0; i < kCities.size(); ++i) out[i] = kCities[i].code.data();
    return out;
}

// Every land round exactly one city.
constexpr bool eachLandOnce() {
    for (const City& a : kCities) {
        int n = 0;
        for (const City& b : kCities) n += a.land == b.land;
        if (n != 1) return false;
    }
    return true;
}
static_assert(eachLandOnce(), "each city has a land of its own: it picks the city's views");

}  // namespace world
