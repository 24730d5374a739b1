#pragma once
// One key of an AnimationCurve. Tangents are slopes (value units per time unit) on each side of
// the key; an infinite tangent makes the segment a step that holds the earlier key's value.
// Weights only matter on the sides that weightedMode marks: they say how far along the segment
// (as a fraction of its duration) the tangent pulls; 1/3 gives the same shape as no weight.

namespace Engine {

enum class WeightedMode : int { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_,
                       float outWeight_)
        : time(time_),
          value(value_),
          inTangent(inTangent_),
          outTangent(outTangent_),
          inWeight(inWeight_),
          outWeight(outWeight_) {}

    constexpr bool inWeighted() const { return (static_cast<int>(weightedMode) & 1) != 0; }
    constexpr bool outWeighted() const { return (static_cast<int>(weightedMode) & 2) != 0; }

    bool operator==(const Keyframe&) const = default;
};

}  // namespace Engine
