/*
 * Keeps typed values in one process-wide map and mirrors them to a JSON file. Open fills the map
 * from the file, getters and setters then touch only memory, and Save turns the map back into
 * JSON. Setters and deletes raise a dirty flag, which Flush tests and a successful Save clears.
 * The writable flag is lowered when Open meets a file it can neither use nor move away, and Save
 * then refuses to write. Call Open before the first set, because it empties the map.
 */
#include "engine/Core/PlayerPrefs.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Core/AtomicFile.h"
#include "engine/Core/Debug.h"
#include "engine/Serialization/JsonText.h"

namespace Engine {

namespace {

using Value = std::variant<int32_t, float, std::string>;

// File layout: one object per type, so a float that happens to be whole stays a float.
constexpr int kFormatVersion = 1;
// These names are the on-disk keys that Serialize writes and LoadSections looks up; renaming one
// makes existing files lose that section on load.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

struct PrefsState {
    // The transparent comparator lets find and contains take a string_view without building a
    // std::string.
    std::map<std::string, Value, std::less<>> values;
    std::filesystem::path file;
    bool dirty = false;
    // False when the file exists but could neither be read nor set aside: never overwrite it.
    bool writable = true;
};

// Built on first call, so it is usable even from another file's static initialisers.
PrefsState& State() {
    static PrefsState state;
    return state;
}

// Null both for a missing key and for a key holding another type, which is how the getters fall
// back to their default. The pointer aims into the map, so copy the value before the entry
// changes.
template <class T>
const T* Find(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    return it != values.end() ? std::get_if<T>(&it->second) : nullptr;
}

void Set(std::string_view key, Value value) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        // Writing an equal value leaves the store clean. Variants compare by type first, so float
        // 1 over int 1 counts as a change; NaN never equals itself, so setting it again marks the
        // store dirty.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    State().dirty = true;
}

// JSON has no NaN or infinities; write them as text and accept that text back.
nlohmann::json FloatToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// Whole numbers are accepted too, so a hand-edited 3 in the float section loads as 3.0.
std::optional<float> FloatFromJson(const nlohmann::json& j) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::nanf("");
        if (s == "Infinity") return INFINITY;
        if (s == "-Infinity") return -INFINITY;
    }
    return std::nullopt;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
// gets its own range check. 2147483647 loads, while 2147483648 and 3.0 give nullopt.
std::optional<int32_t> IntFromJson(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(u);
    } else if (j.is_number_integer()) {
        auto i = j.get<int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

std::string Serialize() {
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : State().values) {
        if (const auto* i = std::get_if<int32_t>(&value)) ints[key] = *i;
        if (const auto* f = std::get_if<float>(&value)) floats[key] = FloatToJson(*f);
        if (const auto* s = std::get_if<std::string>(&value)) strings[key] = *s;
    }
    // The section objects are moved in, so they must not be used after this.
    nlohmann::json root = {{"version", kFormatVersion},
                           {kIntSection, std::move(ints)},
                           {kFloatSection, std::move(floats)},
                           {kStringSection, std::move(strings)}};
    // Invalid UTF-8 in a stored string must not make saving throw.
    return root.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Reads the sections into the store; entries of the wrong type are dropped with a warning.
void LoadSections(const nlohmann::json& root, const std::filesystem::path& file) {
    // Filling the map directly instead of through Set keeps the dirty flag down: a fresh load has
    // nothing to save. Dropped entries therefore stay in the file until the next Save rewrites it.
    auto& values = State().values;
    auto warn = [&](const std::string& what) {
        Debug::LogWarning("[PlayerPrefs] " + file.string() + ": ignored " + what);
    };
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = root.find(name);
        // A missing section is normal and passes without a warning.
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            warn(std::string("section \"") + name + "\" (not an object)");
            return nullptr;
        }
        return &*it;
    };
    // Sections load in the order int, float, string, so a key present in several keeps the last
    // one's value and type.
    if (const auto* ints = section(kIntSection)) {
        for (const auto& [key, v] : ints->items()) {
            if (auto i = IntFromJson(v))
                values[key] = *i;
            else
                warn("int \"" + key + "\"");
        }
    }
    if (const auto* floats = section(kFloatSection)) {
        for (const auto& [key, v] : floats->items()) {
            if (auto f = FloatFromJson(v))
                values[key] = *f;
            else
                warn("float \"" + key + "\"");
        }
    }
    if (const auto* strings = section(kStringSection)) {
        for (const auto& [key, v] : strings->items()) {
            if (v.is_string())
                values[key] = v.get<std::string>();
            else
                warn("string \"" + key + "\"");
        }
    }
}

