/*
 * Builds the typed reads on the virtual value(), so a store supplies one untyped lookup and
 * inherits the type check and fallback. Nothing is converted: an int 3 read through getFloat gives
 * the fallback, not 3.0. MemoryStore answers that lookup from a hash map.
 */
#include "platform/store.h"

#include <utility>

namespace platform {

int32_t PersistentStore::getInt(std::string_view key, int32_t fallback) const {
    std::optional<StoreValue> v = value(key);
    if (v && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
    return fallback;
}

float PersistentStore::getFloat(std::string_view key, float fallback) const {
    std::optional<StoreValue> v = value(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return fallback;
}

std::string PersistentStore::getString(std::string_view key, std::string_view fallback) const {
    std::optional<StoreValue> v = value(key);
    // The optional is a local, so its string can be moved out instead of copied again.
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(std::move(*v));
    return std::string(fallback);
}

StoreType storeTypeOf(const StoreValue& v) {
    // Cases follow the order of the alternatives in StoreValue; reordering that variant means
    // renumbering them.
    switch (v.index()) {
        case 0:
            return StoreType::Int;
        case 1:
            return StoreType::Float;
        default:
            return StoreType::String;
    }
}

const char* storeTypeName(StoreType t) {
    switch (t) {
        case StoreType::Int:
            return "int";
        case StoreType::Float:
            return "float";
        default:
            return "string";
    }
}

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<StoreValue> MemoryStore::value(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::setValue(std::string_view key, StoreValue value) {
    // Searching by view first builds a std::string key only for a new entry. Overwriting may
    // change the entry's type.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace platform
