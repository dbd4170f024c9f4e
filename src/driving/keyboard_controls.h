#pragma once

#include "platform/component.h"

class Movecar;

// The desktop's keys for the vehicle controller on the same object: the right arrow is the
// throttle and the left arrow the brake while held, I switches the ignition. The right arrow is
// gated like the on-screen throttle: while the cover shown with the ignition off (BlockGazImage)
// lies over the pedal, pressing it does nothing.
class KeyboardControls : public platform::Component {
public:
    REYS_COMPONENT(KeyboardControls)

    void Update() override;

private:
    bool throttleCovered() const;

    Movecar* movecar_ = nullptr;
    bool throttleHeld_ = false;  // the right arrow holds the throttle down
};
