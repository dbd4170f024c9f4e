/*
 * Ties car numbers, model keys and item names to the state fields that hold their values. One
 * macro list of models expands into two parallel tables, one of plain facts and one of references
 * to fields, so an index found in the first also serves the second. The car table names its model
 * and trailer by text; the compiler resolves those names to indices, and static assertions stop
 * the build when one does not resolve. At run time a lookup by car number checks the range and
 * follows the stored index, while a lookup by key or item name scans a table.
 */
#include "state/catalog.h"

#include <array>

#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace catalog {
namespace {

using enum Category;

// One row per model. The tag is what the model's ownership, price, nominal and wear fields end
// in: the number for the numbered group (`motorResCurr5`), the key for the others
// (`motorResCurrVIS500`); the running statistics always end in the key (`fuelGaz53`).
// clang-format off
//      model key    number  tag          item     category  powertrain   springs
#define REYS_MODELS(X)                                                              \
    X(  Izh2715,     1,      1,           "car1",  B,        Izh,         Springs)  \
    X(  Uaz,         2,      2,           "car2",  B,        Uaz,         Springs)  \
    X(  Uazkomandos, 3,      3,           "car3",  B,        Uazcomandos, Springs)  \
    X(  Gazel3302,   4,      4,           "car4",  B,        Gazel,       Springs)  \
    X(  Gaz53,       5,      5,           "car5",  C,        Gaz53,       Springs)  \
    X(  Zil130,      6,      6,           "car6",  C,        Zil,         Springs)  \
    X(  Zil130b1,    7,      7,           "car7",  C,        Zilb1,       Springs)  \
    X(  VIS500,      0,      VIS500,      "car14", C,        VIS500,      Springs)  \
    X(  VIS516,      0,      VIS516,      "car15", C,        VIS516,      Springs)  \
    X(  VIS504,      0,      VIS504,      "car16", C,        VIS504,      Springs)  \
    X(  VIS515,      0,      VIS515,      "car17", C,        VIS515,      Springs)  \
    X(  climber452,  0,      climber452,  "car24", D,        climber452,  NoSprings)\
    X(  Harker322,   0,      Harker322,   "car25", D,        Harker322,   NoSprings)\
    X(  zac3201,     0,      zac3201,     "car26", D,        zac3201,     NoSprings)\
    X(  Kzac685,     0,      Kzac685,     "car27", D,        Kzac685,     NoSprings)\
    X(  zac3205,     0,      zac3205,     "car28", D,        zac3205,     NoSprings)\
    X(  liaz,        0,      liaz,        "car29", D,        liaz,        NoSprings)\
    X(  ikarus,      0,      ikarus,      "car30", D,        ikarus,      NoSprings)\
    X(  AMOF15,      0,      AMOF15,      "car32", XP,       AMOF15,      NoSprings)\
    X(  click,       0,      click,       "",      None,     click,       NoSprings)
// clang-format on

#define REYS_MODEL_ROW(key, number, tag, item, category, powertrain, springs) \
    Model{#key, number, item, category, #powertrain},

// Takes the facts from the model list and leaves out the tag and springs columns. A row's position
// here is its index in kViews as well, so both tables must keep coming from the same list.
constexpr Model kModels[] = {REYS_MODELS(REYS_MODEL_ROW)};

// The springs column is pasted onto this macro's name to choose the expansion. Gaz53 says Springs
// and gets &Dvigateli::ResGaz53; click says NoSprings and gets nullptr, so no Res field has to
// exist for it.
#define REYS_SPRINGS_Springs(powertrain) &Dvigateli::Res##powertrain
#define REYS_SPRINGS_NoSprings(powertrain) nullptr

// Pastes each field name from one of three columns. Row 5 takes Main::MotorResCurr5 from the tag
// but Main::FuelGaz53 from the key, and its engine fields from the powertrain, which may be spelt
// differently: the key Uazkomandos goes with Dvigateli::BakUazcomandos. The initialisers are
// positional and many neighbours share the type Property<float>, so they must stay in the member
// order of ModelView; two swapped floats would still compile and bind the wrong fields.
#define REYS_VIEW_ROW(key, number, tag, item, category, powertrain, springs) \
    ModelView{#key,                                                          \
              #powertrain,                                                   \
              number,                                                        \
              Main::ActiveCar##tag,                                          \
              Main::PriceCar##tag,                                           \
              Main::Kilometers##key,                                         \
              Main::Fuel##key,                                               \
              Main::Damage##key,                                             \
              Main::Carrying##key,                                           \
              Main::MaxSpeed##key,                                           \
              Main::MaxBackSpeed##key,                                       \
              Main::Acceleration##key,                                       \
              Main::Deacceleration##key,                                     \
              Main::BrakeForce##key,                                         \
              Main::MotorResMax##tag,                                        \
              Main::MotorResCurr##tag,                                       \
              Main::KolodkiResMax##tag,                                      \
              Main::KolodkiResCurr##tag,                                     \
              Main::Maxacceleration##tag,                                    \
              Main::MaxbrakeForce##tag,                                      \
              Main::Maxdamage##tag,                                          \
              Dvigateli::Toplivo##powertrain,                                \
              Dvigateli::Dvig##powertrain,                                   \
              REYS_SPRINGS_##springs(powertrain),                            \
              Dvigateli::Bak##powertrain,                                    \
              Dvigateli::Kol##powertrain,                                    \
              Dvigateli::Maxfuel##powertrain},

// The table can be constexpr although the values behind it change, because it stores references to
// static fields, and only their addresses must be known to the compiler.
constexpr ModelView kViews[] = {REYS_MODELS(REYS_VIEW_ROW)};

// clang-format off
//                         item     ownership flag     price             capacity
constexpr Trailer kTrailers[] = {
    {"car8",  Main::ActiveCar8,  Main::PriceCar8,  Main::Carryingpr1},
    {"car9",  Main::ActiveCar9,  Main::PriceCar9,  Main::Carryingpr2},
    {"car10", Main::ActiveCar10, Main::PriceCar10, Main::Carryingpr3},
    {"car11", Main::ActiveCar11, Main::PriceCar11, Main::Carryingpr4},
    {"car12", Main::ActiveCar12, Main::PriceCar12, Main::Carryingpr5},
    {"car13", Main::ActiveCar13, Main::PriceCar13, Main::Carryingpr6},
    {"car18", Main::ActivePr7,   Main::PricePr7,   Main::CarryingPr7},
    {"car19", Main::ActivePr8,   Main::PricePr8,   Main::CarryingPr8},
    {"car20", Main::ActivePr9,   Main::PricePr9,   Main::CarryingPr9},
    {"car21", Main::ActivePr10,  Main::PricePr10,  Main::CarryingPr10},
    {"car22", Main::ActivePr11,  Main::PricePr11,  Main::CarryingPr11},
    {"car23", Main::ActivePr12,  Main::PricePr12,  Main::CarryingPr12},
    {"car31", Main::ActivePr13,  Main::PricePr13,  Main::CarryingPr13},
};

// The XP points that "car32" costs on top of its money price.
constexpr const ReadOnly<int32_t>* kXpKas = &Main::XP_KAS;

//   item    page ownership flag           price                     model         XP price
constexpr Item kItems[] = {
    {"car1",  B,  Main::ActiveCar1,          Main::PriceCar1,          "Izh2715",     nullptr},
    {"car2",  B,  Main::ActiveCar2,          Main::PriceCar2,          "Uaz",         nullptr},
    {"car3",  B,  Main::ActiveCar3,          Main::PriceCar3,          "Uazkomandos", nullptr},
    {"car4",  B,  Main::ActiveCar4,          Main::PriceCar4,          "Gazel3302",   nullptr},
    {"car5",  C,  Main::ActiveCar5,          Main::PriceCar5,          "Gaz53",       nullptr},
    {"car6",  C,  Main::ActiveCar6,          Main::PriceCar6,          "Zil130",      nullptr},
    {"car7",  C,  Main::ActiveCar7,          Main::PriceCar7,          "Zil130b1",    nullptr},
    {"car8",  BE, Main::ActiveCar8,          Main::PriceCar8,          "",            nullptr},
    {"car9",  BE, Main::ActiveCar9,          Main::PriceCar9,          "",            nullptr},
    {"car10", BE, Main::ActiveCar10,         Main::PriceCar10,         "",            nullptr},
    {"car11", CE, Main::ActiveCar11,         Main::PriceCar11,         "",            nullptr},
    {"car12", CE, Main::ActiveCar12,         Main::PriceCar12,         "",            nullptr},
    {"car13", CE, Main::ActiveCar13,         Main::PriceCar13,         "",            nullptr},
    {"car14", C,  Main::ActiveCarVIS500,     Main::PriceCarVIS500,     "VIS500",      nullptr},
    {"car15", C,  Main::ActiveCarVIS516,     Main::PriceCarVIS516,     "VIS516",      nullptr},
    {"car16", C,  Main::ActiveCarVIS504,     Main::PriceCarVIS504,     "VIS504",      nullptr},
    {"car17", C,  Main::ActiveCarVIS515,     Main::PriceCarVIS515,     "VIS515",      nullptr},
    {"car18", CE, Main::ActivePr7,           Main::PricePr7,           "",            nullptr},
    {"car19", CE, Main::ActivePr8,           Main::PricePr8,           "",            nullptr},
    {"car20", CE, Main::ActivePr9,           Main::PricePr9,           "",            nullptr},
    {"car21", CE, Main::ActivePr10,          Main::PricePr10,          "",            nullptr},
    {"car22", CE, Main::ActivePr11,          Main::PricePr11,          "",            nullptr},
    {"car23", CE, Main::ActivePr12,          Main::PricePr12,          "",            nullptr},
    {"car24", D,  Main::ActiveCarclimber452, Main::PriceCarclimber452, "climber452",  nullptr},
    {"car25", D,  Main::ActiveCarHarker322,  Main::PriceCarHarker322,  "Harker322",   nullptr},
    {"car26", D,  Main::ActiveCarzac3201,    Main::PriceCarzac3201,    "zac3201",     nullptr},
    {"car27", D,  Main::ActiveCarKzac685,    Main::PriceCarKzac685,    "Kzac685",     nullptr},
    {"car28", D,  Main::ActiveCarzac3205,    Main::PriceCarzac3205,    "zac3205",     nullptr},
    {"car29", D,  Main::ActiveCarliaz,       Main::PriceCarliaz,       "liaz",        nullptr},
    {"car30", D,  Main::ActiveCarikarus,     Main::PriceCarikarus,     "ikarus",      nullptr},
    {"car31", BE, Main::ActivePr13,          Main::PricePr13,          "",            nullptr},
    {"car32", XP, Main::ActiveCarAMOF15,     Main::PriceCarAMOF15,     "AMOF15",      kXpKas},
};

// Lets the freight and garage columns below read as words.
constexpr bool yes = true, no = false;

//   car  model          trailer  freight  garage
constexpr Car kCars[] = {
    { 0,  "",            "",      no,      no },  // no vehicle
    { 1,  "Izh2715",     "",      yes,     yes},
    { 2,  "Uaz",         "",      yes,     yes},
    { 3,  "Uazkomandos", "",      yes,     yes},
    { 4,  "Gazel3302",   "",      yes,     yes},
    { 5,  "Gaz53",       "",      yes,     yes},
    { 6,  "Zil130",      "",      yes,     yes},
    { 7,  "Zil130b1",    "",      no,      yes},
    { 8,  "Izh2715",     "car8",  yes,     yes},
    { 9,  "Izh2715",     "car9",  yes,     yes},
    {10,  "Izh2715",     "car10", yes,     no },
    {11,  "Uaz",         "car8",  yes,     yes},
    {12,  "Uaz",         "car9",  yes,     yes},
    {13,  "Uaz",         "car10", yes,     no },
    {14,  "Gazel3302",   "car8",  yes,     no },
    {15,  "Gazel3302",   "car9",  yes,     no },
    {16,  "Gazel3302",   "car10", yes,     yes},
    {17,  "Gaz53",       "car11", yes,     yes},
    {18,  "Gaz53",       "car12", yes,     yes},
    {19,  "Zil130",      "car11", yes,     yes},
    {20,  "Zil130",      "car12", yes,     yes},
    {21,  "Zil130b1",    "car13", yes,     yes},
    {22,  "Zil130b1",    "car18", yes,     yes},
    {23,  "VIS500",      "",      yes,     yes},
    {24,  "VIS500",      "car11", yes,     yes},
    {25,  "VIS500",      "car12", yes,     yes},
    {26,  "VIS500",      "car22", yes,     yes},
    {27,  "VIS500",      "car23", yes,     yes},
    {28,  "VIS516",      "",      yes,     yes},
    {29,  "VIS516",      "car11", yes,     yes},
    {30,  "VIS516",      "car12", yes,     yes},
    {31,  "VIS516",      "car22", yes,     yes},
    {32,  "VIS516",      "car23", yes,     yes},
    {33,  "VIS504",      "",      no,      yes},
    {34,  "VIS504",      "car13", yes,     no },
    {35,  "VIS504",      "car18", yes,     yes},
    {36,  "VIS504",      "car19", yes,     yes},
    {37,  "VIS504",      "car20", yes,     yes},
    {38,  "VIS504",      "car21", yes,     no },
    {39,  "VIS515",      "",      no,      yes},
    {40,  "VIS515",      "car19", yes,     yes},
    {41,  "VIS515",      "car20", yes,     yes},
    {42,  "VIS515",      "car21", yes,     yes},
    {43,  "climber452",  "",      yes,     yes},  // buses: the capacity is seats
    {44,  "Harker322",   "",      yes,     yes},
    {45,  "zac3201",     "",      yes,     yes},
    {46,  "Kzac685",     "",      yes,     yes},
    {47,  "zac3205",     "",      yes,     yes},
    {48,  "liaz",        "",      yes,     yes},
    {49,  "ikarus",      "",      yes,     yes},
    {50,  "Uazkomandos", "car8",  yes,     yes},
    {51,  "Uazkomandos", "car9",  yes,     yes},
    {52,  "Uazkomandos", "car10", yes,     yes},
    {53,  "Uazkomandos", "car31", yes,     yes},
    {54,  "Izh2715",     "car31", yes,     no },
    {55,  "Uaz",         "car31", yes,     no },
    {56,  "Gazel3302",   "car31", yes,     yes},
    {57,  "AMOF15",      "",      yes,     yes},  // the only one that earns XP points
    {58,  "click",       "",      yes,     no },  // no template, no item: nothing selects it
};
// clang-format on

constexpr int kNoRow = -1;

// Scans the rows for the first one whose chosen member equals the name exactly, so a later
// duplicate would never be found. Searching kTrailers by item for "car18" gives 6, its position,
// and an unknown name gives kNoRow. Being constexpr, it serves the compile-time checks as well as
// the lookups at run time.
template <class Row, size_t N, class Key>
constexpr int indexOf(const Row (&rows)[N], Key Row::*key, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].*key == name) return static_cast<int>(i);
    }
    return kNoRow;
}

