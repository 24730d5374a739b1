/*
 * Finds object members by name, turns single JSON values into bool, int64_t, double or text, and
 * words the errors and warnings. The header's Reader calls FindMember for each field, and
 * ReadValue then hands a scalar to the reader for its type together with the member path. A value
 * in none of the accepted forms ends in Fail, which throws, so the readers need no return after
 * it.
 */
#include "Game/Utils/Serialization/JsonFields.h"

#include "engine/Core/Debug.h"
#include "engine/Serialization/JsonText.h"

namespace Game::Utils::Serialization {

namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

// The result points into object, so it must not outlive it. With "MinLevel" and "minLevel" both
// present, the key "minLevel" gets the second, although the first also matches ignoring case.
const JsonFields::Json* JsonFields::FindMember(const Json& object, std::string_view key) {
    auto exact = object.find(std::string(key));
    if (exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoreCase(it.key(), key)) return &it.value();
    return nullptr;
}

void JsonFields::LogUnknownName(const std::string& path, const std::string& name) {
    Engine::Debug::LogWarning("[Config] " + Where(path) + "unknown value \"" + name.substr(0, 64) +
                              "\"; the field keeps its default");
}

void JsonFields::Fail(const std::string& path, const std::string& what, const Json& found) {
    // Never the whole value: it may be huge or deeply nested.
    std::string shown = Engine::JsonText::Preview(found);
    throw JsonReadError(Where(path) + "expected " + what + ", found " + TypeName(found) + " " + shown);
}

// Integers count as true unless zero, but 1.0 and the text "1" are refused.
bool JsonFields::ReadBool(const Json& json, const std::string& path) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number_integer()) return json.get<int64_t>() != 0;
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        std::string_view trimmed = InvariantNumber::Trim(text);
        if (EqualsIgnoreCase(trimmed, "true")) return true;
        if (EqualsIgnoreCase(trimmed, "false")) return false;
    }
    Fail(path, "true or false", json);
}

int64_t JsonFields::ReadInteger(const Json& json, const std::string& path, int64_t min, int64_t max) {
    std::optional<int64_t> value;
    // Tested first because is_number_integer also holds for unsigned values; above the int64_t
    // maximum, value stays empty and Fail follows instead of a wrapped number.
    if (json.is_number_unsigned()) {
        uint64_t u = json.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) value = static_cast<int64_t>(u);
    } else if (json.is_number_integer()) {
        value = json.get<int64_t>();
    } else if (json.is_number_float()) {
        // The 9.2e18 limit lies just under 2^63, which keeps the cast defined.
        double d = json.get<double>();
        // 3.0 is an integer; 3.5 is not, and neither is anything beyond the 64-bit range.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.2e18) value = static_cast<int64_t>(d);
    } else if (json.is_string()) {
        value = InvariantNumber::ParseInt64(json.get_ref<const std::string&>());
    }
    if (!value) Fail(path, "an integer", json);
    // The bounds come from the field's type: 300 for an int8_t field fails here, not in a
    // narrowing cast.
    if (*value < min || *value > max) Fail(path, "an integer in range", json);
    return *value;
}

double JsonFields::ReadFloating(const Json& json, const std::string& path) {
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) {
        if (auto parsed = InvariantNumber::ParseDouble(json.get_ref<const std::string&>())) return *parsed;
    }
    Fail(path, "a number", json);
}

// Null reads as empty text and the number 12 as "12"; booleans, arrays and objects fail.
std::string JsonFields::ReadString(const Json& json, const std::string& path) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_null()) return {};
    if (json.is_number()) return json.dump();
    Fail(path, "a text", json);
}

}  // namespace Game::Utils::Serialization
