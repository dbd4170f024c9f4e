#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/store.h"
#include "state/game_state.h"

// The face of a state field that can only be read: the game's constants (prices, trailer
// capacities) and the read side of every Property. It converts to the field's value, so
// `Main::PriceCar5` reads like the field `Main::priceCar5`.
template <class T>
class ReadOnly {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::string>,
                  "the store holds int32, float and string values only");

public:
    constexpr ReadOnly(const T* field, std::string_view key) : field_(field), key_(key) {}
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    operator const T&() const { return *field_; }
    const T& get() const { return *field_; }
    // The field's name, which is also its storage key.
    std::string_view key() const { return key_; }

    // Ownership flags and fuel kinds are compared with literals: `Main::ActiveCar5 == "true"`.
    bool operator==(std::string_view text) const requires std::is_same_v<T, std::string> {
        return *field_ == text;
    }

private:
    const T* field_;
    std::string_view key_;
};

enum class StoreWrite { Always, Never };

// A write-through property: assigning it sets the field and at once writes the new value to the
// attached store under the field's name, on every call, changed or not. Nothing is validated.
//   Main::Money = Main::money - price;
template <class T>
class Property : public ReadOnly<T> {
public:
    constexpr Property(T* field, std::string_view key, StoreWrite write = StoreWrite::Always)
        : ReadOnly<T>(field, key), field_(field), write_(write) {}

    Property& operator=(const T& value) {
        *field_ = value;
        if (write_ == StoreWrite::Always) {
            if (platform::PersistentStore* store = GameState::store()) writeTo(*store);
        }
        return *this;
    }
    // `Main::Cost = Main::Money` copies the value, never the binding.
    Property& operator=(const Property& other) { return *this = other.get(); }

private:
    void writeTo(platform::PersistentStore& store) {
        store.setCached(this->key(), platform::StoreValue{*field_}, cache_);
    }

    T* field_;
    StoreWrite write_;
    platform::StoreSlotCache cache_;  // where the store keeps this key
};

// The load of one field: when the store holds the key, its value is read with the field's type
// and assigned to the field directly (not through the property, so nothing is written back).
// A key held with another type gives the current value back, so the field keeps it.
inline void loadStored(const platform::PersistentStore& store, std::string_view key,
                       int32_t& field) {
    if (store.hasKey(key)) field = store.getInt(key, field);
}
inline void loadStored(const platform::PersistentStore& store, std::string_view key, float& field) {
    if (store.hasKey(key)) field = store.getFloat(key, field);
}
inline void loadStored(const platform::PersistentStore& store, std::string_view key,
                       std::string& field) {
    if (store.hasKey(key)) field = store.getString(key, field);
}
