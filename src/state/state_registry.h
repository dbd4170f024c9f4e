#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store.h"
#include "state/property.h"

// Every static field of Main and Dvigateli by its exact name, for the automation console's
// `state` and `set` and for `--pref KEY=VALUE`.
namespace registry {

enum class FieldKind {
    Stored,     // set writes the field and the store; the load reads it back
    NotLoaded,  // set writes the field and the store; the load skips it (contrGruz)
    FieldOnly,  // set writes the field only (score)
    Constant,   // no setter
};

enum class SetResult { Ok, UnknownName, NoSetter, BadValue };

struct StateField {
    using Reader = std::variant<const ReadOnly<int32_t>*, const ReadOnly<float>*,
                                const ReadOnly<std::string>*>;
    using Writer =
        std::variant<std::monostate, Property<int32_t>*, Property<float>*, Property<std::string>*>;

    std::string_view owner;  // "Main" or "Dvigateli"
    std::string_view name;   // the field's name, which is also its storage key
    platform::StoreType type;
    FieldKind kind;
    Reader read;
    Writer write;  // monostate for constants

    bool hasSetter() const { return kind != FieldKind::Constant; }
    platform::StoreValue value() const;
    // Parses the text for the field's type and assigns it through the property.
    SetResult set(std::string_view text) const;
};

// All fields: Main's in declaration order, then Dvigateli's.
std::span<const StateField> fields();
const StateField* find(std::string_view name);

std::optional<platform::StoreType> fieldType(std::string_view name);
std::optional<platform::StoreValue> value(std::string_view name);
SetResult set(std::string_view name, std::string_view text);

// Text to a value of the given type: int is decimal with an optional sign and must fit in int32;
// float is a decimal or exponent form that must be finite; a string is taken as is. The whole
// text must be the number, with no spaces around it.
std::optional<platform::StoreValue> parseValue(platform::StoreType type, std::string_view text);

}  // namespace registry
