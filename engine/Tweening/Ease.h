#pragma once
// The standard easing curves. Every ease maps 0 to 0 and 1 to 1 exactly, so a tween lands on its
// end value at its end time whatever the ease; Back and Elastic overshoot in between.

#include <functional>
#include <string_view>

namespace Engine::Tweening {

enum class Ease {
    Unset,  // take TweenSettings::defaultEase when the tween is created
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// A custom easing function of normalised time in [0, 1]; it should map 0 to 0 and 1 to 1.
using EaseFunction = std::function<float(float)>;

/// Default overshoot of the Back eases.
inline constexpr float DefaultOvershoot = 1.70158f;

class Eases {
public:
    /// Eased fraction for normalised time t (clamped to [0, 1]).
    /// overshoot: Back's overshoot, Elastic's amplitude (values below 1 read as 1), Flash's flash
    /// count. period: Elastic's period (0 = 0.3), Flash's decay exponent (0 = none).
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot, float period = 0.0f);

    /// The ease of a name such as "OutSine" or "inoutback" (case-insensitive); an unknown or
    /// empty name logs a warning and gives Linear.
    static Ease Parse(std::string_view name);
    /// Like Parse without the log: false for an unknown name.
    static bool TryParse(std::string_view name, Ease& out);
    /// The ease's name as Parse reads it ("Unset" for Unset).
    static std::string_view Name(Ease ease);
};

}  // namespace Engine::Tweening