// The rows of kCars resolved once, at compile time, into indices of kViews and kTrailers.
struct CarLinks {
    // Starts at kNoRow because 0 is a real row: it would mean Izh2715 here and "car8" for the
    // trailer.
    int view = kNoRow;
    int trailer = kNoRow;
};

// Row i of the result belongs to row i of kCars. Car 24 is VIS500 with "car11", which becomes view
// 7 and trailer 3; car 0 names neither, so both of its links stay at kNoRow.
constexpr auto kLinks = [] {
    std::array<CarLinks, std::size(kCars)> links{};
    for (size_t i = 0; i < std::size(kCars); ++i) {
        // A misspelt name also ends as kNoRow, just like an empty one. The table check below tells
        // them apart by looking at whether the name was empty.
        if (!kCars[i].model.empty()) links[i].view = indexOf(kModels, &Model::key, kCars[i].model);
        if (!kCars[i].trailer.empty()) {
            links[i].trailer = indexOf(kTrailers, &Trailer::item, kCars[i].trailer);
        }
    }
    return links;
}();

// Guards what the lookups by car number rely on. Evaluated by the static assertion below, it costs
// nothing at run time.
constexpr bool carTableIsSound() {
    // The range check in car() uses kLastCarNumber, not the table's size. The two must agree, here
    // 59 rows for a last number of 58, or an accepted number could index past the end.
    if (std::size(kCars) != kLastCarNumber + 1) return false;
    for (size_t i = 0; i < std::size(kCars); ++i) {
        // Car numbers are used directly as indices, so a row inserted in the middle or out of
        // order has to fail here.
        if (kCars[i].number != static_cast<int>(i)) return false;
        // Both sides are true for a row without a model and both false for a resolved one. They
        // differ when a name is given but matches no model, and the trailer test works the same
        // way.
        if (kCars[i].model.empty() != (kLinks[i].view == kNoRow)) return false;
        if (kCars[i].trailer.empty() != (kLinks[i].trailer == kNoRow)) return false;
    }
    return true;
}
static_assert(carTableIsSound(), "every car number names its row, a known model and trailer");

