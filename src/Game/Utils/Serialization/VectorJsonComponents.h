#pragma once
// The reading and writing rule the vector converters share; only the component count differs.

#include <array>
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "Game/Utils/InvariantNumber.h"
#include "Game/Utils/Serialization/JsonReadError.h"

namespace Game::Utils::Serialization {

class VectorJsonComponents {
public:
    using Json = nlohmann::ordered_json;

    /// The N components from an object (missing members 0) or an array of at least N elements;
    /// zeros for every other form, null included.
    template <size_t N>
    static std::array<float, N> Read(const Json& json) {
        std::array<float, N> out{};
        if (json.is_object()) {
            for (size_t i = 0; i < N; ++i) {
                auto it = json.find(kMembers[i]);
                if (it != json.end()) out[i] = ReadComponent(*it, kMembers[i]);
            }
        } else if (json.is_array() && json.size() >= N) {
            for (size_t i = 0; i < N; ++i) out[i] = ReadComponent(json[i], kMembers[i]);
        }
        return out;
    }

    /// {"x": .., "y": .., ...} with the first N member names.
    template <size_t N>
    static Json Write(const std::array<float, N>& components) {
        Json out = Json::object();
        for (size_t i = 0; i < N; ++i) out[kMembers[i]] = FloatJson(components[i]);
        return out;
    }

    /// A float as JSON through its shortest text, so 0.1f is written as 0.1, not 0.10000000149.
    static Json FloatJson(float value) {
        return Json(InvariantNumber::ParseDouble(InvariantNumber::Format(value)).value_or(0.0));
    }

private:
    static constexpr std::array<const char*, 4> kMembers{"x", "y", "z", "w"};

    static float ReadComponent(const Json& value, const char* name) {
        if (value.is_null()) return 0.0f;
        if (value.is_number()) return value.get<float>();
        if (value.is_string()) {
            if (auto parsed = InvariantNumber::ParseDouble(value.get_ref<const std::string&>()))
                return static_cast<float>(*parsed);
        }
        throw JsonReadError(std::string("vector component ") + name + " is not a number: " + value.dump());
    }
};

}  // namespace Game::Utils::Serialization
