#pragma once
// JSON form of one curve key: its time, value, tangents, weights and which tangents use the
// weights (weightedMode: None 0, In 1, Out 2, Both 3).

#include <cstdint>

namespace Game::Utils::Serialization {

struct SerializableKeyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 0.0f;
    float outWeight = 0.0f;
    int32_t weightedMode = 0;

    SerializableKeyframe() = default;
    SerializableKeyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_,
                         float outWeight_, int32_t weightedMode_)
        : time(time_),
          value(value_),
          inTangent(inTangent_),
          outTangent(outTangent_),
          inWeight(inWeight_),
          outWeight(outWeight_),
          weightedMode(weightedMode_) {}

    static void Fields(auto& self, auto& v) {
        v("time", self.time);
        v("value", self.value);
        v("inTangent", self.inTangent);
        v("outTangent", self.outTangent);
        v("inWeight", self.inWeight);
        v("outWeight", self.outWeight);
        v("weightedMode", self.weightedMode);
    }
};

}  // namespace Game::Utils::Serialization
