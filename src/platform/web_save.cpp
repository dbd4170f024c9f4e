#include "platform/web_save.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

std::unique_ptr<SqliteStore> BrowserSave::open(const std::filesystem::path& file) {
    return std::make_unique<BrowserSave>(file);
}

// A write happened when the changes waiting before the call are all written after it (no
// change is made during a flush or a tick).
void BrowserSave::flush() {
    const size_t waiting = pendingCount();
    SqliteStore::flush();
    if (waiting > 0 && pendingCount() == 0) persistBrowserSave();
}

void BrowserSave::tick(double nowSeconds) {
    const size_t waiting = pendingCount();
    SqliteStore::tick(nowSeconds);
    if (waiting > 0 && pendingCount() == 0) persistBrowserSave();
}

void persistBrowserSave() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.reysPersist) Module.reysPersist();
    });
#endif
}

}  // namespace platform
