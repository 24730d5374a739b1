#pragma once
// Reads and writes configuration records as JSON by their field names. A record lists its fields
// once, in a static member template used for reading and writing alike:
//
//     static void Fields(auto& self, auto& v) {
//         v("enabled", self.enabled);
//         v("minLevel", self.minLevel);
//     }
//
// Reading follows the rules the configuration texts were written for: a member is matched to a
// field by exact name first and otherwise ignoring case; members without a field are ignored; a
// field without a member keeps its default. A value of the wrong type throws JsonReadError naming
// the member path, so the caller can keep its fallback for the whole record. Numbers are read and
// written locale-independently; text holding a number is accepted where a number is expected.
//
// Field types: bool, integers, float, double, std::string, enumerations (numbers, or names through
// EnumNames), std::vector, std::optional and std::shared_ptr (null = none), records with Fields,
// SerializableDictionary (a JSON object, member order kept), Engine::Vector2/3/4 and Engine::AnimationCurve
// (through their converters) and raw JSON.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Utils/InvariantNumber.h"
#include "Game/Utils/SerializableDictionary.h"
#include "Game/Utils/Serialization/AnimationCurveJsonConverter.h"
#include "Game/Utils/Serialization/EnumNames.h"
#include "Game/Utils/Serialization/JsonReadError.h"
#include "Game/Utils/Serialization/Vector2JsonConverter.h"
#include "Game/Utils/Serialization/Vector3JsonConverter.h"
#include "Game/Utils/Serialization/Vector4JsonConverter.h"
#include "Game/Utils/Serialization/VectorJsonComponents.h"

namespace Game::Utils::Serialization {

namespace Detail {
struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V>
struct IsDictionary<SerializableDictionary<K, V>> : std::true_type {};
}  // namespace Detail

/// A type that lists its fields through a static Fields(self, visitor).
template <class T>
concept FieldRecord = requires(T& record, Detail::FieldProbe& probe) {
    T::Fields(record, probe);
};

class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    /// Fills record from a JSON object (see the file comment). Throws JsonReadError when the text
    /// does not fit; the record may then be partly filled, so read into a scratch copy.
    template <FieldRecord T>
    static void Read(const Json& json, T& record, const std::string& path = {}) {
        if (!json.is_object())
            throw JsonReadError(Where(path) + "expected an object, found " + TypeName(json));
        Reader reader{json, path};
        T::Fields(record, reader);
    }

    /// The record as a JSON object with its fields in declaration order.
    template <FieldRecord T>
    static Json Write(const T& record) {
        Writer writer;
        T::Fields(record, writer);
        return std::move(writer.out);
    }

    template <class T>
    static void ReadValue(const Json& json, T& out, const std::string& path);
    template <class T>
    static Json WriteValue(const T& value);

    /// The member named key, exact match first, otherwise the first whose name matches ignoring
    /// case; null when there is none.
    static const Json* FindMember(const Json& object, std::string_view key);

    static std::string Where(const std::string& path) {
        return path.empty() ? std::string() : "'" + path + "': ";
    }
    static std::string TypeName(const Json& json) { return json.type_name(); }
    static std::string Child(const std::string& path, std::string_view name) {
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }

private:
    struct Reader {
        const Json& json;
        const std::string& path;
        template <class T>
        void operator()(const char* name, T& field) {
            if (const Json* member = FindMember(json, name)) ReadValue(*member, field, Child(path, name));
        }
    };
    struct Writer {
        Json out = Json::object();
        template <class T>
        void operator()(const char* name, const T& field) {
            out[name] = WriteValue(field);
        }
    };

    /// Logs an enumeration name the reader does not know (the field keeps its value).
    static void LogUnknownName(const std::string& path, const std::string& name);
    [[noreturn]] static void Fail(const std::string& path, const std::string& what, const Json& found);
    static bool ReadBool(const Json& json, const std::string& path);
    static int64_t ReadInteger(const Json& json, const std::string& path, int64_t min, int64_t max);
    static double ReadFloating(const Json& json, const std::string& path);
    static std::string ReadString(const Json& json, const std::string& path);

    template <class K>
    static K ParseKey(const std::string& text, const std::string& path);
    template <class K>
    static std::string KeyText(const K& key);
};

