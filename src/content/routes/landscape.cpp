/*
 * Holds one palette per land and hands out a landscape for a city code. The first request copies
 * each city's land palette into an array in the order of the city table and stamps it with the
 * city's code. Later requests look up the index and return a reference into that array, so nothing
 * is built twice.
 */
#include "content/routes/landscape.h"

#include <array>

namespace content {
namespace {

using platform::Color;
// The rows below are filled by position: the fifteen colours must keep the order of Landscape's
// fields, because two swapped cells still compile and show up just as wrong colours on the road.
constexpr Color c(uint32_t rgb) { return Color::hex(rgb); }

// clang-format off
// One palette per land; the city table (state/cities.h) gives each city its land.
//   biome             hills  sky top        sky bottom     far            far cap        mid            near           verge          ground         ground deep    asphalt        marking        foliage        foliage dark   trunk          accent
const Landscape kLandscapes[] = {
    {Biome::Outskirts, 0.30f, c(0x7FB2DD), c(0xDCE9F2), c(0x9AA9B8), c(0xB8C4CF), c(0x7D9A6E), c(0x5E7F4F), c(0x6E9A4C), c(0x6B5A45), c(0x3E3428), c(0x3A3D42), c(0xF2F2F2), c(0x5B8C3E), c(0x3F6B2C), c(0x5A4632), c(0xC0504D)},
    {Biome::Fields,    0.40f, c(0x6FAEE6), c(0xE4F0F7), c(0x8FAFC4), c(0xA9C2D3), c(0xA9B860), c(0x7FA04A), c(0x7DAA45), c(0x7A6244), c(0x45372A), c(0x404347), c(0xF4F1E6), c(0x6C9E3C), c(0x4A7A2A), c(0x6A5036), c(0xD9A441)},
    {Biome::Lakes,     0.45f, c(0x5FA4DC), c(0xD8EDF7), c(0x7E9DB5), c(0x9DB7CA), c(0x6E9E78), c(0x4F8460), c(0x5E9A52), c(0x65583F), c(0x3A3126), c(0x3B3E44), c(0xF0F0F0), c(0x4E8E4A), c(0x2F6437), c(0x5C4834), c(0x4FA3D1)},
    {Biome::Forest,    0.55f, c(0x78A9CF), c(0xD3E4EC), c(0x6F8B86), c(0x8BA29E), c(0x3F6B48), c(0x2E5338), c(0x4F7D3A), c(0x5B4A36), c(0x33291F), c(0x393B3F), c(0xEDEDED), c(0x2F6A38), c(0x1E4A28), c(0x4E3B2A), c(0xB5533C)},
    {Biome::Mountains, 1.00f, c(0x5C93CC), c(0xCFE2EF), c(0x7A869A), c(0xF4F7FA), c(0x6F7F74), c(0x55664F), c(0x6E8A4E), c(0x6E665C), c(0x3F3A34), c(0x3C3E42), c(0xF2F2F2), c(0x3F6F44), c(0x2A4F31), c(0x52402F), c(0xC9783A)},
    {Biome::FarHills,  0.70f, c(0xE9A27A), c(0xF7DDB8), c(0x8C7FA3), c(0xA99DBD), c(0x7B8F6A), c(0x5E7550), c(0x7A9447), c(0x6F5A43), c(0x40342A), c(0x3D3F44), c(0xF4EFE2), c(0x6A8F3E), c(0x4B6E2E), c(0x5E4631), c(0xD65A4A)},
    {Biome::Snow,      0.50f, c(0x9DB9D6), c(0xEEF3F7), c(0xB8C6D6), c(0xFFFFFF), c(0xD9E3EC), c(0xC5D3DF), c(0xF3F7FA), c(0x9AA7B3), c(0x5F6B77), c(0x44474C), c(0xFFFFFF), c(0x3D6B55), c(0x274C3B), c(0x4A3A2C), c(0xC44E4E)},
    {Biome::Wasteland, 0.35f, c(0xC9B48A), c(0xF0E2C4), c(0xB09A7A), c(0xCDB898), c(0xC7A873), c(0xB08F5C), c(0xC9AE78), c(0xA7875A), c(0x6E5637), c(0x4A4640), c(0xE6DDC8), c(0x8C8A52), c(0x6B6A3C), c(0x5C4A36), c(0x9E5A34)},
    {Biome::Swamp,     0.25f, c(0x8FA3A0), c(0xD5DDD5), c(0x7D8F86), c(0x97A89F), c(0x5E7560), c(0x4A614C), c(0x5F7A45), c(0x4C4634), c(0x2B2820), c(0x3A3C3C), c(0xE2E2DA), c(0x4E6E3A), c(0x34502A), c(0x4D4232), c(0x9C8F3E)},
    {Biome::Coast,     0.40f, c(0x4FA0E0), c(0xD6EEFA), c(0x3F7FB5), c(0x8CC3E6), c(0x7FA58A), c(0x5C8C6C), c(0x87AE5A), c(0xB89B6E), c(0x6E5A3E), c(0x3C3F45), c(0xF5F5F5), c(0x4F8A4A), c(0x336633), c(0x5A4530), c(0xE0703A)},
    {Biome::Canyon,    0.85f, c(0x79A8D6), c(0xF2DEC2), c(0xC07A54), c(0xD89A72), c(0xB0643F), c(0x94512F), c(0xA88A56), c(0x9A5A38), c(0x5A3322), c(0x46423F), c(0xEFE6D6), c(0x7B8A45), c(0x5A6A30), c(0x5E4330), c(0xE3A048)},
    {Biome::Taiga,     0.60f, c(0x8DB0CF), c(0xE6EEF4), c(0x8DA3B5), c(0xF6F9FB), c(0x6C8C7E), c(0x4F6E62), c(0xEFF4F7), c(0x8E9AA4), c(0x535E68), c(0x414449), c(0xFAFAFA), c(0x2C5A46), c(0x1B3E30), c(0x4A3828), c(0xB94A3E)},
};
// clang-format on

}  // namespace

// The array is a function static, built once and alive until the program ends, so callers may keep
// the reference.
const Landscape& landscapeFor(std::string_view cityCode) {
    // Each city's palette is its land's, with the city's code.
    static const std::array<Landscape, world::kCityCount> kByCity = [] {
        // Value-initialised, so a land without a row in the table leaves its cities with zeroed
        // fields rather than random ones.
        std::array<Landscape, world::kCityCount> out{};
        for (size_t i = 0; i < world::kCityCount; ++i) {
            // There is no early exit: if two rows had the same land, the later one would win.
            for (const Landscape& l : kLandscapes)
                if (l.biome == world::kCities[i].land) out[i] = l;
            // This has to follow the copy, which overwrites the whole element with a row whose
            // city is empty. The view owns no characters; it refers to those of the city table.
            out[i].city = world::kCities[i].code;
        }
        return out;
    }();
    // A negative index means that the code is not in the table; such a code falls back to entry 0,
    // so the order of the city table decides which landscape that is.
    const int i = world::indexOf(cityCode);
    return kByCity[size_t(i < 0 ? 0 : i)];
}

}  // namespace content
