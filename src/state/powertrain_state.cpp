/*
 * Expands the rows of powertrain_fields.h twice, with STATE_FIELD deciding whether each row loads
 * or resets its field.
 */
#include "state/powertrain_state.h"

void Dvigateli::load() {
    const platform::PersistentStore* attached = GameState::store();
    // With no store attached, the fields keep the values they already hold.
    if (attached == nullptr) return;
    const platform::PersistentStore& store = *attached;
#define STATE_FIELD REYS_STATE_LOAD
#include "state/powertrain_fields.h"
#undef STATE_FIELD
}

void Dvigateli::resetToDefaults() {
#define STATE_FIELD REYS_STATE_RESET
#include "state/powertrain_fields.h"
#undef STATE_FIELD
}
