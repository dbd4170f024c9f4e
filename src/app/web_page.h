#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/sqlite_store.h"

namespace app {

// The game as a page runs it: the page calls for each frame when it draws (and stops when the
// tab is hidden), so the game's loop returns to it instead of running on.
struct PageGame {
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::SqliteStore> store;
    platform::ConsoleHooks hooks;
    std::optional<std::string> script;  // the console script to play, a file of the page's own
    uint64_t seed = 1;
};

// Hands the game to the page's frames and returns. Only in a browser.
void playInPage(PageGame game);

}  // namespace app
