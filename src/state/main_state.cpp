/*
 * Loads or resets Main by expanding the same field rows under different macros, so a new row
 * reaches both without an edit here.
 */
#include "state/main_state.h"

void Main::load() {
    const platform::PersistentStore* attached = GameState::store();
    if (attached == nullptr) return;
    const platform::PersistentStore& store = *attached;
#define STATE_FIELD REYS_STATE_LOAD
#include "state/main_fields.h"
#include "state/ledger_fields.h"
#undef STATE_FIELD
}

void Main::resetToDefaults() {
#define STATE_FIELD REYS_STATE_RESET
#include "state/main_fields.h"
#include "state/ledger_fields.h"
#undef STATE_FIELD
}
