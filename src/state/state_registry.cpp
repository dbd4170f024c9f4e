/*
 * Builds one table from the field rows of Main and Dvigateli and reads or sets a field by its
 * name. The rows are the ones that declare the fields, so a new row appears here without an edit.
 * A name goes through a map, built on first use, to its entry. A set then checks for a setter,
 * parses the text by the entry's type and assigns through the property, which updates the field
 * and, unless told never to, the attached store.
 */
#include "state/state_registry.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "state/main_state.h"
#include "state/powertrain_state.h"

namespace registry {
namespace {

template <class T>
constexpr platform::StoreType storeTypeFor() {
    if constexpr (std::is_same_v<T, int32_t>) {
        return platform::StoreType::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return platform::StoreType::Float;
    } else {
        // Only std::string gets here, because ReadOnly's static_assert admits just the three
        // types; a fourth would need its own branch.
        return platform::StoreType::String;
    }
}

template <class T>
StateField entry(std::string_view owner, FieldKind kind, const ReadOnly<T>& constant) {
    return {owner, constant.key(), storeTypeFor<T>(), kind, &constant, std::monostate{}};
}

// A Property matches this overload exactly, while a plain ReadOnly can only take the one above and
// gets no writer. Both keep addresses, so the properties must outlive the table.
template <class T>
StateField entry(std::string_view owner, FieldKind kind, Property<T>& property) {
    return {owner,
            property.key(),
            storeTypeFor<T>(),
            kind,
            static_cast<const ReadOnly<T>*>(&property),
            &property};
}

// clang-format off
const StateField kFields[] = {
#define STATE_FIELD(type, field, property, initial, kind) \
    entry("Main", FieldKind::kind, Main::property),
#include "state/main_fields.h"
#include "state/ledger_fields.h"
#undef STATE_FIELD
#define STATE_FIELD(type, field, property, initial, kind) \
    entry("Dvigateli", FieldKind::kind, Dvigateli::property),
#include "state/powertrain_fields.h"
#undef STATE_FIELD
};
// clang-format on

const std::unordered_map<std::string_view, const StateField*>& byName() {
    static const auto index = [] {
        std::unordered_map<std::string_view, const StateField*> map;
        // emplace keeps the first entry of a repeated name, so a field of Main would hide one of
        // Dvigateli.
        for (const StateField& f : kFields) map.emplace(f.name, &f);
        return map;
    }();
    return index;
}

std::optional<int32_t> parseInt(std::string_view text) {
    // from_chars takes a minus but no plus; a plus followed by another sign is no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-7" would lose its plus and be read as -7.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // "12km" stops before the end, "2147483648" is out of range and empty text holds no number:
    // all three give nullopt.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return v;
}

std::optional<float> parseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    float v = 0;
    const char* end = text.data() + text.size();
    // from_chars reads "inf" and "nan" without an error, so only the finite check refuses them.
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // A NaN or an infinity in the state would poison every sum it reaches.
    if (ec != std::errc{} || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

platform::StoreValue StateField::value() const {
    return std::visit([](const auto* p) { return platform::StoreValue{p->get()}; }, read);
}

SetResult StateField::set(std::string_view text) const {
    if (!hasSetter()) return SetResult::NoSetter;
    std::optional<platform::StoreValue> parsed = parseValue(type, text);
    if (!parsed) return SetResult::BadValue;
    std::visit(
        [&](auto property) {
            // The monostate alternative has nothing to assign to. For the others std::get matches,
            // since entry() derives both the type and the writer from one T.
            if constexpr (std::is_pointer_v<decltype(property)>) {
                using T = std::remove_cvref_t<decltype(property->get())>;
                *property = std::get<T>(*parsed);
            }
        },
        write);
    return SetResult::Ok;
}

std::span<const StateField> fields() { return kFields; }

const StateField* find(std::string_view name) {
    const auto& index = byName();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

std::optional<platform::StoreType> fieldType(std::string_view name) {
    const StateField* f = find(name);
    if (f == nullptr) return std::nullopt;
    return f->type;
}

std::optional<platform::StoreValue> value(std::string_view name) {
    const StateField* f = find(name);
    if (f == nullptr) return std::nullopt;
    return f->value();
}

SetResult set(std::string_view name, std::string_view text) {
    const StateField* f = find(name);
    if (f == nullptr) return SetResult::UnknownName;
    return f->set(text);
}

std::optional<platform::StoreValue> parseValue(platform::StoreType type, std::string_view text) {
    // Built in place: the value is never moved from a temporary variant.
    std::optional<platform::StoreValue> parsed;
    switch (type) {
        case platform::StoreType::Int:
            if (auto v = parseInt(text)) parsed.emplace(std::in_place_type<int32_t>, *v);
            break;
        case platform::StoreType::Float:
            if (auto v = parseFloat(text)) parsed.emplace(std::in_place_type<float>, *v);
            break;
        case platform::StoreType::String:
            // Any text is a valid string, even an empty one, so only numbers can leave the result
            // empty.
            parsed.emplace(std::in_place_type<std::string>, text);
            break;
    }
    return parsed;
}

}  // namespace registry
