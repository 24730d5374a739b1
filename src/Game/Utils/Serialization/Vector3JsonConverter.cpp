/*
 * Carries a three-component vector to and from JSON through a float array in x, y, z order, which
 * the shared component code reads and writes.
 */
#include "Game/Utils/Serialization/Vector3JsonConverter.h"

#include "Game/Utils/Serialization/VectorJsonComponents.h"

namespace Game::Utils::Serialization {

nlohmann::ordered_json Vector3JsonConverter::WriteJson(const Engine::Vector3& v) {
    return VectorJsonComponents::Write<3>({v.x, v.y, v.z});
}

Engine::Vector3 Vector3JsonConverter::ReadJson(const nlohmann::ordered_json& json) {
    auto c = VectorJsonComponents::Read<3>(json);
    return {c[0], c[1], c[2]};
}

}  // namespace Game::Utils::Serialization
