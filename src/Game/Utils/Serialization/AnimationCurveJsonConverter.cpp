/*
 * Converts animation curves to and from JSON by way of SerializableAnimationCurve, a plain record
 * that JsonFields can read and write by field name. Writing goes from curve to wrapper to JSON,
 * reading takes the same path backwards, and an absent curve is an empty optional in the middle
 * and null in the text.
 */
#include "Game/Utils/Serialization/AnimationCurveJsonConverter.h"

#include <vector>

#include "Game/Utils/Serialization/JsonFields.h"

namespace Game::Utils::Serialization {

nlohmann::ordered_json AnimationCurveJsonConverter::WriteJson(const Engine::AnimationCurve& curve) {
    return WriteJson(&curve);
}

nlohmann::ordered_json AnimationCurveJsonConverter::WriteJson(const Engine::AnimationCurve* curve) {
    auto wrapper = ConvertCurveToWrapper(curve);
    return wrapper ? JsonFields::Write(*wrapper) : nlohmann::ordered_json(nullptr);
}

Engine::AnimationCurve AnimationCurveJsonConverter::ReadJson(const nlohmann::ordered_json& json,
                                                             const std::string& path) {
    // Null has to be caught here, because JsonFields::Read throws for anything but an object.
    if (json.is_null()) return ConvertWrapperToCurve(std::nullopt);
    SerializableAnimationCurve wrapper;
    JsonFields::Read(json, wrapper, path);
    return ConvertWrapperToCurve(wrapper);
}

std::optional<SerializableAnimationCurve> AnimationCurveJsonConverter::ConvertCurveToWrapper(
    const Engine::AnimationCurve* curve) {
    if (!curve) return std::nullopt;
    SerializableAnimationCurve wrapper;
    wrapper.preWrapMode = static_cast<int32_t>(curve->preWrapMode);
    wrapper.postWrapMode = static_cast<int32_t>(curve->postWrapMode);
    // Creates the list even for a curve without keys; left unset, it would make
    // ConvertWrapperToCurve return a default curve and drop the wrap modes.
    wrapper.keys.emplace();
    for (const Engine::Keyframe& key : curve->keys()) {
        wrapper.keys->emplace_back(key.time, key.value, key.inTangent, key.outTangent, key.inWeight,
                                   key.outWeight, static_cast<int32_t>(key.weightedMode));
    }
    return wrapper;
}

Engine::AnimationCurve AnimationCurveJsonConverter::ConvertWrapperToCurve(
    const std::optional<SerializableAnimationCurve>& wrapper) {
    if (!wrapper || !wrapper->keys) return Engine::AnimationCurve();
    std::vector<Engine::Keyframe> keys;
    keys.reserve(wrapper->keys->size());
    for (const SerializableKeyframe& k : *wrapper->keys) {
        Engine::Keyframe key(k.time, k.value, k.inTangent, k.outTangent, k.inWeight, k.outWeight);
        // The mode is not among the six constructor arguments, so it is set separately.
        key.weightedMode = static_cast<Engine::WeightedMode>(k.weightedMode);
        keys.push_back(key);
    }
    Engine::AnimationCurve curve(std::move(keys));
    // The curve is built from its keys alone, so both wrap modes are copied over afterwards.
    curve.preWrapMode = static_cast<Engine::WrapMode>(wrapper->preWrapMode);
    curve.postWrapMode = static_cast<Engine::WrapMode>(wrapper->postWrapMode);
    return curve;
}

}  // namespace Game::Utils::Serialization
