#pragma once
// JSON form of a 3-component vector: written as {x, y, z} members in that order; read from an
// object with "x", "y" and "z" (a missing member counts as 0) or from an array of at least 3 numbers
// (further elements ignored). Null and every other form read as the zero vector.

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Math/Vector3.h"

namespace Game::Utils::Serialization {

class Vector3JsonConverter {
public:
    template <class T>
    static constexpr bool CanConvert = std::is_same_v<T, Engine::Vector3>;

    static nlohmann::ordered_json WriteJson(const Engine::Vector3& value);
    /// Throws JsonReadError for a member or element that is not a number.
    static Engine::Vector3 ReadJson(const nlohmann::ordered_json& json);
};

}  // namespace Game::Utils::Serialization