// Checks each item by the route its kind will take at run time: a vehicle through its model key, a
// trailer through its own name. A vehicle row left without a model counts as a trailer and fails,
// since its name is not in kTrailers. Trailer flags and prices are listed in both tables, so a
// change to one belongs in the other too.
constexpr bool itemTableIsSound() {
    for (const Item& it : kItems) {
        bool resolved = it.kind() == ItemKind::Vehicle
                            ? indexOf(kModels, &Model::key, it.model) != kNoRow
                            : indexOf(kTrailers, &Trailer::item, it.name) != kNoRow;
        if (!resolved) return false;
    }
    return true;
}
// The count is fixed on purpose: adding or removing an item means changing this number as well.
static_assert(std::size(kItems) == 32 && itemTableIsSound(),
              "every item sells a known model or trailer");
// A new model or trailer needs its count raised here.
static_assert(std::size(kModels) == 20 && std::size(kTrailers) == 13);

}  // namespace

// The kind is tested first, so a trailer returns nullptr without a search. For a vehicle the model
// key is looked up again on each call, and the result points into the static view table.
const ModelView* Item::vehicle() const {
    return kind() == ItemKind::Vehicle ? modelView(model) : nullptr;
}

// The namespace qualifier is needed: inside this class the plain name finds this member function,
// which takes no argument, before the free function that searches by item name.
const Trailer* Item::trailer() const {
    return kind() == ItemKind::Trailer ? catalog::trailer(name) : nullptr;
}