// Moves a damaged file out of the way under the first free "<file>.corrupt-<n>".
void SetAside(const std::filesystem::path& file, const std::string& reason) {
    std::error_code ec;
    if (auto aside = AtomicFile::SetAside(file, ec)) {
        Debug::LogError("[PlayerPrefs] damaged preferences file " + file.string() + " (" + reason +
                        ") moved to " + aside->string() + "; starting with defaults");
        // writable stays true here: the path is free again, so the next Save can create a new
        // file.
        return;
    }
    State().writable = false;
    Debug::LogError("[PlayerPrefs] damaged preferences file " + file.string() + " (" + reason +
                    ") could not be set aside" + (ec ? " (" + ec.message() + ")" : std::string()) +
                    "; preferences stay in memory this run");
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& filePath) {
    PrefsState& s = State();
    // Must come before the state is replaced, since Save reads the old path, values and writable
    // flag.
    if (!s.file.empty() && s.dirty) Save();
    s.values.clear();
    s.dirty = false;
    s.writable = true;
    s.file = filePath;
    if (filePath.empty()) return;

    std::error_code ec;
    const std::filesystem::path tmp = AtomicFile::TempPath(filePath);
    if (std::filesystem::exists(tmp, ec)) {
        // A save that never reached its rename: the real file still holds the last good contents.
        std::filesystem::remove(tmp, ec);
        Debug::LogWarning("[PlayerPrefs] discarded unfinished save " + tmp.string());
    }

    auto status = std::filesystem::status(filePath, ec);
    // Tested before ec because a library may also report a missing file through ec. No file simply
    // means an empty, writable store.
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (ec) {
        // The file may be intact, so it is neither renamed nor overwritten.
        s.writable = false;
        Debug::LogError("[PlayerPrefs] cannot inspect " + filePath.string() + ": " + ec.message() +
                        "; preferences stay in memory this run");
        return;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        SetAside(filePath, "not a regular file");
        return;
    }

    // Binary mode keeps the bytes as written, without newline translation.
    std::ifstream in(filePath, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        SetAside(filePath, "unreadable");
        return;
    }
    std::optional<nlohmann::json> parsed = JsonText::Parse(text);
    nlohmann::json root = parsed ? std::move(*parsed) : nlohmann::json();
    // Still valid after the move above: an optional whose content was moved out keeps its
    // has-value state.
    if (!parsed) {
        SetAside(filePath, "not valid JSON");
        return;
    }
    if (!root.is_object()) {
        SetAside(filePath, "not a JSON object");
        return;
    }
    LoadSections(root, filePath);
}

const std::filesystem::path& PlayerPrefs::filePath() {
    return State().file;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    // The value is read as stored, with no conversion: a key set to float 2.0 returns defaultValue
    // here.
    const auto* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Find<std::string>(key);
    // Returns a copy, so the result survives later changes to the store.
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // The explicit std::string is needed because a string_view does not convert to the variant
    // implicitly.
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    // True for a key of whichever type, so a getter of another type can still return its default.
    return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    // Reached only when something was erased, so deleting an unknown key causes no write.
    State().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

// Writes even when nothing changed; Flush is the variant that skips a clean store.
bool PlayerPrefs::Save() {
    PrefsState& s = State();
    if (s.file.empty()) return true;
    if (!s.writable) return false;
    std::string error = AtomicFile::Write(s.file, Serialize());
    // An empty string means success. On failure dirty stays set, so a later Flush tries again.
    if (!error.empty()) {
        Debug::LogError("[PlayerPrefs] save failed, previous file kept: " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

bool PlayerPrefs::Flush() {
    return HasUnsavedChanges() ? Save() : true;
}

bool PlayerPrefs::HasUnsavedChanges() {
    const PrefsState& s = State();
    // With no file the dirty flag may be set, yet there is nowhere to write, so this reports
    // false.
    return s.dirty && !s.file.empty();
}

void PlayerPrefs::Reset() {
    // Also makes the store writable again after a failed Open.
    State() = PrefsState{};
}

}  // namespace Engine
