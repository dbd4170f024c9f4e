#pragma once

#include <cstdint>

#include "platform/component.h"

// Remembers, for the whole run, which scene the loading screen leads to next: the build index
// of a route, or 0 for the hub. Not part of the save.
class GameMenedjer : public platform::Component {
public:
    REYS_COMPONENT(GameMenedjer)
    static inline int32_t levelName = 0;
};
