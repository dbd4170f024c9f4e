#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

// One stored value: a 32-bit integer, a 32-bit float or a string.
using StoreValue = std::variant<int32_t, float, std::string>;

enum class StoreType { Int, Float, String };

// Why what the player does is not being saved just now, as the player can be told it; None while
// the save is written as it should be.
enum class SaveProblem {
    None,
    DiskFull,     // no space left on the save's disk
    NoAccess,     // the save's folder or file may not be written (read-only, no permission)
    Damaged,      // the save is damaged and could not be set aside
    Link,         // a file of the save is a link somewhere else
    NotAFile,     // the save's name is taken by a folder or another kind of file
    NoFolder,     // there is no folder for a save (no home folder)
    InUse,        // another copy of the game writes the save
    WriteFailed,  // any other failure of the disk
};

// Where a store last found one key, kept by a caller that sets the same key over and over (a
// write-through property), so that the store need not search for it again. Only the store that
// filled it reads it; to any other it is empty.
struct StoreSlotCache {
    uint64_t store = 0;  // the filling store's stamp; 0 for none
    void* slot = nullptr;
};

// Typed key-value store of the save. A typed get of a key held with another type gives the
// caller's default, as a missing key does.
class PersistentStore {
public:
    virtual ~PersistentStore() = default;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual std::optional<StoreValue> value(std::string_view key) const = 0;
    virtual void setValue(std::string_view key, StoreValue value) = 0;
    // The same as setValue; `cache` belongs to this one key and may spare the store its search.
    virtual void setCached(std::string_view key, StoreValue value, StoreSlotCache& /*cache*/) {
        setValue(key, std::move(value));
    }

    // Writes what changed to lasting storage now; a store without any does nothing.
    virtual void flush() {}
    // Called often by the game loop with a monotonic clock in seconds: persists changes that
    // have waited long enough.
    virtual void tick(double /*nowSeconds*/) {}
    // Why changes are not being saved just now; None for a store that needs no lasting storage.
    virtual SaveProblem saveProblem() const { return SaveProblem::None; }
    // The files the store keeps its values in, which nothing else may write over.
    virtual std::vector<std::filesystem::path> ownFiles() const { return {}; }

    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, int32_t v) { setValue(key, StoreValue{v}); }
    void setFloat(std::string_view key, float v) { setValue(key, StoreValue{v}); }
    void setString(std::string_view key, std::string_view v) {
        setValue(key, StoreValue{std::string(v)});
    }
};

StoreType storeTypeOf(const StoreValue& v);
const char* storeTypeName(StoreType t);  // "int", "float", "string"

// Hashes std::string and std::string_view alike, so maps keyed by std::string are searched with
// a string_view without building a string on every get and set.
struct StoreKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

template <class T>
using StoreKeyMap = std::unordered_map<std::string, T, StoreKeyHash, std::equal_to<>>;

// In-memory store for unit tests and as the fallback when no save can be opened.
class MemoryStore : public PersistentStore {
public:
    bool hasKey(std::string_view key) const override;
    std::optional<StoreValue> value(std::string_view key) const override;
    void setValue(std::string_view key, StoreValue value) override;

    size_t size() const { return values_.size(); }
    void clear() { values_.clear(); }

private:
    StoreKeyMap<StoreValue> values_;
};

}  // namespace platform
