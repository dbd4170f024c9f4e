#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "state/catalog.h"

// The service station's balance data: the engines it sells, what it charges for repairs and
// pads, and the parts its shop offers each model. One row per engine or per model, in the
// manner of the catalog; the station and the shop look rows up and never restate them.
namespace service {

// The car numbers the fuel and service stations serve (1 to 57): the model's fields, or nullptr
// for 0, 58 and numbers outside the catalog.
const catalog::ModelView* servedModel(int carnumber);
// Whether a paid service has a vehicle to work on: one served above that is the player's.
bool servesOwned(int carnumber);

// An engine of the catalogue; the same for whichever model buys it.
struct Engine {
    int number;
    int32_t price;
    float acceleration;     // acceleration and maxacceleration
    float topSpeed;         // maxSpeed: a forward motor speed, negative
    float consumption;      // damage and maxdamage: fuel per 100 km
    float life;             // motorResMax and motorResCurr, km
    std::string_view fuel;  // the fuel kind it burns; "AI80" and "Dizel" are sold nowhere
    bool needsBalance;      // false: sold whatever the balance
};
std::span<const Engine> engines();
const Engine* engine(int number);  // nullptr outside 1 to 36

// What the station knows of a model's engines and pads: the three engine numbers with the base
// price of their repair, and the price of new pads by marker (first, second, third).
struct StationEngine {
    int number;  // 0: no engine in this place
    int32_t cost;
};
struct StationRow {
    std::string_view model;
    std::array<StationEngine, 3> engines;
    std::array<int32_t, 3> padPrices;
    bool bus;  // buses count their pad levels one lower
};
const StationRow* stationRow(std::string_view model);
// The pad marker (1 to 3) that a pad level shows: cars show level 3 as the third, 2 as the
// second and anything else as the first; buses show 2 as the third and 1 as the second.
int padMarker(int level, bool bus);

// The shop's parts, by model and selection.
struct PadPart {
    int32_t price;
    float brakeForce;  // brakeForce and maxbrakeForce
    float life;        // kolodkiResMax and kolodkiResCurr, km
};
struct TankPart {
    int32_t price;
    float size;  // maxfuel, and fuel: a new tank comes full
};
struct SpringPart {
    int32_t price;
    float carrying;
};
struct PadRow {
    std::string_view model;
    std::array<PadPart, 3> parts;  // selections 1 to 3
    bool needsBalance;
};
struct TankRow {
    std::string_view model;
    std::array<TankPart, 2> parts;  // selections 1 and 2
    bool needsBalance;
};
struct SpringRow {
    std::string_view model;
    std::array<SpringPart, 2> parts;  // selections 1 and 2; springs never check the balance
};

// A part with the rule of its row; none when the model or the selection has no row.
template <class Part>
struct Offer {
    Part part;
    bool needsBalance;
};
std::optional<Offer<PadPart>> padOffer(int carnumber, int k);
std::optional<Offer<TankPart>> tankOffer(int carnumber, int b);
std::optional<Offer<SpringPart>> springOffer(int carnumber, int r);

// The item numbers each family's panel shows for a model; 0 ends a short list.
struct ShopItems {
    std::string_view model;
    std::array<int, 3> pads;
    std::array<int, 2> tanks;
    std::array<int, 2> springs;
    std::array<int, 3> engines;
};
const ShopItems* shopItems(int carnumber);  // nullptr outside 1 to 57

// The selection an item number makes in its family; 0 for a number the family does not offer.
enum class Family { Pads, Tanks, Springs, Engines };
int selectionOf(Family family, int n);
// The highest item number of a family (the pads and tanks have no item 33).
int lastItem(Family family);

}  // namespace service
