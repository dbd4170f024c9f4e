#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "state/field_macros.h"

// The game's memory: money, licences, highways, the current city and car number, and the
// statistics of every vehicle model. Each field is process-wide and has a write-through property
// (`Money` for `money`); the rows of main_fields.h declare them. Creating the object that carries
// the component loads every stored key; there is no save step, since every set writes through.
class Main : public platform::Component {
public:
    REYS_COMPONENT(Main)

#define STATE_FIELD REYS_STATE_DECLARE
#include "state/main_fields.h"
#include "state/ledger_fields.h"
#undef STATE_FIELD

    // Every stored key of the loaded fields is read into its field; missing keys leave the value
    // in place. contrGruz is never read back, so each launch starts without forbidden cargo.
    static void load();
    // Back to the static initial values, as a new process would start (for tests).
    static void resetToDefaults();

    void Awake() override { load(); }
};
