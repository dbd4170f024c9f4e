/*
 * Holds the station's prices and the shop's parts as constant tables and answers lookups on them.
 * A car number passes through servedModel to a catalog view, and the view's modelKey picks a row
 * by name; engines are taken by position from their number instead. The item numbers in kItems
 * become selections in selectionOf, and padOffer, tankOffer and springOffer turn a car number and
 * a selection into a part with its balance rule. A miss comes back as a null pointer, an empty
 * optional or 0, so the result has to be tested before use.
 */
#include "service/parts_tables.h"

namespace service {
namespace {

// Short names that keep the tables' last columns aligned. The two words answer different
// questions: in kEngines, kPads and kTanks yes means the balance is checked, in kStation it means
// the model is a bus. The rows give their values by position, so a changed field order in the
// header must be matched in each row.
constexpr bool yes = true, no = false;

// clang-format off
//   engine   price  accel  top speed  per 100 km  life km  fuel     balance needed
constexpr Engine kEngines[] = {
    { 1,      1000,   220,    -1200,           8,    5000,  "B",     yes},  // Izh2715
    { 2,      1500,   320,    -1400,           7,    8000,  "B",     yes},
    { 3,      3000,   280,    -1600,          10,   10000,  "G",     yes},
    { 4,      7000,   280,    -1600,          15,    6000,  "B",     yes},  // Uaz
    { 5,     10000,   360,    -2000,          14,    7000,  "B",     yes},
    { 6,     22000,   320,    -1800,          20,   10000,  "G",     yes},
    { 7,     40000,   600,    -2400,          12,   10000,  "D",     yes},  // Uazkomandos
    { 8,     50000,   700,    -2800,          10,   12000,  "D",     yes},
    { 9,     60000,   550,    -2600,          17,   12000,  "M",     yes},
    {10,     35000,   220,    -1200,          25,    5000,  "B",     yes},  // Gazel3302
    {11,     50000,   240,    -1400,          17,    8000,  "D",     yes},
    {12,     60000,   350,    -1800,          18,   10000,  "B",     yes},
    {13,     40000,   300,    -1600,          15,    8000,  "D",     yes},  // Gaz53
    {14,     50000,   350,    -1800,          13,   12000,  "D",     yes},
    {15,     70000,   350,    -2000,          18,   15000,  "M",     yes},
    {16,     50000,   260,    -1600,          18,    8000,  "D",     yes},  // Zil130
    {17,     65000,   300,    -1800,          15,   11000,  "D",     yes},
    {18,     90000,   280,    -1800,          20,   12000,  "M",     yes},
    {19,     10000,   250,    -1200,          25,    3000,  "B",     yes},  // Zil130b1
    {20,     15000,   280,    -1400,          18,    6000,  "D",     yes},
    {21,     20000,   300,    -1600,          14,   10000,  "D",     yes},
    {22,     70000,   250,    -1400,          30,   10000,  "D",     yes},  // VIS500, VIS516
    {23,     90000,   280,    -1600,          25,   12000,  "D",     yes},
    {24,    140000,   250,    -1800,          35,   15000,  "M",     yes},
    {25,     50000,   300,    -1600,          28,   10000,  "D",     yes},  // VIS504
    {26,     80000,   350,    -1800,          25,   12000,  "D",     yes},
    {27,    180000,   350,    -2000,          35,   15000,  "M",     yes},
    {28,     90000,   350,    -2000,          40,    8000,  "D",     yes},  // VIS515
    {29,    120000,   400,    -2000,          35,   10000,  "D",     yes},
    {30,    200000,   450,    -2200,          50,   14000,  "M",     yes},
    {31,     70000,   950,    -3426.3f,       27,   25000,  "AI80",  no },  // buses' own
    {32,     85000,  1050,    -3807,          29,   30000,  "Dizel", no },
    {33,     70000,   900,    -3426.3f,       33,   18000,  "Dizel", no },
    {34,      1000,   220,     -800,          24,    3000,  "B",     yes},  // AMOF15
    {35,      1500,   250,    -1000,          22,    4000,  "B",     yes},
    {36,      3000,   250,    -1000,          15,    5000,  "D",     yes},
};

// The station: each model's engines with the base price of their repair, and the pad prices.
//   model          engine → repair base price                 pads: first  second  third  bus
constexpr StationRow kStation[] = {
    {"Izh2715",     {{{ 1,   1000}, { 2,   1500}, { 3,   3000}}}, {{   500,    700,   1000}}, no },
    {"Uaz",         {{{ 4,   7000}, { 5,  10000}, { 6,  22000}}}, {{  2000,   2500,   3000}}, no },
    {"Uazkomandos", {{{ 7,  40000}, { 8,  50000}, { 9,  60000}}}, {{  3000,   5000,   7000}}, no },
    {"Gazel3302",   {{{10,  35000}, {11,  50000}, {12,  60000}}}, {{  7000,   9000,  11000}}, no },
    {"Gaz53",       {{{13,  40000}, {14,  50000}, {15,  70000}}}, {{  3000,   5000,   7000}}, no },
    {"Zil130",      {{{16,  50000}, {17,  65000}, {18,  90000}}}, {{  5000,   7000,   9000}}, no },
    {"Zil130b1",    {{{19,  10000}, {20,  15000}, {21,  20000}}}, {{   500,    700,   1000}}, no },
    {"VIS500",      {{{22,  70000}, {23,  90000}, {24, 140000}}}, {{  8000,  10000,  12000}}, no },
    {"VIS516",      {{{22,  70000}, {23,  90000}, {24, 140000}}}, {{ 12000,  16000,  20000}}, no },
    {"VIS504",      {{{25,  50000}, {26,  80000}, {27, 180000}}}, {{  9000,  12000,  15000}}, no },
    {"VIS515",      {{{28,  90000}, {29, 120000}, {30, 200000}}}, {{ 12000,  18000,  22000}}, no },
    {"climber452",  {{{18,   7000}, {20,  12000}, {21,  17000}}}, {{  1500,   3000,   4500}}, yes},
    {"Harker322",   {{{19,   7000}, {21,  17000}, {22,  25000}}}, {{  1500,   3000,   4500}}, yes},
    {"zac3201",     {{{23,  20000}, {26,  35000}, {28,  40000}}}, {{  3000,   6000,   9000}}, yes},
    {"Kzac685",     {{{24,  20000}, {27,  40000}, {29,  40000}}}, {{  3000,   6000,   9000}}, yes},
    {"zac3205",     {{{25,  20000}, {27,  40000}, {29,  40000}}}, {{  3000,   6000,   9000}}, yes},
    {"liaz",        {{{30,  50000}, {31,  70000}, {32,  85000}}}, {{  5000,  10000,  15000}}, yes},
    {"ikarus",      {{{33,  70000}, { 0,      0}, { 0,      0}}}, {{  7000,  14000,  21000}}, yes},
    {"AMOF15",      {{{34,   1000}, {35,   1500}, {36,   3000}}}, {{   500,    700,   1000}}, no },
};

// Brake pads: price, then the new braking force and pad life, for the selections 1 to 3.
//   model          k = 1                 k = 2                 k = 3                  balance
constexpr PadRow kPads[] = {
    {"Izh2715",     {{{  500,  400, 3000}, {  700,  600,  5000}, { 1000,  800,  8000}}}, yes},
    {"Zil130b1",    {{{  500,  400, 3000}, {  700,  600,  5000}, { 1000,  800,  8000}}}, yes},
    {"Uaz",         {{{ 2000,  500, 4000}, { 2500,  700,  7000}, { 3000,  900,  9000}}}, yes},
    {"Uazkomandos", {{{ 3000,  600, 5000}, { 5000,  800, 10000}, { 7000, 1000, 12000}}}, yes},
    {"Gazel3302",   {{{ 7000,  400, 4000}, { 9000,  600,  6000}, {11000,  800, 10000}}}, yes},
    {"Gaz53",       {{{ 3000,  500, 5000}, { 5000,  700, 10000}, { 7000,  900, 13000}}}, yes},
    {"Zil130",      {{{ 5000,  400, 4000}, { 7000,  600,  7000}, { 9000,  800, 10000}}}, yes},
    {"VIS500",      {{{ 8000,  400, 5000}, {10000,  600,  7000}, {12000,  800, 12000}}}, yes},
    {"VIS516",      {{{12000,  400, 5000}, {16000,  600,  7000}, {20000,  800, 10000}}}, yes},
    {"VIS504",      {{{ 9000,  500, 6000}, {12000,  700, 10000}, {15000,  900, 15000}}}, yes},
    {"VIS515",      {{{12000,  600, 5000}, {18000,  800,  8000}, {22000, 1000, 12000}}}, yes},
    {"AMOF15",      {{{  500,  400, 2000}, {  700,  500,  2500}, { 1000,  600,  3000}}}, yes},
    {"climber452",  {{{ 3000, 1500, 4000}, { 4500, 1800,  5000}, { 4500, 1800,  5000}}}, no },
    {"Harker322",   {{{ 3000, 1800, 4000}, { 4500, 2250,  5000}, { 4500, 2250,  5000}}}, no },
    {"zac3201",     {{{ 6000, 1800, 4000}, { 9000, 2250,  5000}, { 9000, 2250,  5000}}}, no },
    {"Kzac685",     {{{ 6000, 1800, 4000}, { 9000, 2250,  5000}, { 9000, 2250,  5000}}}, no },
    {"zac3205",     {{{ 6000, 1800, 4000}, { 9000, 2250,  5000}, { 9000, 2250,  5000}}}, no },
    {"liaz",        {{{10000, 1800, 4000}, {15000, 2250,  5000}, {15000, 2250,  5000}}}, no },
    {"ikarus",      {{{14000, 1800, 4000}, {21000, 2250,  5000}, {21000, 2250,  5000}}}, no },
};

// Tanks: price, then the new tank size, for the selections 1 and 2.
//   model          b = 1           b = 2            balance
constexpr TankRow kTanks[] = {
    {"Izh2715",     {{{ 1000,   90}, { 2000,  120}}}, yes},
    {"AMOF15",      {{{ 1000,   90}, { 2000,  120}}}, yes},
    {"Uaz",         {{{ 1000,   80}, { 2000,  110}}}, yes},
    {"Uazkomandos", {{{ 1000,  120}, { 2000,  150}}}, yes},
    {"Gazel3302",   {{{ 2000,  150}, { 5000,  200}}}, yes},
    {"Gaz53",       {{{ 2000,  170}, { 5000,  220}}}, yes},
    {"Zil130",      {{{ 5000,  250}, {10000,  300}}}, yes},
    {"Zil130b1",    {{{ 2000,  200}, {10000,  300}}}, yes},
    {"VIS500",      {{{ 7000,  550}, {20000,  700}}}, yes},
    {"VIS516",      {{{ 7000,  600}, {20000,  750}}}, yes},
    {"VIS504",      {{{20000,  850}, {35000, 1000}}}, yes},
    {"VIS515",      {{{20000, 1350}, {35000, 1500}}}, yes},
    {"climber452",  {{{ 2000,   80}, { 5000,  100}}}, no },
    {"Harker322",   {{{ 5000,  100}, {10000,  120}}}, no },
    {"zac3201",     {{{15000,  150}, {20000,  200}}}, no },
    {"Kzac685",     {{{15000,  150}, {20000,  200}}}, no },
    {"zac3205",     {{{15000,  150}, {20000,  200}}}, no },
    {"liaz",        {{{40000,  400}, {50000,  500}}}, no },
    {"ikarus",      {{{40000,  400}, {50000,  500}}}, no },
};

// Springs: price, then the new load capacity, for the selections 1 and 2.
//   model          r = 1           r = 2
constexpr SpringRow kSprings[] = {
    {"Izh2715",     {{{ 1000,  0.8f}, { 2000,  1   }}}},
    {"Uaz",         {{{ 2000,  1.1f}, { 5000,  1.5f}}}},
    {"Uazkomandos", {{{ 5000,  2.5f}, {10000,  3   }}}},
    {"Gazel3302",   {{{ 5000,  2   }, {10000,  2.5f}}}},
    {"Gaz53",       {{{15000,  5   }, {20000,  5.5f}}}},
    {"Zil130",      {{{20000,  7   }, {25000,  8   }}}},
    {"Zil130b1",    {{{20000,  1   }, {25000,  2   }}}},
    {"VIS500",      {{{30000, 10   }, {40000, 12   }}}},
    {"VIS516",      {{{40000, 16.5f}, {50000, 19.5f}}}},
    {"VIS504",      {{{30000,  2   }, {40000,  4   }}}},
    {"VIS515",      {{{40000,  2   }, {50000,  5   }}}},
};

// The items each family's panel shows for a model.
//   model          pads            tanks      springs    engines
constexpr ShopItems kItems[] = {
    {"Izh2715",     {{ 1,  2,  3}}, {{ 1,  2}}, {{ 1,  2}}, {{ 1,  2,  3}}},
    {"Uaz",         {{ 4,  5,  6}}, {{ 3,  4}}, {{ 3,  4}}, {{ 4,  5,  6}}},
    {"Uazkomandos", {{ 7,  8,  9}}, {{ 5,  6}}, {{ 5,  6}}, {{ 7,  8,  9}}},
    {"Gazel3302",   {{10, 11, 12}}, {{ 7,  8}}, {{ 7,  8}}, {{10, 11, 12}}},
    {"Gaz53",       {{13, 14, 15}}, {{ 9, 10}}, {{ 9, 10}}, {{13, 14, 15}}},
    {"Zil130",      {{16, 17, 18}}, {{11, 12}}, {{11, 12}}, {{16, 17, 18}}},
    {"Zil130b1",    {{ 1,  2,  3}}, {{13, 14}}, {{13, 14}}, {{19, 20, 21}}},
    {"VIS500",      {{19, 20, 21}}, {{15, 16}}, {{15, 16}}, {{22, 23, 24}}},
    {"VIS516",      {{22, 23, 24}}, {{17, 18}}, {{17, 18}}, {{22, 23, 24}}},
    {"VIS504",      {{25, 26, 27}}, {{19, 20}}, {{19, 20}}, {{25, 26, 27}}},
    {"VIS515",      {{28, 29, 30}}, {{21, 22}}, {{21, 22}}, {{28, 29, 30}}},
    {"climber452",  {{19, 20,  0}}, {{23, 24}}, {{ 0,  0}}, {{18, 20, 21}}},
    {"Harker322",   {{21, 22,  0}}, {{21, 22}}, {{ 0,  0}}, {{19, 21, 22}}},
    {"zac3201",     {{23, 24,  0}}, {{23, 24}}, {{ 0,  0}}, {{23, 26, 28}}},
    {"Kzac685",     {{25, 26,  0}}, {{25, 26}}, {{ 0,  0}}, {{24, 27, 29}}},
    {"zac3205",     {{27, 28,  0}}, {{27, 28}}, {{ 0,  0}}, {{25, 27, 29}}},
    {"liaz",        {{29, 30,  0}}, {{29, 30}}, {{ 0,  0}}, {{30, 31, 32}}},
    {"ikarus",      {{31, 32,  0}}, {{31, 32}}, {{ 0,  0}}, {{33,  0,  0}}},
    {"AMOF15",      {{34, 35, 36}}, {{34, 35}}, {{ 0,  0}}, {{34, 35, 36}}},
};
// clang-format on

template <class Row, size_t N>
const Row* rowOf(const Row (&rows)[N], std::string_view model) {
    // Compares the key text row by row and stops at the first match, so a second row for the same
    // model would never be reached. The pointer aims into a constexpr table that lives as long as
    // the program: it may be kept and must not be freed.
    for (const Row& row : rows)
        if (row.model == model) return &row;
    // A model without a row is a normal case: kSprings has none for the buses or for AMOF15.
    return nullptr;
}

// Null has two possible causes here, a number that is not served or a model the table does not
// list, and the result does not tell them apart. Car numbers that share a modelKey share the row.
template <class Row, size_t N>
const Row* rowOfCar(const Row (&rows)[N], int carnumber) {
    const catalog::ModelView* view = servedModel(carnumber);
    return view ? rowOf(rows, view->modelKey) : nullptr;
}

// Part `selection` (from 1) of a row's parts, with the row's rule.
template <class Row, class Part = typename decltype(Row::parts)::value_type>
std::optional<Offer<Part>> offerOf(const Row* row, int selection, bool needsBalance) {
    // The null test must come first, as the size is read through row. Selection 0, which
    // selectionOf returns for no item, would pass the upper bound and index before the first part,
    // so the lower bound has its own test. The upper bound comes from the row's own array: 3 for
    // pads, 2 for tanks and springs.
    if (!row || selection < 1 || size_t(selection) > row->parts.size()) return std::nullopt;
    // Selections count from 1 and the array from 0: tank selection 2 of Gaz53 reads parts[1],
    // price 5000 and size 220. The part is copied, so changing an offer leaves the table alone.
    return Offer<Part>{row->parts[size_t(selection - 1)], needsBalance};
}

}  // namespace

// The table lookups, servesOwned and the station all come through here, so a change of the range
// moves it for all of them together.
const catalog::ModelView* servedModel(int carnumber) {
    // Both ends are served: 1 and 57 go on to the catalog, while 0 and 58 stop here and never
    // reach catalog::view.
    if (carnumber < 1 || carnumber > 57) return nullptr;
    return catalog::view(carnumber);
}

bool servesOwned(int carnumber) {
    // The served test comes first, so catalog::owned is asked only about numbers from 1 to 57 that
    // have a view. A served model the player does not own gives false here although servedModel
    // finds it.
    return servedModel(carnumber) != nullptr && catalog::owned(carnumber);
}

// A view of the table itself, without a copy. Position 0 holds engine 1, so a position is the
// engine number less one.
std::span<const Engine> engines() { return kEngines; }

// Reads the row by position and never compares Engine::number, so kEngines must stay in number
// order without gaps. A row inserted in the middle would shift the later engines and return
// another engine's price and figures.
const Engine* engine(int number) {
    // The upper limit follows the table's length. Number 0, which marks an empty place in kStation
    // and kItems, gets null.
    if (number < 1 || size_t(number) > std::size(kEngines)) return nullptr;
    return &kEngines[size_t(number - 1)];
}

// Takes the model key, since Sto::Updater already holds the view when it asks. A repair price
// belongs to the model and engine together: engine 18 has a base of 90000 in Zil130 and 7000 in
// climber452.
const StationRow* stationRow(std::string_view model) { return rowOf(kStation, model); }

// The result is 1, 2 or 3 whatever the level, which lets Sto::Updater index padPrices (less one)
// and Kolodka without a further check.
int padMarker(int level, bool bus) {
    const int third = bus ? 2 : 3, second = bus ? 1 : 2;
    // Level 2 gives marker 2 on a car and 3 on a bus. A level of 0 or below falls through to the
    // first marker.
    return level == third ? 3 : level == second ? 2 : 1;
}

// Uazkomandos with k = 2 gives price 5000, force 800, life 10000 and a checked balance; climber452
// with k = 1 gives 3000, 1500 and 4000 without the check.
std::optional<Offer<PadPart>> padOffer(int carnumber, int k) {
    const PadRow* row = rowOfCar(kPads, carnumber);
    // The arguments are worked out before the call, so the rule needs its own null test even
    // though offerOf tests the row again.
    return offerOf(row, k, row && row->needsBalance);
}

// Works like padOffer, but a tank row has two parts, so b = 3 yields no offer. Zil130b1 with b = 1
// gives a size of 200 for 2000.
std::optional<Offer<TankPart>> tankOffer(int carnumber, int b) {
    const TankRow* row = rowOfCar(kTanks, carnumber);
    return offerOf(row, b, row && row->needsBalance);
}

// SpringRow has no balance field, so the rule is the constant false. A model without a springs
// row, such as liaz, gets an empty optional for any r, which agrees with the zeros in its springs
// column of kItems.
std::optional<Offer<SpringPart>> springOffer(int carnumber, int r) {
    return offerOf(rowOfCar(kSprings, carnumber), r, false);
}

// A 0 in the row is an unused place, as in the engines 33, 0, 0 of ikarus; selectionOf turns it
// into selection 0, which the offers refuse.
const ShopItems* shopItems(int carnumber) { return rowOfCar(kItems, carnumber); }

// The limits are the highest numbers in the columns of kItems and must grow with them, since
// selectionOf refuses anything above. Sto's item arrays have one place more, 36 for the 35 tank
// numbers, so that an item number can serve as the index.
int lastItem(Family family) {
    switch (family) {
        case Family::Pads:
            return 36;
        case Family::Tanks:
            return 35;
        case Family::Springs:
            return 22;
        case Family::Engines:
            return 36;
    }
    // Reached only by a value outside the four enumerators; the limit 0 then makes selectionOf
    // refuse any number.
    return 0;
}

// Works from the number alone, without looking at a model or at kItems, so renumbered items must
// keep to the patterns below. Models can share an item: pads 1 to 3 stand under both Izh2715 and
// Zil130b1, and the car number given to padOffer decides whose part it is.
int selectionOf(Family family, int n) {
    if (n < 1 || n > lastItem(family)) return 0;
    switch (family) {
        case Family::Pads:  // 1, 2, 3, 1, 2, 3 ...; 34, 35, 36 are 1, 2, 3
            // Items run in threes: 19 gives 18 % 3 + 1 = 1 and 20 gives 2. Number 33 would come
            // out as 3, so it is excluded by name.
            return n == 33 ? 0 : (n - 1) % 3 + 1;
        case Family::Tanks:  // odd 1, even 2; 34 is 1 and 35 is 2
            // 34 and 35 are handled before the parity test, which would give them 2 and 1;
            // subtracting 33 gives 1 and 2.
            return n == 33 ? 0 : n >= 34 ? n - 33 : (n % 2 == 1 ? 1 : 2);
        case Family::Springs:
            // Springs run in pairs up to 22 without a gap: 15 gives 1 and 16 gives 2, the two
            // parts of VIS500.
            return n % 2 == 1 ? 1 : 2;
        case Family::Engines:
            // An engine item is the engine number itself, ready for engine(), and not a place
            // among the model's three: 26 stays 26.
            return n;
    }
    return 0;
}

}  // namespace service