// Hands out the counter itself rather than its value, so a caller can change the licence as well
// as read it. Callers must handle nullptr, which here means that no licence exists for the
// category.
Property<int32_t>* licence(Category category) {
    switch (category) {
        case A:
            return &Main::Actg;
        case B:
            return &Main::Bctg;
        case C:
            return &Main::Cctg;
        case D:
            return &Main::Dctg;
        case BE:
            return &Main::Bectg;
        case CE:
            return &Main::Cectg;
        // These two are listed instead of a default, so that a compiler's switch warning can point
        // out a category added later and not handled here.
        case None:
        case XP:
            break;
    }
    return nullptr;
}

// A missing counter counts as held, and testing for it first also keeps the null pointer from
// being dereferenced. XP is therefore true at once, while B with its counter at 0 is false.
bool holds(Category category) {
    const Property<int32_t>* counter = licence(category);
    return !counter || *counter > 0;
}

// The spans cover static tables, so they and pointers to their rows stay valid for the whole run.
std::span<const Model> models() { return kModels; }
std::span<const ModelView> views() { return kViews; }
std::span<const Trailer> trailers() { return kTrailers; }
std::span<const Item> items() { return kItems; }
std::span<const Car> cars() { return kCars; }

// The row for 0 is a real one with empty names, so a non-null result does not yet mean that there
// is a vehicle. 58 is the last number accepted; 59 and -1 give nullptr.
const Car* car(int carnumber) {
    if (carnumber < 0 || carnumber > kLastCarNumber) return nullptr;
    return &kCars[carnumber];
}

