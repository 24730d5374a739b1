#pragma once
// JSON form of a 2-component vector: written as {x, y} members in that order; read from an
// object with "x" and "y" (a missing member counts as 0) or from an array of at least 2 numbers
// (further elements ignored). Null and every other form read as the zero vector.

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Math/Vector2.h"

namespace Game::Utils::Serialization {

class Vector2JsonConverter {
public:
    template <class T>
    static constexpr bool CanConvert = std::is_same_v<T, Engine::Vector2>;

    static nlohmann::ordered_json WriteJson(const Engine::Vector2& value);
    /// Throws JsonReadError for a member or element that is not a number.
    static Engine::Vector2 ReadJson(const nlohmann::ordered_json& json);
};

}  // namespace Game::Utils::Serialization
