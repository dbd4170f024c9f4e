/*
 * Reads cargo_condition once: nonzero shows the load, zero hides it.
 */
#include "routes/cargo_marker.h"

#include "platform/show.h"
#include "state/main_state.h"

void cargo_type::Start() {
    statusGruz = Main::cargo_condition;
    platform::setShown(cargo, Main::cargo_condition != 0);
}