// Two tests are needed: 59 has no row at all, while 0 has a row whose model is empty. Both end as
// no value, so a caller never receives an empty key.
std::optional<std::string_view> modelKey(int carnumber) {
    const Car* c = car(carnumber);
    if (c == nullptr || c->model.empty()) return std::nullopt;
    return c->model;
}

const Trailer* trailerItem(int carnumber) {
    // The bounds check has to come before kLinks is indexed. The nullptr it returns looks the same
    // as the one for a vehicle that drives alone, so a caller who must tell them apart has to
    // check the number or the view as well.
    if (car(carnumber) == nullptr) return nullptr;
    int t = kLinks[carnumber].trailer;
    return t == kNoRow ? nullptr : &kTrailers[t];
}

// The view is const, but that does not extend to what its references name, so callers can still
// write to the state fields through it.
const ModelView* view(int carnumber) {
    if (car(carnumber) == nullptr) return nullptr;
    int v = kLinks[carnumber].view;
    return v == kNoRow ? nullptr : &kViews[v];
}

bool owned(int carnumber) {
    const ModelView* v = view(carnumber);
    // The vehicle is settled first. After this line the number is known to be valid, so a null
    // trailer below can only mean that the car pulls none. Car 24 needs both the VIS500 flag and
    // the "car11" flag.
    if (v == nullptr || v->activeCar != "true") return false;
    const Trailer* t = trailerItem(carnumber);
    return t == nullptr || t->owned == "true";
}

