#pragma once

#include "state/property.h"

// Expansions of the rows of main_fields.h and powertrain_fields.h, one set per use; the row's
// kind picks the expansion. Inside the class body:
#define REYS_STATE_DECLARE(type, field, property, initial, kind) \
    REYS_STATE_DECLARE_##kind(type, field, property, initial)

#define REYS_STATE_DECLARE_Stored(type, field, property, initial) \
    static inline type field = initial;                           \
    static inline Property<type> property{&field, #field};
#define REYS_STATE_DECLARE_NotLoaded(type, field, property, initial) \
    REYS_STATE_DECLARE_Stored(type, field, property, initial)
#define REYS_STATE_DECLARE_FieldOnly(type, field, property, initial) \
    static inline type field = initial;                              \
    static inline Property<type> property{&field, #field, StoreWrite::Never};
#define REYS_STATE_DECLARE_Constant(type, field, property, initial) \
    static constexpr type field = initial;                          \
    static inline const ReadOnly<type> property{&field, #field};

// Inside the load, with `store` the attached store: only Stored rows are read back.
#define REYS_STATE_LOAD(type, field, property, initial, kind) REYS_STATE_LOAD_##kind(field)
#define REYS_STATE_LOAD_Stored(field) loadStored(store, #field, field);
#define REYS_STATE_LOAD_NotLoaded(field)
#define REYS_STATE_LOAD_FieldOnly(field)
#define REYS_STATE_LOAD_Constant(field)

// Back to the static initial values; constants never change. The value is built first and moved
// in (for strings, assigning a literal in place trips g++ 12's -Wrestrict at -O3).
#define REYS_STATE_RESET(type, field, property, initial, kind) \
    REYS_STATE_RESET_##kind(type, field, initial)
#define REYS_STATE_RESET_Stored(type, field, initial) field = type(initial);
#define REYS_STATE_RESET_NotLoaded(type, field, initial) field = type(initial);
#define REYS_STATE_RESET_FieldOnly(type, field, initial) field = type(initial);
#define REYS_STATE_RESET_Constant(type, field, initial)
