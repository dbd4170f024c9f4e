#pragma once

#include "platform/store.h"

// The save that Main and Dvigateli write through to. The app attaches its store once, before the
// first scene is built; with nothing attached (unit tests of the tables) a property only assigns
// its field and a load reads nothing.
class GameState {
public:
    static void attach(platform::PersistentStore* store) { store_ = store; }
    static platform::PersistentStore* store() { return store_; }

private:
    static inline platform::PersistentStore* store_ = nullptr;
};
