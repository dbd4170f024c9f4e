#pragma once

// What a test of the game's components starts from: Main and Dvigateli at their static initial
// values and writing through to the test's own store in memory, and a headless engine config
// whose frames all last the same time.

#include "platform/engine.h"
#include "platform/store.h"
#include "state/game_state.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace test_support {

inline platform::EngineConfig headlessConfig(double frameDt = 1.0 / 60.0) {
    platform::EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = true;
    c.frameDt = frameDt;
    return c;
}

// Resets the state and attaches `store` for as long as it lives, then detaches and resets again.
// A fixture takes it as a base: bases are built before the members and destroyed after them, so
// an engine the fixture holds lives inside that span.
class FreshState {
public:
    FreshState() {
        reset();
        GameState::attach(&store);
    }
    ~FreshState() {
        GameState::attach(nullptr);
        reset();
    }
    FreshState(const FreshState&) = delete;
    FreshState& operator=(const FreshState&) = delete;

    platform::MemoryStore store;

private:
    static void reset() {
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
    }
};

}  // namespace test_support
