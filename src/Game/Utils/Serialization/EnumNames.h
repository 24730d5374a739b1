#pragma once
// Names of an enumeration's values for JSON texts. Configurations write enumeration values as
// numbers, but dictionary keys name them ("City", or "City, Sea" for a set of flags), and readers
// accept a name wherever a number is expected, as the platform's JSON reader did.
//
// Specialise EnumNames<E> next to the enumeration with
//     static constexpr bool isFlags = ...;
//     static constexpr std::array<std::pair<E, std::string_view>, N> values{...};
// An enumeration without a specialisation is read and written as a number only. Adding
//     static constexpr bool unknownNameKeepsDefault = true;
// makes an unknown name keep the field's default instead of failing the record.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Game/Utils/InvariantNumber.h"

namespace Game::Utils::Serialization {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
    EnumNames<E>::isFlags;
};

/// An enumeration whose EnumNames sets unknownNameKeepsDefault: an unknown name leaves the field
/// at its value (logged) instead of failing the whole record.
template <class E>
concept UnknownNameKeepsDefault = NamedEnum<E> && requires {
    requires EnumNames<E>::unknownNameKeepsDefault;
};

class EnumText {
public:
    /// The value's name; for flags the names of its bits joined by ", "; the decimal number when
    /// no name fits.
    template <class E>
    static std::string ToString(E value) {
        using U = std::underlying_type_t<E>;
        if constexpr (NamedEnum<E>) {
            for (const auto& [v, name] : EnumNames<E>::values)
                if (v == value) return std::string(name);
            if constexpr (EnumNames<E>::isFlags) {
                U rest = static_cast<U>(value);
                std::string text;
                for (const auto& [v, name] : EnumNames<E>::values) {
                    U bits = static_cast<U>(v);
                    if (bits != 0 && (rest & bits) == bits) {
                        if (!text.empty()) text += ", ";
                        text += name;
                        rest = static_cast<U>(rest & ~bits);
                    }
                }
                if (rest == 0 && !text.empty()) return text;
            }
        }
        return InvariantNumber::Format(static_cast<int64_t>(static_cast<U>(value)));
    }

    /// A value from its name (case ignored when no exact match), a flag list "A, B", or a decimal
    /// number; nothing when the text names no value.
    template <class E>
    static std::optional<E> Parse(std::string_view text) {
        using U = std::underlying_type_t<E>;
        text = InvariantNumber::Trim(text);
        if (auto number = InvariantNumber::ParseInt64(text)) return static_cast<E>(static_cast<U>(*number));
        if constexpr (NamedEnum<E>) {
            if (auto single = ParseName<E>(text)) return single;
            if constexpr (EnumNames<E>::isFlags) {
                U combined = 0;
                bool any = false;
                while (!text.empty()) {
                    size_t comma = text.find(',');
                    std::string_view part = InvariantNumber::Trim(text.substr(0, comma));
                    auto bit = ParseName<E>(part);
                    if (!bit) return std::nullopt;
                    combined = static_cast<U>(combined | static_cast<U>(*bit));
                    any = true;
                    if (comma == std::string_view::npos) break;
                    text.remove_prefix(comma + 1);
                }
                if (any) return static_cast<E>(combined);
            }
        }
        return std::nullopt;
    }

private:
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
    }
    template <class E>
    static std::optional<E> ParseName(std::string_view text) {
        for (const auto& [v, name] : EnumNames<E>::values)
            if (name == text) return v;
        for (const auto& [v, name] : EnumNames<E>::values)
            if (EqualsIgnoreCase(name, text)) return v;
        return std::nullopt;
    }
};

}  // namespace Game::Utils::Serialization
