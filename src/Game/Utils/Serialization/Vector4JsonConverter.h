#pragma once
// JSON form of a 4-component vector: written as {x, y, z, w} members in that order; read from an
// object with "x", "y", "z" and "w" (a missing member counts as 0) or from an array of at least 4 numbers
// (further elements ignored). Null and every other form read as the zero vector.

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Math/Vector4.h"

namespace Game::Utils::Serialization {

class Vector4JsonConverter {
public:
    template <class T>
    static constexpr bool CanConvert = std::is_same_v<T, Engine::Vector4>;

    static nlohmann::ordered_json WriteJson(const Engine::Vector4& value);
    /// Throws JsonReadError for a member or element that is not a number.
    static Engine::Vector4 ReadJson(const nlohmann::ordered_json& json);
};

}  // namespace Game::Utils::Serialization
