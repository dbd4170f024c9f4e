// The save file as arbitrary bytes: whatever save.db (and its -wal journal) holds, opening the
// store gives a usable store, the game state loads from it, a value set afterwards is saved, and
// the next open finds it there with nothing more set aside.
//
// The input is the file, or, when it holds the separator below, the file followed by its -wal
// journal, so that a journal to replay is reached too.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/sqlite_store.h"
#include "state/game_state.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "work_dir.h"

namespace fs = std::filesystem;
using platform::SqliteStore;

namespace {

constexpr std::string_view kWalSeparator = "\n--wal--\n";

const fs::path& workDir() { return fuzz::workDir("save"); }

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

size_t brokenCopies() {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(workDir()))
        n += e.path().filename().string().find(".broken-") != std::string::npos;
    return n;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "save fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path file = workDir() / "save.db";
    for (const auto& e : fs::directory_iterator(workDir())) fs::remove_all(e.path());

    const size_t cut = input.find(kWalSeparator);
    writeFile(file, input.substr(0, cut));
    if (cut != std::string_view::npos) {
        writeFile(fs::path(file.string() + "-wal"), input.substr(cut + kWalSeparator.size()));
    }

    {
        SqliteStore store(file);
        if (!store.persistent()) fail("a save in a writable folder is not written");
        // The game's own load over whatever the store kept.
        Main::resetToDefaults();
        Dvigateli::resetToDefaults();
        GameState::attach(&store);
        Main::load();
        Dvigateli::load();
        Main::Money = Main::money + 1;
        GameState::attach(nullptr);
        store.setString("fuzz.marker", "сохранено");
        if (!store.close()) fail("the store could not save");
    }
    const size_t setAside = brokenCopies();
    {
        SqliteStore again(file);
        if (again.getString("fuzz.marker") != "сохранено") fail("the marker was not saved");
        if (brokenCopies() != setAside) fail("the store's own save was set aside");
    }
    Main::resetToDefaults();
    Dvigateli::resetToDefaults();
    return 0;
}
