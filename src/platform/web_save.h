#pragma once

#include <filesystem>
#include <memory>

#include "platform/sqlite_store.h"

namespace platform {

// The save in a browser: the same SQLite file, in a folder the page keeps in the browser's
// storage (IndexedDB). The files live in memory while the game runs; each write of the store
// (its one-second write-behind, a scene switch, going to the background, the end) asks the page
// to copy them to lasting storage. The page says on screen when the browser refuses to keep
// them, and the game plays on from memory.
class BrowserSave : public SqliteStore {
public:
    using SqliteStore::SqliteStore;
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);

    void flush() override;
    void tick(double nowSeconds) override;
};

// Asks the page to copy the save's folder to the browser's storage; requests made while one
// copy is under way are served by one more after it. Does nothing outside a browser.
void persistBrowserSave();

}  // namespace platform
