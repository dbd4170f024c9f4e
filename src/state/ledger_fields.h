// The career ledger's fields of Main, in the same form as main_fields.h (see there): what the
// player has done since the save began, each under a key of its own. The ledger only counts;
// nothing in the game reads it back but the statistics panel.
// clang-format off

//           type        field                  property               initial kind
STATE_FIELD(int32_t,     statTrips,             StatTrips,                   0, Stored)  // trips paid at their finish
STATE_FIELD(int32_t,     statTripsGivenUp,      StatTripsGivenUp,            0, Stored)  // trips left before the pay
STATE_FIELD(float,       statKm,                StatKm,                   0.0f, Stored)  // km driven on those trips
STATE_FIELD(int32_t,     statEarned,            StatEarned,                  0, Stored)  // the trips' pay, roubles
STATE_FIELD(int32_t,     statFinesPost,         StatFinesPost,               0, Stored)  // paid at police posts
STATE_FIELD(int32_t,     statFinesDriveThrough, StatFinesDriveThrough,       0, Stored)  // fined for driving through a post
STATE_FIELD(int32_t,     statFinesCamera,       StatFinesCamera,             0, Stored)  // fined by speed cameras
STATE_FIELD(int32_t,     statFuel,              StatFuel,                    0, Stored)  // fuel bought, roubles
STATE_FIELD(int32_t,     statRepairs,           StatRepairs,                 0, Stored)  // engine and pad repairs, roubles
STATE_FIELD(int32_t,     statBestTrip,          StatBestTrip,                0, Stored)  // the best pay of one trip
STATE_FIELD(int32_t,     statBestWay,           StatBestWay,                 0, Stored)  // its road's build index, 0 for none
// clang-format on