template <class T>
void JsonFields::ReadValue(const Json& json, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(json, path);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (json.is_string()) {
            auto parsed = EnumText::Parse<T>(json.get_ref<const std::string&>());
            if (!parsed) {
                // A mode switch named by a newer campaign should not cost the record's other fields.
                if constexpr (UnknownNameKeepsDefault<T>) {
                    LogUnknownName(path, json.get_ref<const std::string&>());
                    return;
                }
                Fail(path, "an enumeration value", json);
            }
            out = *parsed;
        } else {
            out = static_cast<T>(static_cast<U>(
                ReadInteger(json, path, std::numeric_limits<U>::min(), std::numeric_limits<U>::max())));
        }
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= sizeof(int64_t) && std::is_signed_v<T>, "signed integer fields only");
        out = static_cast<T>(
            ReadInteger(json, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        double value = ReadFloating(json, path);
        if constexpr (std::is_same_v<T, float>) {
            if (std::abs(value) > std::numeric_limits<float>::max())
                Fail(path, "a single-precision number", json);
        }
        out = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = ReadString(json, path);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = json;
    } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
        out = Vector2JsonConverter::ReadJson(json);
    } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
        out = Vector3JsonConverter::ReadJson(json);
    } else if constexpr (std::is_same_v<T, Engine::Vector4>) {
        out = Vector4JsonConverter::ReadJson(json);
    } else if constexpr (std::is_same_v<T, Engine::AnimationCurve>) {
        out = AnimationCurveJsonConverter::ReadJson(json, path);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            if (!out) out.emplace();
            ReadValue(json, *out, path);
        }
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            auto value = std::make_shared<typename T::element_type>();
            ReadValue(json, *value, path);
            out = std::move(value);
        }
    } else if constexpr (Detail::IsVector<T>::value) {
        out.clear();
        if (json.is_null()) return;
        if (!json.is_array()) Fail(path, "an array", json);
        out.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            ReadValue(json[i], out[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (Detail::IsDictionary<T>::value) {
        using K = std::remove_cvref_t<decltype(out.begin()->first)>;
        using V = std::remove_cvref_t<decltype(out.begin()->second)>;
        out.Clear();
        if (json.is_null()) return;
        if (!json.is_object()) Fail(path, "an object", json);
        for (auto it = json.begin(); it != json.end(); ++it) {
            std::string childPath = Child(path, it.key());
            V value{};
            ReadValue(it.value(), value, childPath);
            out.Set(ParseKey<K>(it.key(), childPath), std::move(value));
        }
    } else if constexpr (FieldRecord<T>) {
        // A record given as null keeps its defaults; records the game treats as absent are optional.
        if (json.is_null()) return;
        Read(json, out, path);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

template <class T>
JsonFields::Json JsonFields::WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, Json>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return VectorJsonComponents::FloatJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
        return Vector2JsonConverter::WriteJson(value);
    } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
        return Vector3JsonConverter::WriteJson(value);
    } else if constexpr (std::is_same_v<T, Engine::Vector4>) {
        return Vector4JsonConverter::WriteJson(value);
    } else if constexpr (std::is_same_v<T, Engine::AnimationCurve>) {
        return AnimationCurveJsonConverter::WriteJson(value);
    } else if constexpr (Detail::IsOptional<T>::value || Detail::IsSharedPtr<T>::value) {
        return value ? WriteValue(*value) : Json(nullptr);
    } else if constexpr (Detail::IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(WriteValue(element));
        return out;
    } else if constexpr (Detail::IsDictionary<T>::value) {
        Json out = Json::object();
        for (const auto& [key, element] : value) out[KeyText(key)] = WriteValue(element);
        return out;
    } else if constexpr (FieldRecord<T>) {
        return Write(value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

template <class K>
K JsonFields::ParseKey(const std::string& text, const std::string& path) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        auto parsed = EnumText::Parse<K>(text);
        if (!parsed) throw JsonReadError(Where(path) + "'" + text + "' is not a valid key");
        return *parsed;
    } else if constexpr (std::is_integral_v<K>) {
        auto parsed = InvariantNumber::ParseInt64(text);
        if (!parsed || *parsed < std::numeric_limits<K>::min() || *parsed > std::numeric_limits<K>::max())
            throw JsonReadError(Where(path) + "'" + text + "' is not a valid integer key");
        return static_cast<K>(*parsed);
    } else {
        static_assert(sizeof(K) == 0, "dictionary keys are text, integers or enumerations");
    }
}

template <class K>
std::string JsonFields::KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return EnumText::ToString(key);
    } else {
        return InvariantNumber::Format(static_cast<int64_t>(key));
    }
}

}  // namespace Game::Utils::Serialization
