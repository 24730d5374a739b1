#pragma once
// JSON form of an animation curve (the object form of SerializableAnimationCurve), used by the
// configuration fields that hold curves (flight stabilisation, camera transitions). Curves read
// back with the default tangent modes: the JSON form carries tangents and weights, not modes.

#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Game/Utils/Serialization/SerializableAnimationCurve.h"
#include "engine/Math/AnimationCurve.h"

namespace Game::Utils::Serialization {

class AnimationCurveJsonConverter {
public:
    template <class T>
    static constexpr bool CanConvert = std::is_same_v<T, Engine::AnimationCurve>;

    static nlohmann::ordered_json WriteJson(const Engine::AnimationCurve& curve);
    static nlohmann::ordered_json WriteJson(const Engine::AnimationCurve* curve);
    /// Null, or an object without "keys", gives an empty curve with the default wrap modes.
    /// Throws JsonReadError for members of the wrong type.
    static Engine::AnimationCurve ReadJson(const nlohmann::ordered_json& json, const std::string& path = {});

    static std::optional<SerializableAnimationCurve> ConvertCurveToWrapper(
        const Engine::AnimationCurve* curve);
    static Engine::AnimationCurve ConvertWrapperToCurve(
        const std::optional<SerializableAnimationCurve>& wrapper);
};

}  // namespace Game::Utils::Serialization
