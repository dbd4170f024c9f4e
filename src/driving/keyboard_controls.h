#pragma once

#include "platform/component.h"

class Movecar;

// The desktop's keys for the vehicle controller on the same object: the right arrow is the
// throttle and the left arrow the brake while held, I switches the ignition.
class KeyboardControls : public platform::Component {
public:
    REYS_COMPONENT(KeyboardControls)

    void Update() override;

private:
    Movecar* movecar_ = nullptr;
};