std::optional<float> loadCapacity(int carnumber) {
    const Car* c = car(carnumber);
    const ModelView* v = view(carnumber);
    // Freight depends on the combination, not on the model: car 7, Zil130b1 alone, gives no value,
    // while car 21, the same model with "car13", does. No value is different from a capacity of 0,
    // so callers should test for it before using the number.
    if (c == nullptr || v == nullptr || !c->freight) return std::nullopt;
    // Read from the state at each call, so a later change to the model's carrying shows up only
    // when the function is called again.
    float capacity = v->carrying;
    if (const Trailer* t = trailerItem(carnumber)) capacity += t->capacity;
    return capacity;
}

// An empty key gives nullptr like an unknown one, because every model in the table has a key.
const Model* model(std::string_view key) {
    int i = indexOf(kModels, &Model::key, key);
    return i == kNoRow ? nullptr : &kModels[i];
}

// Searches the plain table and uses the index in the view table. "Gaz53" is found at 4 and
// kViews[4] holds its fields, which is right only while both tables share one order.
const ModelView* modelView(std::string_view key) {
    int i = indexOf(kModels, &Model::key, key);
    return i == kNoRow ? nullptr : &kViews[i];
}

// Compares whole names, so "car3" does not match "car31". Vehicles and trailers are both found
// here, and the item's kind tells them apart.
const Item* item(std::string_view name) {
    int i = indexOf(kItems, &Item::name, name);
    return i == kNoRow ? nullptr : &kItems[i];
}

// A vehicle's item name, such as "car5", gives nullptr here. The position cannot be worked out
// from the number in the name, as "car18" comes right after "car13", hence the search.
const Trailer* trailer(std::string_view item) {
    int i = indexOf(kTrailers, &Trailer::item, item);
    return i == kNoRow ? nullptr : &kTrailers[i];
}

}  // namespace catalog
