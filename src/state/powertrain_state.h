#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "state/field_macros.h"

// What the service station has installed in each model and what fuel it burns: fuel kind,
// engine, springs, tank and brake pads, the tank size, plus the fuel prices and the anti-radar.
// Same scheme as Main: process-wide fields behind write-through properties, declared by the rows
// of powertrain_fields.h, loaded from the store when the carrying object is created. Models are
// named by their powertrain suffix (`Izh`, `Gazel`), see catalog.h.
class Dvigateli : public platform::Component {
public:
    REYS_COMPONENT(Dvigateli)

#define STATE_FIELD REYS_STATE_DECLARE
#include "state/powertrain_fields.h"
#undef STATE_FIELD

    // Every stored key is read into its field; the four prices are constants and never read.
    static void load();
    // Back to the static initial values, as a new process would start (for tests).
    static void resetToDefaults();

    void Awake() override { load(); }
};
