#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "state/property.h"

// The vehicle catalog: the twenty models, the thirteen trailers, the 32 dealership items and the
// car numbers 0 to 58 that name every drivable combination. The statistics themselves are Main's
// and Dvigateli's fields; the catalog says which fields belong to which car number, so that no
// component needs a switch over car numbers.
namespace catalog {

// Licence category of a dealership page. AMOF15 is sold for money and XP points on a page of its
// own; click is sold nowhere. A is a licence the school sells, though no item needs it yet.
enum class Category { None, A, B, C, D, BE, CE, XP };

enum class ItemKind { Vehicle, Trailer };

struct Model {
    std::string_view key;         // suffix of Main's fields: "Izh2715", "VIS500"
    int number;                   // 1 to 7 for the numbered group, 0 for the full group
    std::string_view item;        // dealership item, empty for click
    Category category;            // licence category that item needs
    std::string_view powertrain;  // suffix of Dvigateli's fields: "Izh", "VIS500"
};

// One model's fields, whatever their naming: `view(5)->motorResCurr` is Main::MotorResCurr5,
// `view(23)->motorResCurr` is Main::MotorResCurrVIS500. Reading a member gives the current value,
// assigning it writes through.
struct ModelView {
    std::string_view modelKey;
    std::string_view powertrain;
    int number;  // 0 for the full group

    Property<std::string>& activeCar;   // owned when "true"
    const ReadOnly<int32_t>& priceCar;  // read-only: the numbered models' prices are constants
    Property<float>& kilometers;
    Property<float>& fuel;
    Property<float>& damage;  // fuel per 100 km
    Property<float>& carrying;
    Property<float>& maxSpeed;  // negative: forward motor speed
    Property<float>& maxBackSpeed;
    Property<float>& acceleration;
    Property<float>& deacceleration;
    Property<float>& brakeForce;
    Property<float>& motorResMax;
    Property<float>& motorResCurr;
    Property<float>& kolodkiResMax;
    Property<float>& kolodkiResCurr;
    Property<float>& maxacceleration;
    Property<float>& maxbrakeForce;
    Property<float>& maxdamage;

    Property<std::string>& toplivo;
    Property<int32_t>& dvig;
    Property<int32_t>* res;  // nullptr for the nine models without springs
    Property<int32_t>& bak;
    Property<int32_t>& kol;
    Property<float>& maxfuel;
};

struct Trailer {
    std::string_view item;  // "car8" ... "car31"
    Property<std::string>& owned;
    const ReadOnly<int32_t>& price;
    const ReadOnly<float>& capacity;
};

struct Item {
    std::string_view name;  // "car1" ... "car32"
    Category page;
    Property<std::string>& owned;
    const ReadOnly<int32_t>& price;
    std::string_view model;            // model key of a vehicle item, empty for a trailer
    const ReadOnly<int32_t>* xpPrice;  // XP points on top of the money, only for "car32"

    constexpr ItemKind kind() const {
        return model.empty() ? ItemKind::Trailer : ItemKind::Vehicle;
    }

    const ModelView* vehicle() const;  // nullptr for a trailer
    const Trailer* trailer() const;    // nullptr for a vehicle
};

struct Car {
    int number;
    std::string_view model;    // model key; empty for 0 (no vehicle)
    std::string_view trailer;  // trailer item; empty when it drives alone
    bool freight;              // false: the cargo board offers it no freight
    bool garage;               // a garage button selects it (when model and trailer are owned)
};

inline constexpr int kLastCarNumber = 58;

std::span<const Model> models();
std::span<const ModelView> views();  // in the order of models()
std::span<const Trailer> trailers();
std::span<const Item> items();
std::span<const Car> cars();  // indexed by car number, 0 to 58

// nullptr for a negative number or one above 58.
const Car* car(int carnumber);
// The model a car number drives; none for 0, negative numbers and numbers above 58.
std::optional<std::string_view> modelKey(int carnumber);
// The trailer a car number pulls, or nullptr.
const Trailer* trailerItem(int carnumber);
// The model's current carrying plus the trailer's capacity; seats for the buses; none for car
// numbers without freight (7, 33, 39) and for those that name no vehicle.
std::optional<float> loadCapacity(int carnumber);
// The fields of the model a car number drives, or nullptr when it names no vehicle.
const ModelView* view(int carnumber);
// Whether the player owns what a car number drives: the vehicle, and its trailer if it pulls one.
// False for numbers that name no vehicle. A save may name a sold vehicle as the active one.
bool owned(int carnumber);

// The state counter that holds a licence category: the category is held while the counter is
// above 0. nullptr for None and XP, which need no licence.
Property<int32_t>* licence(Category category);
// Whether the player holds the category; None and XP need none and are always held.
bool holds(Category category);

const Model* model(std::string_view key);
const ModelView* modelView(std::string_view key);
const Item* item(std::string_view name);
const Trailer* trailer(std::string_view item);

}  // namespace catalog
