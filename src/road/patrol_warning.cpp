/*
 * Shows the warning panel when the player's body leaves the area.
 */
#include "road/patrol_warning.h"

#include "platform/show.h"

void PatrulPredup::OnTriggerExit(platform::Collider& other) {
    if (other.bodyTag() == "player") platform::setShown(panelPredup, true);
}
