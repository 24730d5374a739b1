/*
 * Carries a two-component vector to and from JSON by way of a fixed-size float array, leaving
 * member names and accepted forms to the shared component code.
 */
#include "Game/Utils/Serialization/Vector2JsonConverter.h"

#include "Game/Utils/Serialization/VectorJsonComponents.h"

namespace Game::Utils::Serialization {

nlohmann::ordered_json Vector2JsonConverter::WriteJson(const Engine::Vector2& v) {
    return VectorJsonComponents::Write<2>({v.x, v.y});
}

Engine::Vector2 Vector2JsonConverter::ReadJson(const nlohmann::ordered_json& json) {
    auto c = VectorJsonComponents::Read<2>(json);
    return {c[0], c[1]};
}

}  // namespace Game::Utils::Serialization
