/*
 * Carries a four-component vector to and from JSON through a float array; the order x, y, z, w
 * must match on both sides to round-trip.
 */
#include "Game/Utils/Serialization/Vector4JsonConverter.h"

#include "Game/Utils/Serialization/VectorJsonComponents.h"

namespace Game::Utils::Serialization {

nlohmann::ordered_json Vector4JsonConverter::WriteJson(const Engine::Vector4& v) {
    return VectorJsonComponents::Write<4>({v.x, v.y, v.z, v.w});
}

Engine::Vector4 Vector4JsonConverter::ReadJson(const nlohmann::ordered_json& json) {
    auto c = VectorJsonComponents::Read<4>(json);
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace Game::Utils::Serialization
